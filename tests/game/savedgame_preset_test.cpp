// A puzzle saved on a preset picture resumes after the program folder moved: the picture is found by its name
// in today's folder, while the file keeps the path it was saved with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void noProgress(int) {}

// What a resume that was answered yes but found no picture shows: the question, then the error,
// and nothing else.
const std::vector<std::string> kResumedNothing = {
    "Info: Would you like to load the current incomplete puzzle?",
    "Error: Image file for the saved puzzle was not found, starting a new game"};

// Each test saves `board` and resumes into `loaded`. The data folder stays fixed, while installIn
// moves the program folder, the one a bare preset name is looked up in.
struct SavedPresetTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    SetupHooks hooks;
    Board board, loaded;

    // exePath is left for installIn, so each test chooses where the program lives.
    void SetUp() override
    {
        fs::create_directories(dir.file("data"));
        platform.fake.dataFolder = dir.file("data") + "/";
        hooks.progress = noProgress;
        initBoard(board);
        initBoard(loaded);
    }
    void TearDown() override
    {
        destroyBoard(loaded);
        destroyBoard(board);
    }
    // The game installed in `folder`, with a preset picture of the given size there.
    void installIn(const std::string& folder, int32_t width = 240, int32_t height = 320)
    {
        // Pointing exePath into the folder is what makes cats.bmp a preset there: a bare name
        // resolves beside the program.
        fs::create_directories(dir.file(folder));
        dir.write(folder + "/cats.bmp", patternBmp(width, height));
        platform.fake.exePath = dir.file(folder) + "/kestrelon";
    }
    bool resume()
    {
        // Cleared first so the checks see only this load's messages; one yes is queued for the
        // question.
        platform.fake.messages.clear();
        platform.fake.yesNoAnswers = {true};
        return loadGame(loaded);
    }
    Bytes savedFile() const { return readFileBytes(savedGamePath()); }
};

TEST_F(SavedPresetTest, ProgramFolderMovedThePuzzleResumesFromTheNewFolder)
{
    installIn("A");
    // Given as a bare name, the preset resolves to folder A's copy, as the next assertion checks.
    ASSERT_TRUE(newPuzzle(board, "cats.bmp", kStyleClassic, 1, 0, 4, 3, hooks));
    ASSERT_EQ(board.picturePath, dir.file("A") + "/cats.bmp");
    ASSERT_TRUE(saveGame(board));
    const Bytes file = savedFile();

    // Folder A no longer exists under its name, so the saved path points nowhere and only B holds
    // the picture.
    fs::rename(dir.file("A"), dir.file("B"));
    platform.fake.exePath = dir.file("B") + "/kestrelon";
    ASSERT_TRUE(resume());
    EXPECT_EQ(platform.fake.messages.size(), 1u) << "the question only";
    EXPECT_EQ(loaded.active, 1);
    ASSERT_EQ(loaded.pieceCount, board.pieceCount);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const Piece& p = board.pieces[i];
        const Piece& q = loaded.pieces[i];
        SCOPED_TRACE(testing::Message() << "piece " << i);
        EXPECT_EQ(q.place.x, p.place.x);
        EXPECT_EQ(q.place.y, p.place.y);
        EXPECT_EQ(q.place.rotation, p.place.rotation);
        // Compared by pixel count, so a block cut from B's copy must have the size of the one cut
        // from A's.
        ASSERT_EQ(q.width * q.height, p.width * p.height);
        EXPECT_TRUE(std::equal(p.pixels.get(), p.pixels.get() + p.width * p.height, q.pixels.get()));
    }
    EXPECT_EQ(loaded.picturePath, dir.file("A") + "/cats.bmp") << "the path as saved";
    ASSERT_TRUE(saveGame(loaded));
    // The file still holds A's path, unchanged by resuming from B, so the bytes match.
    EXPECT_TRUE(savedFile() == file) << "saving the resumed puzzle writes the same bytes";
}

TEST_F(SavedPresetTest, OnlyAPresetGoneFromItsPlaceIsLookedUpAndOnlyAtItsSize)
{
    // One change made after saving; `resumes` tells whether the saved puzzle must come back.
    struct Case {
        const char* what;
        std::string picture;           // a preset's name, or "mine.bmp" for the player's own picture
        std::function<void()> change;  // after saving
        bool resumes;
    };
    // Moving exePath to a B that is never created leaves no copy anywhere. A 250 × 320 copy is
    // refused even though it covers the saved 240 × 320 picture, so a preset's size must match
    // exactly.
    const Case cases[] = {
        {"a preset, the folder reinstalled elsewhere", "cats.bmp",
         [&] { fs::remove_all(dir.file("A")), installIn("B"); }, true},
        {"a preset, gone and nowhere today", "cats.bmp",
         [&] { fs::remove_all(dir.file("A")), platform.fake.exePath = dir.file("B") + "/kestrelon"; }, false},
        // Larger, so it would cover every piece.
        {"a preset, today's copy of another size", "cats.bmp",
         [&] { fs::remove_all(dir.file("A")), installIn("B", 250, 320); }, false},
        {"a preset still in its place, now damaged", "cats.bmp",
         [&] {
             // A's copy becomes three bytes while B holds a good one: a preset still at its saved
             // path is not looked up elsewhere.
             dir.write("A/cats.bmp", Bytes{'B', 'M', 0}), installIn("B");
         },
         false},
        {"the player's own picture, of a name no preset has, gone", "mine.bmp",
         [&] {
             // B/mine.bmp matches the lost file in name and size, yet the player's own picture is
             // not searched for by name.
             fs::remove(dir.file("own/mine.bmp"));
             installIn("B");
             dir.write("B/mine.bmp", patternBmp(240, 320));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are reset, so each case starts from a fresh install in A and a fresh own
        // picture.
        fs::remove_all(dir.file("A"));
        fs::remove_all(dir.file("B"));
        installIn("A");
        fs::create_directories(dir.file("own"));
        dir.write("own/mine.bmp", patternBmp(240, 320));
        const bool own = c.picture == "mine.bmp";
        // The player's picture goes by full path, a preset by its bare name.
        const std::string name = own ? dir.file("own/mine.bmp") : c.picture;
        ASSERT_TRUE(newPuzzle(board, name, kStyleRectangular, 0, own ? 1 : 0, 3, 3, hooks));
        ASSERT_TRUE(saveGame(board));
        const Bytes file = savedFile();

        c.change();
        EXPECT_EQ(resume(), c.resumes);
        // A refused resume leaves the board inactive, a resumed one active.
        EXPECT_EQ(loaded.active, c.resumes ? 1 : 0);
        if (!c.resumes) {
            EXPECT_EQ(platform.fake.messages, kResumedNothing);
            EXPECT_TRUE(savedFile() == file) << "the file stays";
        }
    }
}

}  // namespace
