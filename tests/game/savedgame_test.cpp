// The saved game: its byte layout, the resume question and messages, round trips of every style, damaged
// files, failed saves, and paths carried between UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/PathText.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "game/SavedGameFormat.h"
#include "geometry/CutLayout.h"
#include "geometry/GameRandom.h"
#include "gfx/Display.h"
#include "support/BmpBuilder.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

void noProgress(int) {}

// A 24-bit BMP in which every pixel differs from its neighbours.
Bytes patternBmp(int32_t width, int32_t height)
{
    // Rows go out last first, the bottom-up row order of BMP, and each pixel's three bytes mix row
    // and column differently so that neighbouring pixels differ.
    Bytes bytes = bmpHeader(width, height, 24);
    for (int32_t row = height; row-- > 0;) {
        for (int32_t column = 0; column < width; ++column) {
            bytes.push_back(static_cast<unsigned char>(column * 7 + row));
            bytes.push_back(static_cast<unsigned char>(row * 5 ^ column));
            bytes.push_back(static_cast<unsigned char>(column * row + 3));
        }
        // Each row is padded to a multiple of 4 bytes: width 299 gives 897 bytes and (4 - 1) % 4 =
        // 3 zero bytes; width 300 gives 900 and (4 - 0) % 4 = 0.
        putFill(bytes, (4 - width * 3 % 4) % 4, 0);
    }
    return bytes;
}

// Float fields are compared by bit pattern, so -0 against 0, or a change in the last bit, counts
// as a difference.
uint32_t bits(float value)
{
    uint32_t b;
    std::memcpy(&b, &value, 4);
    return b;
}

// Little-endian read; the top byte is widened to uint32_t before the 24-bit shift so it does not
// shift into an int's sign bit.
uint32_t getU32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Writes the value little-endian, the inverse of getU32; the four bytes must already exist.
void setU32(Bytes& bytes, std::size_t at, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<unsigned char>(value >> 8 * k);
}

// Follows next links from the piece at `head`, giving a group's members in chain order.
std::vector<uint32_t> chainOf(const Board& board, uint32_t head)
{
    std::vector<uint32_t> members;
    for (const Piece* m = &board.pieces[head]; m; m = m->next)
        members.push_back(m->index);
    return members;
}

// Where record i starts in the saved file of a grid puzzle, walking the records before it.
std::size_t gridRecordAt(const Bytes& bytes, uint32_t i)
{
    // The header gives the piece count at 0 and the path length at 9; the path starts at 13.
    const uint32_t pieceCount = getU32(bytes, 0);
    const std::size_t pathBytes = getU32(bytes, 9);
    std::size_t at = 13 + pathBytes;
    // The cut layout is columns, rows and points per piece (12 bytes), then 4 bytes per point for
    // every piece: for 3 × 3 rectangles with 4 points each, 12 + 4 × 9 × 4 = 156.
    at += 12 + 4 * static_cast<std::size_t>(pieceCount) * getU32(bytes, at + 8);
    for (uint32_t k = 0; k < i; ++k)
        at += 39 + 9 * static_cast<std::size_t>(getU32(bytes, at + 6));
    return at;
}

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is the real game's, so loadFigureTable finds the shipped figure
        // masks.
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        platform.fake.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(dir.file("data"));
        ASSERT_TRUE(loadFigureTable(figures)) << "the shipped figure masks";
        hooks.progress = noProgress;
        hooks.figures = &figures;
        initBoard(board);
        initBoard(loaded);
        // A stray 0xFF byte and a 4-byte UTF-8 emoji put a non-UTF-8 byte and a surrogate-pair
        // character into the saved path.
        picturePath = dir.file("picture-\xff-\xf0\x9f\x98\x80.bmp");
        // dir.write takes a name inside the temporary folder, so only the file name is passed.
        dir.write(std::filesystem::path(picturePath).filename().string(), patternBmp(300, 400));
    }
    void TearDown() override
    {
        destroyBoard(loaded);
        destroyBoard(board);
    }

    void newGame(uint8_t style, uint8_t rotate, uint32_t columns = 3, uint32_t rows = 3)
    {
        ASSERT_TRUE(newPuzzle(board, picturePath, style, rotate, 1, columns, rows, hooks));
    }

    Bytes saved() const { return readFileBytes(savedGamePath()); }

    // Loads into `loaded`, answering the question with `answer`.
    bool load(bool answer = true)
    {
        // The answer is queued, then the queue is cleared, so an answer that a load never asked
        // for does not feed the next load.
        platform.fake.yesNoAnswers.push_back(answer);
        const bool result = loadGame(loaded, figures);
        platform.fake.yesNoAnswers.clear();
        return result;
    }

    // Joins piece b's group into piece a's through the snap: a is turned like b and laid in place.
    void joinInPlace(uint32_t a, uint32_t b)
    {
        Piece& held = board.pieces[a];
        Piece& other = board.pieces[b];
        // Finds b's group among a's neighbour entries; a must list it, as the loop has no bound.
        uint32_t entry = 0;
        while (held.neighbourIds[entry] != other.place.groupId)
            ++entry;
        // Rotation takes four values, so this stops after at most three turns.
        while (held.place.rotation != other.place.rotation)
            turnGroup(held);
        // Unturned, the group moves by whole pixels onto b's displacement; turned, it moves in
        // floats to b's centre plus the stored offset, so the trySnap asserted next finds it in
        // place.
        if (held.place.rotation == 0)
            moveGroupBy(held, other.place.displacementX - held.place.displacementX,
                        other.place.displacementY - held.place.displacementY);
        else
            moveGroupByFloat(held, other.place.centreX + held.neighbourOffsets[entry].dx - held.place.centreX,
                             other.place.centreY + held.neighbourOffsets[entry].dy - held.place.centreY);
        ASSERT_TRUE(trySnap(held, other, entry));
        ASSERT_EQ(joinGroups(held, other, board.pieces.get(), board.pieceCount), 1);
    }

    // A neighbour of piece a with a higher index, so that the joined chain stays in index order.
    uint32_t laterNeighbour(uint32_t a) const
    {
        // Takes a neighbour that is still a lone head, so the join does not merge into an existing
        // group; returns a itself when none qualifies, which the caller treats as failure.
        const Piece& piece = board.pieces[a];
        for (uint32_t k = 0; k < piece.neighbourCount; ++k) {
            if (piece.neighbourIds[k] > a && board.pieces[piece.neighbourIds[k]].place.isHead
                && board.pieces[piece.neighbourIds[k]].next == nullptr)
                return piece.neighbourIds[k];
        }
        return a;
    }

    ScopedFakePlatform platform;
    TempDir dir;
    FigureTable figures;
    SetupHooks hooks;
    Board board;
    Board loaded;
    std::string picturePath;
};

void expectSamePieces(const Board& a, const Board& b)
{
    // Every stored field is checked bit for bit, then the cut pixels and mask, each head's chain,
    // and the draw order by piece index.
    ASSERT_EQ(a.pieceCount, b.pieceCount);
    for (uint32_t i = 0; i < a.pieceCount; ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i);
        const Piece& p = a.pieces[i];
        const Piece& q = b.pieces[i];
        EXPECT_EQ(p.index, q.index);
        EXPECT_EQ(p.place.groupId, q.place.groupId);
        EXPECT_EQ(p.figureMask, q.figureMask);
        EXPECT_EQ(p.place.isHead, q.place.isHead);
        ASSERT_EQ(p.neighbourCount, q.neighbourCount);
        for (uint32_t k = 0; k < p.neighbourCount; ++k) {
            EXPECT_EQ(p.neighbourIds[k], q.neighbourIds[k]);
            EXPECT_EQ(bits(p.neighbourOffsets[k].dx), bits(q.neighbourOffsets[k].dx));
            EXPECT_EQ(bits(p.neighbourOffsets[k].dy), bits(q.neighbourOffsets[k].dy));
        }
        EXPECT_EQ(p.place.displacementX, q.place.displacementX);
        EXPECT_EQ(p.place.displacementY, q.place.displacementY);
        EXPECT_EQ(bits(p.place.centreX), bits(q.place.centreX));
        EXPECT_EQ(bits(p.place.centreY), bits(q.place.centreY));
        EXPECT_EQ(p.baseWidth, q.baseWidth);
        EXPECT_EQ(p.baseHeight, q.baseHeight);
        EXPECT_EQ(bits(p.place.x), bits(q.place.x));
        EXPECT_EQ(bits(p.place.y), bits(q.place.y));
        EXPECT_EQ(p.place.rotation, q.place.rotation);
        EXPECT_EQ(bits(p.homeX), bits(q.homeX));
        EXPECT_EQ(bits(p.homeY), bits(q.homeY));
        EXPECT_EQ(p.maskIndex, q.maskIndex);
        ASSERT_EQ(p.width, q.width);
        ASSERT_EQ(p.height, q.height);
        // Width times height in 32 bits, the length of both the pixel buffer and the mask buffer.
        const uint32_t size = static_cast<uint32_t>(p.width) * p.height;
        EXPECT_TRUE(std::equal(p.mask.get(), p.mask.get() + size, q.mask.get())) << "mask";
        EXPECT_TRUE(std::equal(p.pixels.get(), p.pixels.get() + size, q.pixels.get())) << "pixels";
        // Chains are compared only from heads; the other members are reached through them.
        if (p.place.isHead) {
            EXPECT_EQ(chainOf(a, i), chainOf(b, i));
        }
    }
    for (uint32_t place = 0; place < a.pieceCount; ++place)
        EXPECT_EQ(a.drawOrder[place]->index, b.drawOrder[place]->index) << "draw place " << place;
}

std::vector<Rgb565> frameOf(const Board& board)
{
    // Each board is drawn into its own display whose buffer starts from the same 0x1111 fill, so
    // pixels the drawing leaves alone compare equal too.
    Display d;
    d.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
    std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
    drawBoard(board, d);
    return std::vector<Rgb565>(d.backBuffer.get(), d.backBuffer.get() + kBufferPixels);
}

}  // namespace

TEST(PathText, CarriesEveryByteOfAPathThroughUtf16)
{
    struct Case {
        std::string path;
        std::u16string text;
    };
    // A byte that is not part of valid UTF-8 is carried as U+DC00 plus the byte, so 0xFF becomes
    // U+DCFF and reads back as the same byte.
    const Case cases[] = {
        {"/home/p/cat.bmp", u"/home/p/cat.bmp"},
        {"\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\xd83d\xde00"},
        {"a\xff", u"a\xdcff"},                              // a stray byte
        {"\xc3", u"\xdcc3"},                                // a sequence cut short at the end
        {"\xe2\x82x", u"\xdce2\xdc82x"},                    // cut short before another character
        {"\xc0\xaf", u"\xdcc0\xdcaf"},                      // overlong
        {"\xed\xa0\x80", u"\xdced\xdca0\xdc80"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},  // beyond U+10FFFF
        {"\x80\xf0\x9f\x98\x80\xbf", u"\xdc80\xd83d\xde00\xdcbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathToUtf16(c.path), c.text) << c.path;
        EXPECT_EQ(pathFromUtf16(c.text), c.path) << c.path;
    }
    // Text that no path produces is refused: a lone high surrogate, a high surrogate followed by a
    // letter, U+DC7F, which would stand for byte 0x7F, an ASCII byte carried as itself, and an
    // embedded zero.
    for (const std::u16string& text : {std::u16string(u"\xd800"), std::u16string(u"a\xd83dz"),
                                       std::u16string(u"\xdc7f"), std::u16string(u"a\0b", 3)})
        EXPECT_FALSE(pathFromUtf16(text).has_value()) << "text no path gives";
}

TEST_F(SavedGameTest, ThreeByThreeRectangularFileLayout)
{
    newGame(kStyleRectangular, 0);
    ASSERT_TRUE(saveGame(board));
    const Bytes bytes = saved();
    // The temporary folder's path is plain ASCII; the name's stray byte 0xFF becomes U+DCFF and the emoji
    // its surrogate pair.
    const std::string folder = dir.path.string();
    // Each ASCII byte is one UTF-16 unit, which lets the next line widen the folder path byte by
    // byte.
    ASSERT_TRUE(std::all_of(folder.begin(), folder.end(), [](char c) { return c > 0 && c < 0x7F; }));
    std::u16string path(folder.begin(), folder.end());
    path += u"/picture-\xdcff-\xd83d\xde00.bmp";
    // The stored path ends with a zero unit, which its length counts.
    path += u'\0';
    const uint32_t pathBytes = static_cast<uint32_t>(path.size() * 2);
    // Corners have 2 neighbours, edges 3, the middle 4.
    EXPECT_EQ(bytes.size(), 13 + pathBytes + 156 + 9 * 39 + 9 * (4 * 2 + 4 * 3 + 4) + 36);
    ASSERT_GT(bytes.size(), 13u + pathBytes);
    EXPECT_EQ(getU32(bytes, 0), 9u);
    EXPECT_EQ(bytes[4], kStyleRectangular);
    // Picture width and height are 16-bit little-endian values at offsets 5 and 7.
    EXPECT_EQ(bytes[5] | bytes[6] << 8, 300);
    EXPECT_EQ(bytes[7] | bytes[8] << 8, 400);
    EXPECT_EQ(getU32(bytes, 9), pathBytes);
    std::u16string stored;
    for (uint32_t k = 0; k < pathBytes; k += 2)
        stored += static_cast<char16_t>(bytes[13 + k] | bytes[14 + k] << 8);
    EXPECT_EQ(stored, path) << "the stray byte as U+DCFF, the emoji as a surrogate pair";
    // Cut layout: 3 columns, 3 rows, 4 points per rectangle.
    EXPECT_EQ(getU32(bytes, 13 + pathBytes), 3u);
    EXPECT_EQ(getU32(bytes, 17 + pathBytes), 3u);
    EXPECT_EQ(getU32(bytes, 21 + pathBytes), 4u);
    // The draw order ends the file, one index per place.
    for (uint32_t place = 0; place < 9; ++place)
        EXPECT_EQ(getU32(bytes, bytes.size() - 36 + 4 * place), board.drawOrder[place]->index);
}

TEST_F(SavedGameTest, FinishedPuzzleIsFourZeroBytesAndOffersNothing)
{
    // A complete puzzle is saved as a zero count; loading it neither asks the question nor sets up
    // the board.
    newGame(kStyleClassic, 1);
    board.complete = 1;
    ASSERT_TRUE(saveGame(board));
    EXPECT_EQ(saved(), (Bytes{0, 0, 0, 0}));
    EXPECT_FALSE(load());
    EXPECT_TRUE(platform.fake.messages.empty()) << "no question";
    EXPECT_EQ(loaded.active, 0);
}

TEST_F(SavedGameTest, BoardNeverSetUpWritesNothing)
{
    // Removed first, so the check below shows that this save wrote nothing.
    std::filesystem::remove(savedGamePath());
    // `loaded` was only initialised: saving it reports success and writes no file.
    EXPECT_TRUE(saveGame(loaded));
    EXPECT_FALSE(std::filesystem::exists(savedGamePath()));
    EXPECT_FALSE(load());
    EXPECT_TRUE(platform.fake.messages.empty());
}

TEST_F(SavedGameTest, ChainsComeBackHeadFirstThenByIndex)
{
    newGame(kStyleRectangular, 0);
    // Joining 7 and then 2 into 5's group leaves the chain in join order 5, 7, 2; reloading
    // rebuilds it head first, then by ascending index.
    ASSERT_EQ(joinGroups(board.pieces[5], board.pieces[7], board.pieces.get(), 9), 1);
    ASSERT_EQ(joinGroups(board.pieces[5], board.pieces[2], board.pieces.get(), 9), 1);
    ASSERT_EQ(chainOf(board, 5), (std::vector<uint32_t>{5, 7, 2}));
    ASSERT_TRUE(saveGame(board));
    ASSERT_TRUE(load());
    EXPECT_EQ(chainOf(loaded, 5), (std::vector<uint32_t>{5, 2, 7}));
    EXPECT_EQ(loaded.pieces[2].place.isHead, 0);
    // The joined piece carries the head's group id, 5.
    EXPECT_EQ(loaded.pieces[7].place.groupId, 5u);
}

TEST_F(SavedGameTest, FancyPieceTurnedTwiceIsCutAtHomeTurnedAndPutBack)
{
    newGame(kStyleFancy, 0);
    Piece& piece = board.pieces[0];
    // figureMask 1 marks piece 0 as a whole figure, cut with that figure's mask.
    ASSERT_EQ(piece.figureMask, 1);
    // Moved and given two quarter turns, so the piece is away from home and its block is upside
    // down.
    moveGroupBy(piece, 37, 21);
    turnGroup(piece);
    turnGroup(piece);
    ASSERT_TRUE(saveGame(board));
    ASSERT_TRUE(load());
    const Piece& back = loaded.pieces[0];
    EXPECT_EQ(back.place.rotation, 2);
    EXPECT_EQ(bits(back.place.x), bits(piece.place.x)) << "at its saved place";
    EXPECT_EQ(bits(back.place.y), bits(piece.place.y));
    EXPECT_EQ(bits(back.homeX), bits(piece.homeX));

    Picture picture;
    ASSERT_TRUE(loadPicture(picture, picturePath, true));
    // A whole figure's mask comes from the table at its maskIndex, and the block has the figure's
    // size.
    const Mask& figure = figures.entries[back.maskIndex];
    ASSERT_EQ(back.width, figure.width);
    ASSERT_EQ(back.height, figure.height);
    // The home position truncated to whole pixels is the corner the block was cut from.
    const int left = static_cast<int>(back.homeX);
    const int top = static_cast<int>(back.homeY);
    int wrong = 0;
    for (int row = 0; row < back.height; ++row) {
        for (int column = 0; column < back.width; ++column) {
            // A half turn: block pixel (column, row) shows home pixel (width-1-column, height-1-row).
            const int u = back.width - 1 - column;
            const int v = back.height - 1 - row;
            wrong += back.pixels[row * back.width + column] != picture.pixels[(top + v) * picture.width + left + u];
            wrong += back.mask[row * back.width + column] != figure.coverage[v * figure.width + u];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SavedGameTest, EveryStyleComesBackWithTurnedAndJoinedGroupsPixelForPixel)
{
    struct Case {
        uint8_t style;
        uint32_t columns, rows;
    };
    // Fancy takes no grid, so its columns and rows are 0.
    const Case cases[] = {{kStyleRectangular, 4, 3}, {kStyleClassic, 4, 5}, {kStyleCurly, 5, 4}, {kStyleFancy, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style));
        newGame(c.style, 1, c.columns, c.rows);
        // Two joined pairs, one of them turned as the rotate key turns a held group, and a piece dragged.
        for (uint32_t a : {0u, board.pieceCount / 2}) {
            const uint32_t b = laterNeighbour(a);
            ASSERT_NE(b, a);
            joinInPlace(a, b);
        }
        // turnHeldGroup turns the group of the piece being dragged, so piece 0 is marked for the
        // call and released after it.
        board.pieces[0].dragging = 1;
        ASSERT_EQ(turnHeldGroup(board), 1);
        board.pieces[0].dragging = 0;
        // The last piece is moved by (33, -17) without joining anything.
        moveGroupBy(board.pieces[board.pieceCount - 1], 33, -17);
        Piece** order = board.drawOrder.get();
        // Moves the piece at draw place 1 to the end, so the order differs from the one newPuzzle
        // made.
        std::rotate(order + 1, order + 2, order + board.pieceCount);
        // loaded.showPicture is set again before drawing, so both frames are drawn with the same
        // setting.
        board.showPicture = 1;
        ASSERT_TRUE(saveGame(board));
        const Bytes first = saved();

        ASSERT_TRUE(load());
        EXPECT_EQ(loaded.active, 1);
        EXPECT_EQ(loaded.complete, 0);
        EXPECT_EQ(loaded.styleFlags, board.styleFlags);
        EXPECT_EQ(loaded.picturePath, picturePath);
        EXPECT_EQ(loaded.picture.width, 300);
        EXPECT_EQ(loaded.picture.height, 400);
        EXPECT_EQ(loaded.picture.pixels, nullptr) << "the working picture is released";
        ASSERT_NE(loaded.picture.faint, nullptr);
        if (c.style != kStyleFancy) {
            EXPECT_EQ(loaded.cutLayout.columns, c.columns);
            EXPECT_EQ(loaded.cutLayout.rows, c.rows);
            EXPECT_EQ(loaded.cutLayout.pointsPerPiece, board.cutLayout.pointsPerPiece);
            // Points are compared as raw bytes, columns × rows × pointsPerPiece of them.
            const uint32_t points = c.columns * c.rows * board.cutLayout.pointsPerPiece;
            EXPECT_EQ(0, std::memcmp(loaded.cutLayout.points.get(), board.cutLayout.points.get(),
                                     points * sizeof(OutlinePoint)));
        }
        expectSamePieces(board, loaded);
        loaded.showPicture = 1;
        EXPECT_TRUE(frameOf(board) == frameOf(loaded)) << "the drawn frame";
        ASSERT_TRUE(saveGame(loaded));
        EXPECT_TRUE(saved() == first) << "saving the loaded board writes the same bytes";
        EXPECT_EQ(platform.fake.messages.size(), 1u) << "the question only";
        // Each style's load must add exactly one message, so the list starts empty for the next
        // style.
        platform.fake.messages.clear();
    }
}

TEST_F(SavedGameTest, FancyFillersGetTheirSolidMasksBack)
{
    // A filler is stored like a part, its mask index a figure number. Those at least as large as the part
    // of that number would get the part's shape back if the record were taken for a part.
    const auto countFillers = [&] {
        uint32_t fillers = 0;
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            const Piece& p = board.pieces[i];
            const Mask& part = figures.entries[kFigureCount + p.maskIndex];
            const bool solid =
                std::all_of(p.mask.get(), p.mask.get() + p.width * p.height, [](uint8_t m) { return m == 255; });
            // Such a filler has figure mask 0, a fully opaque mask and a base at least as large as
            // the part mask at kFigureCount + maskIndex, since the part masks follow the figure
            // masks in the table.
            fillers += p.figureMask == 0 && solid && p.baseWidth >= part.width && p.baseHeight >= part.height;
        }
        return fillers;
    };
    // Tall pictures end their shelves with such fillers under some figure orders.
    dir.write(std::filesystem::path(picturePath).filename().string(), patternBmp(300, 640));
    // Seeds 0 to 99 are tried in turn until a layout has such a filler; the seed advances after
    // each use.
    uint32_t seed = 0;
    do {
        gameSrand(seed++);
        newGame(kStyleFancy, 0);
    } while (countFillers() == 0 && seed < 100);
    ASSERT_GT(countFillers(), 0u) << "a layout with such fillers";
    ASSERT_TRUE(saveGame(board));
    ASSERT_TRUE(load());
    expectSamePieces(board, loaded);
}

TEST_F(SavedGameTest, DecliningOrAMissingPictureLeavesTheFileAndAnInactiveBoard)
{
    newGame(kStyleCurly, 1, 4, 4);
    ASSERT_TRUE(saveGame(board));
    const Bytes file = saved();

    // A no leaves `loaded` untouched: inactive, with no pieces.
    EXPECT_FALSE(load(false));
    EXPECT_EQ(platform.fake.messages,
              std::vector<std::string>{"Info: Would you like to load the current incomplete puzzle?"});
    EXPECT_EQ(loaded.active, 0);
    EXPECT_EQ(loaded.pieces, nullptr);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::string name = std::filesystem::path(picturePath).filename().string();
    // A picture one row shorter or one column narrower than 300 × 400 counts as not found, just
    // like a missing one.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(picturePath); }},
        {"smaller now", [&] { dir.write(name, patternBmp(300, 399)); }},
        {"narrower now", [&] { dir.write(name, patternBmp(299, 400)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        platform.fake.messages.clear();
        EXPECT_FALSE(load());
        EXPECT_EQ(
            platform.fake.messages,
            (std::vector<std::string>{"Info: Would you like to load the current incomplete puzzle?",
                                      "Error: Image file for the saved puzzle was not found, starting a new game"}));
        EXPECT_EQ(loaded.active, 0);
        EXPECT_EQ(loaded.pieces, nullptr);
        EXPECT_EQ(loaded.picture.faint, nullptr);
        EXPECT_TRUE(saved() == file) << "the file stays";
    }
    // 320 × 410 exceeds the saved size on both sides and is accepted.
    dir.write(name, patternBmp(320, 410));
    EXPECT_TRUE(load()) << "a larger picture still covers every piece";
}

TEST_F(SavedGameTest, TruncatedFilesCountAsNoSavedGame)
{
    newGame(kStyleRectangular, 1);
    ASSERT_TRUE(saveGame(board));
    const Bytes whole = saved();
    // `board` now holds a different 16-piece puzzle, which a failed load must leave as it is.
    newGame(kStyleClassic, 0, 4, 4);
    // Every prefix, from 0 bytes to one byte short of the whole file, is tried; each must read as
    // Short and not as another fault.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        dir.write("data/puzzle_game", part);
        ASSERT_EQ(parseSavedGame(part, figures).fault, SavedGameFault::Short) << size << " bytes";
        // Loading straight into the active board checks that a short file neither asks the
        // question nor touches the board.
        ASSERT_FALSE(loadGame(board, figures)) << size << " bytes";
        ASSERT_TRUE(platform.fake.messages.empty()) << size << " bytes: nothing asked";
        ASSERT_TRUE(saved() == part) << size << " bytes: the file stays";
        ASSERT_EQ(board.active, 1) << "the board stays";
        ASSERT_EQ(board.pieceCount, 16u);
        ASSERT_NE(board.pieces, nullptr);
    }
    dir.write("data/puzzle_game", whole);
    EXPECT_TRUE(load()) << "the whole file";
}

TEST_F(SavedGameTest, InconsistentFilesCountAsNoSavedGame)
{
    newGame(kStyleRectangular, 1);
    ASSERT_TRUE(saveGame(board));
    const Bytes good = saved();
    // Offsets into the good file: the path length, the start of the cut layout, records 0 and 4,
    // record 4's neighbour count, and the draw order in the last 36 bytes.
    const std::size_t pathBytes = getU32(good, 9);
    const std::size_t layout = 13 + pathBytes;
    const std::size_t record0 = gridRecordAt(good, 0);
    // Record 4, the middle piece, has 4 neighbours; after its first 10 + 9 × m4 bytes come the
    // displacement at +0, centre at +8, base width at +16, x at +20, y at +24 and rotation at +28.
    const std::size_t record4 = gridRecordAt(good, 4);
    const std::size_t m4 = getU32(good, record4 + 6);
    // order + 8 is draw place 2, order + 12 place 3.
    const std::size_t order = good.size() - 36;
    // Record 0 is a corner with 2 neighbours, so its first neighbour id sits at +10 and that
    // entry's dx at +11.
    ASSERT_EQ(getU32(good, record0 + 6), 2u) << "a corner piece";

    using F = SavedGameFault;
    // change edits a copy of the good bytes; fault is what parseSavedGame must return for it.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        SavedGameFault fault;
    };
    // A count of 0 reads as a finished game, not damage. In the wrap case 5 × 0x33333335 =
    // 0x100000009 keeps 9 in 32 bits, equal to the piece count, yet the layout is still refused. A
    // path length past the end gives Short, while a neighbour count past the end gives
    // PieceRecord.
    const Case cases[] = {
        {"piece count 0", [](Bytes& b) { setU32(b, 0, 0); }, F::Finished},
        {"piece count 257", [](Bytes& b) { setU32(b, 0, 257); }, F::PieceCount},
        {"piece count 2^32 - 1", [](Bytes& b) { setU32(b, 0, 0xFFFFFFFF); }, F::PieceCount},
        {"piece count 10", [](Bytes& b) { setU32(b, 0, 10); }, F::CutLayout},
        {"no style", [](Bytes& b) { b[4] = 0; }, F::Style},
        {"two styles", [](Bytes& b) { b[4] = kStyleRectangular | kStyleClassic; }, F::Style},
        {"unknown flag", [](Bytes& b) { b[4] = kStyleRectangular | 32; }, F::Style},
        {"negative path length", [](Bytes& b) { setU32(b, 9, static_cast<uint32_t>(-2)); }, F::Path},
        {"odd path length", [&](Bytes& b) { setU32(b, 9, static_cast<uint32_t>(pathBytes - 1)); }, F::Path},
        {"path length 0", [](Bytes& b) { setU32(b, 9, 0); }, F::Path},
        {"path length past the end", [](Bytes& b) { setU32(b, 9, 0x7FFFFFFE); }, F::Short},
        {"path without its zero", [&](Bytes& b) { b[13 + pathBytes - 2] = 'x'; }, F::Path},
        {"path with a lone surrogate", [&](Bytes& b) { b[13] = 0x00, b[14] = 0xD8; }, F::Path},
        {"columns do not match", [&](Bytes& b) { setU32(b, layout, 4); }, F::CutLayout},
        {"columns times rows wraps to the count",
         [&](Bytes& b) { setU32(b, layout, 5), setU32(b, layout + 4, 0x33333335); }, F::CutLayout},
        {"curve points for rectangles", [&](Bytes& b) { setU32(b, layout + 8, 37); }, F::CutLayout},
        {"outline wider than the piece", [&](Bytes& b) { b[layout + 12 + 4] += 1; }, F::Outlines},
        {"group id out of range", [&](Bytes& b) { setU32(b, record0, 9); }, F::PieceRecord},
        {"a head naming another group", [&](Bytes& b) { setU32(b, record0, 4); }, F::Groups},
        {"figure mask 2", [&](Bytes& b) { b[record0 + 4] = 2; }, F::PieceRecord},
        {"neighbour id out of range", [&](Bytes& b) { b[record0 + 10] = 9; }, F::PieceRecord},
        {"neighbour count past the end", [&](Bytes& b) { setU32(b, record0 + 6, 0x10000000); }, F::PieceRecord},
        {"offset not a number", [&](Bytes& b) { setU32(b, record0 + 11, 0x7FC00000); }, F::PieceRecord},
        {"x infinite", [&](Bytes& b) { setU32(b, record4 + 10 + 9 * m4 + 20, 0x7F800000); }, F::PieceRecord},
        {"y huge", [&](Bytes& b) { setU32(b, record4 + 10 + 9 * m4 + 24, 0x7F000000); }, F::PieceRecord},
        {"displacement huge", [&](Bytes& b) { setU32(b, record4 + 10 + 9 * m4, 0x7FFFFFF0); }, F::PieceRecord},
        {"base width 0", [&](Bytes& b) { b[record4 + 10 + 9 * m4 + 16] = 0, b[record4 + 10 + 9 * m4 + 17] = 0; },
         F::PieceRecord},
        {"base width not the outline's", [&](Bytes& b) { b[record4 + 10 + 9 * m4 + 16] += 1; }, F::Outlines},
        {"rotation 4", [&](Bytes& b) { b[record4 + 10 + 9 * m4 + 28] = 4; }, F::PieceRecord},
        {"draw order index out of range", [&](Bytes& b) { setU32(b, order + 8, 9); }, F::DrawOrder},
        {"draw order twice the same piece", [&](Bytes& b) { setU32(b, order + 8, getU32(b, order + 12)); },
         F::DrawOrder},
        {"a byte more", [](Bytes& b) { b.push_back(0); }, F::ExtraBytes},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.change(bytes);
        EXPECT_EQ(parseSavedGame(bytes, figures).fault, c.fault) << c.what;
        // The same bytes then go through loadGame: none may ask the question, change the file or
        // leave pieces on `loaded`.
        dir.write("data/puzzle_game", bytes);
        EXPECT_FALSE(load()) << c.what;
        EXPECT_TRUE(platform.fake.messages.empty()) << c.what << ": nothing asked";
        EXPECT_TRUE(saved() == bytes) << c.what << ": the file stays";
        EXPECT_EQ(loaded.pieces, nullptr) << c.what;
        platform.fake.messages.clear();
    }
}

TEST_F(SavedGameTest, FancyFileWhosePartsDoNotFollowTheirFigureIsRefused)
{
    newGame(kStyleFancy, 0);
    ASSERT_EQ(board.pieces[0].figureMask, 1);
    ASSERT_TRUE(saveGame(board));
    const Bytes good = saved();
    // Record 0 is a whole figure; record 1 its first part: make that part name another part.
    std::size_t at = 13 + getU32(good, 9);
    // Fancy records follow the path directly, with no cut layout; record 0 takes 48 + 9 bytes per
    // neighbour, and record 1 starts after it.
    const std::size_t record1 = at + 48 + 9 * getU32(good, at + 6);
    // The mask index is a fancy record's last byte, at 47 + 9 × its neighbour count.
    const std::size_t maskIndex = record1 + 47 + 9 * getU32(good, record1 + 6);
    // Three wrong part numbers, one past the right one, 29 and 200, must each give the Figures
    // fault.
    for (uint8_t wrong : {uint8_t(good[maskIndex] + 1), uint8_t(29), uint8_t(200)}) {
        Bytes bytes = good;
        bytes[maskIndex] = wrong;
        EXPECT_EQ(parseSavedGame(bytes, figures).fault, SavedGameFault::Figures) << int(wrong);
        dir.write("data/puzzle_game", bytes);
        EXPECT_FALSE(load()) << int(wrong);
        EXPECT_TRUE(platform.fake.messages.empty());
    }
    // Against an empty figure table even the good file is refused; with the loaded table it
    // resumes.
    FigureTable empty;
    EXPECT_EQ(parseSavedGame(good, empty).fault, SavedGameFault::Figures);
    dir.write("data/puzzle_game", good);
    EXPECT_FALSE(loadGame(loaded, empty)) << "without the figure masks";
    EXPECT_TRUE(load());
}

TEST_F(SavedGameTest, FailedSaveTellsThePlayerAndKeepsTheEarlierFile)
{
    // A platform whose replaceFile always fails, so the temporary file that was written never
    // takes the saved file's place.
    struct RenameFails : FakePlatform {
        bool replaceFile(const std::string&, const std::string&) override { return false; }
    };
    newGame(kStyleRectangular, 0);
    ASSERT_TRUE(saveGame(board));
    const Bytes earlier = saved();
    const std::string message =
        "Error: The puzzle could not be saved, so it cannot be resumed next time. A puzzle saved earlier is kept.";
    // A different puzzle, so a save that succeeded would change the file.
    newGame(kStyleCurly, 1, 4, 4);

    RenameFails renameFails;
    renameFails.dataFolder = platform.fake.dataFolder;
    // Swapped in only around the save and restored before the checks; its own messages are read
    // from renameFails.
    setPlatform(&renameFails);
    EXPECT_FALSE(saveGame(board));
    setPlatform(&platform.fake);
    EXPECT_EQ(renameFails.messages, std::vector<std::string>{message});
    EXPECT_TRUE(saved() == earlier);
    EXPECT_TRUE(temporariesIn(platform.fake.dataFolder).empty()) << "the temporary file is removed";

    // A data folder that does not exist makes the save fail too, and the player sees the same
    // message.
    platform.fake.dataFolder = dir.file("gone") + "/";
    EXPECT_FALSE(saveGame(board));
    EXPECT_EQ(platform.fake.messages, std::vector<std::string>{message});
}
