// A control that acts again and again while the stylus holds it down: the volume's ends, the difficulty's buttons.
#pragma once

#include <cstdint>

// When a held control acts: first on the frame `first` after the press, then every `every` frames.
struct RepeatPace {
    uint32_t first = 1;
    uint32_t every = 1;
};

struct HoldRepeat {
    int8_t direction = 0;  // +1 or -1 while held, 0 when let go
    uint32_t frames = 0;   // frames counted since the press
};

void pressHold(HoldRepeat& hold, int8_t direction);
void releaseHold(HoldRepeat& hold);
// Counts one frame of the hold: the direction to act in on this frame, or 0.
int holdStep(HoldRepeat& hold, RepeatPace pace);
