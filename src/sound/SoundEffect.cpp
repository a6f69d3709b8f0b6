// The four sound effects and the global volume.
#include "sound/SoundEffect.h"

#include <cstring>

#include "platform/FileStream.h"

SoundEffect soundEffects[4];
uint32_t soundVolume = 0x7FFF7FFF;

constexpr uint32_t kWavHeaderBytes = 44;

SoundEffect::~SoundEffect()
{
    releaseSound(*this);
}

uint32_t volumeFromSlider(uint32_t sliderValue)
{
    uint32_t v = sliderValue * 65535 / 100;
    return v | (v << 16);
}

static uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

static uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(le16(p)) | static_cast<uint32_t>(le16(p + 2)) << 16;
}

bool loadSound(SoundEffect& effect, const std::string& name)
{
    FileStream stream;
    if (!openRead(stream, name, false))
        return false;
    // A file without the whole header leaves the effect silent rather than asking for 4 GiB.
    if (stream.bytesLeft < kWavHeaderBytes)
        return false;
    uint32_t dataSize = stream.bytesLeft - kWavHeaderBytes;
    uint8_t header[kWavHeaderBytes];
    readBytes(stream, header, kWavHeaderBytes);
    const uint8_t* f = header + 20;
    effect.format = WaveFormat{le16(f), le16(f + 2), le32(f + 4), le32(f + 8), le16(f + 12), le16(f + 14)};
    auto samples = std::make_unique<uint8_t[]>(dataSize);
    if (!readBytes(stream, samples.get(), dataSize))
        return false;
    effect.samples = std::move(samples);
    effect.dataSize = dataSize;
    return true;
}

void playSound(SoundEffect& effect)
{
    Platform& p = platform();
    if (effect.prepared) {
        // The earlier play still sounds: this request is dropped.
        if (p.audioPlaying(effect.device))
            return;
        p.closeAudio(effect.device);
        effect.device = -1;
        effect.prepared = 0;
    }
    if (effect.samples == nullptr)
        return;
    effect.device = p.openAudio(effect.format);
    if (effect.device < 0)
        return;
    if (!p.queueAudio(effect.device, effect.samples.get(), effect.dataSize, soundVolume)) {
        // An output that took nothing is closed now, not leaked by the next play.
        p.closeAudio(effect.device);
        effect.device = -1;
        return;
    }
    effect.prepared = 1;
}

void releaseSound(SoundEffect& effect)
{
    if (effect.device >= 0)
        platform().closeAudio(effect.device);
    effect.device = -1;
    effect.prepared = 0;
    effect.samples.reset();
    effect.dataSize = 0;
}
