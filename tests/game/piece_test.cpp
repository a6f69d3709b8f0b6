// Pieces and groups: moving, quarter turns, joining, neighbour lists and mask padding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/Piece.h"
#include "game/PieceCut.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"

namespace {

// A lone piece whose block holds distinct pixels and an uneven mask, so every turn shows.
void makePiece(Piece& piece, uint32_t index, float x, float y, uint16_t width, uint16_t height)
{
    initPiece(piece);
    // Index and group id start equal, so each neighbour id in these tests names both a piece and
    // its one-piece group.
    piece.index = piece.place.groupId = index;
    piece.place.x = x;
    piece.place.y = y;
    piece.width = width;
    piece.height = height;
    piece.baseWidth = static_cast<int16_t>(width);
    piece.baseHeight = static_cast<int16_t>(height);
    // The centre is the middle of the box: a 3 x 2 piece at (0, 0) gets (1.5, 1).
    piece.place.centreX = x + width * 0.5f;
    piece.place.centreY = y + height * 0.5f;
    const uint32_t size = static_cast<uint32_t>(width) * height;
    piece.pixels = std::make_unique<Rgb565[]>(size);
    piece.mask = std::make_unique<uint8_t[]>(size);
    for (uint32_t i = 0; i < size; ++i) {
        // Pixel i holds 7i + 1, so a 3 x 2 block reads 1 8 15 / 22 29 36; every index divisible by
        // 3 gets mask 0, which in a 3-wide block is the whole first column.
        piece.pixels[i] = static_cast<Rgb565>(i * 7 + 1);
        piece.mask[i] = static_cast<uint8_t>(i % 3 ? 255 : 0);
    }
}

std::vector<uint8_t> maskOf(const Piece& piece)
{
    // Reads width * height bytes with the current size, so after a turn it returns the turned
    // block.
    return {piece.mask.get(), piece.mask.get() + piece.width * piece.height};
}

std::vector<Rgb565> pixelsOf(const Piece& piece)
{
    return {piece.pixels.get(), piece.pixels.get() + piece.width * piece.height};
}

void addNeighbour(Piece& piece, uint32_t id, NeighbourOffset offset)
{
    // The list is created on first use; the tests add at most three entries, within the ten that
    // initNeighbourList provides (see PieceNeighbours).
    if (!piece.neighbourIds)
        initNeighbourList(piece, piece.place.groupId);
    // Ids are stored as uint8_t and written at the next free slot without a capacity check.
    piece.neighbourIds[piece.neighbourCount] = static_cast<uint8_t>(id);
    piece.neighbourOffsets[piece.neighbourCount] = offset;
    ++piece.neighbourCount;
}

}  // namespace

TEST(PieceBlocks, QuarterTurnPutsTheTopRowIntoTheLeftColumnBottomUp)
{
    Piece piece;
    makePiece(piece, 0, 0, 0, 3, 2);  // rows (1 8 15) and (22 29 36)
    // The top row 1 8 15 becomes the left column read bottom-up (15 over 8 over 1), and the mask's
    // clear first column becomes the clear bottom row.
    turnPieceBlocks(piece);
    EXPECT_EQ(piece.width, 2);
    EXPECT_EQ(piece.height, 3);
    EXPECT_EQ(pixelsOf(piece), (std::vector<Rgb565>{15, 36, 8, 29, 1, 22}));
    EXPECT_EQ(maskOf(piece), (std::vector<uint8_t>{255, 255, 255, 255, 0, 0}));
    EXPECT_EQ(piece.place.rotation, 0) << "only the blocks turn";
    EXPECT_EQ(piece.place.x, 0.0f);
}

TEST(PieceMove, WholePixelsAndFractionsCountOnlyWholeDisplacement)
{
    Piece head;
    Piece member;
    makePiece(head, 0, 10, 20, 4, 4);
    makePiece(member, 1, 30, 40, 4, 4);
    appendToGroup(head, &member);

    // Member 30,40 moves to 35,37 and the head's centre 12 goes to 17; only the head adds to
    // displacement.
    moveGroupBy(head, 5, -3);
    EXPECT_EQ(member.place.x, 35.0f);
    EXPECT_EQ(member.place.y, 37.0f);
    EXPECT_EQ(head.place.centreX, 17.0f);
    EXPECT_EQ(member.place.displacementX, 0) << "members keep no displacement";

    // Displacement takes only the whole part, truncated towards zero (2.7 gives 2, -2.7 gives -2),
    // while positions take the full fraction: 35 + 2.7 = 37.7 and centre y 22 - 3 - 2.7 = 16.3.
    moveGroupByFloat(head, 2.7f, -2.7f);
    EXPECT_EQ(head.place.displacementX, 5 + 2);
    EXPECT_EQ(head.place.displacementY, -3 - 2);
    EXPECT_FLOAT_EQ(member.place.x, 37.7f);
    EXPECT_FLOAT_EQ(head.place.centreY, 16.3f);
}

TEST(PieceTurn, FourTurnsGiveBackBlocksCentreAndOffsets)
{
    Piece piece;
    // The 7 x 5 piece has centre (103.5, 202.5); after one turn it is 5 x 7 at (101, 199), and the
    // fourth turn brings it back exactly.
    makePiece(piece, 0, 100, 200, 7, 5);
    addNeighbour(piece, 1, {-7.0f, 0.0f});
    addNeighbour(piece, 2, {3.5f, -5.0f});
    const auto pixels = pixelsOf(piece);
    const auto mask = maskOf(piece);
    const float cx = piece.place.centreX;
    const float cy = piece.place.centreY;

    for (int turn = 1; turn <= 4; ++turn) {
        // Each turn maps an offset (dx, dy) to (dy, -dx), so four turns give the starting offsets
        // again.
        turnGroup(piece);
        EXPECT_EQ(piece.place.rotation, turn % 4);
        EXPECT_EQ(piece.place.centreX, cx);
        EXPECT_EQ(piece.place.centreY, cy);
    }
    EXPECT_EQ(piece.width, 7);
    EXPECT_EQ(piece.height, 5);
    EXPECT_EQ(pixelsOf(piece), pixels);
    EXPECT_EQ(maskOf(piece), mask);
    EXPECT_EQ(piece.place.x, 100.0f);
    EXPECT_EQ(piece.place.y, 200.0f);
    EXPECT_EQ(piece.neighbourOffsets[0].dx, -7.0f);
    EXPECT_EQ(piece.neighbourOffsets[1].dx, 3.5f);
    EXPECT_EQ(piece.neighbourOffsets[1].dy, -5.0f);
}

TEST(PieceTurn, OneTurnOfFiftyByThirtyKeepsTheCentreAndMakesNegativeZero)
{
    Piece piece;
    makePiece(piece, 0, 100, 100, 50, 30);
    addNeighbour(piece, 1, {0.0f, 12.0f});
    // The centre (125, 115) is kept, so the 30 x 50 block starts at 125 - 15 = 110 and 115 - 25 =
    // 90; the offset (0, 12) becomes (12, -0).
    turnGroup(piece);
    EXPECT_EQ(piece.width, 30);
    EXPECT_EQ(piece.height, 50);
    EXPECT_EQ(piece.place.x, 110.0f);
    EXPECT_EQ(piece.place.y, 90.0f);
    EXPECT_EQ(piece.place.centreX, 125.0f);
    EXPECT_EQ(piece.place.centreY, 115.0f);
    EXPECT_EQ(piece.neighbourOffsets[0].dx, 12.0f);
    EXPECT_TRUE(std::signbit(piece.neighbourOffsets[0].dy)) << "(dx, dy) becomes (dy, -dx): -0.0 is kept";
}

TEST(PieceTurn, MembersTurnAboutTheHeadsCentre)
{
    // Two 10 x 10 pieces side by side: after a counter-clockwise turn the right one lies above.
    Piece head;
    Piece member;
    makePiece(head, 0, 100, 100, 10, 10);
    makePiece(member, 1, 110, 100, 10, 10);
    appendToGroup(head, &member);
    // The member's offset from the head's centre (105, 105) is (10, 0), which turns to (0, -10):
    // centre (105, 95), so its box starts at (100, 90).
    turnGroup(head);
    EXPECT_EQ(head.place.x, 100.0f);
    EXPECT_EQ(head.place.y, 100.0f);
    EXPECT_EQ(member.place.x, 100.0f);
    EXPECT_EQ(member.place.y, 90.0f);
}

TEST(PieceTurn, KeepsTheHeadsCentreOnTheBoard)
{
    struct Case {
        float x, y;
        uint16_t width, height;
        float centreX, centreY;  // after the turn
    };
    // A centre past 480 or 640 is moved to 5 inside that limit, a negative centre is moved up to
    // 5, and a centre exactly on the upper limit is left alone.
    const Case cases[] = {
        {457, 300, 50, 30, 475, 315},   // centre would stay at 482: back to 475
        {430, 300, 100, 30, 480, 315},  // exactly 480 is still on the board
        {100, -18, 30, 30, 115, 5},     // centre at -3: up to 5
        {-30, 620, 40, 50, 5, 635},     // both axes at once
        {100, 630, 10, 20, 105, 640},   // exactly 640 stays
    };
    for (const Case& c : cases) {
        Piece piece;
        makePiece(piece, 0, c.x, c.y, c.width, c.height);
        turnGroup(piece);
        EXPECT_EQ(piece.place.centreX, c.centreX) << c.x << "," << c.y;
        EXPECT_EQ(piece.place.centreY, c.centreY) << c.x << "," << c.y;
    }
}

class JoinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 4-byte mono glue sample gives joinGroups something to play, and the fake platform
        // records each played output.
        glue.format.channels = 1;
        glue.dataSize = 4;
        glue.samples = std::make_unique<uint8_t[]>(4);
        freshPieces();
    }
    void freshPieces()
    {
        // Five 10 x 10 pieces in a row, 20 pixels apart, each its own group; freshPieces is also
        // called between cases so that no lists or links carry over.
        for (uint32_t i = 0; i < 5; ++i)
            makePiece(pieces[i], i, 20.0f * i, 0, 10, 10);
    }
    // soundEffects is shared, so the glue samples are released after each test.
    void TearDown() override { releaseSound(glue); }

    ScopedFakePlatform platform;
    SoundEffect& glue = soundEffects[SoundGlue];
    Piece pieces[5];
};

TEST_F(JoinTest, AbsorbsTheOtherGroupAndRenamesItInAThirdGroupsList)
{
    Piece& a = pieces[0];
    Piece& b = pieces[1];
    Piece& c = pieces[2];
    // Piece 3 is a member of a, piece 4 of b; a and b are turned once, c is not.
    appendToGroup(a, &pieces[3]);
    pieces[3].place.groupId = 0;
    appendToGroup(b, &pieces[4]);
    pieces[4].place.groupId = 1;
    a.place.rotation = b.place.rotation = 1;
    addNeighbour(a, 1, {-10, 0});
    addNeighbour(b, 0, {10, 0});
    addNeighbour(b, 2, {0, -20});
    addNeighbour(c, 1, {0, 20});

    // joinGroups returns 1 when the second group is absorbed; the result is a -> 3 -> b -> 4, all
    // carrying group id 0, and b loses its head flag and its list.
    ASSERT_EQ(joinGroups(a, b, pieces, 5), 1);
    EXPECT_EQ(platform.fake.outputs.size(), 1u) << "the glue sound";
    EXPECT_EQ(a.next, &pieces[3]);
    EXPECT_EQ(pieces[3].next, &b);
    EXPECT_EQ(b.next, &pieces[4]);
    for (uint32_t i : {0u, 1u, 3u, 4u})
        EXPECT_EQ(pieces[i].place.groupId, 0u) << i;
    EXPECT_EQ(c.place.groupId, 2u);
    EXPECT_TRUE(a.place.isHead);
    EXPECT_FALSE(b.place.isHead);
    EXPECT_EQ(b.neighbourCapacity, 0);
    EXPECT_EQ(b.neighbourIds, nullptr);

    // a now touches c: its own offset to b plus b's offset to c.
    ASSERT_EQ(a.neighbourCount, 1u);
    EXPECT_EQ(a.neighbourIds[0], 2);
    EXPECT_EQ(a.neighbourOffsets[0].dx, -10.0f);
    EXPECT_EQ(a.neighbourOffsets[0].dy, -20.0f);
    // c names a, with the negated offset brought from a's orientation into its own: (E.dy, -E.dx).
    ASSERT_EQ(c.neighbourCount, 1u);
    EXPECT_EQ(c.neighbourIds[0], 0);
    EXPECT_EQ(c.neighbourOffsets[0].dx, -20.0f);
    EXPECT_EQ(c.neighbourOffsets[0].dy, 10.0f);
}

TEST_F(JoinTest, OffsetTowardsTheNeighbourFollowsTheRotationDifference)
{
    struct Case {
        uint8_t rotationA, rotationC;
        NeighbourOffset expected;  // c's offset towards a, with E = (3, 5)
    };
    // E is a's offset to b (1, 2) plus b's offset to c (2, 3); only rotationA - rotationC modulo 4
    // matters: 0 negates E, 1 gives (E.dy, -E.dx), 2 keeps E, and 3 (as in 0,1 and 2,3) gives
    // (-E.dy, E.dx).
    const Case cases[] = {
        {0, 0, {-3, -5}}, {1, 0, {5, -3}}, {2, 0, {3, 5}}, {3, 0, {-5, 3}}, {0, 1, {-5, 3}}, {2, 3, {-5, 3}},
    };
    for (const Case& k : cases) {
        freshPieces();
        Piece& a = pieces[0];
        Piece& b = pieces[1];
        Piece& c = pieces[2];
        a.place.rotation = b.place.rotation = k.rotationA;
        c.place.rotation = k.rotationC;
        addNeighbour(a, 1, {1, 2});
        addNeighbour(b, 2, {2, 3});
        // c's old entry for b is overwritten by the new offset towards a.
        addNeighbour(c, 1, {9, 9});
        ASSERT_EQ(joinGroups(a, b, pieces, 5), 1);
        EXPECT_EQ(c.neighbourOffsets[0].dx, k.expected.dx) << int(k.rotationA) << " " << int(k.rotationC);
        EXPECT_EQ(c.neighbourOffsets[0].dy, k.expected.dy) << int(k.rotationA) << " " << int(k.rotationC);
    }
}

TEST_F(JoinTest, SharedNeighbourIsOverwrittenNotListedTwice)
{
    Piece& a = pieces[0];
    Piece& b = pieces[1];
    addNeighbour(a, 1, {-10, 0});
    addNeighbour(a, 2, {99, 99});
    addNeighbour(b, 2, {4, 4});
    addNeighbour(pieces[2], 0, {1, 1});
    addNeighbour(pieces[2], 1, {2, 2});
    // a already lists c at (99, 99), but b's route wins: -10 + 4 = -6 replaces it instead of
    // adding a second entry.
    ASSERT_EQ(joinGroups(a, b, pieces, 5), 1);
    ASSERT_EQ(a.neighbourCount, 1u);
    EXPECT_EQ(a.neighbourIds[0], 2);
    EXPECT_EQ(a.neighbourOffsets[0].dx, -6.0f);
    // The third group now names a twice: play skips nothing but the group's own id.
    EXPECT_EQ(pieces[2].neighbourIds[0], 0);
    EXPECT_EQ(pieces[2].neighbourIds[1], 0);
    EXPECT_EQ(pieces[2].neighbourOffsets[1].dx, 6.0f);
}

TEST_F(JoinTest, RemovalPassSkipsTheEntryThatMovesIntoTheFreedPlace)
{
    Piece& a = pieces[0];
    addNeighbour(a, 1, {1, 0});
    addNeighbour(a, 1, {2, 0});
    addNeighbour(a, 3, {3, 0});
    // Removing the first entry for group 1 moves the later entries down one place; the scan then
    // moves past the freed place, so the second 1 is never checked, and b adds nothing because it
    // has no list.
    ASSERT_EQ(joinGroups(a, pieces[1], pieces, 5), 1);
    ASSERT_EQ(a.neighbourCount, 2u);
    EXPECT_EQ(a.neighbourIds[0], 1) << "kept: the second entry for the absorbed group survives";
    EXPECT_EQ(a.neighbourIds[1], 3);
}

TEST_F(JoinTest, GroupThatIsNoHeadIsNotJoined)
{
    pieces[1].place.isHead = 0;
    addNeighbour(pieces[0], 1, {1, 0});
    // A group that is not a head leaves everything as it was: return 0, no sound, no link and no
    // renaming.
    EXPECT_EQ(joinGroups(pieces[0], pieces[1], pieces, 5), 0);
    EXPECT_TRUE(platform.fake.outputs.empty()) << "no glue sound";
    EXPECT_EQ(pieces[0].next, nullptr);
    EXPECT_EQ(pieces[0].neighbourCount, 1u);
    EXPECT_EQ(pieces[1].place.groupId, 1u);
}

TEST(PieceNeighbours, PairIsAddedOnceAndListsGrowByOne)
{
    Piece a;
    Piece b;
    makePiece(a, 3, 0, 0, 2, 2);
    makePiece(b, 7, 0, 0, 2, 2);
    initNeighbourList(b, 7);
    // The repeated call and the reversed call find the pair already listed and add nothing.
    addNeighbourPair(a, b);
    addNeighbourPair(a, b);
    addNeighbourPair(b, a);
    ASSERT_EQ(a.neighbourCount, 1u);
    EXPECT_EQ(a.neighbourIds[0], 7);
    EXPECT_EQ(a.neighbourCapacity, 1) << "a list without room grows by one entry";
    ASSERT_EQ(b.neighbourCount, 1u);
    EXPECT_EQ(b.neighbourIds[0], 3);
    EXPECT_EQ(b.neighbourCapacity, 10);

    // Growing copies the used entries into the larger list, and freeing resets the count and the
    // pointer.
    growNeighbourList(b, 12);
    EXPECT_EQ(b.neighbourCapacity, 12);
    EXPECT_EQ(b.neighbourIds[0], 3) << "used entries survive growing";
    freeNeighbourList(b);
    EXPECT_EQ(b.neighbourCount, 0u);
    EXPECT_EQ(b.neighbourIds, nullptr);
}

TEST(PieceMask, PaddingContinuesOnlyRowsAndColumnsWhoseLastByteIsSet)
{
    Piece piece;
    makePiece(piece, 0, 10, 20, 3, 2);
    const uint8_t start[] = {255, 0,   255,  //
                             255, 255, 0};
    std::memcpy(piece.mask.get(), start, 6);

    // Row 0 ends in 255, so its two new bytes are 255; row 1 ends in 0, so it is padded with 0.
    // The centre follows the new base width: 10 + 5 / 2 = 12.5.
    padMaskWidth(piece, 5);
    EXPECT_EQ(maskOf(piece), (std::vector<uint8_t>{255, 0, 255, 255, 255,  //
                                                   255, 255, 0, 0, 0}));
    EXPECT_EQ(piece.baseWidth, 5);
    EXPECT_EQ(piece.place.centreX, 12.5f);

    // New rows repeat the last row column by column (255 255 0 0 0), and the centre becomes 20 + 4
    // / 2 = 22.
    padMaskHeight(piece, 4);
    EXPECT_EQ(maskOf(piece), (std::vector<uint8_t>{255, 0,   255, 255, 255,  //
                                                   255, 255, 0,   0,   0,    //
                                                   255, 255, 0,   0,   0,    //
                                                   255, 255, 0,   0,   0}));
    EXPECT_EQ(piece.baseHeight, 4);
    EXPECT_EQ(piece.place.centreY, 22.0f);
    EXPECT_EQ(piece.width, 5);

    // The centre is set to 0 as a marker: padding to the current width must not recompute it.
    piece.place.centreX = 0;
    padMaskWidth(piece, 5);
    EXPECT_EQ(piece.place.centreX, 0.0f) << "the same width changes nothing";
}

TEST(PieceLifecycle, DestroyingTheHeadReleasesTheWholeChain)
{
    Piece head;
    Piece member;
    makePiece(head, 0, 0, 0, 2, 2);
    makePiece(member, 1, 0, 0, 2, 2);
    initNeighbourList(head, 0);
    appendToGroup(head, &member);
    // Destroying the head also frees the member's blocks, and destroying the already-released
    // member again must still work.
    destroyPiece(head);
    EXPECT_EQ(head.pixels, nullptr);
    EXPECT_EQ(head.neighbourIds, nullptr);
    EXPECT_EQ(member.pixels, nullptr);
    EXPECT_EQ(member.mask, nullptr);
    destroyPiece(member);

    head.homeX = 5;
    head.place.x = 9;
    // swapHomePosition exchanges homeX with place.x.
    swapHomePosition(head);
    EXPECT_EQ(head.place.x, 5.0f);
    EXPECT_EQ(head.homeX, 9.0f);
}

TEST(PieceDraw, GroupMembersAreBlendedAtTheirWholePixelPlaces)
{
    Display d;
    d.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0});
    Piece head;
    Piece member;
    makePiece(head, 0, 10.9f, 20.2f, 3, 2);
    makePiece(member, 1, -1.5f, 0, 3, 2);
    appendToGroup(head, &member);
    // The member at x -1 loses its first column to clipping, and its second column (pixel 8) lands
    // at x 0.
    drawGroup(head, d);
    // Mask byte 0 leaves the buffer; 255 blends the pixel over black.
    EXPECT_EQ(d.backBuffer[20 * kBufferWidth + 10], 0) << "first mask byte is 0; x is truncated to 10";
    EXPECT_EQ(d.backBuffer[20 * kBufferWidth + 11], blendPixel(8, 0, 255));
    EXPECT_EQ(d.backBuffer[21 * kBufferWidth + 12], blendPixel(36, 0, 255));
    EXPECT_EQ(d.backBuffer[0 * kBufferWidth + 0], blendPixel(8, 0, 255)) << "x -1.5 truncates to -1: clipped";
}

// Drawing copies the prepared pixels where the mask is 255: after cutting and after every turn it
// must still draw exactly what blending the pixels draws.
TEST(PieceDraw, PreparedPiecesDrawAsTheirPixelsAfterCuttingAndTurning)
{
    std::vector<Rgb565> picture(kBufferPixels);
    for (int i = 0; i < kBufferPixels; ++i)
        picture[i] = static_cast<Rgb565>(i * 2654435761u >> 9);
    Piece piece;
    makePiece(piece, 0, 100, 200, 45, 37);
    for (uint32_t i = 0; i < 45u * 37u; ++i)
        piece.mask[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : i % 11 == 0 ? i * 13 : 255);
    // The stride is in bytes, twice the pixel width, as PixelCutTest passes 16 for its 8-pixel
    // picture.
    cutPiecePixels(piece, picture.data(), 2 * kBufferWidth);
    ASSERT_TRUE(piece.opaquePixels);
    Display drawn;
    Display expected;
    for (Display* d : {&drawn, &expected})
        d->backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
    for (int turn = 0; turn < 4; ++turn) {
        for (Display* d : {&drawn, &expected})
            std::copy(picture.rbegin(), picture.rend(), d->backBuffer.get());
        drawGroup(piece, drawn);
        blitAlphaReference(expected, {100, 200, piece.width, piece.height}, {piece.pixels.get(), piece.width},
                           piece.mask.get());
        ASSERT_TRUE(
            std::equal(drawn.backBuffer.get(), drawn.backBuffer.get() + kBufferPixels, expected.backBuffer.get()))
            << "after " << turn << " turns";
        // Turning after each check shows that the prepared opaque pixels follow the turned blocks.
        turnPieceBlocks(piece);
    }
    destroyPiece(piece);
}
