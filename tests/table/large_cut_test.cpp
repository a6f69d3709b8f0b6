// Cutting a large puzzle: coverages that tile the picture exactly, one blob per piece, cuts that follow the
// seed, and art that is the picture under the coverage at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ContentHash.h"
#include "table/EdgeShape.h"
#include "table/LargeCut.h"

namespace {

// Describes one picture to cut: its style, the piece count asked for and the picture size in
// pixels.
struct Cut {
    LargeStyle style;
    uint32_t pieces, width, height;
};

// Builds a failure label from style name, piece count and size, so a failing loop case can be told
// apart from the others.
std::string named(const Cut& cut)
{
    return std::string(largeStyleName(cut.style)) + " " + std::to_string(cut.pieces) + " of "
           + std::to_string(cut.width) + "x" + std::to_string(cut.height);
}

// Repeats the given sizes once per style, style by style, overwriting the empty style each size
// carries, so seven sizes give twenty-one cuts.
std::vector<Cut> everyStyle(std::initializer_list<Cut> sizes)
{
    std::vector<Cut> cuts;
    for (LargeStyle style : {LargeStyle::Rectangular, LargeStyle::Classic, LargeStyle::Curly}) {
        for (Cut cut : sizes) {
            cut.style = style;
            cuts.push_back(cut);
        }
    }
    return cuts;
}

// Wide, tall, square and odd pictures, the fewest and the most pieces, and cells of a few pixels.
const std::vector<Cut> kCuts = everyStyle({
    {{}, 300, 400, 300},
    {{}, 1000, 400, 300},
    {{}, 300, 720, 130},
    {{}, 500, 150, 610},
    {{}, 1000, 333, 333},
    {{}, 750, 401, 257},
    {{}, 2000, 400, 300},
});

// Returns the coverage of picture pixel (x, y) in a block placed at left, top. Outside the block
// it gives 0, so callers may probe past the edges.
uint8_t coverageAt(const PieceCoverage& piece, int32_t x, int32_t y)
{
    if (x < piece.left || y < piece.top || x >= piece.left + int32_t(piece.width)
        || y >= piece.top + int32_t(piece.height))
        return 0;
    return piece.coverage[size_t(y - piece.top) * piece.width + (x - piece.left)];
}

// The piece's pixels of nonzero coverage reached from (x, y) through neighbours, diagonals included.
size_t blobSize(const PieceCoverage& piece, int32_t x, int32_t y)
{
    // Holds one flag per block pixel, and a pixel is pushed at most once, so each one is counted
    // once.
    std::vector<bool> seen(piece.coverage.size());
    std::vector<std::pair<int32_t, int32_t>> open;
    // Uncovered or outside pixels are never entered, so the fill stops at coverage 0 and never
    // indexes past the block.
    const auto visit = [&](int32_t px, int32_t py) {
        if (coverageAt(piece, px, py) == 0)
            return;
        const size_t at = size_t(py - piece.top) * piece.width + (px - piece.left);
        if (!seen[at]) {
            seen[at] = true;
            open.push_back({px, py});
        }
    };
    visit(x, y);
    size_t count = 0;
    // Runs a depth-first fill on an explicit stack: pop a pixel, count it, then try all eight
    // neighbours. A start pixel of coverage 0 gives a count of 0.
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        ++count;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx)
                visit(px + dx, py + dy);
        }
    }
    return count;
}

// Makes a picture of one colour, width × height pixels stored row by row.
FullPicture flatPicture(uint32_t width, uint32_t height, uint32_t colour)
{
    FullPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::make_unique<uint32_t[]>(size_t(width) * height);
    std::fill_n(picture.pixels.get(), size_t(width) * height, colour);
    return picture;
}

}  // namespace

// Where pieces overlap along a cut, their byte coverages must split 255 exactly, and no pixel may
// be left short or counted twice over.
TEST(LargeCut, CoveragesAddUpTo255AtEveryPixelAndStayInThePicture)
{
    for (const Cut& cut : kCuts) {
        const LargeGrid grid = chooseLargeGrid(cut.pieces, cut.width, cut.height);
        const std::vector<PieceCoverage> pieces = cutLargeCoverage(cut.width, cut.height, grid, cut.style, 7);
        // Expects one piece per grid cell, even where the grid's count differs from the pieces
        // asked for.
        ASSERT_EQ(pieces.size(), size_t(grid.columns) * grid.rows) << named(cut);
        std::vector<uint32_t> sum(size_t(cut.width) * cut.height);
        for (const PieceCoverage& piece : pieces) {
            // Each block must lie wholly inside the picture so that its pixels can index the sum
            // directly.
            ASSERT_TRUE(piece.left >= 0 && piece.top >= 0 && piece.left + piece.width <= cut.width
                        && piece.top + piece.height <= cut.height)
                << named(cut);
            ASSERT_EQ(piece.coverage.size(), size_t(piece.width) * piece.height) << named(cut);
            for (uint32_t y = 0; y < piece.height; ++y) {
                for (uint32_t x = 0; x < piece.width; ++x)
                    sum[size_t(piece.top + y) * cut.width + piece.left + x] += piece.coverage[y * piece.width + x];
            }
        }
        const auto wrong = std::find_if(sum.begin(), sum.end(), [](uint32_t s) { return s != 255; });
        // Reports the first wrong sum and its x, y in the picture.
        EXPECT_EQ(wrong, sum.end()) << named(cut) << ": " << *wrong << " at pixel " << (wrong - sum.begin()) % cut.width
                                    << ", " << (wrong - sum.begin()) / cut.width;
    }
}

// Each piece must be solid at its cell's centre and connected, counting diagonals as neighbours,
// with every covered pixel reachable from that centre.
TEST(LargeCut, EachPieceIsOneBlobAroundItsCellCentre)
{
    for (const Cut& cut : kCuts) {
        const LargeGrid grid = chooseLargeGrid(cut.pieces, cut.width, cut.height);
        const std::vector<PieceCoverage> pieces = cutLargeCoverage(cut.width, cut.height, grid, cut.style, 11);
        for (uint32_t i = 0; i < pieces.size(); ++i) {
            const PieceCoverage& piece = pieces[i];
            // Pieces come in row-major order, so with 37 columns piece 40 is column 3 of row 1.
            const uint32_t column = i % grid.columns, row = i / grid.columns;
            // The centre is the midpoint of the cell's two grid lines, in picture pixels as
            // coverageAt expects.
            const auto centreX =
                int32_t(gridLine(column, cut.width, grid.columns) + gridLine(column + 1, cut.width, grid.columns)) / 2;
            const auto centreY =
                int32_t(gridLine(row, cut.height, grid.rows) + gridLine(row + 1, cut.height, grid.rows)) / 2;
            ASSERT_EQ(coverageAt(piece, centreX, centreY), 255) << named(cut) << " piece " << i;
            const size_t covered =
                std::count_if(piece.coverage.begin(), piece.coverage.end(), [](uint8_t c) { return c != 0; });
            // When the fill from the centre matches the count of all covered pixels, no island of
            // coverage lies apart from the piece.
            ASSERT_EQ(blobSize(piece, centreX, centreY), covered) << named(cut) << " piece " << i;
        }
    }
}

// The same seed must give the same cut. A seed one higher must change Classic and Curly but leave
// Rectangular as it is.
TEST(LargeCut, TheSeedAloneDecidesTheCut)
{
    struct Case {
        LargeStyle style;
        bool seedMatters;
    };
    const Case cases[] = {{LargeStyle::Rectangular, false}, {LargeStyle::Classic, true}, {LargeStyle::Curly, true}};
    const LargeGrid grid = chooseLargeGrid(300, 400, 300);
    // Two cuts match only if they hold the same number of pieces and every block's place, size and
    // coverage agree.
    const auto same = [](const std::vector<PieceCoverage>& a, const std::vector<PieceCoverage>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PieceCoverage& p, const PieceCoverage& q) {
            return p.left == q.left && p.top == q.top && p.width == q.width && p.height == q.height
                   && p.coverage == q.coverage;
        });
    };
    for (const Case& c : cases) {
        const std::vector<PieceCoverage> first = cutLargeCoverage(400, 300, grid, c.style, 1234);
        EXPECT_TRUE(same(first, cutLargeCoverage(400, 300, grid, c.style, 1234))) << largeStyleName(c.style);
        EXPECT_EQ(same(first, cutLargeCoverage(400, 300, grid, c.style, 1235)), !c.seedMatters)
            << largeStyleName(c.style);
    }
}

// Pins the whole output to recorded hashes, so any change in the cut, the art or the smaller
// levels shows up here.
TEST(LargeCut, ACutIsTheSameOnEveryBuild)
{
    struct Case {
        LargeStyle style;
        uint64_t coverage, art;  // hashes of every piece's block and coverage, and of every level's pixels
    };
    const Case cases[] = {{LargeStyle::Rectangular, 0xb5f75d402876ce1bull, 0x3bd2c88476d761f0ull},
                          {LargeStyle::Classic, 0x481ef3df87b7ada6ull, 0xde5f7dd563e56443ull},
                          {LargeStyle::Curly, 0x138c04ede00ef376ull, 0x9003a6cdcfd63f35ull}};
    FullPicture picture = flatPicture(400, 300, 0);
    for (uint32_t p = 0; p < 400 * 300; ++p)
        picture.pixels[p] = 0xFF000000 | (p % 400) * 0x10203 / 2 | (p / 400) << 8;
    for (const Case& c : cases) {
        std::vector<uint64_t> coverage, art;
        // The grid is given directly rather than chosen, so these hashes do not also depend on
        // chooseLargeGrid.
        for (const PieceCoverage& piece : cutLargeCoverage(400, 300, {23, 17}, c.style, 7)) {
            // Records five numbers per piece: the block's place, its size and a hash of its
            // coverage bytes.
            coverage.insert(coverage.end(), {uint64_t(piece.left), uint64_t(piece.top), piece.width, piece.height,
                                             contentHash(piece.coverage.data(), piece.coverage.size())});
        }
        for (const PieceArt& piece : cutLargePieces(picture, {23, 17}, c.style, 7)) {
            for (const ArtLevel& level : piece.levels)
                art.push_back(contentHash(level.pixels.get(), size_t(level.width) * level.height));
        }
        // Hashing coverage and art separately tells whether the outline changed or only the
        // shading did.
        EXPECT_EQ(contentHash(coverage.data(), coverage.size()), c.coverage) << largeStyleName(c.style);
        EXPECT_EQ(contentHash(art.data(), art.size()), c.art) << largeStyleName(c.style);
    }
}

// Art and coverage cut with the same grid, style and seed must agree piece by piece.
TEST(LargeCut, ArtIsThePictureUnderTheCoverageAtEveryLevel)
{
    const uint32_t colour = 0xFF5080B0;
    const Cut cuts[] = {{LargeStyle::Classic, 300, 400, 300},
                        {LargeStyle::Curly, 500, 150, 610},
                        {LargeStyle::Rectangular, 300, 720, 130}};
    for (const Cut& cut : cuts) {
        const LargeGrid grid = chooseLargeGrid(cut.pieces, cut.width, cut.height);
        const FullPicture picture = flatPicture(cut.width, cut.height, colour);
        const std::vector<PieceArt> art = cutLargePieces(picture, grid, cut.style, 5);
        const std::vector<PieceCoverage> coverage = cutLargeCoverage(cut.width, cut.height, grid, cut.style, 5);
        ASSERT_EQ(art.size(), coverage.size()) << named(cut);
        for (size_t i = 0; i < art.size(); ++i) {
            const PieceCoverage& block = coverage[i];
            // Level 0 is full size, covering the piece's block at its home position in the
            // picture.
            const ArtLevel& first = art[i].levels.front();
            ASSERT_EQ(art[i].homeX, block.left) << named(cut) << " piece " << i;
            ASSERT_EQ(art[i].homeY, block.top) << named(cut) << " piece " << i;
            ASSERT_EQ(first.width, block.width) << named(cut) << " piece " << i;
            ASSERT_EQ(first.height, block.height) << named(cut) << " piece " << i;
            // The alpha of each level 0 pixel is that pixel's coverage, so the art's outline is
            // exactly the coverage.
            for (size_t p = 0; p < block.coverage.size(); ++p)
                ASSERT_EQ(first.pixels[p] >> 24, block.coverage[p]) << named(cut) << " piece " << i << " pixel " << p;
            // Far from the outline, the bevel leaves the picture as it is.
            const uint32_t column = uint32_t(i) % grid.columns, row = uint32_t(i) / grid.columns;
            // Gives the cell centre in block coordinates by subtracting the block's place in the
            // picture.
            const uint32_t centreX =
                (gridLine(column, cut.width, grid.columns) + gridLine(column + 1, cut.width, grid.columns)) / 2
                - block.left;
            const uint32_t centreY =
                (gridLine(row, cut.height, grid.rows) + gridLine(row + 1, cut.height, grid.rows)) / 2 - block.top;
            EXPECT_EQ(first.pixels[centreY * first.width + centreX], colour) << named(cut) << " piece " << i;

            // Each level halves the one above, rounding up, so 10 × 9 becomes 5 × 5. A level is
            // only added while the one above is wider or taller than 8.
            for (size_t k = 1; k < art[i].levels.size(); ++k) {
                const ArtLevel& above = art[i].levels[k - 1];
                EXPECT_EQ(art[i].levels[k].width, (above.width + 1) / 2);
                EXPECT_EQ(art[i].levels[k].height, (above.height + 1) / 2);
                EXPECT_GT(std::max(above.width, above.height), 8u);
            }
            const ArtLevel& last = art[i].levels.back();
            // The last level has no side over 8 pixels.
            EXPECT_LE(std::max(last.width, last.height), 8u) << named(cut) << " piece " << i;
            // Art is premultiplied, so at any level no colour channel may exceed alpha.
            for (const ArtLevel& level : art[i].levels) {
                for (uint32_t p = 0; p < level.width * level.height; ++p) {
                    const uint32_t pixel = level.pixels[p], alpha = pixel >> 24;
                    ASSERT_TRUE(((pixel >> 16) & 0xFF) <= alpha && ((pixel >> 8) & 0xFF) <= alpha
                                && (pixel & 0xFF) <= alpha)
                        << "not premultiplied: " << named(cut) << " piece " << i;
                }
            }
        }
    }
}

TEST(LargeCut, LevelsAverageTwoByTwoPremultiplied)
{
    // One piece of a 2 x 2 grid of a 20 x 18 picture: its blocks are 10 x 9, then 5 x 5, the odd row empty.
    const FullPicture picture = flatPicture(20, 18, 0xFF000000);
    // With Rectangular, piece 0 keeps its full 10 × 9 block, every pixel at alpha 255.
    const std::vector<PieceArt> art = cutLargePieces(picture, {2, 2}, LargeStyle::Rectangular, 0);
    ASSERT_EQ(art[0].levels.size(), 2u);
    const ArtLevel& half = art[0].levels[1];
    ASSERT_EQ(half.width, 5u);
    ASSERT_EQ(half.height, 5u);
    // This level 1 pixel averages four fully covered pixels, giving 255.
    EXPECT_EQ(half.pixels[2 * 5 + 2] >> 24, 255u);
    // The last row of level 1 averages level 0 row 8 with a row 9 beyond the block, which counts
    // as empty: (255 + 255 + 0 + 0) / 4 = 127.5, rounded to 128.
    EXPECT_EQ(half.pixels[4 * 5 + 2] >> 24, 128u);
}

TEST(LargeCut, TheBevelLightsTheTopLeftAndShadesTheBottomRight)
{
    const uint32_t grey = 0xFF808080;
    const FullPicture picture = flatPicture(300, 300, grey);
    // A 3 × 3 grid over 300 × 300 gives 100-pixel cells, and art[4] is row 1, column 1.
    const std::vector<PieceArt> art = cutLargePieces(picture, {3, 3}, LargeStyle::Rectangular, 0);
    // The middle piece, 100 x 100 from (100, 100): its inner side pixels, fully covered, on its diagonal.
    const ArtLevel& middle = art[4].levels[0];
    ASSERT_EQ(middle.width, 100u);
    const uint32_t topLeft = middle.pixels[0], bottomRight = middle.pixels[99 * 100 + 99];
    // The blue channel stands for the grey: it is lifted above 0x80 at the top-left corner and
    // lowered below it at the bottom-right.
    EXPECT_GT(topLeft & 0xFF, 0x80u);
    EXPECT_LT(bottomRight & 0xFF, 0x80u);
    // The bevel changes colour only, so the lit corner stays fully opaque.
    EXPECT_EQ(topLeft >> 24, 255u);
    EXPECT_EQ(middle.pixels[50 * 100 + 50], grey);
}
