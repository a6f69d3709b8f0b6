// The desktop's own keys on the game screen: the rotate key first, whatever key the player chose, then
// undo, redo, edge pieces and hint.
#include <gtest/gtest.h>

#include <string>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "gfx/Display.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "shell/WindowProc.h"
#include "support/BoardPrint.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/PuzzleScreen.h"

namespace {

// Each case expects exactly one of these. Nothing means the key must leave the board, the held
// piece's rotation, the edge filter and the hint count as they were.
enum class Effect { Turn, Undo, Redo, EdgePieces, Hint, Nothing };

}  // namespace

TEST(PlayerKeysRoute, TheRotateKeyComesFirstThenTheCommands)
{
    PlayedSounds sounds;
    PuzzleScreen puzzle(sounds.platform.fake, gameScreen, patternBmp(240, 318));
    constexpr int32_t kCtrl = kKeyControlBit;
    constexpr int32_t kShift = kKeyShiftBit;
    struct Case {
        uint32_t rotate;
        int32_t key, keyData;
        Effect effect;
    };
    // With kKeyCentral as the rotate key, Ctrl+Z undoes even when held down, and Ctrl+Y or
    // Ctrl+Shift+Z redoes. A first E press toggles edge pieces and H asks for a hint, while plain
    // Z and Ctrl+E do nothing. Once a letter is the rotate key, that letter turns the held piece
    // with shift or even control, except that Ctrl+Z still undoes.
    const Case cases[] = {
        {kKeyCentral, 'Z', kCtrl, Effect::Undo},
        {kKeyCentral, 'Z', kCtrl | kKeyRepeatBit, Effect::Undo},
        {kKeyCentral, 'Y', kCtrl, Effect::Redo},
        {kKeyCentral, 'Z', kCtrl | kShift, Effect::Redo},
        {kKeyCentral, 'E', 0, Effect::EdgePieces},
        {kKeyCentral, 'E', kKeyRepeatBit, Effect::Nothing},
        {kKeyCentral, 'H', 0, Effect::Hint},
        {kKeyCentral, 'Z', 0, Effect::Nothing},
        {kKeyCentral, 'E', kCtrl, Effect::Nothing},
        {'E', 'E', 0, Effect::Turn},
        {'E', 'E', kCtrl, Effect::Turn},
        {'H', 'H', 0, Effect::Turn},
        {'Z', 'Z', 0, Effect::Turn},
        {'Z', 'Z', kShift, Effect::Turn},
        {'Z', 'Z', kCtrl, Effect::Undo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotate) + " " + std::to_string(c.key) + " " + std::to_string(c.keyData));
        // A new game and a zeroed timer for each case, so a hint count of 1 can only come from
        // this case's key.
        ASSERT_TRUE(puzzle.newGame(kStyleRectangular, 1));
        gameScreen.time = PuzzleTime{};
        rotateKey = c.rotate;
        Board& board = gameScreen.board;
        Piece& top = *board.drawOrder[board.pieceCount - 1];
        // Dragging the top group by 20 in x and y gives an undoable move, with the board printed
        // before and after it.
        const auto [x, y] = puzzle.topGroupClearOfMenu();
        const std::string start = printBoard(board);
        handleGameInput(gameScreen, InputStylusDown, x, y);
        handleGameInput(gameScreen, InputStylusMove, x + 20, y + 20);
        handleGameInput(gameScreen, InputStylusUp, x + 20, y + 20);
        const std::string moved = printBoard(board);
        // A redo needs a move undone first, so the board is back at start and the redo must bring
        // back the moved print.
        if (c.effect == Effect::Redo)
            runPlayerCommand(gameScreen, PlayerCommand::Undo, false);
        // The rotate key only turns a held piece, so the moved group is picked up again here and
        // let go after the key.
        if (c.effect == Effect::Turn)
            handleGameInput(gameScreen, InputStylusDown, x + 20, y + 20);
        const uint8_t rotation = top.place.rotation;
        const std::string before = printBoard(board);

        windowProc(StateGame, {.kind = EventKind::KeyDown, .key = c.key, .keyData = c.keyData});

        EXPECT_EQ(top.place.rotation != rotation, c.effect == Effect::Turn);
        EXPECT_EQ(gameScreen.aids.edgePiecesOnly == 1, c.effect == Effect::EdgePieces);
        EXPECT_EQ(gameScreen.time.hints == 1, c.effect == Effect::Hint);
        const std::string expected = c.effect == Effect::Undo ? start : c.effect == Effect::Redo ? moved : before;
        if (c.effect != Effect::Turn) {
            EXPECT_EQ(printBoard(board), expected);
        }
        handleGameInput(gameScreen, InputStylusUp, x + 20, y + 20);
    }
    rotateKey = kKeyCentral;
}
