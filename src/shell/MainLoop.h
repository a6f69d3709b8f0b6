// The screen states, the loop globals and the main loop with its frame pacing.
#pragma once

#include <cstdint>

enum ScreenState : uint32_t {
    StateIntro = 0,
    StateMainMenu = 1,
    StateOptions = 2,
    StateGame = 5,
    StateHelp = 6,
};

// Input codes handed to every screen's input operation.
enum InputCode : uint32_t {
    InputKey = 256,
    InputStylusMove = 512,
    InputStylusDown = 513,
    InputStylusUp = 514,
};

extern uint32_t currentState;

struct LoopGlobals {
    uint8_t active = 0;             // frames run only while the window is active
    uint8_t suspended = 0;          // the display is suspended after a focus loss
    uint32_t introCounter = 0;      // 256 ends the intro
    uint32_t frameStamp = 0;        // tick count taken after the previous frame
    uint32_t lastFrameDuration = 0;
};

extern LoopGlobals loopGlobals;

// The pause after a frame that took `duration` ms since the last stamp, in state `state`.
uint32_t framePause(uint32_t state, uint32_t duration);

// Runs frames until the quit message; returns its exit code.
int runMainLoop();
