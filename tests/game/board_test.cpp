// The board record: set-up defaults, clearing, piece allocation and neighbour offsets.
#include <gtest/gtest.h>

#include "game/Board.h"
#include "game/GridNeighbours.h"
#include "game/PieceCut.h"
#include "geometry/GameRandom.h"
#include "support/FakePlatform.h"

// initBoard seeds the game generator from the platform's clock: the draw after it equals the first
// draw after seeding with the same 4242.
TEST(Board, InitialValuesAndTheLayoutSeed)
{
    ScopedFakePlatform platform;
    platform.fake.now = 4242;
    Board board;
    initBoard(board);
    EXPECT_EQ(board.pieceCount, 0u);
    EXPECT_EQ(board.active, 0);
    EXPECT_EQ(board.cutLayout.columns, 4u);
    EXPECT_EQ(board.cutLayout.pictureWidth, 640u);
    const int drawn = gameRand();
    gameSrand(4242);
    EXPECT_EQ(drawn, gameRand());

    // Clearing a board that was only initialised leaves the count at 0 and no pieces.
    clearBoard(board);
    EXPECT_EQ(board.pieceCount, 0u) << "a board never set up has nothing to release";
    EXPECT_EQ(board.pieces, nullptr);
    destroyBoard(board);
}

// A fresh allocation: draw order i points at piece i, each piece heads its own place, and no
// neighbour list or mask is made yet.
TEST(Board, AllocatedPiecesAreFreshAndDrawnInIndexOrder)
{
    ScopedFakePlatform platform;
    Board board;
    initBoard(board);
    board.pieceCount = 9;
    allocatePieces(board);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(board.drawOrder[i], &board.pieces[i]);
        EXPECT_EQ(board.pieces[i].place.isHead, 1);
        EXPECT_EQ(board.pieces[i].neighbourCapacity, 0);
        EXPECT_EQ(board.pieces[i].mask, nullptr);
    }
    destroyBoard(board);
}

TEST(Board, ClearingKeepsCountFlagsAndPicturePixels)
{
    ScopedFakePlatform platform;
    Board board;
    initBoard(board);
    board.pieceCount = 2;
    allocatePieces(board);
    // Give pieces, neighbour list and pictures something to release, and set the flags that
    // clearing must keep or reset.
    board.pieces[0].mask = std::make_unique<uint8_t[]>(4);
    initNeighbourList(board.pieces[1], 1);
    board.picture.pixels = std::make_unique<Rgb565[]>(4);
    board.picture.faint = std::make_unique<Rgb565[]>(4);
    board.picturePath = "/pictures/a.bmp";
    board.active = board.complete = board.showPicture = 1;
    board.styleFlags = kStyleCurly | kStyleRotated;

    // Clearing releases the pieces, the draw order, the path, the faint picture and the complete
    // flag, but keeps the count, active, showPicture, the style flags and the full picture's
    // pixels.
    clearBoard(board);
    EXPECT_EQ(board.pieces, nullptr);
    EXPECT_EQ(board.drawOrder, nullptr);
    EXPECT_TRUE(board.picturePath.empty());
    EXPECT_EQ(board.picture.faint, nullptr);
    EXPECT_EQ(board.complete, 0);
    EXPECT_EQ(board.pieceCount, 2u);
    EXPECT_EQ(board.active, 1);
    EXPECT_EQ(board.showPicture, 1);
    EXPECT_EQ(board.styleFlags, kStyleCurly | kStyleRotated);
    EXPECT_NE(board.picture.pixels, nullptr);
    destroyBoard(board);
}

// 480 x 640 in a 4 x 4 cut gives 120 x 160 cells. The expected offsets are the piece's home minus
// its neighbour's, e.g. piece 0 minus piece 1 gives dx -120, and the neighbours come left, right,
// above, below, as piece 5's entries 0 and 3 show.
TEST(Board, NeighbourOffsetsOfARectangularCut)
{
    ScopedFakePlatform platform;
    Board board;
    initBoard(board);
    board.cutLayout.pictureWidth = 480;
    board.cutLayout.pictureHeight = 640;
    generateRectangularCut(board.cutLayout, 4, 4);
    board.pieceCount = 16;
    allocatePieces(board);
    for (uint32_t i = 0; i < 16; ++i) {
        shapePiece(board.pieces[i], 4, pieceOutline(board.cutLayout, i));
        buildGridNeighbours(board.pieces[i], i, 4, 4);
    }
    for (uint32_t i = 0; i < 16; ++i)
        computeNeighbourOffsets(board, i);
    const Piece& first = board.pieces[0];
    ASSERT_EQ(first.neighbourCount, 2u);
    EXPECT_EQ(first.neighbourIds[0], 1);
    EXPECT_EQ(first.neighbourOffsets[0].dx, -120.0f);
    EXPECT_EQ(first.neighbourOffsets[0].dy, 0.0f);
    EXPECT_EQ(first.neighbourIds[1], 4);
    EXPECT_EQ(first.neighbourOffsets[1].dx, 0.0f);
    EXPECT_EQ(first.neighbourOffsets[1].dy, -160.0f);
    const Piece& inner = board.pieces[5];
    EXPECT_EQ(inner.neighbourOffsets[0].dx, 120.0f) << "from piece 4 on its left";
    EXPECT_EQ(inner.neighbourOffsets[3].dy, -160.0f) << "to piece 9 below";
    destroyBoard(board);
}
