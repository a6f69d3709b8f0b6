// A control that acts again and again while the stylus holds it down: the volume's ends, the difficulty's buttons.
#include "screens/HoldRepeat.h"

void pressHold(HoldRepeat& hold, int8_t direction)
{
    hold.direction = direction;
    hold.frames = 0;
}

void releaseHold(HoldRepeat& hold)
{
    hold.direction = 0;
    hold.frames = 0;
}

int holdStep(HoldRepeat& hold, RepeatPace pace)
{
    if (hold.direction == 0)
        return 0;
    ++hold.frames;
    if (hold.frames < pace.first || (hold.frames - pace.first) % pace.every != 0)
        return 0;
    return hold.direction;
}
