// Which screen serves which state: the frame and input operation of each.
#include "shell/ScreenTable.h"

#include <optional>

#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/Intro.h"
#include "screens/LargeMenu.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "shell/LoopGlobals.h"

namespace {

// The main menu changes only through window messages, its carousel's scroll and a held difficulty button: the
// message count when its frame was drawn, while the back buffer still holds that frame.
std::optional<uint64_t> mainMenuDrawnAt;

void refreshMainMenu(Display& d)
{
    if (!mainMenu.carousel.scrolling && !mainMenuHeld(mainMenu) && mainMenuDrawnAt == loopGlobals.messages)
        return;
    drawMainMenu(mainMenu, d);
    mainMenuDrawnAt = loopGlobals.messages;
}

}  // namespace

ScreenState runFrame(ScreenState state, Display& d)
{
    // Every screen draws into the same back buffer, so only an unbroken run of one screen's frames may keep one.
    if (state != StateGame)
        forgetGameFrame(gameScreen);
    if (state != StateMainMenu)
        mainMenuDrawnAt.reset();
    switch (state) {
    case StateIntro:
        return introFrame(d);
    case StateMainMenu:
        refreshMainMenu(d);
        break;
    case StateOptions:
        drawOptionsScreen(optionsScreen, d);
        break;
    case StateGame:
        refreshGameFrame(gameScreen, d);
        break;
    case StateHelp:
        drawHelpScreen(helpScreen, d);
        break;
    case StateLargeMenu:
        drawLargeMenu(largeMenu, mainMenu, d);
        break;
    default:
        break;
    }
    return StateStay;
}

InputResult routeInput(ScreenState state, uint32_t code, int32_t a, int32_t b)
{
    switch (state) {
    case StateMainMenu:
        return handleMainMenuInput(mainMenu, code, a, b);
    case StateOptions:
        return handleOptionsInput(optionsScreen, code, a, b);
    case StateGame:
        return handleGameInput(gameScreen, code, a, b);
    case StateHelp:
        return handleHelpInput(helpScreen, code, a, b);
    case StateLargeMenu:
        return handleLargeMenuInput(largeMenu, mainMenu, code, a, b);
    default:
        return {};
    }
}
