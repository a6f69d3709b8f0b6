// Which screen serves which state: the frame and input operation of each.
#include "shell/ScreenTable.h"

#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "shell/Intro.h"

ScreenState runFrame(uint32_t state, Display& d)
{
    // Every screen draws into the same back buffer, so only an unbroken run of game frames may keep one.
    if (state != StateGame)
        forgetGameFrame(gameScreen);
    switch (state) {
    case StateIntro:
        return introFrame(d);
    case StateMainMenu:
        drawMainMenu(mainMenu, d);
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
    default:
        break;
    }
    return StateStay;
}

InputResult routeInput(uint32_t state, uint32_t code, int32_t a, int32_t b)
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
    default:
        return {};
    }
}
