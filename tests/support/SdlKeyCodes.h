// SDL's key codes for the tests of the desktop's keys, written without SDL's headers.
#pragma once

#include <cstdint>

// SDL names a key without a character by its USB usage id with bit 30 set.
constexpr int32_t usbKey(int32_t usage)
{
    return usage | (1 << 30);
}
