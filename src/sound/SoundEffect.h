// The four sound effects and the global volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

struct SoundEffect {
    uint32_t dataSize = 0;
    WaveFormat format;
    std::unique_ptr<uint8_t[]> samples;
    int device = -1;       // the output of the last play, kept open until the next play
    uint8_t prepared = 0;  // set while the last play's buffer is queued on `device`

    SoundEffect() = default;
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;
    ~SoundEffect();
};

enum SoundIndex { SoundClick = 0, SoundSlide = 1, SoundGlue = 2, SoundComplete = 3 };

// The four effects by index: click, slide, glue, complete.
extern SoundEffect soundEffects[4];
// Wave-out volume: left channel in the low word, right in the high word.
extern uint32_t soundVolume;

// The volume word for a slider value of 0..100.
uint32_t volumeFromSlider(uint32_t sliderValue);

bool loadSound(SoundEffect& effect, const std::string& name);
void playSound(SoundEffect& effect);
// Closes the effect's output and frees its samples.
void releaseSound(SoundEffect& effect);
