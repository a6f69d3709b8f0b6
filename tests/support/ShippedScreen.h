// For screen tests: a fake platform on the shipped data files, with every click the screen plays recorded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"

struct ShippedScreen {
    ScopedFakePlatform platform;
    std::size_t clicksSeen = 0;

    ShippedScreen()
    {
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        loadSound(soundEffects[SoundClick], "click.wav");
    }
    ~ShippedScreen() { releaseSound(soundEffects[SoundClick]); }

    // The volumes of the clicks played since the last call. Each is let finish, so that the next
    // request is heard instead of dropped.
    std::vector<uint32_t> takeClicks()
    {
        std::vector<uint32_t> volumes;
        for (; clicksSeen < platform.fake.outputs.size(); ++clicksSeen) {
            volumes.push_back(platform.fake.outputs[clicksSeen].volume);
            platform.fake.outputs[clicksSeen].playing = false;
        }
        return volumes;
    }
};
