// New puzzles: progress reports, refusals, random turns, the grid spread and shuffle, the figure scatter,
// and every style and level cut from generated and shipped pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/Board.h"
#include "game/GridNeighbours.h"
#include "game/NewPuzzle.h"
#include "game/PieceCut.h"
#include "geometry/GameRandom.h"
#include "support/BmpBuilder.h"
#include "support/CutLevels.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// Global because the progress hook receives only the value; SetUp and the tests clear it before
// each run they check.
std::vector<int> reported;
void recordProgress(int value)
{
    reported.push_back(value);
}

// A 16-bit BMP holding the pixels as they are; its rows are stored bottom-up.
Bytes bmp16(const std::vector<Rgb565>& pixels, uint32_t width, uint32_t height)
{
    // BMP rows are padded to four bytes; at two bytes a pixel an odd width falls two short, e.g.
    // width 47 gives 94 + 2 = 96 bytes a row.
    const uint32_t pad = width % 2 ? 2 : 0;
    Bytes bytes = bmpHeader(static_cast<int32_t>(width), static_cast<int32_t>(height), 16);
    // Counts down from height - 1 to 0 without wrapping the unsigned counter, so the bottom row is
    // written first.
    for (uint32_t row = height; row-- > 0;) {
        for (uint32_t column = 0; column < width; ++column)
            putU16(bytes, pixels[row * width + column]);
        putFill(bytes, pad, 0);
    }
    return bytes;
}

class NewPuzzleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program path lies in the temporary folder, so bare preset names resolve to files
        // written there.
        platform.fake.exePath = dir.file("kestrelon");
        initBoard(board);
        hooks.progress = recordProgress;
        reported.clear();
    }
    void TearDown() override { destroyBoard(board); }

    // Writes a generated picture and returns its full path.
    std::string picture(uint32_t width, uint32_t height, const std::string& name = "picture.bmp")
    {
        // Kept so tests can compare the pieces with the pixels written.
        pixels = generatedPicture(width, height);
        dir.write(name, bmp16(pixels, width, height));
        return dir.file(name);
    }

    // Writes a BMP file of the headers alone, saying it is of the given size, and returns its full path.
    std::string headerOnly(int32_t width, int32_t height, const std::string& name)
    {
        // No pixel data follows, so only a check of the header's size can give the expected
        // refusal.
        dir.write(name, bmpHeader(width, height, 24));
        return dir.file(name);
    }

    ScopedFakePlatform platform;
    TempDir dir;
    Board board;
    SetupHooks hooks;
    std::vector<Rgb565> pixels;
};

}  // namespace

TEST_F(NewPuzzleTest, GridProgressFallsByTheWholePartsOfAFloatSum)
{
    struct Case {
        uint32_t columns, rows;
        std::vector<int> reports;
    };
    const Case cases[] = {
        {3, 3, {200, 190, 180, 160, 150, 130, 120, 100, 90}},
        {4, 4, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80}},
        {5, 4, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90}},
        {5, 5, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80}},
        {10, 10, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90}},
    };
    const std::string path = picture(300, 400);
    for (const Case& c : cases) {
        // The same board is set up again for each case, so each run's reports are collected
        // afresh.
        reported.clear();
        ASSERT_TRUE(newPuzzle(board, path, kStyleRectangular, 0, 1, c.columns, c.rows, hooks));
        // The whole sequence is compared, so both the values and how many reports a piece count
        // makes are checked.
        EXPECT_EQ(reported, c.reports) << c.columns * c.rows << " pieces";
    }
}

TEST_F(NewPuzzleTest, SetsUpTheBoardAndReleasesTheWorkingPicture)
{
    const std::string path = picture(300, 400);
    // Set beforehand so the check below shows that a new puzzle clears it.
    board.complete = 1;
    ASSERT_TRUE(newPuzzle(board, path, kStyleCurly, 1, 1, 4, 3, hooks));
    EXPECT_EQ(board.active, 1);
    EXPECT_EQ(board.complete, 0);
    EXPECT_EQ(board.styleFlags, kStyleCurly | kStyleRotated);
    EXPECT_EQ(board.picturePath, path);
    EXPECT_EQ(board.pieceCount, 12u);
    // After set-up the full-colour pixels are released while the faint copy stays.
    EXPECT_EQ(board.picture.pixels, nullptr);
    ASSERT_NE(board.picture.faint, nullptr) << "the faint picture stays for play";
    EXPECT_EQ(board.picture.width, 300);
    EXPECT_EQ(board.cutLayout.pictureWidth, 300u);
    EXPECT_EQ(board.cutLayout.pointsPerPiece, 37u);

    // A bare name with no folder; SetUp pointed the program folder at the temporary folder.
    picture(120, 160, "house1.bmp");
    ASSERT_TRUE(newPuzzle(board, "house1.bmp", kStyleRectangular, 0, 0, 3, 3, hooks));
    EXPECT_EQ(board.picturePath, dir.file("house1.bmp")) << "a preset's path is the program folder's";
    EXPECT_EQ(board.picture.width, 120);
}

TEST_F(NewPuzzleTest, PictureThatCannotBeCutIsRefusedWithAMessage)
{
    struct Case {
        const char* what;
        std::string path;
        uint8_t style;
        uint32_t columns, rows;
        std::string message;
    };
    // For instance 47 / 16 leaves cells 2 pixels wide, too small for any cut.
    const Case cases[] = {
        {"missing", dir.file("missing.bmp"), kStyleClassic, 3, 3,
         "Error: The picture could not be read, so no puzzle was made from it."},
        {"cells of 2 columns", picture(47, 640, "narrow.bmp"), kStyleCurly, 16, 16,
         "Error: The picture is too small to be cut into this many pieces."},
        {"cells of 2 rows", picture(40, 47, "low.bmp"), kStyleRectangular, 3, 16,
         "Error: The picture is too small to be cut into this many pieces."},
        {"missing fancy", dir.file("missing.bmp"), kStyleFancy, 0, 0,
         "Error: The picture could not be read, so no puzzle was made from it."},
        {"no figure fits", picture(100, 200, "small.bmp"), kStyleFancy, 0, 0,
         "Error: No figure fits on this picture. Please choose another picture or style."},
        {"too large", headerOnly(20000, 15000, "huge.bmp"), kStyleClassic, 3, 3,
         "Error: The picture is too large: 20000 x 15000 pixels."},
    };
    // Every figure is taller than the small picture.
    FigureTable tall;
    assignFigureParts(tall);
    // Every figure becomes 20 x 300, with a coverage buffer of 20 * 300 = 6000 bytes, taller than
    // the 200-pixel small picture.
    for (Mask& mask : tall.entries) {
        mask.width = 20;
        mask.height = 300;
        mask.coverage = std::make_unique<uint8_t[]>(6000);
    }
    SetupHooks tallHooks = hooks;
    // One hook set serves all cases, the tall figure table among them.
    tallHooks.figures = &tall;
    for (const Case& c : cases) {
        platform.fake.messages.clear();
        // Set so each refusal is seen to leave the board inactive.
        board.active = 1;
        EXPECT_FALSE(newPuzzle(board, c.path, c.style, 0, 1, c.columns, c.rows, tallHooks)) << c.what;
        // Each refusal must show exactly one message.
        EXPECT_EQ(platform.fake.messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(board.active, 0) << c.what;
        EXPECT_EQ(board.pieceCount, 0u) << c.what;
        EXPECT_EQ(board.pieces, nullptr) << c.what;
        EXPECT_EQ(board.picture.pixels, nullptr) << c.what;
    }
}

TEST_F(NewPuzzleTest, RandomTurnsDrawTheirBoundAgainAfterEachTurn)
{
    // Seed 1: piece 0 draws bounds (41 + 0) % 5 = 1, 18467 % 5 = 2, 6334 % 5 = 4, 26500 % 5 = 0: three
    // turns; piece 1: 19170 % 5 = 0; piece 2: 15726 % 5 = 1, 11480 % 5 = 0: one; piece 3: 29361 % 5 = 1,
    // 26965 % 5 = 0: one.
    board.pieceCount = 4;
    // Sizes the piece array from the pieceCount set just above.
    allocatePieces(board);
    for (uint32_t i = 0; i < 4; ++i) {
        Piece& piece = board.pieces[i];
        piece.place.x = 100;
        piece.place.y = 100;
        piece.width = 30;
        piece.height = 20;
        // The centre of a 30 x 20 box placed at (100, 100).
        piece.place.centreX = 115;
        piece.place.centreY = 110;
        // A full mask so the turns have whole blocks to move.
        fillMaskSolid(piece);
    }
    gameSrand(1);
    turnPiecesAtRandom(board);
    const uint8_t expected[] = {3, 0, 1, 1};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board.pieces[i].place.rotation, expected[i]) << "piece " << i;
        // An odd number of quarter turns swaps the box, 30 x 20 becoming 20 x 30.
        EXPECT_EQ(board.pieces[i].width, expected[i] % 2 ? 20 : 30) << "piece " << i;
    }
}

TEST_F(NewPuzzleTest, RotationFlagDecidesWhetherPiecesTurn)
{
    const std::string path = picture(300, 400);
    for (uint8_t rotate : {0, 1}) {
        // The same 6 x 6 puzzle is set up with rotation off, then on; only that argument changes.
        ASSERT_TRUE(newPuzzle(board, path, kStyleClassic, rotate, 1, 6, 6, hooks));
        int turned = 0;
        for (uint32_t i = 0; i < board.pieceCount; ++i)
            turned += board.pieces[i].place.rotation != 0;
        EXPECT_EQ(board.styleFlags & kStyleRotated, rotate ? kStyleRotated : 0);
        if (rotate) {
            EXPECT_GT(turned, 0);
        } else {
            EXPECT_EQ(turned, 0);
        }
    }
}

TEST(GridSpread, StepsAlongEachAxis)
{
    // The step splits the spare room, board size minus picture size, over count - 1 gaps: (480 -
    // 300) / 3 = 60, (640 - 400) / 6 = 40; there is none when the picture is as large as the board
    // or larger.
    EXPECT_EQ(gridSpreadStep(480, 480, 3), 0u);
    EXPECT_EQ(gridSpreadStep(480, 300, 4), 60u);
    EXPECT_EQ(gridSpreadStep(640, 400, 4), 80u);
    EXPECT_EQ(gridSpreadStep(640, 400, 7), 40u);
    EXPECT_EQ(gridSpreadStep(480, 560, 4), 0u) << "mended: a picture wider than the board is not spread";
}

class SpreadTest : public NewPuzzleTest {
protected:
    // A rectangular cut of a picture of this size, before the spread.
    void cut(uint32_t width, uint32_t height, uint32_t columns, uint32_t rows)
    {
        // Lays pieces on their rectangular cells with grid neighbours, without reading a picture
        // or running the rest of the set-up.
        board.cutLayout.pictureWidth = width;
        board.cutLayout.pictureHeight = height;
        generateRectangularCut(board.cutLayout, columns, rows);
        board.pieceCount = columns * rows;
        allocatePieces(board);
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            shapePiece(board.pieces[i], 4, pieceOutline(board.cutLayout, i));
            buildGridNeighbours(board.pieces[i], i, columns, rows);
        }
    }
};

TEST_F(SpreadTest, FullScreenPictureMovesOnlyTheMenuCornerPiece)
{
    cut(480, 640, 3, 3);
    // A full-screen picture leaves no step, so only the piece in the menu corner moves.
    spreadGrid(board, 3, 0, 0);
    // Piece 0 is pushed out of the 24 x 60 menu corner, and the push is recorded as its
    // displacement.
    EXPECT_EQ(board.pieces[0].place.x, 24.0f);
    EXPECT_EQ(board.pieces[0].place.y, 60.0f);
    EXPECT_EQ(board.pieces[0].place.displacementX, 24);
    for (uint32_t i = 1; i < 9; ++i) {
        EXPECT_EQ(board.pieces[i].place.x, 160.0f * (i % 3)) << i;
        // Rows stay at 640 / 3 = 213, truncated.
        EXPECT_EQ(board.pieces[i].place.y, 213.0f * (i / 3)) << i;
    }
}

TEST_F(SpreadTest, SmallerPictureOpensUpTowardsTheBoardsFarSides)
{
    cut(300, 400, 4, 4);
    // Cells are 75 x 100; piece 5 (column 1, row 1) moves one step each way, piece 15 (column 3,
    // row 3) three.
    spreadGrid(board, 4, 60, 80);
    EXPECT_EQ(board.pieces[5].place.x, 75.0f + 60.0f);
    EXPECT_EQ(board.pieces[5].place.y, 100.0f + 80.0f);
    // Row 0 gets no vertical step, and its column 1 at 135 already lies right of the 24-pixel
    // corner.
    EXPECT_EQ(board.pieces[1].place.x, 75.0f + 60.0f) << "column 1 of row 0 is clear of the menu corner";
    EXPECT_EQ(board.pieces[1].place.y, 0.0f);
    EXPECT_EQ(board.pieces[15].place.x, 225.0f + 180.0f);
    EXPECT_EQ(board.pieces[15].place.y, 300.0f + 240.0f);
}

TEST_F(SpreadTest, TurnedPieceLeftOfColumnZeroIsMovedOutOfTheMenuCorner)
{
    // Turned, a tall left piece lies partly left of column 0; its negative x still counts.
    cut(60, 400, 3, 4);
    Piece& piece = board.pieces[3];
    piece.place.x = -12.5f;
    piece.place.y = 40.0f;
    spreadGrid(board, 3, 0, 0);
    // Moved by the corner's size: -12.5 + 24 = 11.5 and 40 + 60 = 100.
    EXPECT_EQ(piece.place.x, 11.5f);
    EXPECT_EQ(piece.place.y, 100.0f);
}

TEST_F(SpreadTest, ShuffleExchangesCornersAndADrawOfTheSamePieceTwiceChangesNothing)
{
    // Seed 1 with 3 pieces draws the pairs (2, 2), (1, 1), then (2, 1).
    cut(300, 300, 3, 1);
    gameSrand(1);
    shufflePieces(board);
    // The first two draws pair a piece with itself and change nothing; (2, 1) swaps pieces 1 and
    // 2, which record moves of +100 and -100.
    EXPECT_EQ(board.pieces[0].place.x, 0.0f);
    EXPECT_EQ(board.pieces[1].place.x, 200.0f);
    EXPECT_EQ(board.pieces[2].place.x, 100.0f);
    EXPECT_EQ(board.pieces[1].place.displacementX, 100);
    EXPECT_EQ(board.pieces[2].place.displacementX, -100);
    // The centre moves with the piece: 100 + 50.
    EXPECT_EQ(board.pieces[2].place.centreX, 150.0f);
}

TEST_F(NewPuzzleTest, WholeFiguresLineUpAndOtherPiecesAreStrewnAlongTheEdge)
{
    struct Made {
        uint8_t figureMask;
        int16_t width, height;
    };
    // Two tall whole figures side by side; the next whole figures find the row band over 300 columns
    // wide and go anywhere right of column 100; a part goes to the edge strip.
    const Made made[] = {{1, 160, 600}, {1, 160, 600}, {1, 160, 600}, {0, 50, 40}, {1, 100, 100}};
    board.pieceCount = 5;
    allocatePieces(board);
    for (uint32_t i = 0; i < 5; ++i) {
        Piece& piece = board.pieces[i];
        piece.figureMask = made[i].figureMask;
        piece.baseWidth = made[i].width;
        piece.baseHeight = made[i].height;
        // A fractional x shows that fractions survive: 125.5 and 285.5 both end in .5, and 285.5 -
        // 125.5 is the first figure's width of 160.
        piece.place.x = 7.5f;
        piece.place.y = 3.0f;
    }
    // Seeded so the random places of the later pieces repeat from run to run.
    gameSrand(5);
    scatterFigures(board);
    EXPECT_EQ(board.pieces[0].place.x, 125.5f) << "fractions of the home position stay";
    EXPECT_EQ(board.pieces[0].place.y, 0.0f);
    EXPECT_EQ(board.pieces[1].place.x, 285.5f) << "beside the first: the cursor wrapped from row 600";
    EXPECT_EQ(board.pieces[1].place.y, 0.0f);
    const Piece& third = board.pieces[2];
    EXPECT_GE(third.place.x, 100.0f);
    // 479.5 minus the figure's width keeps it inside the board's right edge.
    EXPECT_LE(third.place.x, 479.5f - 160.0f);
    EXPECT_LT(third.place.y, 40.0f);
    const Piece& part = board.pieces[3];
    EXPECT_LT(part.place.x, 54.0f);
    EXPECT_FALSE(part.place.x < 24.0f && part.place.y < 60.0f) << "the menu corner stays free";
    const Piece& fourth = board.pieces[4];
    EXPECT_GE(fourth.place.x, 100.0f);
    EXPECT_LE(fourth.place.x, 479.5f - 100.0f);
    EXPECT_LT(fourth.place.y, 540.0f);
}

// Through the whole set-up (every level is cut in the grid cut tests): the pieces carry the picture's
// pixels under their masks at their home places, and the masks of a grid cut cover the grid area once.
TEST_F(NewPuzzleTest, EveryGridStyleCarriesThePictureAndCoversItOnce)
{
    struct PictureSize {
        uint32_t width, height;
    };
    // An odd size, so the cells carry remainders.
    for (const PictureSize size : {PictureSize{257, 419}}) {
        const std::string path = picture(size.width, size.height);
        for (uint8_t style : {kStyleRectangular, kStyleClassic, kStyleCurly}) {
            // A sample of levels; the grid cut tests run all of them.
            for (const Grid& grid : {kLevels[0], kLevels[3], kLevels[14], kLevels[25]}) {
                const std::string where = "style " + std::to_string(style) + " " + std::to_string(grid.columns) + "x"
                                          + std::to_string(grid.rows) + " on " + std::to_string(size.width);
                // Rotation off, so pixel blocks compare without turning.
                ASSERT_TRUE(newPuzzle(board, path, style, 0, 1, grid.columns, grid.rows, hooks)) << where;
                const CoverageFaults faults = gridCoverageFaults(
                    board.pieces.get(), board.pieceCount, pixels, size.width, size.height, grid,
                    [](const Piece& piece) {
                        // The home position is the place minus the displacement the spread and
                        // shuffle recorded.
                        return std::pair{static_cast<int>(piece.place.x) - piece.place.displacementX,
                                         static_cast<int>(piece.place.y) - piece.place.displacementY};
                    });
                ASSERT_EQ(faults.wrongPixels, 0u) << where << " piece " << faults.firstWrongPiece;
                ASSERT_EQ(faults.wrongOwners, 0u) << where;
            }
        }
    }
}

TEST_F(NewPuzzleTest, FancyStyleOnPresetPictures)
{
    // Points the program folder at the build's, where the presets and the figure masks are found.
    platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
    FigureTable table;
    ASSERT_TRUE(loadFigureTable(table)) << "the shipped figure masks";
    SetupHooks shippedHooks = hooks;
    shippedHooks.figures = &table;
    const char* presets[] = {"cats.bmp", "classic_car.bmp", "house1.bmp", "waterfall1.bmp"};
    for (const char* name : presets) {
        Picture source;
        ASSERT_TRUE(loadPicture(source, name, false)) << name;
        reported.clear();
        ASSERT_TRUE(newPuzzle(board, name, kStyleFancy, 1, 0, 3, 3, shippedHooks)) << name;
        EXPECT_EQ(reported, (std::vector<int>{200, 180, 160, 140, 100, 90, 80})) << name;
        EXPECT_GT(board.pieceCount, 12u) << name;
        EXPECT_LE(board.pieceCount, 256u) << name;
        for (uint32_t p = 0; p < board.pieceCount; ++p) {
            const Piece& piece = board.pieces[p];
            EXPECT_GT(piece.neighbourCount, 0u) << name << " piece " << p << " touches no other";
            // Turned pieces are checked unturned: their blocks are turned back first.
            Piece home;
            home.width = piece.width;
            home.height = piece.height;
            home.pixels = std::make_unique<Rgb565[]>(piece.width * piece.height);
            home.mask = std::make_unique<uint8_t[]>(piece.width * piece.height);
            std::copy_n(piece.pixels.get(), piece.width * piece.height, home.pixels.get());
            std::copy_n(piece.mask.get(), piece.width * piece.height, home.mask.get());
            // Turns on from the piece's rotation to a multiple of four, e.g. rotation 1 takes
            // three more quarter turns.
            for (int turn = piece.place.rotation; turn % 4 != 0; ++turn)
                turnPieceBlocks(home);
            // Once turned back, the width must match the cut's base width.
            ASSERT_EQ(home.width, piece.baseWidth);
            uint32_t wrong = 0;
            for (int r = 0; r < home.height; ++r) {
                const int y = static_cast<int>(piece.homeY) + r;
                // Rows past the picture's bottom are skipped.
                for (int c = 0; c < home.width && y < source.height; ++c) {
                    // Only pixels under a set mask byte count; each must equal the picture's pixel
                    // at the piece's home offset.
                    if (home.mask[r * home.width + c])
                        wrong += home.pixels[r * home.width + c]
                                 != source.pixels[y * source.width + static_cast<int>(piece.homeX) + c];
                }
            }
            EXPECT_EQ(wrong, 0u) << name << " piece " << p;
        }
    }
}
