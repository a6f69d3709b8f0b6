// For play tests: a fake platform on the shipped data files that tells which sound effects were played.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"

struct PlayedSounds {
    ScopedFakePlatform platform;
    std::size_t outputsSeen = 0;

    PlayedSounds()
    {
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        load();
    }
    ~PlayedSounds() { release(); }

    // Loads the effects afresh from the current platform's program folder.
    void load()
    {
        const char* const files[4] = {"click.wav", "slide.wav", "glue.wav", "complete.wav"};
        for (int i = 0; i < 4; ++i)
            loadSound(soundEffects[i], files[i]);
    }
    // Closes the effects' outputs on the current platform, before a test hands the game another one.
    void release()
    {
        for (int i = 3; i >= 0; --i)
            releaseSound(soundEffects[i]);
    }

    // The effects (SoundClick ...) played since the last call, known by their sizes. Each is let
    // finish, so that the next request is heard instead of dropped.
    std::vector<int> take()
    {
        std::vector<int> played;
        for (; outputsSeen < platform.fake.outputs.size(); ++outputsSeen) {
            FakeAudioOutput& output = platform.fake.outputs[outputsSeen];
            int effect = -1;
            for (int i = 0; i < 4; ++i) {
                if (soundEffects[i].dataSize == output.queuedBytes)
                    effect = i;
            }
            played.push_back(effect);
            output.playing = false;
        }
        return played;
    }
};
