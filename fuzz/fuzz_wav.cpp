// Fuzz target: the sound effects, loaded and played on the fake platform, their samples scaled to the volume
// as the desktop's audio output scales them.
#include "FuzzSupport.h"
#include "platform/SampleVolume.h"
#include "sound/SoundEffect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzFolder().write("click.wav", data, size);
    SoundEffect effect;
    if (loadSound(effect, "click.wav")) {
        playSound(effect);
        samplesAtVolume(effect.samples.get(), effect.dataSize, effect.format.bitsPerSample, effect.format.channels,
                        0x19991999);
    }
    return 0;
}
