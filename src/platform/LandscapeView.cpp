// The landscape view the player sees, made from the portrait device frame, and its way back.
#include "platform/LandscapeView.h"

#include <algorithm>

#include "platform/Platform.h"

void deviceToLandscape(const uint16_t* device, uint16_t* view)
{
    for (int y = 0; y < kViewHeight; ++y) {
        uint16_t* row = view + y * kViewWidth;
        for (int x = 0; x < kViewWidth; ++x)
            row[x] = device[(kDeviceHeight - 1 - x) * kDeviceWidth + y];
    }
}

DevicePoint viewToDevice(int viewX, int viewY)
{
    int x = std::clamp(viewX, 0, kViewWidth - 1);
    int y = std::clamp(viewY, 0, kViewHeight - 1);
    return DevicePoint{y, kDeviceHeight - 1 - x};
}

int viewScaleFor(int areaWidth, int areaHeight)
{
    return std::max(1, std::min(areaWidth / kViewWidth, areaHeight / kViewHeight));
}
