// The game screen's aids beyond the handheld's play: undo and redo, edge pieces only, the hint and smooth dragging.
#pragma once

#include <cstdint>
#include <vector>

#include "game/BoardHistory.h"
#include "game/Hint.h"
#include "screens/PlayerKeys.h"

struct Board;
struct Display;
struct GameScreen;

// The hint shows for this many frames of the game screen, about a second.
constexpr uint32_t kHintFrames = 50;

struct PlayerAids {
    BoardHistory history;             // the steps of the puzzle on screen
    std::vector<uint8_t> edgePieces;  // per piece index, 1 on the picture's border; made when first asked for
    uint8_t edgePiecesOnly = 0;       // only the groups holding an edge piece are drawn and picked
    int32_t lastPicked = -1;          // the piece by which the last picked group was taken
    HintOutline hint;
    uint32_t hintPiece = 0;   // a piece of the group the hint shows
    uint32_t hintFrames = 0;  // frames the hint still shows
};

// A resume, or the way back to the main menu that every new puzzle starts from: no steps, all pieces shown,
// no hint.
void resetPlayerAids(PlayerAids& aids);
// The marks a group needs to be drawn and picked, or null when every group is.
const uint8_t* shownPieces(const PlayerAids& aids);
// Stylus down and up on the board, around play's own handling.
void notePickStart(PlayerAids& aids, const Board& board);
void notePicked(PlayerAids& aids, const Board& board);
void noteReleased(PlayerAids& aids, const Board& board);
// Undo, redo, edge pieces and hint; true when the command is one of these. They act while the game menu is
// closed, undo, redo and edge pieces only while no group is held; undo and redo also on auto-repeat, the
// toggles only on a fresh press.
bool runPlayerCommand(GameScreen& screen, PlayerCommand command, bool repeated);
// Smooth dragging on or off, told in a message box; the dead zone at the start of a hold stays either way.
void toggleSmoothDragging(GameScreen& screen);
// The hint, while it lasts; each call counts one frame.
void drawPlayerAids(PlayerAids& aids, const Board& board, Display& display);
