// The fancy figure layout: figure order, whole figures and their parts, fillers, stretches and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "game/Board.h"
#include "game/FigurePieces.h"
#include "geometry/FigureLayout.h"
#include "geometry/GameRandom.h"
#include "support/CutLevels.h"

namespace {

// The box of each whole figure in the made-up table.
struct FigureSize {
    uint16_t width;
    uint16_t height;
};

// The coverage starts all zero; only columns firstColumn up to endColumn - 1 are set to 255, on
// every row.
void makeMask(Mask& mask, uint16_t width, uint16_t height, int firstColumn, int endColumn)
{
    mask.width = width;
    mask.height = height;
    mask.coverage = std::make_unique<uint8_t[]>(width * height);
    for (int r = 0; r < height; ++r) {
        for (int c = firstColumn; c < endColumn; ++c)
            mask.coverage[r * width + c] = 255;
    }
}

// Figures that fill their boxes; part n of m is the n-th of m upright stripes.
FigureTable makeTable(const std::array<FigureSize, kFigureCount>& sizes)
{
    // Whole figures fill entries 0 .. kFigureCount - 1; part n of figure f is entry kFigureCount +
    // parts[f][n], with the counts and indexes set by assignFigureParts.
    FigureTable table;
    assignFigureParts(table);
    for (int f = 0; f < kFigureCount; ++f) {
        const FigureSize size = sizes[f];
        makeMask(table.entries[f], size.width, size.height, 0, size.width);
        const int parts = table.partCounts[f];
        for (int n = 0; n < parts; ++n)
            makeMask(table.entries[kFigureCount + table.parts[f][n]], size.width, size.height, n * size.width / parts,
                     (n + 1) * size.width / parts);
    }
    return table;
}

std::array<FigureSize, kFigureCount> allSized(uint16_t width, uint16_t height)
{
    std::array<FigureSize, kFigureCount> sizes;
    sizes.fill({width, height});
    return sizes;
}

// The progress values layoutFigures reports, cleared before each layout.
std::vector<int> reported;
void recordProgress(int value)
{
    reported.push_back(value);
}

// A board holding a generated picture, laid out with the table.
void layOut(Board& board, const FigureTable& table, uint16_t width, uint16_t height, uint32_t seed)
{
    // Sets the picture, seeds the generator, clears the reports and fails the test at once if the
    // layout is refused.
    board.picture.width = width;
    board.picture.height = height;
    const std::vector<Rgb565> pixels = generatedPicture(width, height);
    board.picture.pixels = std::make_unique<Rgb565[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), board.picture.pixels.get());
    gameSrand(seed);
    reported.clear();
    ASSERT_TRUE(layoutFigures(board, table, recordProgress));
}

// True when every byte of the piece's mask is 255.
bool allSet(const Piece& piece)
{
    return std::all_of(piece.mask.get(), piece.mask.get() + piece.width * piece.height,
                       [](uint8_t byte) { return byte == 255; });
}

}  // namespace

TEST(FigureLayout, OrderKeepsItsFixedPlacesAndSwapsOnlyNeighbours)
{
    // Twelve equal figures fit side by side on the first shelf, so it shows the order itself.
    const FigureTable table = makeTable(allSized(10, 10));
    // 126 x 50: twelve 10-wide figures need only 120 columns, so all twelve sit on the first shelf
    // and their order is the drawn order.
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        gameSrand(seed);
        std::vector<uint8_t> labels(126 * 50);
        const auto placements = placeFigures(table, 126, 50, labels.data());
        int drawn = gameRand();
        gameSrand(seed);
        // After the placement the generator must be where it is after four draws from the same
        // seed.
        for (int n = 0; n < 4; ++n)
            gameRand();
        EXPECT_EQ(drawn, gameRand()) << "the order takes four draws";

        std::vector<int> order;
        for (const FigurePlacement& p : placements) {
            // Only whole figures (kind below kFigureCount) on the first shelf; parts and fillers
            // are left out.
            if (p.y == 0 && p.kind < kFigureCount)
                order.push_back(static_cast<int>(p.kind));
        }
        ASSERT_EQ(order.size(), 12u);
        const std::vector<int> firstThree(order.begin(), order.begin() + 3);
        // Each accepted start is figures 0, 1 and 2 with exactly two of them swapped.
        EXPECT_TRUE(firstThree == (std::vector<int>{1, 0, 2}) || firstThree == (std::vector<int>{0, 2, 1})
                    || firstThree == (std::vector<int>{2, 1, 0}))
            << "seed " << seed;
        EXPECT_EQ(order[6], 6);    // the moon
        EXPECT_EQ(order[10], 10);  // the plane
        EXPECT_EQ(order[11], 11);  // the bottle
        // Positions 3 and 4 hold figures 3 and 4 in either order; 5 and 7, and 8 and 9, are
        // checked the same way.
        EXPECT_EQ(std::min(order[3], order[4]), 3);
        EXPECT_EQ(std::max(order[3], order[4]), 4);
        EXPECT_EQ(std::min(order[5], order[7]), 5);
        EXPECT_EQ(std::max(order[8], order[9]), 9);
        orders.insert(order);
    }
    // Three choices for the first three and two for each of the three swapped pairs: 24 orders
    // over 200 seeds.
    EXPECT_EQ(orders.size(), 3u * 2 * 2 * 2) << "every combination of the swaps turns up";
}

TEST(FigureLayout, WholeFiguresWithPartsThenAFillerAtTheRightBorder)
{
    // 100 x 128 figures on 350 x 300: three whole figures per shelf, then a 49-column filler; the
    // third shelf is all fillers 43 rows high, down to row 298.
    const FigureTable table = makeTable(allSized(100, 128));
    // Rows 0, 128 and 256 start the shelves; 256 + 43 = 299, one short of 300, as the figures
    // leave the last row.
    Board board;
    layOut(board, table, 350, 300, 3);
    EXPECT_EQ(reported, (std::vector<int>{180, 160, 140}));

    // Pieces come in layout order: each whole figure, then its parts, then the shelf's filler.
    uint32_t i = 0;
    for (int shelf = 0; shelf < 2; ++shelf) {
        for (int slot = 0; slot < 3; ++slot) {
            const Piece& figure = board.pieces[i];
            ASSERT_EQ(figure.figureMask, 1) << "piece " << i;
            const int f = figure.maskIndex;
            EXPECT_EQ(figure.place.x, 100.0f * slot);
            EXPECT_EQ(figure.place.y, 128.0f * shelf);
            EXPECT_EQ(figure.homeX, figure.place.x);
            EXPECT_EQ(figure.width, 100);
            EXPECT_EQ(figure.height, 128);
            EXPECT_EQ(figure.place.centreX, 100.0f * slot + 50.0f);
            EXPECT_TRUE(allSet(figure));
            // Only stripe 0 starts at column 0, so only part 0 has its first mask byte set.
            for (int n = 0; n < table.partCounts[f]; ++n) {
                const Piece& part = board.pieces[i + 1 + n];
                EXPECT_EQ(part.figureMask, 0);
                EXPECT_EQ(part.maskIndex, table.parts[f][n]);
                EXPECT_EQ(part.place.x, figure.place.x);
                EXPECT_EQ(part.place.y, figure.place.y);
                EXPECT_EQ(part.width, 100);
                EXPECT_EQ(part.mask[0] != 0, n == 0) << "part " << n << " is its own stripe";
            }
            // Skip the figure and its parts to the next slot.
            i += 1 + table.partCounts[f];
        }
        const Piece& filler = board.pieces[i];
        EXPECT_EQ(filler.figureMask, 0);
        EXPECT_LT(filler.maskIndex, kFigureCount) << "a filler names a figure";
        EXPECT_EQ(filler.place.x, 300.0f);
        EXPECT_EQ(filler.width, 49) << "up to column 348, one short of the last";
        EXPECT_EQ(filler.height, 128);
        EXPECT_TRUE(allSet(filler));
        ++i;
    }
    // The third shelf: three 100-wide fillers, then 49 columns, up to one short of the last.
    for (int slot = 0; slot < 4; ++slot, ++i) {
        const Piece& filler = board.pieces[i];
        EXPECT_EQ(filler.place.y, 256.0f);
        EXPECT_EQ(filler.height, 43);
        EXPECT_EQ(filler.width, slot < 3 ? 100 : 49);
    }
    EXPECT_EQ(board.pieceCount, i);
    // Every piece: its index, a group of its own, room for at least 10 neighbours, and its first
    // pixel copied from the picture at its place.
    for (uint32_t p = 0; p < board.pieceCount; ++p) {
        const Piece& piece = board.pieces[p];
        EXPECT_EQ(piece.index, p);
        EXPECT_EQ(piece.place.groupId, p);
        EXPECT_GE(piece.neighbourCapacity, 10);
        EXPECT_EQ(piece.pixels[0],
                  board.picture.pixels[static_cast<int>(piece.place.y) * 350 + static_cast<int>(piece.place.x)]);
    }
}

TEST(FigureLayout, FiguresEndingNearTheFarEdgesAreStretched)
{
    // On 305 x 260 the third figure of a shelf ends 5 columns short of the edge, and the second
    // shelf ends 4 rows short of the bottom.
    const FigureTable table = makeTable(allSized(100, 128));
    // 200 + 104 = 304 ends one column short of 305; 128 + 131 = 259 ends one row short of 260; the
    // stretched centre is 200 + 104 / 2 = 252.
    Board board;
    layOut(board, table, 305, 260, 8);
    std::vector<const Piece*> rightmost;
    for (uint32_t p = 0; p < board.pieceCount; ++p) {
        const Piece& piece = board.pieces[p];
        // Nothing starts at column 300 or beyond: the stretch took that room.
        EXPECT_LT(piece.place.x, 300.0f) << "nothing follows a stretch on its shelf";
        if (piece.place.x == 200.0f)
            rightmost.push_back(&piece);
        if (piece.place.y == 128.0f) {
            EXPECT_EQ(piece.height, 131) << "stretched to row 258";
            EXPECT_EQ(piece.baseHeight, 131);
        }
        // No third shelf is started.
        EXPECT_LE(piece.place.y, 128.0f) << "a stretch downwards ends the placement";
    }
    ASSERT_FALSE(rightmost.empty());
    for (const Piece* piece : rightmost) {
        EXPECT_EQ(piece->width, 104) << "to column 303";
        EXPECT_EQ(piece->baseWidth, 104);
        EXPECT_EQ(piece->place.centreX, 252.0f);
    }
    // A part stripe that does not reach the old right edge is not widened.
    const Piece& figure = *rightmost[0];
    // Pieces come figure first, so rightmost[0] is the whole figure and rightmost[1] its first
    // part; column 103 lies in the widened part of the figure only.
    const Piece& firstPart = *rightmost[1];
    EXPECT_EQ(figure.mask[103], 255);
    EXPECT_EQ(firstPart.mask[103], 0);
}

// Each figure has its own height, from 60 to 71 rows; on a 330-wide picture six 50-wide figures
// fill the first shelf, and all six must be the figure piece 0 shows.
TEST(FigureLayout, FigureIsRepeatedWhileTheNextOneHasAnotherHeight)
{
    std::array<FigureSize, kFigureCount> sizes;
    for (int f = 0; f < kFigureCount; ++f)
        sizes[f] = {50, static_cast<uint16_t>(60 + f)};
    const FigureTable table = makeTable(sizes);
    Board board;
    layOut(board, table, 330, 400, 11);
    const int first = board.pieces[0].maskIndex;
    int wholeOnFirstShelf = 0;
    for (uint32_t p = 0; p < board.pieceCount && board.pieces[p].place.y == 0.0f; ++p) {
        if (board.pieces[p].figureMask) {
            EXPECT_EQ(board.pieces[p].maskIndex, first);
            ++wholeOnFirstShelf;
        }
    }
    EXPECT_EQ(wholeOnFirstShelf, 6);
}

TEST(FigureLayout, NoFigureLowerThanThePictureIsRefused)
{
    // Figures 40 high are refused on a 40-high picture but fit on 41, as the layout leaves the
    // last row; a single column is refused as well.
    const FigureTable table = makeTable(allSized(20, 40));
    EXPECT_FALSE(figuresFit(table, 300, 40));
    EXPECT_TRUE(figuresFit(table, 300, 41));
    EXPECT_FALSE(figuresFit(table, 1, 400)) << "a single column leaves no room to place";
    Board board;
    board.picture.width = 300;
    board.picture.height = 40;
    board.picture.pixels = std::make_unique<Rgb565[]>(300 * 40);
    reported.clear();
    // A refused layout reports no progress and makes no pieces.
    EXPECT_FALSE(layoutFigures(board, table, recordProgress));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(board.pieceCount, 0u);

    // A part with no coverage, or a part narrower than its figure, makes the table unusable at any
    // picture size.
    FigureTable incomplete = makeTable(allSized(20, 40));
    incomplete.entries[kFigureCount + 5].coverage.reset();
    EXPECT_FALSE(figuresFit(incomplete, 300, 400)) << "a missing part mask";
    incomplete = makeTable(allSized(20, 40));
    incomplete.entries[kFigureCount + 5].width = 19;
    EXPECT_FALSE(figuresFit(incomplete, 300, 400)) << "a part of another size than its figure";
}

TEST(FigureLayout, PiecesTouchingEdgeToEdgeAreLinkedButNotAtACorner)
{
    // Piece 0 at (0, 0), piece 1 diagonally below-right at (3, 3), piece 2 to the right of piece 0
    // at (3, 0); all 3 x 3 and solid, on a 10 x 10 label map.
    Board board;
    // Label n + 1 marks piece n's box on the label map; 0 is empty.
    board.picture.width = 10;
    board.picture.height = 10;
    board.pieceCount = 3;
    allocatePieces(board);
    std::vector<FigurePlacement> placements(3);
    std::vector<uint8_t> labels(100, 0);
    const int at[3][2] = {{0, 0}, {3, 3}, {3, 0}};
    for (uint32_t i = 0; i < 3; ++i) {
        placements[i].x = static_cast<int16_t>(at[i][0]);
        placements[i].y = static_cast<int16_t>(at[i][1]);
        placements[i].w = placements[i].h = 3;
        Piece& piece = board.pieces[i];
        piece.width = piece.height = 3;
        fillMaskSolid(piece);
        initNeighbourList(piece, i);
        fillLabelRect(labels.data(), 10, at[i][0], at[i][1], 3, 3, static_cast<uint8_t>(i + 1));
    }
    linkFigureNeighbours(board, placements, labels.data());
    auto ids = [&](uint32_t i) {
        const Piece& piece = board.pieces[i];
        return std::vector<uint8_t>(piece.neighbourIds.get(), piece.neighbourIds.get() + piece.neighbourCount);
    };
    // Piece 2 shares a whole edge with piece 0 (columns 2 and 3) and with piece 1 (rows 2 and 3);
    // pieces 0 and 1 meet only at one corner.
    EXPECT_EQ(ids(0), (std::vector<uint8_t>{2})) << "the corner at (2, 2)-(3, 3) does not link 0 and 1";
    EXPECT_EQ(ids(1), (std::vector<uint8_t>{2}));
    EXPECT_EQ(ids(2), (std::vector<uint8_t>{0, 1})) << "in the order found";
}
