// The commands of a headless run script, read whole before the game starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

enum class ScriptOp : uint8_t {
    Frames,  // a: number of main-loop turns
    Down,    // a, b: view point (X, Y); window pixel in window mode
    Move,
    Up,
    Tap,
    Key,           // a: key code, b: key data (kKeyRepeatBit, kKeyControlBit, kKeyShiftBit)
    Answer,        // a: 1 yes, 0 no
    ChooseFile,    // path, or cancel
    ChooseColour,  // colour, or cancel
    Drop,          // path
    FocusLost,
    FocusGained,
    Deactivate,
    Activate,
    Screenshot,   // path
    Window,       // a, b: the window's width and height in pixels
    Wheel,        // a: notches, positive away from the player
    Hover,        // a, b: as Move, with no button held
    FullScreen,   // a: 1 on, 0 off
    ExpectState,  // path: the name of a screen state, compared when the command runs
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;  // 1-based line of the script, for messages
    int32_t a = 0;
    int32_t b = 0;
    std::string path;
    Rgb8 colour;
    bool cancel = false;  // the dialog is cancelled
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// The largest headless window, on either axis.
inline constexpr int32_t kMaxScriptWindowSide = 16384;

// Parses a whole script: one command per line, blank lines ignored, a '#' at the start of a
// word starts a comment. Paths are the rest of the line. A point may lie anywhere in the view or in the
// window the latest `window` line made. False at the first bad line.
bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);
