// The window procedure: window messages routed to the screen of the current state.
#include "shell/WindowProc.h"

#include <optional>

#include "gfx/Display.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/Intro.h"
#include "screens/LargeMenu.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/PlayerKeys.h"
#include "screens/TableScreen.h"
#include "shell/LoopGlobals.h"
#include "shell/ScreenTable.h"

BufferPoint stylusToBuffer(int32_t deviceX, int32_t deviceY)
{
    if (display.flip)
        return {kBufferWidth - 1 - deviceX, kBufferHeight - 1 - deviceY};
    return {deviceX, deviceY};
}

// Escape taps the game menu's button, or Back on the options and help screens; held down, it acts once.
// The options screen waiting for a new rotate key takes Escape as any other key. Absent when it was not used,
// else the state to go to.
static std::optional<ScreenState> routeEscape(ScreenState current, int32_t key, int32_t keyData)
{
    const bool escape = playerCommandFor(key, keyData) == PlayerCommand::Escape;
    if (!escape || (current == StateOptions && optionsScreen.waitingForKey))
        return std::nullopt;
    const bool once = (keyData & kKeyRepeatBit) == 0;
    switch (current) {
    case StateGame:
        return once ? escapeGameMenu(gameScreen).next : StateStay;
    case StateOptions:
        return once ? pressOptionsBack().next : StateStay;
    case StateHelp:
        return once ? pressHelpBack().next : StateStay;
    default:
        return std::nullopt;
    }
}

static ScreenState routeKey(ScreenState current, int32_t key, int32_t keyData)
{
    if (current == StateTable)
        return handleTableKey(tableScreen, gameScreen, key, keyData, rotateKey);
    // The rotate key, whichever the player chose, turns the piece before the player's commands are looked at,
    // unless Ctrl makes it one of them (a rotate key of Z).
    const std::optional<PlayerCommand> command = playerCommandFor(key, keyData);
    const bool controlled = (keyData & kKeyControlBit) != 0 && command;
    const bool rotates = current == StateGame && static_cast<uint32_t>(key) == rotateKey && !controlled;
    if (!rotates) {
        if (const std::optional<ScreenState> next = routeEscape(current, key, keyData))
            return *next;
    }
    // The rotate key, and on the options screen the new one, stay what they are even when they are D.
    const bool settingKey = current == StateOptions && optionsScreen.waitingForKey;
    if (command == PlayerCommand::SmoothDrag && !rotates && !settingKey && current != StateIntro) {
        if ((keyData & kKeyRepeatBit) == 0)
            toggleSmoothDragging(gameScreen);
        return StateStay;
    }
    if (current == StateOptions)
        return routeInput(current, InputKey, key, keyData).next;
    if (current == StateHelp && command && runHelpCommand(helpScreen, *command))
        return StateStay;
    if (current == StateMainMenu && command && runMainMenuCommand(mainMenu, *command))
        return StateStay;
    if (rotates)
        return (keyData & kKeyRepeatBit) == 0 ? routeInput(current, InputKey, 0, 0).next : StateStay;
    if (current == StateGame && command && runPlayerCommand(gameScreen, *command, (keyData & kKeyRepeatBit) != 0))
        return StateStay;
    if (current == StateIntro) {
        skipIntro(intro);
        return StateStay;
    }
    if (key == kKeyLeft)
        display.screenshotRequested = 1;
    return StateStay;
}

static ScreenState routeStylus(ScreenState current, uint32_t code, int32_t deviceX, int32_t deviceY)
{
    BufferPoint p = stylusToBuffer(deviceX, deviceY);
    if (code == InputStylusDown && current == StateIntro) {
        skipIntro(intro);
        return StateStay;
    }
    // The main menu takes no moves, and a release only lets go of a held difficulty button.
    if (current == StateMainMenu && code != InputStylusDown) {
        if (code == InputStylusUp)
            releaseMainMenuHold(mainMenu);
        return StateStay;
    }
    return routeInput(current, code, p.x, p.y).next;
}

// Closing the window, an ending signal or Ctrl+Q: nothing the player did is lost.
static void quitSaving()
{
    closeLargePuzzle(tableScreen);
    saveAndQuit(gameScreen);
}

static void routeWheel(ScreenState current, int32_t deviceX, int32_t deviceY, int32_t notches)
{
    if (current == StateHelp) {
        wheelHelp(helpScreen, notches);
    } else if (current == StateMainMenu && !mainMenu.carousel.scrolling) {
        const BufferPoint p = stylusToBuffer(deviceX, deviceY);
        wheelMainMenu(mainMenu, p.x, p.y, notches);
    }
}

ScreenState windowProc(ScreenState current, const PlatformEvent& event)
{
    const bool pointer = event.kind == EventKind::StylusDown || event.kind == EventKind::StylusMove
                         || event.kind == EventKind::StylusUp || event.kind == EventKind::Wheel
                         || event.kind == EventKind::Hover;
    // The table takes the pointer in window pixels.
    if (current == StateTable && pointer) {
        ++loopGlobals.messages;
        return handleTableEvent(tableScreen, gameScreen, event);
    }
    // The pointer passing with no button held changes only the game menu's labels, which the game frame's key
    // follows: it is no message that would redraw a screen.
    if (event.kind == EventKind::Hover) {
        if (current == StateGame) {
            const BufferPoint b = stylusToBuffer(event.x, event.y);
            hoverGameScreen(gameScreen, b.x, b.y, platform().ticks());
        }
        return StateStay;
    }
    ++loopGlobals.messages;
    Platform& p = platform();
    switch (event.kind) {
    case EventKind::Destroy:
        quitSaving();
        break;
    case EventKind::Activate:
        if (event.activation == 0)
            loopGlobals.active = 0;
        else if (event.activation == 1 && !loopGlobals.active)
            loopGlobals.active = 1;
        // Frames were not shown while the window could not be seen: the table's next one is drawn whole.
        if (event.activation != 0)
            tableScreen.redraw = true;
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
        if (playerCommandFor(event.key, event.keyData) == PlayerCommand::Quit) {
            if ((event.keyData & kKeyRepeatBit) == 0)
                quitSaving();
            return StateStay;
        }
        return routeKey(current, event.key, event.keyData);
    case EventKind::StylusDown:
        return routeStylus(current, InputStylusDown, event.x, event.y);
    case EventKind::StylusMove:
        return routeStylus(current, InputStylusMove, event.x, event.y);
    case EventKind::StylusUp:
        return routeStylus(current, InputStylusUp, event.x, event.y);
    case EventKind::DropFile:
        // A picture dropped on the main menu is added as a chosen one would be.
        if (current == StateMainMenu)
            offerPicture(mainMenu, event.path);
        break;
    case EventKind::Wheel:
        routeWheel(current, event.x, event.y, event.notches);
        break;
    case EventKind::Hover:
    case EventKind::Quit:
        break;
    }
    return StateStay;
}
