// Whole runs of the real program with a saved puzzle waiting: resumed, played on and saved again on exit,
// or declined.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "geometry/CutLayout.h"
#include "geometry/FigureTable.h"
#include "platform/DataFolder.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"

namespace {

void noProgress(int) {}

// The date the saved file is given before a run, so that a save by the program shows.
const std::filesystem::file_time_type kOldDate =
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);

// Saves a puzzle with turned pieces where the program run in `dir` looks for it; returns the file.
Bytes savePuzzle(const TempDir& dir, uint8_t style)
{
    ScopedFakePlatform platform;
    platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
    platform.fake.dataFolder = dir.file("data") + "/kestrelon/";
    std::filesystem::create_directories(platform.fake.dataFolder);
    dir.write("picture.bmp", plainBmp(240, 320, 30, 160, 90));
    SetupHooks hooks;
    hooks.progress = noProgress;
    Board board;
    initBoard(board);
    FigureTable figures;
    EXPECT_TRUE(loadFigureTable(figures));
    hooks.figures = &figures;
    EXPECT_TRUE(newPuzzle(board, dir.file("picture.bmp"), style, 1, 1, 3, 3, hooks));
    EXPECT_TRUE(saveGame(board));
    // The program run next is another copy of the game: this one lets the folder go.
    releaseDataFolder();
    destroyBoard(board);
    std::filesystem::last_write_time(savedGamePath(), kOldDate);
    return readFileBytes(savedGamePath());
}

}  // namespace

TEST(ResumeRun, AcceptedPuzzleStartsTheGameAndExitFromTheGameMenuSavesItAgain)
{
    struct Case {
        uint8_t style;
        const char* groups;  // in the window title
    };
    for (const Case c : {Case{kStyleClassic, "9 groups"}, Case{kStyleFancy, "19 groups"}}) {
        const uint8_t style = c.style;
        SCOPED_TRACE(int(style));
        TempDir dir;
        const Bytes saved = savePuzzle(dir, style);
        const std::string file = dir.file("data") + "/kestrelon/puzzle_game";
        // The game menu lies in the view's top-right corner: buffer (x, y) is view (639 - y, x).
        RunResult run = runScript(dir,
                                  "answer yes\n"
                                  "frames 2\n"
                                  "expect-state game\n"
                                  "tap 637 2     # opens the game menu\n"
                                  "frames 1\n"
                                  "tap 637 145   # exit\n"
                                  "frames 1\n");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output,
                  "message: Info: Would you like to load the current incomplete puzzle?\n"
                  "title: kestrelon - picture - "
                      + std::string(c.groups) + " left - 0:00\n");
        EXPECT_GT(std::filesystem::last_write_time(file), kOldDate) << "written again";
        EXPECT_TRUE(std::filesystem::exists(dir.file("data") + "/kestrelon/puzzle_time")) << "its time beside it";
        EXPECT_TRUE(readFileBytes(file) == saved) << "the untouched puzzle as it was";
        EXPECT_TRUE(temporariesIn(dir.file("data") + "/kestrelon").empty());
    }
}

TEST(ResumeRun, DeclinedPuzzlePlaysTheIntroAndStaysOnDisk)
{
    TempDir dir;
    const Bytes saved = savePuzzle(dir, kStyleCurly);
    const std::string file = dir.file("data") + "/kestrelon/puzzle_game";
    RunResult run = runScript(dir,
                              "answer no\n"
                              "frames 2\n"
                              "expect-state intro\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(std::filesystem::last_write_time(file), kOldDate) << "not written";
    EXPECT_TRUE(readFileBytes(file) == saved);
}
