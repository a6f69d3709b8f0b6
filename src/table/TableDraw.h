// Drawing the table at the window's own resolution in full colour: the table, the faint picture, the pieces
// from the art level that suits the zoom, the hint and the preview.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/FullPicture.h"
#include "table/Camera.h"
#include "table/PieceArt.h"
#include "table/TablePuzzle.h"

// A frame of 0x00RRGGBB pixels the size of the window, rows adjacent.
struct TableFrame {
    uint32_t width = 0;
    uint32_t height = 0;
    std::unique_ptr<uint32_t[]> pixels;
};

struct WindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the table shows besides the pieces.
struct TableLook {
    uint32_t background = 0x00303840;  // around the table
    uint32_t surface = 0x003C4A4E;     // the table itself, a felt a little lighter
    bool faintPicture = false;         // the picture, faint, where it is assembled
    bool preview = false;              // the whole picture in a corner
    const uint8_t* shown = nullptr;    // per piece, or null for all: only groups holding a marked piece show
    int32_t hintGroup = -1;            // the group whose home place is outlined, or -1
};

// The picture small enough to draw often, for the faint picture and the preview; made once per puzzle.
struct TablePictures {
    FullPicture faint;    // at most 2,048 pixels on its long side, each channel a quarter
    FullPicture preview;  // at most 512 pixels on its long side
};
TablePictures makeTablePictures(const FullPicture& picture);

// Everything the drawer keeps between frames so that a frame draws only what changed.
struct TableCanvas {
    TableFrame frame;
    TableFrame under;  // the frame without the held group, while one is held
    int32_t heldGroup = -1;
    WindowRect heldRect;  // where the held group was last drawn
    WindowRect changed;   // what the last draw changed, for the platform to show
    // What the last drawTable was given, for drawHeldGroup to draw the same table; the pictures and the
    // look's `shown` must live until the next drawTable.
    TableLook look;
    const TablePictures* pictures = nullptr;
};

// A frame drawn from nothing.
void drawTable(TableCanvas& canvas, const TablePuzzle& puzzle, const std::vector<PieceArt>& art,
               const TablePictures& pictures, const Camera& camera, const TableLook& look);
// The held group moved: only what it left and what it now covers are drawn again. The first call for a
// group (or after drawTable) keeps the frame under it; the group must then lie where the last drawTable drew
// it, raised to the top of the stack. The held group lies above every other piece and below the hint and
// the preview, as drawTable draws it.
void drawHeldGroup(TableCanvas& canvas, const TablePuzzle& puzzle, const std::vector<PieceArt>& art,
                   const Camera& camera, uint32_t group);
