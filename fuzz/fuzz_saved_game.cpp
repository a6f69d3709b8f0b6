// Fuzz target: the saved game, loaded against a small fixed picture and figure table, then drawn, saved and
// loaded again (a save the game writes itself must load, and saving that gives the same bytes), and played.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "game/Board.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "SavedGameWorld.h"
#include "support/TempDir.h"

namespace {

struct World {
    FigureTable figures;
    World()
    {
        enterWorld(fuzzFolder().dir.path);
        makeWorldFigures(figures);
    }
};

// Loads the saved file into the board, answering yes to the question.
bool resume(Board& board, const FigureTable& figures)
{
    fuzzFolder().platform.fake.yesNoAnswers = {true};
    return loadGame(board, figures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static World world;
    fuzzFolder().write("puzzle_game", data, size);
    Board board;
    initBoard(board);
    if (resume(board, world.figures)) {
        drawBoard(board, fuzzDisplay());
        if (!saveGame(board))
            std::abort();
        std::vector<unsigned char> first = readFileBytes(savedGamePath());
        Board again;
        initBoard(again);
        if (!resume(again, world.figures) || !saveGame(again) || readFileBytes(savedGamePath()) != first)
            std::abort();
        destroyBoard(again);
        // A short play: pick up what lies under the stylus, turn it, drag it and let it go.
        for (int32_t y = 40; y < 640; y += 120) {
            for (int32_t x = 40; x < 480; x += 110) {
                if (pickGroup(board, x, y)) {
                    turnHeldGroup(board);
                    dragGroup(board, x + 30, y - 20);
                    releaseGroup(board);
                }
            }
        }
        drawBoard(board, fuzzDisplay());
    }
    destroyBoard(board);
    return 0;
}
