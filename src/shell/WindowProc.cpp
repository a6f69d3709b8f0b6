// The window procedure: window messages routed to the screen of the current state.
#include "shell/WindowProc.h"

#include <optional>

#include "gfx/Display.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/PlayerKeys.h"
#include "shell/MainLoop.h"
#include "shell/ScreenTable.h"

BufferPoint stylusToBuffer(int32_t deviceX, int32_t deviceY)
{
    if (display.flip)
        return {kBufferWidth - 1 - deviceX, kBufferHeight - 1 - deviceY};
    return {deviceX, deviceY};
}

// Escape taps the game menu's button, or Back on the options and help screens; held down, it acts once.
// The options screen waiting for a new rotate key takes Escape as any other key. True when it was used.
static bool routeEscape(int32_t key, int32_t keyData)
{
    const bool escape = playerCommandFor(key, keyData) == PlayerCommand::Escape;
    if (!escape || (currentState == StateOptions && optionsScreen.waitingForKey))
        return false;
    const bool once = (keyData & kKeyRepeatBit) == 0;
    switch (currentState) {
    case StateGame:
        if (once)
            followScreen(escapeGameMenu(gameScreen).next);
        return true;
    case StateOptions:
        if (once)
            followScreen(pressOptionsBack().next);
        return true;
    case StateHelp:
        if (once)
            followScreen(pressHelpBack().next);
        return true;
    default:
        return false;
    }
}

static void routeKey(int32_t key, int32_t keyData)
{
    // The rotate key, whichever the player chose, turns the piece before the player's commands are looked at,
    // unless Ctrl makes it one of them (a rotate key of Z).
    const std::optional<PlayerCommand> command = playerCommandFor(key, keyData);
    const bool controlled = (keyData & kKeyControlBit) != 0 && command;
    const bool rotates = currentState == StateGame && static_cast<uint32_t>(key) == rotateKey && !controlled;
    if (!rotates && routeEscape(key, keyData))
        return;
    if (currentState == StateOptions) {
        followScreen(routeInput(currentState, InputKey, key, keyData).next);
        return;
    }
    if (rotates) {
        if ((keyData & kKeyRepeatBit) == 0)
            followScreen(routeInput(currentState, InputKey, 0, 0).next);
        return;
    }
    if (currentState == StateGame && command && runPlayerCommand(gameScreen, *command, (keyData & kKeyRepeatBit) != 0))
        return;
    if (currentState == StateIntro) {
        loopGlobals.introCounter = 256;
        return;
    }
    if (key == kKeyLeft)
        display.screenshotRequested = 1;
}

static void routeStylus(uint32_t code, int32_t deviceX, int32_t deviceY)
{
    BufferPoint p = stylusToBuffer(deviceX, deviceY);
    if (code == InputStylusDown && currentState == StateIntro) {
        loopGlobals.introCounter = 256;
        return;
    }
    // The main menu takes no moves or releases.
    if (currentState == StateMainMenu && code != InputStylusDown)
        return;
    followScreen(routeInput(currentState, code, p.x, p.y).next);
}

void windowProc(const PlatformEvent& event)
{
    ++loopGlobals.messages;
    Platform& p = platform();
    switch (event.kind) {
    case EventKind::Destroy:
        // Closed by the window manager or an ending signal: nothing the player did is lost.
        saveAndQuit(gameScreen);
        break;
    case EventKind::Activate:
        if (event.activation == 0)
            loopGlobals.active = 0;
        else if (event.activation == 1 && !loopGlobals.active)
            loopGlobals.active = 1;
        break;
    case EventKind::SetFocus:
        if (loopGlobals.suspended) {
            p.resumeDisplay();
            loopGlobals.suspended = 0;
        }
        break;
    case EventKind::KillFocus:
        if (!loopGlobals.suspended) {
            p.suspendDisplay();
            loopGlobals.suspended = 1;
        }
        break;
    case EventKind::KeyDown:
        routeKey(event.key, event.keyData);
        break;
    case EventKind::StylusDown:
        routeStylus(InputStylusDown, event.x, event.y);
        break;
    case EventKind::StylusMove:
        routeStylus(InputStylusMove, event.x, event.y);
        break;
    case EventKind::StylusUp:
        routeStylus(InputStylusUp, event.x, event.y);
        break;
    case EventKind::DropFile:
        // A picture dropped on the main menu is added as a chosen one would be.
        if (currentState == StateMainMenu)
            offerPicture(mainMenu, event.path);
        break;
    case EventKind::Quit:
        break;
    }
}
