// The table screen: a large puzzle played at the window's own resolution, with zoom and pan, every aid of
// the game screen, and its own saved file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/PuzzleTime.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"
#include "screens/ScreenState.h"
#include "table/Camera.h"
#include "table/LargeGrid.h"
#include "table/PieceArt.h"
#include "table/TableDraw.h"
#include "table/TableHistory.h"
#include "table/TablePuzzle.h"

struct GameScreen;

// The large puzzle the player asks for: a picture by full path, the count, the style and the rotation.
struct LargeChoice {
    std::string picturePath;
    uint32_t pieces = 1000;
    LargeStyle style = LargeStyle::Classic;
    bool rotation = false;
};

// The game menu's bar drawn on the table: the small game's own bitmaps, turned for the window.
struct TableMenuArt {
    TableFrame closed;
    TableFrame open;
};

struct TableScreen {
    bool loaded = false;  // a large puzzle is on the table
    TablePuzzle puzzle;
    std::vector<PieceArt> art;
    TablePictures pictures;
    Camera camera;
    TableCanvas canvas;
    TableLook look;
    int32_t chosenBackground = -1;  // the colour the player chose for every table, 0xRRGGBB; -1: the game's
    TableHistory history;
    PuzzleTime time;
    std::vector<uint8_t> edgePieces;  // made when first asked for
    bool edgePiecesOnly = false;
    int32_t held = -1;   // the group held by the pointer
    double heldX = 0.0;  // the table point the held group was last moved to follow
    double heldY = 0.0;
    bool panning = false;  // the empty table is being dragged
    int32_t pointerX = 0;  // the pointer's last window pixel
    int32_t pointerY = 0;
    uint32_t hintFrames = 0;  // frames the hint still shows
    uint32_t hintPiece = 0;   // a piece of the group the hint shows
    int32_t lastPicked = -1;  // a piece of the group picked last, for the hint
    bool menuOpen = false;
    TableMenuArt menuArt;
    int32_t menuScale = 1;    // window pixels per pixel of the menu's bitmaps
    bool redraw = true;       // the next frame is drawn from nothing
    bool finishSeen = false;  // the finish is recorded and the saved file removed
    uint32_t finishedAt = 0;  // tick when the finish was seen
    MenuHover hover;          // the pointer over the open menu's bar
    int8_t menuLabel = -1;    // the icon whose name shows beside the bar, or -1
    bool finishNote = false;  // the finish shows over the table: the title bar that tells it cannot be seen
};

extern TableScreen tableScreen;

// Opens the large puzzle: the unfinished one of the same picture, count, style and rotation when one is
// saved, else a new cut. False, with a message shown, when the picture or the saved file cannot be used.
bool openLargePuzzle(TableScreen& screen, GameScreen& game, const LargeChoice& choice);
// A frame of the table, drawn into the window; the state to go to.
ScreenState runTableFrame(TableScreen& screen, GameScreen& game, uint32_t now);
// Pointer events (in window pixels) and keys while the table shows.
ScreenState handleTableEvent(TableScreen& screen, GameScreen& game, const PlatformEvent& event);
ScreenState handleTableKey(TableScreen& screen, GameScreen& game, int32_t key, int32_t keyData, uint32_t rotateKey);
// Saves the unfinished puzzle (a finished one has no file) and takes it off the table; false when it could
// not be saved (the player has been told).
bool closeLargePuzzle(TableScreen& screen);
// The last frame drew nothing and no group is held or table dragged: nothing moves until the player acts.
bool tableResting(const TableScreen& screen);
// "kestrelon - NAME - N groups left - M:SS" or the finish, as the game screen's title says them.
std::string tableTitle(const TableScreen& screen);
