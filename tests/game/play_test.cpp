// Play: the mask hit test, picking and its draw order, the drag dead zone, snapping and joining, completion,
// the rotate key and the board's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/Board.h"
#include "game/Play.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "support/PlayedSounds.h"

namespace {

// A piece of one colour at its home place; `corner` clears a square of its mask's top-left corner.
struct Block {
    float x, y;
    uint16_t w, h;
    uint16_t corner = 0;
};

Rgb565 colourOf(uint32_t index)
{
    return static_cast<Rgb565>(0x1082 * (index + 1));
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initBoard(board);
        display.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
    }
    void TearDown() override { destroyBoard(board); }

    // The pieces at their home places, each a group of its own; `links` are the neighbour pairs.
    void build(const std::vector<Block>& blocks, const std::vector<std::pair<int, int>>& links = {})
    {
        board.pieceCount = static_cast<uint32_t>(blocks.size());
        allocatePieces(board);
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            const Block& b = blocks[i];
            Piece& p = board.pieces[i];
            p.index = i;
            initNeighbourList(p, i);
            p.place.x = b.x;
            p.place.y = b.y;
            p.width = b.w;
            p.height = b.h;
            p.baseWidth = static_cast<int16_t>(b.w);
            p.baseHeight = static_cast<int16_t>(b.h);
            p.place.centreX = b.x + b.w * 0.5f;
            p.place.centreY = b.y + b.h * 0.5f;
            p.pixels = std::make_unique<Rgb565[]>(b.w * b.h);
            std::fill_n(p.pixels.get(), b.w * b.h, colourOf(i));
            fillMaskSolid(p);
            for (uint16_t row = 0; row < b.corner; ++row)
                std::fill_n(&p.mask[row * b.w], b.corner, uint8_t{0});
        }
        for (auto [a, b] : links)
            addNeighbourPair(board.pieces[a], board.pieces[b]);
        for (uint32_t i = 0; i < board.pieceCount; ++i)
            computeNeighbourOffsets(board, i);
        board.active = 1;
    }

    // Four 20 x 20 pieces of a 2 x 2 picture at (100, 100).
    void buildSquare()
    {
        build({{100, 100, 20, 20}, {120, 100, 20, 20}, {100, 120, 20, 20}, {120, 120, 20, 20}},
              {{0, 1}, {0, 2}, {1, 3}, {2, 3}});
    }

    std::vector<uint32_t> drawOrder() const
    {
        std::vector<uint32_t> order;
        for (uint32_t place = 0; place < board.pieceCount; ++place)
            order.push_back(board.drawOrder[place]->index);
        return order;
    }

    std::vector<uint32_t> chain(uint32_t head) const
    {
        std::vector<uint32_t> members;
        for (const Piece* m = &board.pieces[head]; m; m = m->next)
            members.push_back(m->index);
        return members;
    }

    // Picks the group under (x, y) and lets it go where it is.
    int tap(int32_t x, int32_t y)
    {
        EXPECT_EQ(pickGroup(board, x, y), 1) << "nothing to pick at " << x << ", " << y;
        return releaseGroup(board);
    }

    // Reads the back buffer row by row, with kBufferWidth as the stride.
    Rgb565 pixel(int x, int y) const { return display.backBuffer[y * kBufferWidth + x]; }

    // take() hands over the sounds played since the last take, so a test calls it once to drop
    // whatever came before the step it checks.
    PlayedSounds sounds;
    Board board;
    Display display;
};

}  // namespace

// Pieces 0 and 1 share the same home, so only piece 1's mask decides which of them a point hits.
TEST_F(PlayTest, PickHitsThroughMasksFromTheTopDown)
{
    // Piece 1 lies over piece 0 with a transparent 5 x 5 corner.
    struct Case {
        int32_t x, y;
        std::optional<uint32_t> picked;
    };
    // (102, 102) lies 2 pixels into both axes, inside the cleared 5 x 5 corner, so the hit falls
    // through to piece 0; (104, 110) is 4 pixels in but 10 rows down, below the corner, so piece 1
    // takes it.
    const Case cases[] = {
        {102, 102, 0},  // the transparent corner shows the piece below
        {104, 110, 1},
        {110, 110, 1},
        {119, 119, 1},             // the last column and row of the block
        {120, 110, std::nullopt},  // one past the block
        {99, 110, std::nullopt},
    };
    for (const Case& c : cases) {
        destroyBoard(board);
        initBoard(board);
        build({{100, 100, 20, 20}, {100, 100, 20, 20, 5}});
        const int result = pickGroup(board, c.x, c.y);
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // A miss must leave the draw order and both dragging flags exactly as built.
        if (!c.picked) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(drawOrder(), (std::vector<uint32_t>{0, 1}));
            EXPECT_EQ(board.pieces[0].dragging + board.pieces[1].dragging, 0);
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(board.pieces[*c.picked].dragging, 1);
        EXPECT_EQ(board.pieces[1 - *c.picked].dragging, 0);
        // A hit marks only the picked piece as dragging and moves it to the end of the draw order.
        EXPECT_EQ(drawOrder().back(), *c.picked);
    }
}

TEST_F(PlayTest, GroupIsHitThroughItsMembersAndOnlyAtItsHead)
{
    buildSquare();
    // Joining the diagonal pieces 0 and 3 succeeds although they are not linked, making 0 the head
    // and 3 its member.
    ASSERT_EQ(joinGroups(board.pieces[0], board.pieces[3], board.pieces.get(), 4), 1);
    EXPECT_TRUE(hitTest(board.pieces[0], 130, 130)) << "a member's pixel";
    EXPECT_FALSE(hitTest(board.pieces[3], 130, 130)) << "a member is no head";
    EXPECT_FALSE(hitTest(board.pieces[0], 130, 110)) << "another group's pixel";
    // Picking on a member's pixel takes the whole group by its head.
    ASSERT_EQ(pickGroup(board, 130, 130), 1);
    EXPECT_EQ(board.pieces[0].dragging, 1);
    // Only the head moves to the end; pieces 1, 2 and 3 keep their relative order, member 3
    // included.
    EXPECT_EQ(drawOrder(), (std::vector<uint32_t>{1, 2, 3, 0}));
}

TEST_F(PlayTest, PickBringsTheGroupToTheTopAndSetsTheAnchor)
{
    buildSquare();
    // (125, 105) lies in piece 1, which covers x 120 to 139 and y 100 to 119.
    ASSERT_EQ(pickGroup(board, 125, 105), 1);
    EXPECT_EQ(drawOrder(), (std::vector<uint32_t>{0, 2, 3, 1}));
    // The anchor is the stylus point itself, the point dragGroup measures later moves from.
    EXPECT_EQ(board.dragAnchorX, 125);
    EXPECT_EQ(board.dragAnchorY, 105);
    ASSERT_EQ(releaseGroup(board), 1);
    EXPECT_EQ(board.pieces[1].dragging, 0);
    // (300, 300) lies outside every piece of the square.
    EXPECT_EQ(pickGroup(board, 300, 300), 0);
    EXPECT_EQ(drawOrder(), (std::vector<uint32_t>{0, 2, 3, 1}));
    EXPECT_EQ(board.dragAnchorX, 125) << "a miss keeps the anchor";
}

// The zone is square: a move is held back only while both axes are within 4 pixels, so (4, 4)
// waits and (4, 5) moves.
TEST_F(PlayTest, DragWaitsUntilTheStylusIsMoreThanFourPixelsAway)
{
    struct Case {
        int32_t dx, dy;
        bool moves;
    };
    const Case cases[] = {
        {4, 4, false}, {-4, -4, false}, {4, -4, false}, {5, 0, true},
        {0, -5, true}, {4, 5, true},    {-5, 4, true},  {200, -90, true},
    };
    for (const Case& c : cases) {
        destroyBoard(board);
        initBoard(board);
        buildSquare();
        ASSERT_EQ(pickGroup(board, 105, 105), 1);
        const int result = dragGroup(board, 105 + c.dx, 105 + c.dy);
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const Piece& p = board.pieces[0];
        if (!c.moves) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(p.place.x, 100.0f);
            EXPECT_EQ(p.place.y, 100.0f);
            EXPECT_EQ(board.dragAnchorX, 105);
            continue;
        }
        EXPECT_EQ(result, 1);
        // Once out of the zone the group jumps the whole stylus distance, not just the part beyond
        // 4 pixels, and the anchor follows the stylus.
        EXPECT_EQ(p.place.x, 100.0f + c.dx) << "the whole distance";
        EXPECT_EQ(p.place.y, 100.0f + c.dy);
        EXPECT_EQ(p.place.displacementX, c.dx);
        EXPECT_EQ(board.dragAnchorX, 105 + c.dx);
        EXPECT_EQ(board.dragAnchorY, 105 + c.dy);
    }
    // The anchor is now (305, 15), far from (0, 0), so this move leaves the zone at once; after
    // release the same call finds nothing held.
    EXPECT_EQ(dragGroup(board, 0, 0), 1);
    releaseGroup(board);
    EXPECT_EQ(dragGroup(board, 400, 400), 0) << "nothing held";
}

// Stepped measures each move from the last point where the piece moved and needs more than 4
// pixels every time; smooth applies the zone only at the start of a hold and then, in this path,
// returns 0 only when the stylus has not moved.
TEST_F(PlayTest, ASmoothDragFollowsEveryMoveOnceItHasLeftTheDeadZone)
{
    struct Step {
        int32_t x, y;  // the stylus
        int stepped;   // dragGroup's result and where the piece then stands, with each feel
        float steppedX, steppedY;
        int smooth;
        float smoothX, smoothY;
    };
    // Stepped trace: (110, 105) is 5 from the anchor, so the piece moves to (105, 100) and
    // re-anchors; (111, 105) and (112, 106) are 1 and 2 away and wait; (115, 106) is 5 away and
    // moves by (5, 1); (113, 104) is 2 away and waits, while smooth follows it to (108, 99).
    const Step path[] = {
        {106, 105, 0, 100, 100, 0, 100, 100}, {108, 107, 0, 100, 100, 0, 100, 100},
        {110, 105, 1, 105, 100, 1, 105, 100},  // out of the dead zone: both jump the whole way
        {111, 105, 0, 105, 100, 1, 106, 100}, {112, 106, 0, 105, 100, 1, 107, 101},
        {115, 106, 1, 110, 101, 1, 110, 101}, {115, 106, 0, 110, 101, 0, 110, 101},
        {113, 104, 0, 110, 101, 1, 108, 99},
    };
    for (const DragFeel feel : {DragFeel::Stepped, DragFeel::Smooth}) {
        destroyBoard(board);
        initBoard(board);
        buildSquare();
        ASSERT_EQ(pickGroup(board, 105, 105), 1);
        const bool smooth = feel == DragFeel::Smooth;
        for (const Step& s : path) {
            SCOPED_TRACE(testing::Message() << (smooth ? "smooth " : "stepped ") << s.x << ", " << s.y);
            EXPECT_EQ(dragGroup(board, s.x, s.y, feel), smooth ? s.smooth : s.stepped);
            EXPECT_EQ(board.pieces[0].place.x, smooth ? s.smoothX : s.steppedX);
            EXPECT_EQ(board.pieces[0].place.y, smooth ? s.smoothY : s.steppedY);
        }
        // Each new hold starts in the dead zone again.
        releaseGroup(board);
        const float x = board.pieces[0].place.x;
        // (115, 110) falls on piece 0, which now covers x 110 to 129 in both feels.
        ASSERT_EQ(pickGroup(board, 115, 110), 1);
        EXPECT_EQ(dragGroup(board, 116, 110, feel), 0);
        // In both feels a 4-pixel move from the new anchor still waits.
        EXPECT_EQ(dragGroup(board, 119, 110, feel), 0);
        EXPECT_EQ(dragGroup(board, 120, 110, feel), 1);
        EXPECT_EQ(board.pieces[0].place.x, x + 5);
        // Once past the zone, a 1-pixel step moves the piece only in smooth mode.
        EXPECT_EQ(dragGroup(board, 121, 110, feel), smooth ? 1 : 0);
    }
}

TEST_F(PlayTest, UnturnedGroupsSnapWithinSevenPixelsOnEachAxis)
{
    struct Case {
        int32_t dx, dy;
        bool joins;
    };
    const Case cases[] = {
        {0, 0, true},  {7, 7, true},  {-7, -7, true}, {7, -7, true},
        {8, 0, false}, {0, 8, false}, {-8, 7, false}, {7, -8, false},
    };
    for (const Case& c : cases) {
        destroyBoard(board);
        initBoard(board);
        buildSquare();
        sounds.take();
        // Piece 0 lies 50, 60 from home; piece 1 misses its place beside it by (dx, dy).
        moveGroupBy(board.pieces[0], 50, 60);
        moveGroupBy(board.pieces[1], 50 + c.dx, 60 + c.dy);
        const Piece& held = board.pieces[1];
        // Picking and releasing at the centre moves nothing by hand, so any change of place comes
        // from the snap.
        ASSERT_EQ(tap(static_cast<int32_t>(held.place.centreX), static_cast<int32_t>(held.place.centreY)), 1);
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        if (!c.joins) {
            EXPECT_EQ(held.place.x, 170.0f + c.dx) << "not moved";
            EXPECT_EQ(board.pieces[0].place.isHead, 1);
            EXPECT_TRUE(sounds.take().empty());
            continue;
        }
        // A join puts the held piece exactly on its spot, giving it the same displacement from
        // home as piece 0.
        EXPECT_EQ(held.place.x, 170.0f);
        EXPECT_EQ(held.place.y, 160.0f);
        EXPECT_EQ(held.place.displacementX, 50);
        EXPECT_EQ(held.place.displacementY, 60);
        EXPECT_EQ(chain(1), (std::vector<uint32_t>{1, 0})) << "the held group absorbs its neighbour";
        // The absorbed piece's groupId now matches the index of the held head, 1.
        EXPECT_EQ(board.pieces[0].place.groupId, 1u);
        EXPECT_EQ(sounds.take(), std::vector<int>{SoundGlue});
    }
}

TEST_F(PlayTest, TurnedGroupsSnapByTheirOffsetOnlyWhenTurnedAlike)
{
    struct Case {
        int heldTurns, neighbourTurns;
        float c, f;  // how far the held group misses its place
        bool joins;
    };
    // A join needs equal turns and a miss under 8 on each axis: 7.9 joins, 8.0 does not, and
    // unequal turns fail even at no miss.
    const Case cases[] = {
        {1, 1, 0.0f, 0.0f, true},   {1, 1, 7.5f, -7.5f, true}, {3, 3, -7.9f, 7.9f, true}, {1, 1, 8.0f, 0.0f, false},
        {2, 2, 0.0f, -8.0f, false}, {2, 1, 0.0f, 0.0f, false}, {0, 1, 0.0f, 0.0f, false}, {1, 0, 0.0f, 0.0f, false},
    };
    // Each case rebuilds the board, so turns from earlier cases do not carry over.
    for (const Case& c : cases) {
        destroyBoard(board);
        initBoard(board);
        // A third piece far away keeps the join from completing the puzzle.
        build({{200, 300, 20, 30}, {220, 300, 20, 30}, {400, 500, 10, 10}}, {{0, 1}});
        sounds.take();
        Piece& held = board.pieces[1];
        const Piece& neighbour = board.pieces[0];
        // turnGroup is applied directly, without picking, to each piece's own group.
        for (int k = 0; k < c.heldTurns; ++k)
            turnGroup(held);
        for (int k = 0; k < c.neighbourTurns; ++k)
            turnGroup(board.pieces[0]);
        // The offset is read after both turns, so the held piece is placed where its current
        // offset puts it, also in the cases whose turns differ.
        const NeighbourOffset offset = held.neighbourOffsets[0];
        // Moves the held centre to the neighbour's centre plus the offset, less (c, f), so it
        // misses its spot by exactly c and f.
        moveGroupByFloat(held, neighbour.place.centreX + offset.dx - c.c - held.place.centreX,
                         neighbour.place.centreY + offset.dy - c.f - held.place.centreY);
        const float heldX = held.place.x;
        ASSERT_EQ(tap(static_cast<int32_t>(held.place.centreX), static_cast<int32_t>(held.place.centreY)), 1);
        SCOPED_TRACE(testing::Message() << c.heldTurns << " " << c.neighbourTurns << " " << c.c << ", " << c.f);
        if (!c.joins) {
            EXPECT_EQ(held.place.x, heldX) << "not moved";
            EXPECT_EQ(board.pieces[0].place.isHead, 1);
            EXPECT_TRUE(sounds.take().empty());
            continue;
        }
        EXPECT_NEAR(held.place.centreX - neighbour.place.centreX, offset.dx, 1e-3);
        EXPECT_NEAR(held.place.centreY - neighbour.place.centreY, offset.dy, 1e-3);
        EXPECT_EQ(chain(1), (std::vector<uint32_t>{1, 0}));
        EXPECT_EQ(sounds.take(), std::vector<int>{SoundGlue});
    }
}

TEST_F(PlayTest, OneJoinPerReleaseAndTheLastOneCompletesThePuzzleOnce)
{
    buildSquare();
    sounds.take();
    // Every piece lies in place: each release joins only the first fitting neighbour in the list.
    ASSERT_EQ(tap(105, 105), 1);
    EXPECT_EQ(chain(0), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(board.pieces[2].place.isHead, 1);
    EXPECT_EQ(sounds.take(), std::vector<int>{SoundGlue});
    ASSERT_EQ(tap(105, 105), 1);
    EXPECT_EQ(chain(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(board.complete, 0);
    EXPECT_EQ(sounds.take(), std::vector<int>{SoundGlue});
    // Piece 3 is linked only to members 1 and 2, yet it joins, so the search covers the members'
    // neighbours; as the last lone group it also completes the picture, playing glue then the
    // completion sound.
    ASSERT_EQ(tap(105, 105), 1);
    EXPECT_EQ(chain(0), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(board.complete, 1);
    EXPECT_EQ(sounds.take(), (std::vector<int>{SoundGlue, SoundComplete}));
    for (int k = 0; k < 2; ++k) {
        // (125, 125) is on piece 3, now a member, so the finished group can still be picked and
        // released.
        ASSERT_EQ(tap(125, 125), 1);
        EXPECT_TRUE(sounds.take().empty()) << "the finished picture plays nothing";
    }
    EXPECT_EQ(board.complete, 1);
}

TEST_F(PlayTest, ReleaseNeedsAnActiveBoardAndAHeldGroup)
{
    buildSquare();
    EXPECT_EQ(releaseGroup(board), 0) << "nothing held";
    ASSERT_EQ(pickGroup(board, 105, 105), 1);
    // An inactive board refuses the release but does not drop the group.
    board.active = 0;
    EXPECT_EQ(releaseGroup(board), 0);
    EXPECT_EQ(board.pieces[0].dragging, 1) << "still held";
    Board empty;
    initBoard(empty);
    empty.pieceCount = 9;  // a count without pieces, as a declined resume leaves it
    empty.active = 1;
    // With a count but no piece storage, each call must give its do-nothing result: 0 for pick and
    // release, 2 for the turn, and drawBoard must simply return.
    EXPECT_EQ(pickGroup(empty, 10, 10), 0);
    EXPECT_EQ(releaseGroup(empty), 0);
    EXPECT_EQ(turnHeldGroup(empty), 2);
    drawBoard(empty, display);
    destroyBoard(empty);
}

TEST_F(PlayTest, RotateKeyTurnsTheHeldGroupAndItsMembers)
{
    buildSquare();
    // Piece 2 is moved away, out of the group, and must keep rotation 0 while the held group
    // turns.
    moveGroupBy(board.pieces[2], 100, 100);
    ASSERT_EQ(joinGroups(board.pieces[0], board.pieces[1], board.pieces.get(), 4), 1);
    // 2 is the do-nothing result: neither rotation nor place changes.
    EXPECT_EQ(turnHeldGroup(board), 2) << "nothing held";
    EXPECT_EQ(board.pieces[0].place.rotation, 0);
    EXPECT_EQ(board.pieces[0].place.x, 100.0f);

    ASSERT_EQ(pickGroup(board, 105, 105), 1);
    // 1 reports that a turn was made.
    EXPECT_EQ(turnHeldGroup(board), 1);
    EXPECT_EQ(board.pieces[0].place.rotation, 1);
    EXPECT_EQ(board.pieces[1].place.rotation, 1) << "the member follows its head";
    EXPECT_EQ(board.pieces[2].place.rotation, 0);
    // A 20 x 20 piece keeps a width of 20 after a quarter turn.
    EXPECT_EQ(board.pieces[0].width, 20);
    EXPECT_EQ(board.pieces[0].place.centreX, 110.0f) << "the group turns about its head's centre";
    EXPECT_EQ(board.pieces[0].place.centreY, 110.0f);
    // Member 1's centre went from (130, 110) to (110, 90): its offset from the head's centre, (20,
    // 0), became (0, -20).
    EXPECT_EQ(board.pieces[1].place.x, 100.0f) << "the member turned from beside the head to above it";
    EXPECT_EQ(board.pieces[1].place.y, 80.0f);
}

TEST_F(PlayTest, BoardDrawsGroupsInDrawOrderWithMembersAtTheirHeadsPlace)
{
    const Rgb565 background = 0x2945;
    // The pieces span x 100 to 119, 110 to 129 and 105 to 124 on rows 100 to 119, so column 115 is
    // covered by all three.
    build({{100, 100, 20, 20}, {110, 100, 20, 20}, {105, 100, 20, 20}});
    ASSERT_EQ(joinGroups(board.pieces[0], board.pieces[1], board.pieces.get(), 3), 1);
    // Draw order 1, 2, 0: piece 1 is drawn with its head 0, after piece 2.
    board.drawOrder[0] = &board.pieces[1];
    board.drawOrder[1] = &board.pieces[2];
    board.drawOrder[2] = &board.pieces[0];
    std::fill_n(display.backBuffer.get(), kBufferPixels, background);
    drawBoard(board, display);
    // Every blend uses alpha 255; under is piece 2's colour over the background.
    const Rgb565 under = blendPixel(colourOf(2), background, 255);
    EXPECT_EQ(pixel(102, 105), blendPixel(colourOf(0), background, 255));
    // Column 107 is covered by pieces 0 and 2, with 0 on top.
    EXPECT_EQ(pixel(107, 105), blendPixel(colourOf(0), under, 255));
    // Column 115 stacks 1 over 0 over 2, because the member is drawn after its head.
    EXPECT_EQ(pixel(115, 105), blendPixel(colourOf(1), blendPixel(colourOf(0), under, 255), 255));
    // Column 127 is past pieces 0 and 2, so only piece 1 shows; column 135 is past all three.
    EXPECT_EQ(pixel(127, 105), blendPixel(colourOf(1), background, 255));
    EXPECT_EQ(pixel(135, 105), background);
}

TEST_F(PlayTest, FaintPictureIsCentredButKeepsClearOfTheMenuColumns)
{
    struct Case {
        uint16_t width, height;
        int left, top;
    };
    // Each case holds a picture size and the top-left corner at which it must be drawn.
    const Case cases[] = {{480, 100, 24, 270}, {200, 640, 140, 0}, {430, 300, 25, 170}};
    const Rgb565 background = 0x2945;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        destroyBoard(board);
        initBoard(board);
        board.picture.width = c.width;
        board.picture.height = c.height;
        board.picture.faint = std::make_unique<Rgb565[]>(c.width * c.height);
        for (uint32_t i = 0; i < static_cast<uint32_t>(c.width * c.height); ++i)
            board.picture.faint[i] = static_cast<Rgb565>(i % 251 + 1);
        for (uint8_t show : {0, 1}) {
            board.showPicture = show;
            std::fill_n(display.backBuffer.get(), kBufferPixels, background);
            drawBoard(board, display);
            int wrong = 0;
            // Every buffer pixel is checked: inside the rectangle it must be the faint pixel
            // unchanged; outside it, and everywhere when showPicture is off, it must still be the
            // background.
            for (int y = 0; y < kBufferHeight; ++y) {
                for (int x = 0; x < kBufferWidth; ++x) {
                    const int u = x - c.left;
                    const int v = y - c.top;
                    const bool inside = show && u >= 0 && u < c.width && v >= 0 && v < c.height;
                    const Rgb565 expected = inside ? board.picture.faint[v * c.width + u] : background;
                    wrong += pixel(x, y) != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << "show " << int(show);
        }
    }
}
