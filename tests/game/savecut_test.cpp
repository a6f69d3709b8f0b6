// Saves cut short after every possible number of bytes, as a full disk or a killed run cuts them: the puzzle
// saved before stays whole and is the one resumed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "platform/DataFolder.h"
#include "platform/FileStream.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"

namespace {

void noProgress(int) {}

struct SaveCutTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    SetupHooks hooks;
    std::string picture;
    Board earlier, later, loaded;

    void SetUp() override
    {
        platform.fake.exePath = dir.file("kestrelon");
        useDataFolder("data");
        hooks.progress = noProgress;
        picture = dir.file("picture.bmp");
        dir.write("picture.bmp", plainBmp(60, 80, 200, 120, 40));
        initBoard(earlier);
        initBoard(later);
        initBoard(loaded);
    }
    void TearDown() override
    {
        writeGate = nullptr;
        destroyBoard(loaded);
        destroyBoard(later);
        destroyBoard(earlier);
    }
    void useDataFolder(const std::string& name)
    {
        std::filesystem::create_directories(dir.file(name));
        platform.fake.dataFolder = dir.file(name) + "/";
    }
    // Resumes the saved puzzle into `loaded`, answering yes.
    bool resume()
    {
        destroyBoard(loaded);
        initBoard(loaded);
        platform.fake.yesNoAnswers = {true};
        return loadGame(loaded);
    }
    void expectResumed(const Board& board)
    {
        ASSERT_EQ(loaded.pieceCount, board.pieceCount);
        EXPECT_EQ(loaded.styleFlags, board.styleFlags);
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            EXPECT_EQ(loaded.pieces[i].place.x, board.pieces[i].place.x) << "piece " << i;
            EXPECT_EQ(loaded.pieces[i].place.y, board.pieces[i].place.y) << "piece " << i;
            EXPECT_EQ(loaded.pieces[i].place.rotation, board.pieces[i].place.rotation) << "piece " << i;
        }
    }
};

TEST_F(SaveCutTest, EveryCutPointKeepsTheEarlierSaveWholeAndResumable)
{
    ASSERT_TRUE(newPuzzle(earlier, picture, kStyleRectangular, 0, 1, 3, 3, hooks));
    ASSERT_TRUE(saveGame(earlier));
    const Bytes earlierBytes = readFileBytes(savedGamePath());
    // The later puzzle's whole save, made in another folder, gives the bytes a cut save lets through.
    ASSERT_TRUE(newPuzzle(later, picture, kStyleRectangular, 1, 1, 2, 3, hooks));
    useDataFolder("whole");
    ASSERT_TRUE(saveGame(later));
    const Bytes laterBytes = readFileBytes(savedGamePath());
    useDataFolder("data");
    ASSERT_FALSE(laterBytes == earlierBytes);
    // What a copy killed while saving leaves.
    const std::string leftover = "puzzle_game.tmp-99999-0";
    const auto ownTemporaries = [&] {
        std::vector<std::string> names = temporariesIn(dir.file("data"));
        std::erase(names, leftover);
        return names;
    };

    for (uint32_t cut = 0; cut < laterBytes.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut after " << cut << " bytes");
        uint32_t budget = cut;
        bool cutReached = false;
        Bytes fileAtCut;
        writeGate = [&](uint32_t count) {
            if (count <= budget) {
                budget -= count;
                return count;
            }
            // The moment a killed run dies: the player's file must already be whole, as it was.
            cutReached = true;
            fileAtCut = readFileBytes(savedGamePath());
            uint32_t passed = budget;
            budget = 0;
            return passed;
        };
        platform.fake.messages.clear();
        EXPECT_FALSE(saveGame(later));
        writeGate = nullptr;
        ASSERT_TRUE(cutReached);
        ASSERT_TRUE(fileAtCut == earlierBytes) << "the earlier save, at the cut";
        ASSERT_TRUE(readFileBytes(savedGamePath()) == earlierBytes) << "the earlier save, after the failed save";
        ASSERT_EQ(platform.fake.messages.size(), 1u) << "the player is told";
        EXPECT_TRUE(ownTemporaries().empty()) << "a failed save cleans up";

        // A killed run leaves its cut temporary file behind; the next start resumes the earlier puzzle.
        dir.write("data/" + leftover, Bytes(laterBytes.begin(), laterBytes.begin() + cut));
        ASSERT_TRUE(resume());
        expectResumed(earlier);
    }

    // The next whole save replaces the earlier one; the next copy to take the folder removes the leftover.
    ASSERT_TRUE(saveGame(later));
    EXPECT_TRUE(readFileBytes(savedGamePath()) == laterBytes);
    releaseDataFolder();
    ASSERT_TRUE(saveGame(later));
    EXPECT_TRUE(temporariesIn(dir.file("data")).empty());
    ASSERT_TRUE(resume());
    expectResumed(later);
}

}  // namespace
