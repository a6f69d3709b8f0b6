// Cutting pieces: shapes given to pieces, pixel blocks cut from the picture, and pixels shared by two pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Piece.h"
#include "game/PieceCut.h"
#include "support/MaskText.h"

TEST(PieceShape, APieceTakesItsShapeAndItsBaseSize)
{
    const OutlinePoint cell[] = {{10, 20}, {78, 20}, {78, 73}, {10, 73}};
    Piece piece;
    // The box runs from the smallest to the largest point: 78 - 10 = 68 and 73 - 20 = 53, centre
    // 10 + 34 = 44 and 20 + 26.5 = 46.5; the rectangle fills its box, so every mask byte is 255.
    shapePiece(piece, 4, cell);
    EXPECT_EQ(piece.place.x, 10.0f);
    EXPECT_EQ(piece.place.y, 20.0f);
    EXPECT_EQ(piece.width, 68);
    EXPECT_EQ(piece.height, 53);
    EXPECT_EQ(piece.baseWidth, 68);
    EXPECT_EQ(piece.baseHeight, 53);
    EXPECT_EQ(piece.place.centreX, 44.0f);
    EXPECT_EQ(piece.place.centreY, 46.5f);
    EXPECT_EQ(maskBytes(piece), std::vector<uint8_t>(68 * 53, 255));
}

class PixelCutTest : public ::testing::Test {
protected:
    // An 8 x 6 picture whose pixel (c, r) holds 100 r + c + 1.
    void SetUp() override
    {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 8; ++c)
                picture[r * 8 + c] = static_cast<Rgb565>(100 * r + c + 1);
        }
    }
    // The stride 16 is 8 Rgb565 pixels of two bytes each; the clipped cut also gets the picture
    // height 6.
    std::vector<Rgb565> cut(float x, float y, uint16_t width, uint16_t height, bool clipped)
    {
        Piece piece;
        piece.place.x = x;
        piece.place.y = y;
        piece.width = width;
        piece.height = height;
        if (clipped)
            cutPiecePixelsClipped(piece, picture, 16, 6);
        else
            cutPiecePixels(piece, picture, 16);
        return {piece.pixels.get(), piece.pixels.get() + width * height};
    }
    Rgb565 picture[48];
};

TEST_F(PixelCutTest, CopiesTheBoxAndNeverReadsPastTheRightOrBottomEdge)
{
    EXPECT_EQ(cut(2, 1, 3, 2, false), (std::vector<Rgb565>{103, 104, 105, 203, 204, 205}));
    // Columns 8 and 9 lie outside the 8-wide picture, so they stay 0.
    EXPECT_EQ(cut(6, 4, 4, 2, false), (std::vector<Rgb565>{407, 408, 0, 0, 507, 508, 0, 0}))
        << "a row reaching past the right edge is cut at the edge";
    // Rows 6 and 7 lie below the 6-row picture and stay 0.
    EXPECT_EQ(cut(1, 3, 2, 5, true), (std::vector<Rgb565>{302, 303, 402, 403, 502, 503, 0, 0, 0, 0}))
        << "the clipped cut stops at the last row";
}

TEST(MaskOverlaps, SharedPixelsStayWithTheLowerIndex)
{
    // A 6 x 4 picture: piece 1 overlaps piece 0 in column 2, piece 2 overlaps piece 1 at (4, 2), and
    // piece 3 overlaps piece 2 in row 3 and reaches below the picture.
    Piece pieces[4];
    setMask(pieces[0], {"###", "###", "##."});
    setMask(pieces[1], {"###", "###", "###"});
    pieces[1].place.x = 2;
    setMask(pieces[2], {"##", "##"});
    pieces[2].place.x = 4;
    pieces[2].place.y = 2;
    setMask(pieces[3], {"##", "##"});
    pieces[3].place.x = 4;
    pieces[3].place.y = 3;
    // Four pieces are checked against a 6 x 4 picture; a pixel set in a lower-indexed piece is
    // cleared in every later piece that covers it.
    resolveMaskOverlaps(pieces, 4, 6, 4);
    EXPECT_EQ(maskText(pieces[0]), (std::vector<std::string>{"###", "###", "##."}));
    EXPECT_EQ(maskText(pieces[1]), (std::vector<std::string>{".##", ".##", "###"}))
        << "a byte clear in piece 0 does not claim its pixel";
    // Piece 2's top-left pixel is picture (4, 2), already held by piece 1's bottom-right byte.
    EXPECT_EQ(maskText(pieces[2]), (std::vector<std::string>{".#", "##"}));
    // Piece 3's top row lies on picture row 3 under piece 2, and its second row is at y 4, outside
    // the picture.
    EXPECT_EQ(maskText(pieces[3]), (std::vector<std::string>{"..", "##"})) << "the row below the picture stays";
}
