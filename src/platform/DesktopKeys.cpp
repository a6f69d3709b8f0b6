// Desktop keys as the game knows them: the handheld's virtual-key codes.
#include "platform/DesktopKeys.h"

#include <SDL_keycode.h>

// Maps an SDL key code to a handheld virtual-key code: ranges first, then single keys. Each range
// relies on SDL giving its keys consecutive codes, so the offset carries over. For example, SDLK_c
// is two past SDLK_a, so it gives kKeyLetterA + 2.
int32_t virtualKeyFor(int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return kKeyLetterA + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return kKeyDigit0 + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return sdlKey == SDLK_F9 || sdlKey == SDLK_F11 ? -1 : kKeyF1 + (sdlKey - SDLK_F1);
    // Keypad 0 does not sit between keypad 1 and keypad 9 in SDL's codes, so it gets its own case
    // below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return kKeyPad1 + (sdlKey - SDLK_KP_1);
    switch (sdlKey) {
    case SDLK_LEFT:
        return kKeyLeft;
    case SDLK_UP:
        return kKeyUp;
    case SDLK_RIGHT:
        return kKeyRight;
    case SDLK_DOWN:
        return kKeyDown;
    // The handheld's central D-pad key is the one the game rotates pieces with.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        return kKeyCentral;
    case SDLK_BACKSPACE:
        return kKeyBackspace;
    case SDLK_TAB:
        return kKeyTab;
    // Left and right modifiers share one code, so the game cannot tell which side was pressed.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return kKeyControl;
    case SDLK_PAUSE:
        return kKeyPause;
    case SDLK_CAPSLOCK:
        return kKeyCapsLock;
    case SDLK_ESCAPE:
        return kKeyEscape;
    case SDLK_PAGEUP:
        return kKeyPageUp;
    case SDLK_PAGEDOWN:
        return kKeyPageDown;
    case SDLK_END:
        return kKeyEnd;
    case SDLK_HOME:
        return kKeyHome;
    case SDLK_PRINTSCREEN:
        return kKeyPrintScreen;
    case SDLK_INSERT:
        return kKeyInsert;
    case SDLK_DELETE:
        return kKeyDelete;
    // The two meta keys keep separate codes, unlike Shift and Control.
    case SDLK_LGUI:
        return kKeyLeftMeta;
    case SDLK_RGUI:
        return kKeyRightMeta;
    case SDLK_APPLICATION:
        return kKeyMenu;
    case SDLK_KP_0:
        return kKeyPad0;
    case SDLK_KP_MULTIPLY:
        return kKeyPadMultiply;
    case SDLK_KP_PLUS:
        return kKeyPadPlus;
    case SDLK_KP_MINUS:
        return kKeyPadMinus;
    case SDLK_KP_PERIOD:
        return kKeyPadPeriod;
    case SDLK_KP_DIVIDE:
        return kKeyPadDivide;
    case SDLK_NUMLOCKCLEAR:
        return kKeyNumLock;
    case SDLK_SCROLLLOCK:
        return kKeyScrollLock;
    case SDLK_SEMICOLON:
        return kKeySemicolon;
    // The key that types '+' is the '=' key on some layouts and a key of its own on others.
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return kKeyEquals;
    case SDLK_COMMA:
        return kKeyComma;
    case SDLK_MINUS:
        return kKeyMinus;
    case SDLK_PERIOD:
        return kKeyPeriod;
    case SDLK_SLASH:
        return kKeySlash;
    case SDLK_BACKQUOTE:
        return kKeyBackquote;
    case SDLK_LEFTBRACKET:
        return kKeyLeftBracket;
    case SDLK_BACKSLASH:
        return kKeyBackslash;
    case SDLK_RIGHTBRACKET:
        return kKeyRightBracket;
    case SDLK_QUOTE:
        return kKeyQuote;
    // Any key not listed, such as a media key, gives -1. The event translation then pushes no key
    // event for it.
    default:
        return -1;
    }
}
