// Edge pieces: grid corners and sides in every grid style, fancy pieces on the picture's border.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/Board.h"
#include "game/EdgePieces.h"
#include "game/NewPuzzle.h"
#include "geometry/FigureTable.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/TempDir.h"

namespace {

// A progress hook that ignores every report.
void noProgress(int) {}

class EdgePiecesTest : public ::testing::Test {
protected:
    // A 240 x 320 picture and the figure table, loaded once so the fancy style can be set up.
    void SetUp() override
    {
        initBoard(board);
        dir.write("picture.bmp", patternBmp(240, 320));
        hooks.progress = noProgress;
        ASSERT_TRUE(loadFigureTable(figures));
        hooks.figures = &figures;
    }
    void TearDown() override { destroyBoard(board); }

    PlayedSounds sounds;
    TempDir dir;
    Board board;
    FigureTable figures;
    SetupHooks hooks;
};

}  // namespace

// Pieces are numbered row by row, so the inner ones are those off the first and last row and
// column, e.g. 5, 6, 7, 8, 11, 12 and 13 in a 5 x 4 grid.
TEST_F(EdgePiecesTest, GridPiecesOfTheFirstAndLastRowAndColumnAreEdgePieces)
{
    struct Case {
        uint8_t style;
        uint32_t columns, rows;
        std::set<uint32_t> inner;
    };
    const Case cases[] = {
        {kStyleRectangular, 4, 3, {5, 6}},
        {kStyleClassic, 3, 3, {4}},
        {kStyleCurly, 5, 4, {6, 7, 8, 11, 12, 13}},
        {kStyleClassic | kStyleRotated, 3, 4, {4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        // The rotated flag is split off the style and passed as its own 0 or 1 argument.
        ASSERT_TRUE(newPuzzle(board, dir.file("picture.bmp"), c.style & ~kStyleRotated,
                              (c.style & kStyleRotated) ? 1 : 0, 1, c.columns, c.rows, hooks));
        const std::vector<uint8_t> edges = findEdgePieces(board);
        ASSERT_EQ(edges.size(), c.columns * c.rows);
        for (uint32_t i = 0; i < edges.size(); ++i)
            EXPECT_EQ(edges[i], c.inner.count(i) ? 0 : 1) << i;
    }
}

TEST_F(EdgePiecesTest, FancyPiecesWhoseBoxReachesTheBorderAreEdgePiecesAndCoverIt)
{
    // Large enough for figures away from every border.
    dir.write("large.bmp", patternBmp(480, 640));
    // The fancy style needs the larger picture so that some figures lie away from every border.
    ASSERT_TRUE(newPuzzle(board, dir.file("large.bmp"), kStyleFancy, 0, 1, 3, 3, hooks));
    const std::vector<uint8_t> edges = findEdgePieces(board);
    // The figures cover the picture but for its last column and row.
    const int32_t width = board.picture.width - 1;
    const int32_t height = board.picture.height - 1;
    auto boxHolds = [&](const Piece& p, int32_t x, int32_t y) {
        return x >= p.homeX && y >= p.homeY && x < p.homeX + p.baseWidth && y < p.homeY + p.baseHeight;
    };
    // Every point of the covered part's border lies in an edge piece's box, and in no other piece's.
    for (int32_t k = 0; k < 2 * (width + height); ++k) {
        // k walks the covered part's border in four runs: the top row, the bottom row, the left
        // column, then the right column; the corners are visited twice.
        const int32_t x = k < width ? k : k < 2 * width ? k - width : k < 2 * width + height ? 0 : width - 1;
        const int32_t y = k < width                ? 0
                          : k < 2 * width          ? height - 1
                          : k < 2 * width + height ? k - 2 * width
                                                   : k - 2 * width - height;
        bool inEdge = false;
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            if (!boxHolds(board.pieces[i], x, y))
                continue;
            EXPECT_EQ(edges[i], 1) << "piece " << i << " holds border point " << x << "," << y;
            inEdge = true;
        }
        EXPECT_TRUE(inEdge) << x << "," << y;
    }
    // The border test alone would also pass if every piece were an edge piece.
    EXPECT_NE(std::count(edges.begin(), edges.end(), 0), 0) << "some pieces lie inside";
}
