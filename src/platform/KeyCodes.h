// The key codes the game speaks: the handheld's virtual-key numbers, which both platforms deliver.
#pragma once

#include <cstdint>

enum KeyCode : int32_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyPause = 19,
    kKeyCapsLock = 20,
    kKeyEscape = 27,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    // The directional pad: the left key writes a screenshot.
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyPrintScreen = 44,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKeyDigit0 = 48,  // '0' .. '9'
    kKeyDigit9 = 57,
    kKeyLetterA = 65,  // 'A' .. 'Z'
    kKeyLetterZ = 90,
    kKeyLeftMeta = 91,
    kKeyRightMeta = 92,
    kKeyMenu = 93,
    kKeyPad0 = 96,  // the number pad's digits, in order
    kKeyPad1 = 97,
    kKeyPad9 = 105,
    kKeyPadMultiply = 106,
    kKeyPadPlus = 107,
    kKeyPadMinus = 109,
    kKeyPadPeriod = 110,
    kKeyPadDivide = 111,
    kKeyF1 = 112,  // F1 .. F12
    kKeyF12 = 123,
    // The directional pad's central key, the rotate key at start: Return, keypad Enter and Space.
    kKeyCentral = 134,
    kKeyNumLock = 144,
    kKeyScrollLock = 145,
    kKeySemicolon = 186,
    kKeyEquals = 187,
    kKeyComma = 188,
    kKeyMinus = 189,
    kKeyPeriod = 190,
    kKeySlash = 191,
    kKeyBackquote = 192,
    kKeyLeftBracket = 219,
    kKeyBackslash = 220,
    kKeyRightBracket = 221,
    kKeyQuote = 222,
};

// Key data bit that marks an auto-repeated key press.
constexpr int32_t kKeyRepeatBit = 1 << 30;
// Key data bits for the modifier keys held with a press; the handheld had none, so its keys never carry them.
constexpr int32_t kKeyControlBit = 1 << 28;
constexpr int32_t kKeyShiftBit = 1 << 29;
