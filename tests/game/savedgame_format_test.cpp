// The saved game's bytes without any file: a hand-made board written field by field, and read back into the
// record of every field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/Board.h"
#include "game/SavedGameFormat.h"
#include "geometry/CutLayout.h"
#include "support/BmpBuilder.h"

namespace {

// One piece's fields as the test sets and expects them; each record writes them in this order,
// with a figure mask byte (0 here) after the group id and a neighbour count before the neighbour
// entry.
struct HandPiece {
    uint32_t groupId;
    uint8_t isHead;
    uint8_t neighbourId;
    float dx, dy;
    int32_t displacementX, displacementY;
    float centreX, centreY;
    int16_t baseWidth, baseHeight;
    float x, y;
    uint8_t rotation;
    float homeX, homeY;
    uint8_t maskIndex;
};

// Two fancy fillers of one turn each, each the other's only neighbour. Piece 0 stores isHead 0 though it has a
// neighbour, which reading corrects.
const HandPiece kPieces[2] = {
    {0, 0, 1, 1.5f, -2.0f, -3, 7, 10.0f, 20.0f, 12, 14, 100.0f, 3.0f, 1, 12.5f, 0.0f, 5},
    {1, 1, 0, -1.5f, 2.0f, 0, 65536, 0.25f, -0.5f, 300, 2, -8.0f, 640.0f, 1, 0.0f, 60.75f, 11},
};

// Fills a board by hand, without cutting any picture. pieceCount must be set before
// allocatePieces, and each piece gets exactly one neighbour slot, so every record carries one
// 9-byte neighbour entry: an id byte, dx and dy.
void makeBoard(Board& board)
{
    board.styleFlags = kStyleFancy | kStyleRotated;
    // UTF-8 for é; the file stores it as the single UTF-16 unit 0x00E9.
    board.picturePath = "/p/\xc3\xa9";
    board.picture.width = 72;
    board.picture.height = 96;
    board.pieceCount = 2;
    allocatePieces(board);
    for (uint32_t i = 0; i < 2; ++i) {
        const HandPiece& h = kPieces[i];
        Piece& p = board.pieces[i];
        p.index = i;
        p.place.groupId = h.groupId;
        // With figure mask 0 in a fancy style, both pieces read back with filler set and need no
        // figure table.
        p.figureMask = 0;
        p.place.isHead = h.isHead;
        p.neighbourCount = 1;
        p.neighbourCapacity = 1;
        p.neighbourIds = std::make_unique<uint8_t[]>(1);
        p.neighbourOffsets = std::make_unique<NeighbourOffset[]>(1);
        p.neighbourIds[0] = h.neighbourId;
        p.neighbourOffsets[0] = {h.dx, h.dy};
        p.place.displacementX = h.displacementX;
        p.place.displacementY = h.displacementY;
        p.place.centreX = h.centreX;
        p.place.centreY = h.centreY;
        p.baseWidth = h.baseWidth;
        p.baseHeight = h.baseHeight;
        p.place.x = h.x;
        p.place.y = h.y;
        p.place.rotation = h.rotation;
        p.homeX = h.homeX;
        p.homeY = h.homeY;
        p.maskIndex = h.maskIndex;
    }
    // Drawn in reverse index order, so the file's draw order reads 1 then 0 and a mix-up with
    // index order would show.
    board.drawOrder[0] = &board.pieces[1];
    board.drawOrder[1] = &board.pieces[0];
}

// The file as the format table lays it out, floats given by their bit patterns.
Bytes expectedFile()
{
    Bytes b;
    // Header, 13 bytes: piece count, style byte, picture width and height as 16-bit values, then
    // the path length.
    putU32(b, 2);
    b.push_back(0x18);  // fancy, turned
    putU16(b, 72);
    putU16(b, 96);
    // The path length counts bytes: four UTF-16 units for /p/é plus a zero unit, 5 × 2 = 10.
    putU32(b, 10);
    b.insert(b.end(), {'/', 0, 'p', 0, '/', 0, 0xE9, 0, 0, 0});
    // piece 0
    putU32(b, 0);
    // Figure mask 0, then isHead as stored: 0 here although piece 0 has a neighbour.
    b.insert(b.end(), {0, 0});
    // Neighbour count 1, then the entry: id byte, dx, dy.
    putU32(b, 1);
    b.push_back(1);
    putU32(b, 0x3FC00000);  // 1.5
    putU32(b, 0xC0000000);  // -2
    // Displacements are signed 32-bit values in two's complement, so -3 is 0xFFFFFFFD.
    putU32(b, 0xFFFFFFFD);  // -3
    putU32(b, 7);
    putU32(b, 0x41200000);  // 10
    putU32(b, 0x41A00000);  // 20
    putU16(b, 12);
    putU16(b, 14);
    putU32(b, 0x42C80000);  // 100
    putU32(b, 0x40400000);  // 3
    // Rotation byte: one quarter turn.
    b.push_back(1);
    putU32(b, 0x41480000);  // 12.5
    putU32(b, 0);
    // The mask index byte closes the record: 48 + 9 = 57 bytes for one neighbour.
    b.push_back(5);
    // piece 1
    putU32(b, 1);
    b.insert(b.end(), {0, 1});
    putU32(b, 1);
    b.push_back(0);
    putU32(b, 0xBFC00000);  // -1.5
    putU32(b, 0x40000000);  // 2
    putU32(b, 0);
    // 65536 sets a bit above the low 16, so all four displacement bytes must be written.
    putU32(b, 0x10000);
    putU32(b, 0x3E800000);  // 0.25
    putU32(b, 0xBF000000);  // -0.5
    putU16(b, 300);
    putU16(b, 2);
    putU32(b, 0xC1000000);  // -8
    putU32(b, 0x44200000);  // 640
    b.push_back(1);
    putU32(b, 0);
    putU32(b, 0x42730000);  // 60.75
    b.push_back(11);
    // draw order
    putU32(b, 1);
    putU32(b, 0);
    return b;
}

}  // namespace

TEST(SavedGameFormat, EveryFieldOfAHandMadeBoardLandsInItsPlaceAndComesBack)
{
    Board board;
    makeBoard(board);
    const Bytes expected = expectedFile();
    // 13 header bytes + 10 path bytes + two 57-byte records + two 4-byte draw order entries = 145.
    ASSERT_EQ(expected.size(), 13u + 10 + 2 * (48 + 9) + 8) << "two fancy records of one neighbour each";
    EXPECT_EQ(encodeSavedGame(board), expected);

    FigureTable noFigures;  // fillers need no figure masks
    const SavedGameParse parsed = parseSavedGame(expected, noFigures);
    ASSERT_EQ(parsed.fault, SavedGameFault::None);
    ASSERT_TRUE(parsed.game.has_value());
    const SavedGame& game = *parsed.game;
    EXPECT_EQ(game.styleFlags, 0x18);
    EXPECT_EQ(game.pictureWidth, 72);
    EXPECT_EQ(game.pictureHeight, 96);
    EXPECT_EQ(game.picturePath, "/p/\xc3\xa9");
    EXPECT_TRUE(game.points.empty()) << "no cut layout in the fancy style";
    EXPECT_EQ(game.drawOrder, (std::vector<uint32_t>{1, 0}));
    ASSERT_EQ(game.pieces.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i);
        const HandPiece& h = kPieces[i];
        const SavedPiece& p = game.pieces[i];
        EXPECT_EQ(p.place.groupId, h.groupId);
        EXPECT_EQ(p.figureMask, 0);
        EXPECT_EQ(p.place.isHead, 1) << "a piece with neighbours heads its group";
        EXPECT_EQ(p.neighbourIds, std::vector<uint8_t>{h.neighbourId});
        ASSERT_EQ(p.neighbourOffsets.size(), 1u);
        EXPECT_EQ(p.neighbourOffsets[0].dx, h.dx);
        EXPECT_EQ(p.neighbourOffsets[0].dy, h.dy);
        EXPECT_EQ(p.place.displacementX, h.displacementX);
        EXPECT_EQ(p.place.displacementY, h.displacementY);
        EXPECT_EQ(p.place.centreX, h.centreX);
        EXPECT_EQ(p.place.centreY, h.centreY);
        EXPECT_EQ(p.baseWidth, h.baseWidth);
        EXPECT_EQ(p.baseHeight, h.baseHeight);
        EXPECT_EQ(p.place.x, h.x);
        EXPECT_EQ(p.place.y, h.y);
        EXPECT_EQ(p.place.rotation, h.rotation);
        EXPECT_EQ(p.homeX, h.homeX);
        EXPECT_EQ(p.homeY, h.homeY);
        EXPECT_EQ(p.maskIndex, h.maskIndex);
        EXPECT_TRUE(p.filler);
    }
    // 12.5 gives 12 and 60.75 gives 60, so the fraction is dropped, not rounded.
    EXPECT_EQ(game.pieces[0].homeLeft, 12) << "the whole pixels of the home position";
    EXPECT_EQ(game.pieces[1].homeTop, 60);
    destroyBoard(board);
}

// A complete board is written as a zero piece count and nothing more; reading it gives the
// Finished fault and no game, while zero bytes are too short even for the count.
TEST(SavedGameFormat, FinishedBoardIsASingleZeroThatHoldsNoPuzzle)
{
    Board board;
    makeBoard(board);
    board.complete = 1;
    const Bytes bytes = encodeSavedGame(board);
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0}));
    FigureTable noFigures;
    const SavedGameParse parsed = parseSavedGame(bytes, noFigures);
    EXPECT_EQ(parsed.fault, SavedGameFault::Finished);
    EXPECT_FALSE(parsed.game.has_value());
    EXPECT_EQ(parseSavedGame({}, noFigures).fault, SavedGameFault::Short) << "an empty file";
    destroyBoard(board);
}
