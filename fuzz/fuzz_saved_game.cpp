// Fuzz target: the saved game's bytes parsed against a small fixed figure table; a puzzle that parses is put
// back on a board cut from a small fixed picture, drawn, written out again (those bytes must parse, and
// putting them back must write the same bytes), and played. Nothing touches a file or asks the player.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FuzzDisplay.h"
#include "FuzzSupport.h"
#include "SavedGameWorld.h"
#include "game/Board.h"
#include "game/Play.h"
#include "game/SavedGameFormat.h"
#include "game/SavedGameRebuild.h"

namespace {

struct World {
    FigureTable figures;
    Picture picture;
    World()
    {
        // The fuzz folder's platform also gives every new board the clock that seeds its random generator.
        enterWorld(fuzzFolder().dir.path);
        makeWorldFigures(figures);
        if (!loadPicture(picture, kWorldPicture, true))
            std::abort();
    }
};

Picture copyOf(const Picture& picture)
{
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height;
    Picture copy;
    copy.width = picture.width;
    copy.height = picture.height;
    copy.pixels = std::make_unique<Rgb565[]>(size);
    copy.faint = std::make_unique<Rgb565[]>(size);
    std::copy_n(picture.pixels.get(), size, copy.pixels.get());
    std::copy_n(picture.faint.get(), size, copy.faint.get());
    return copy;
}

// The board written out again: those bytes must parse and be put back.
std::vector<uint8_t> rewrite(Board& board, const World& world)
{
    std::vector<uint8_t> bytes = encodeSavedGame(board);
    SavedGameParse again = parseSavedGame(bytes, world.figures);
    if (!again.game || !pictureCoversPieces(*again.game, world.picture))
        std::abort();
    rebuildBoard(board, *again.game, copyOf(world.picture), world.figures);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static World world;
    const SavedGameParse parsed = parseSavedGame({data, size}, world.figures);
    if (!parsed.game || !pictureCoversPieces(*parsed.game, world.picture))
        return 0;
    Board board;
    initBoard(board);
    rebuildBoard(board, *parsed.game, copyOf(world.picture), world.figures);
    drawBoard(board, fuzzDisplay());
    const std::vector<uint8_t> first = rewrite(board, world);
    if (encodeSavedGame(board) != first)
        std::abort();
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
    destroyBoard(board);
    return 0;
}
