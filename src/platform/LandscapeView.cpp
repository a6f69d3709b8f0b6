// The landscape view the player sees, made from the portrait device frame.
#include "platform/LandscapeView.h"

#include "platform/Platform.h"

void deviceToLandscape(const uint16_t* device, uint16_t* view)
{
    for (int y = 0; y < kViewHeight; ++y) {
        uint16_t* row = view + y * kViewWidth;
        for (int x = 0; x < kViewWidth; ++x)
            row[x] = device[(kDeviceHeight - 1 - x) * kDeviceWidth + y];
    }
}
