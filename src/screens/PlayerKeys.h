// The desktop keys beyond the handheld's: undo, redo, edge pieces, hint, Escape, the table's view, quitting, the
// help's scrolling and smooth dragging, named in one place for the game, the help screen, the command line's help
// and the README.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

enum class PlayerCommand : uint8_t {
    Undo,        // the last move on the board taken back
    Redo,        // a move taken back made again
    EdgePieces,  // only the groups that hold an edge piece shown, or all again
    Hint,        // where the held (or last picked) group belongs
    Escape,      // the game menu opened or closed; Back on the options and help screens
    ZoomIn,      // the table seen closer
    ZoomOut,     // the table seen from further away
    ZoomFit,     // the whole table in the window
    Preview,     // the picture shown small in the table's corner, or hidden again
    Quit,        // the game saved and ended, as closing the window does, from any screen
    LineUp,      // the help scrolled a line back
    LineDown,    // the help scrolled a line on
    PageUp,      // the help scrolled a screen back
    PageDown,    // the help scrolled a screen on
    FirstLine,   // the help's first lines
    LastLine,    // the help's last lines
    SmoothDrag,  // a held piece follows every move of the mouse, or moves in steps again
};

struct PlayerKey {
    PlayerCommand command;
    int32_t key;        // the virtual-key code
    int32_t modifiers;  // kKeyControlBit and kKeyShiftBit, exactly as they must be held
    const char* name;   // as the player reads it: "Ctrl+Z"
    const char* what;   // what it does, in a few words
};

std::span<const PlayerKey> playerKeys();
// The command of a key press, whatever its auto-repeat bit; none for any other key or modifiers.
std::optional<PlayerCommand> playerCommandFor(int32_t key, int32_t keyData);
