// The saved large puzzle: bytes read back as written, every kind of damage refused, and the files of the
// "large" folder written, read, listed and deleted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/DataFolder.h"
#include "support/FakePlatform.h"
#include "support/TableBlocks.h"
#include "support/TempDir.h"
#include "table/LargeSave.h"

namespace {

// A puzzle part played: two joins, a turn and a move, with time and hints taken.
LargeSave playedSave(bool rotation, const std::string& path = "/pictures/Fjällsjön ☼.jpg",
                     LargeStyle style = LargeStyle::Curly)
{
    // Builds a 6 × 4 grid of 24 pieces over a 600 × 400 picture, with 3723456 ms played and 4
    // hints taken.
    LargeSave save{blockPuzzle({6, 4}, 600, 400, rotation, 77, style, path), 3723456, 4};
    TablePuzzle& puzzle = save.puzzle;
    // Groups get a quarter turn only when rotation is on, since a turned group in a puzzle without
    // rotation is refused as damage below.
    const uint8_t turn = rotation ? 3 : 0;
    // Pieces 7, 8 and 13 are neighbours in the 6-column grid: row 1 columns 1 and 2, and row 2
    // column 1. Given the same origin and turn, raising and dropping each one joins them into one
    // group.
    for (uint32_t piece : {7u, 8u, 13u}) {
        puzzle.groups[puzzle.groupOf[piece]].originX = 40;
        puzzle.groups[puzzle.groupOf[piece]].originY = -35;
        puzzle.groups[puzzle.groupOf[piece]].rotation = turn;
        raiseGroup(puzzle, puzzle.groupOf[piece]);
        dropGroup(puzzle, puzzle.groupOf[piece]);
    }
    // Moves piece 20's group by (−17, 5) without joining it to anything.
    moveGroup(puzzle, puzzle.groupOf[20], -17, 5);
    return save;
}

// Compares every field the file carries. Home positions and block sizes are left out because a
// parse leaves them empty.
void expectSame(const LargeSave& a, const LargeSave& b)
{
    const TablePuzzle& p = a.puzzle;
    const TablePuzzle& q = b.puzzle;
    EXPECT_EQ(p.picturePath, q.picturePath);
    EXPECT_EQ(p.pieceCount, q.pieceCount);
    EXPECT_EQ(p.grid, q.grid);
    EXPECT_EQ(p.style, q.style);
    EXPECT_EQ(p.rotation, q.rotation);
    EXPECT_EQ(p.seed, q.seed);
    EXPECT_EQ(p.pictureWidth, q.pictureWidth);
    EXPECT_EQ(p.pictureHeight, q.pictureHeight);
    EXPECT_EQ(p.table.left, q.table.left);
    EXPECT_EQ(p.table.top, q.table.top);
    EXPECT_EQ(p.table.right, q.table.right);
    EXPECT_EQ(p.table.bottom, q.table.bottom);
    EXPECT_EQ(p.groupOf, q.groupOf);
    ASSERT_EQ(p.groups.size(), q.groups.size());
    for (size_t g = 0; g < p.groups.size(); ++g) {
        EXPECT_EQ(p.groups[g].originX, q.groups[g].originX) << g;
        EXPECT_EQ(p.groups[g].originY, q.groups[g].originY) << g;
        EXPECT_EQ(p.groups[g].rotation, q.groups[g].rotation) << g;
        EXPECT_EQ(p.groups[g].pieces, q.groups[g].pieces) << g;
    }
    EXPECT_EQ(p.stack, q.stack);
    EXPECT_EQ(a.playedMs, b.playedMs);
    EXPECT_EQ(a.hints, b.hints);
}

// The pieces of the group the played save joined.
std::vector<uint32_t>& joined(LargeSave& save)
{
    // Returns a reference so damage cases can edit the joined group in place. It names the right
    // group only while playedSave's join of 7, 8 and 13 holds.
    return save.puzzle.groups[save.puzzle.groupOf[7]].pieces;
}

// Writes value little-endian into the four bytes starting at at, and the caller keeps at + 4
// within bytes.
void putU32At(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Where the fields after the path start.
size_t afterPath(const std::string& bytes)
{
    // The path length is a little-endian 16-bit count in bytes 6 and 7, and the path itself starts
    // at byte 8.
    return 8 + (static_cast<uint8_t>(bytes[6]) | static_cast<uint8_t>(bytes[7]) << 8);
}

}  // namespace

TEST(LargeSaveFormat, APuzzleReadsBackAsWritten)
{
    for (const bool rotation : {false, true}) {
        const LargeSave save = playedSave(rotation);
        // Fewer than 24 groups proves the joins happened, so groups of several pieces are
        // round-tripped.
        ASSERT_LT(groupsLeft(save.puzzle), 24u) << "some pieces joined";
        const std::string bytes = encodeLargeSave(save);
        const std::optional<LargeSave> parsed = parseLargeSave(bytes);
        ASSERT_TRUE(parsed) << "rotation " << rotation;
        expectSame(*parsed, save);
        // Home positions and block sizes are not stored in the file, so a parsed puzzle has them
        // empty.
        EXPECT_TRUE(parsed->puzzle.homeX.empty() && parsed->puzzle.homeY.empty());
        EXPECT_TRUE(parsed->puzzle.blockWidth.empty() && parsed->puzzle.blockHeight.empty());
        // Encoding the parsed save again must give the very same bytes.
        EXPECT_EQ(encodeLargeSave(*parsed), bytes);
    }
    // Table bounds that are not whole pixels come back exactly.
    LargeSave save = playedSave(true);
    // Fractions as small as 1e-9 must survive exactly, since expectSame compares doubles for
    // equality.
    save.puzzle.table = {-0.1, -1e-9, 600.5, 400.25};
    expectSame(*parseLargeSave(encodeLargeSave(save)), save);
}

// Every prefix, the empty one included, must be refused rather than read as a shorter save.
TEST(LargeSaveFormat, EveryCutShortFileIsRefused)
{
    const std::string bytes = encodeLargeSave(playedSave(true));
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(parseLargeSave(std::string_view(bytes).substr(0, length))) << "cut at " << length;
}

TEST(LargeSaveFormat, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(LargeSave&)> edit;  // on the record before it is written
        // Applied to the encoded bytes, for damage the encoder would not write on its own.
        std::function<void(std::string&)> bytes = {};
    };
    // Most cases damage the record and let the encoder write it. The last two patch counts after
    // the path: the group count at offset 54 becomes 25, one more than the pieces, and a group's
    // piece count at offset 67 becomes 0x40000000, more than the file could hold.
    const Case cases[] = {
        {"wrong magic", {}, [](std::string& b) { b[0] = 'X'; }},
        {"wrong version", {}, [](std::string& b) { b[4] = 2; }},
        {"a trailing byte", {}, [](std::string& b) { b.push_back('\0'); }},
        {"an empty path", [](LargeSave& s) { s.puzzle.picturePath.clear(); }},
        {"a zero in the path", [](LargeSave& s) { s.puzzle.picturePath[3] = '\0'; }},
        {"a path too long", [](LargeSave& s) { s.puzzle.picturePath = std::string(4097, 'a'); }},
        {"no piece count", [](LargeSave& s) { s.puzzle.pieceCount = 0; }},
        {"a grid of more pieces than the groups hold", [](LargeSave& s) { s.puzzle.grid.rows = 5; }},
        {"a grid of fewer pieces than the groups hold", [](LargeSave& s) { s.puzzle.grid.columns = 5; }},
        {"a grid without rows", [](LargeSave& s) { s.puzzle.grid.rows = 0; }},
        {"an unknown style", [](LargeSave& s) { s.puzzle.style = static_cast<LargeStyle>(3); }},
        {"a rotation flag of 2", [](LargeSave& s) { s.puzzle.rotation = 2; }},
        {"an empty picture", [](LargeSave& s) { s.puzzle.pictureWidth = 0; }},
        {"a picture too large", [](LargeSave& s) { s.puzzle.pictureHeight = 8193; }},
        {"a table without the picture", [](LargeSave& s) { s.puzzle.table.right = 599.0; }},
        {"a table beyond reason", [](LargeSave& s) { s.puzzle.table.left = -2e7; }},
        {"a table edge not a number", [](LargeSave& s) { s.puzzle.table.top = std::nan(""); }},
        {"no groups",
         [](LargeSave& s) {
             // The stack is cleared too, so having no groups is the only thing wrong with the
             // save.
             s.puzzle.groups.clear();
             s.puzzle.stack.clear();
         }},
        {"an empty group", [](LargeSave& s) { s.puzzle.groups[0].pieces.clear(); }},
        {"a piece in two groups", [](LargeSave& s) { s.puzzle.groups[1].pieces = s.puzzle.groups[0].pieces; }},
        {"a piece twice in a group",
         [](LargeSave& s) { s.puzzle.groups[0].pieces.push_back(s.puzzle.groups[0].pieces.back()); }},
        {"pieces out of order", [](LargeSave& s) { std::swap(joined(s)[0], joined(s)[2]); }},
        {"a piece beyond the grid", [](LargeSave& s) { s.puzzle.groups[0].pieces = {24}; }},
        {"a piece in no group", [](LargeSave& s) { joined(s).pop_back(); }},
        {"a turn of 4", [](LargeSave& s) { s.puzzle.groups[0].rotation = 4; }},
        {"a turn with rotation off", [](LargeSave& s) { s.puzzle.rotation = 0; }},
        {"a group far off", [](LargeSave& s) { s.puzzle.groups[3].originY = 20000000; }},
        {"a stack with a group twice", [](LargeSave& s) { s.puzzle.stack[0] = s.puzzle.stack[1]; }},
        {"a stack naming no group",
         [](LargeSave& s) { s.puzzle.stack[4] = static_cast<uint32_t>(s.puzzle.groups.size()); }},
        {"more groups than pieces", {}, [](std::string& b) { putU32At(b, afterPath(b) + 54, 25); }},
        {"a group of more pieces than the file holds",
         {},
         [](std::string& b) { putU32At(b, afterPath(b) + 67, 0x40000000); }},
    };
    // Each case starts from a fresh save, so one case's edit never carries into the next.
    for (const Case& c : cases) {
        LargeSave save = playedSave(true);
        // Several edits rely on the joined group being exactly these pieces in this order.
        ASSERT_EQ(joined(save), (std::vector<uint32_t>{7, 8, 13}));
        if (c.edit)
            c.edit(save);
        std::string bytes = encodeLargeSave(save);
        if (c.bytes)
            c.bytes(bytes);
        EXPECT_FALSE(parseLargeSave(bytes)) << c.what;
    }
}

// Points the fake platform's data folder into a fresh temporary directory, so each test starts
// with no saves.
struct LargeSaveFiles : ::testing::Test {
    TempDir dir;
    ScopedFakePlatform platform;
    // The folder ends with a slash, and largeSaveFolder is expected to be this plus "large/".
    LargeSaveFiles() { platform.fake.dataFolder = dir.path.string() + "/data/"; }
};

// A save's file name comes from the picture path, piece count, style and rotation. The same four
// give the same path, and changing any one of them gives another.
TEST_F(LargeSaveFiles, EachPuzzleHasAFileOfItsOwnInTheLargeFolder)
{
    EXPECT_EQ(largeSaveFolder(), dir.path.string() + "/data/large/");
    const std::string path = largeSavePath("/p/a.jpg", 500, LargeStyle::Classic, false);
    // rfind from position 0 can only match at the start, so this checks that the path lies inside
    // the folder.
    EXPECT_EQ(path.rfind(largeSaveFolder(), 0), 0u);
    EXPECT_EQ(path.substr(path.size() - 4), ".kpz");
    EXPECT_EQ(path, largeSavePath("/p/a.jpg", 500, LargeStyle::Classic, false));
    for (const std::string& other : {largeSavePath("/p/b.jpg", 500, LargeStyle::Classic, false),
                                     largeSavePath("/p/a.jpg", 750, LargeStyle::Classic, false),
                                     largeSavePath("/p/a.jpg", 500, LargeStyle::Curly, false),
                                     largeSavePath("/p/a.jpg", 500, LargeStyle::Classic, true)})
        EXPECT_NE(other, path);
}

TEST_F(LargeSaveFiles, WrittenReadListedAndDeleted)
{
    // Starts true so the read must clear it: a missing file counts as absent, not damaged.
    bool damaged = true;
    EXPECT_FALSE(readLargeSave(largeSavePath("/p/a.jpg", 24, LargeStyle::Curly, true), damaged));
    EXPECT_FALSE(damaged) << "a missing file is not damaged";
    // Listing before the folder exists gives nothing rather than failing.
    EXPECT_TRUE(listLargeSaves().empty()) << "no folder yet";

    const LargeSave first = playedSave(true, "/p/a.jpg");
    const LargeSave second = playedSave(false, "/p/b.png", LargeStyle::Rectangular);
    ASSERT_TRUE(writeLargeSave(first));
    ASSERT_TRUE(writeLargeSave(second));
    // Computes the paths from each save's picture path, its 24 pieces, style and rotation, where
    // writeLargeSave must have put them.
    const std::string firstPath = largeSavePath("/p/a.jpg", 24, LargeStyle::Curly, true);
    const std::string secondPath = largeSavePath("/p/b.png", 24, LargeStyle::Rectangular, false);
    const std::optional<LargeSave> read = readLargeSave(firstPath, damaged);
    ASSERT_TRUE(read);
    EXPECT_FALSE(damaged);
    expectSame(*read, first);

    // A damaged file is listed as such; a file of another kind and a folder are not listed.
    const std::string folder = largeSaveFolder();
    // Five bytes are far short of a save, so this file must list with damaged set.
    dir.write("data/large/0123456789abcdef.kpz", {'K', 'P', 'Z', 'L', 1});
    dir.write("data/large/notes.txt", {'h', 'i'});
    std::filesystem::create_directory(folder + "folder.kpz");
    const std::vector<LargeSaveEntry> entries = listLargeSaves();
    // Expects the two saves plus the damaged file.
    ASSERT_EQ(entries.size(), 3u);
    for (const LargeSaveEntry& entry : entries) {
        if (entry.path == folder + "0123456789abcdef.kpz") {
            EXPECT_TRUE(entry.damaged);
            continue;
        }
        const bool isFirst = entry.path == firstPath;
        ASSERT_TRUE(isFirst || entry.path == secondPath) << entry.path;
        const LargeSave& save = isFirst ? first : second;
        EXPECT_FALSE(entry.damaged);
        EXPECT_EQ(entry.picturePath, save.puzzle.picturePath);
        EXPECT_EQ(entry.pieceCount, 24u);
        EXPECT_EQ(entry.style, save.puzzle.style);
        // A listing entry carries rotation as a flag, the groups left and the time played, so a
        // list needs no full read of each save.
        EXPECT_EQ(entry.rotation, save.puzzle.rotation != 0);
        EXPECT_EQ(entry.groupsLeft, groupsLeft(save.puzzle));
        EXPECT_EQ(entry.playedMs, 3723456u);
    }
    // Reading the short file returns nothing and sets damaged, unlike the missing file above.
    EXPECT_FALSE(readLargeSave(folder + "0123456789abcdef.kpz", damaged));
    EXPECT_TRUE(damaged);

    // A later write of the same puzzle replaces its file.
    LargeSave later = first;
    later.playedMs += 1000;
    ASSERT_TRUE(writeLargeSave(later));
    // The same puzzle maps to the same path, so the write replaces the file and the count stays at
    // three.
    EXPECT_EQ(readLargeSave(firstPath, damaged)->playedMs, first.playedMs + 1000);
    EXPECT_EQ(listLargeSaves().size(), 3u);

    EXPECT_TRUE(deleteLargeSave(firstPath));
    EXPECT_TRUE(deleteLargeSave(folder + "0123456789abcdef.kpz"));
    // Deleting a file that is gone reports failure.
    EXPECT_FALSE(deleteLargeSave(firstPath)) << "already gone";
    const std::vector<LargeSaveEntry> left = listLargeSaves();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, secondPath);
}

TEST_F(LargeSaveFiles, ACopyBesideTheOneHoldingTheDataFolderDeletesNone)
{
    const LargeSave save = playedSave(true, "/p/a.jpg");
    ASSERT_TRUE(writeLargeSave(save));
    const std::string path = largeSavePath("/p/a.jpg", 24, LargeStyle::Curly, true);
    // Drops this copy's hold on the data folder's lock file so another descriptor can take it.
    releaseDataFolder();
    // The lock of another copy: a lock of its own, which this one's cannot share.
    const int other = ::open((platform.fake.dataFolder + "lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes this fail at once instead of waiting if the lock is already held.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(deleteLargeSave(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    ::close(other);
    // Closing the descriptor releases its flock, so the delete can take the lock again.
    EXPECT_TRUE(deleteLargeSave(path)) << "once that copy has ended";
}

TEST_F(LargeSaveFiles, AFileTooLargeIsDamaged)
{
    std::filesystem::create_directories(largeSaveFolder());
    const std::string path = largeSaveFolder() + "big.kpz";
    {
        // Creates an empty file, which is closed at the brace before it is resized.
        std::ofstream create(path);
    }
    // Grows the file to (4 << 20) + 1 = 4194305 bytes, just over 4 MiB, which must read as damaged
    // rather than as a missing file.
    std::filesystem::resize_file(path, (4u << 20) + 1);
    bool damaged = false;
    EXPECT_FALSE(readLargeSave(path, damaged));
    EXPECT_TRUE(damaged);
}
