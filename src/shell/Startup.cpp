// The start-up sequence that wires the game together, and its tear-down.
#include "shell/Startup.h"

#include "platform/Platform.h"
#include "shell/Display.h"
#include "shell/MainLoop.h"
#include "sound/SoundEffect.h"

static const char* const kSoundFiles[4] = {"click.wav", "slide.wav", "glue.wav", "complete.wav"};

void startUp()
{
    for (int i = 0; i < 4; ++i)
        loadSound(soundEffects[i], kSoundFiles[i]);
    setDrawMode(display, 1);
    loopGlobals.frameStamp = platform().ticks();
}

void tearDown()
{
    for (int i = 3; i >= 0; --i)
        releaseSound(soundEffects[i]);
}
