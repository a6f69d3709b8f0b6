// The game screen's aids beyond the handheld's play: undo and redo, edge pieces only, the hint and smooth dragging.
#include "screens/PlayerAids.h"

#include "game/Board.h"
#include "game/EdgePieces.h"
#include "game/PuzzleTime.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"

namespace {

// The held group nearest the top, or the group of the piece picked last; null when there is neither.
const Piece* hintedGroup(const PlayerAids& aids, const Board& board)
{
    for (uint32_t place = board.pieceCount; place-- > 0;) {
        const Piece* entry = board.drawOrder[place];
        if (entry->place.isHead && entry->dragging)
            return entry;
    }
    if (aids.lastPicked < 0 || static_cast<uint32_t>(aids.lastPicked) >= board.pieceCount)
        return nullptr;
    return &board.pieces[board.pieces[aids.lastPicked].place.groupId];
}

// Edge pieces only ends by itself once every group holds an edge piece.
void settleEdgePieces(PlayerAids& aids, const Board& board)
{
    if (aids.edgePiecesOnly && !someGroupUnmarked(board, aids.edgePieces.data()))
        aids.edgePiecesOnly = 0;
}

void toggleEdgePieces(PlayerAids& aids, const Board& board)
{
    if (aids.edgePiecesOnly) {
        aids.edgePiecesOnly = 0;
        return;
    }
    if (aids.edgePieces.size() != board.pieceCount)
        aids.edgePieces = findEdgePieces(board);
    aids.edgePiecesOnly = 1;
    settleEdgePieces(aids, board);
}

// True when there was a group to show.
bool showHint(PlayerAids& aids, const Board& board)
{
    const Piece* head = hintedGroup(aids, board);
    if (!head)
        return false;
    aids.hint = makeHintOutline(board, *head);
    aids.hintPiece = head->index;
    aids.hintFrames = kHintFrames;
    return true;
}

}  // namespace

void resetPlayerAids(PlayerAids& aids)
{
    clearHistory(aids.history);
    aids.edgePieces.clear();
    aids.edgePiecesOnly = 0;
    aids.lastPicked = -1;
    aids.hint = HintOutline{};
    aids.hintFrames = 0;
}

const uint8_t* shownPieces(const PlayerAids& aids)
{
    return aids.edgePiecesOnly ? aids.edgePieces.data() : nullptr;
}

void notePickStart(PlayerAids& aids, const Board& board)
{
    beginHold(aids.history, board);
}

void notePicked(PlayerAids& aids, const Board& board)
{
    const Piece* head = board.drawOrder[board.pieceCount - 1];
    aids.lastPicked = static_cast<int32_t>(head->index);
}

void noteReleased(PlayerAids& aids, const Board& board)
{
    endHold(aids.history, board);
    settleEdgePieces(aids, board);
}

bool runPlayerCommand(GameScreen& screen, PlayerCommand command, bool repeated)
{
    PlayerAids& aids = screen.aids;
    Board& board = screen.board;
    const bool playing = !screen.menuOpen && board.active && board.pieces;
    switch (command) {
    case PlayerCommand::Undo:
        if (playing && undoStep(aids.history, board))
            settleEdgePieces(aids, board);
        return true;
    case PlayerCommand::Redo:
        if (playing && redoStep(aids.history, board))
            settleEdgePieces(aids, board);
        return true;
    case PlayerCommand::EdgePieces:
        // Not while a group is held, which could vanish under the mouse.
        if (playing && !repeated && !holdsGroup(board))
            toggleEdgePieces(aids, board);
        return true;
    case PlayerCommand::Hint:
        // A hint shown counts in the puzzle's time record.
        if (playing && !repeated && showHint(aids, board))
            countHint(screen.time);
        return true;
    default:
        return false;
    }
}

void toggleSmoothDragging(GameScreen& screen)
{
    screen.smoothDragging = !screen.smoothDragging;
    platform().messageBox(screen.smoothDragging ? "Smooth dragging is on: once it has moved, a held piece follows "
                                                  "every move of the mouse. D turns it off."
                                                : "Smooth dragging is off: a held piece moves in steps of a few "
                                                  "pixels, as at first. D turns it on.",
                          "Smooth dragging");
}

void drawPlayerAids(PlayerAids& aids, const Board& board, Display& display)
{
    if (aids.hintFrames == 0 || aids.hintPiece >= board.pieceCount)
        return;
    --aids.hintFrames;
    const Piece& piece = board.pieces[aids.hintPiece];
    drawHint(aids.hint, turnsToHome(piece), display);
}
