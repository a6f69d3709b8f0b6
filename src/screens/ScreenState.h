// The screen states and their names, the input codes every screen takes, what a screen's routines hand back
// to the loop, and the rotate key.
#pragma once

#include <cstdint>
#include <string_view>

enum ScreenState : uint32_t {
    StateIntro = 0,
    StateMainMenu = 1,
    StateOptions = 2,
    StateGame = 5,
    StateHelp = 6,
    StateTable = 7,      // a large puzzle, drawn at the window's own resolution
    StateLargeMenu = 8,  // the large puzzles to start or continue
    StateStay = 0xFF,    // not a state: the loop keeps the current one
};

// The name a headless script's expect-state gives the state; empty for StateStay or any other number.
constexpr std::string_view screenStateName(ScreenState state)
{
    switch (state) {
    case StateIntro:
        return "intro";
    case StateMainMenu:
        return "menu";
    case StateOptions:
        return "options";
    case StateGame:
        return "game";
    case StateHelp:
        return "help";
    case StateTable:
        return "table";
    case StateLargeMenu:
        return "large";
    case StateStay:
        break;
    }
    return {};
}

// Input codes handed to every screen's input operation.
enum InputCode : uint32_t {
    InputKey = 256,
    InputStylusMove = 512,
    InputStylusDown = 513,
    InputStylusUp = 514,
};

// What a screen's input routine did: the id of the control that acted (-1 when the input was not used),
// and the state the loop goes to next.
struct InputResult {
    int id = -1;
    ScreenState next = StateStay;
};

// The key that turns the held piece: Return (also Space) at start, changed on the options screen.
extern uint32_t rotateKey;
