// Whole runs of the real program on the headless platform, each in a fresh folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HeadlessRun.h"

namespace {

TEST(HeadlessProgram, IntroTapThenTwoScreenshotsFromTheMenu)
{
    TempDir dir;
    RunResult run = runScript(dir,
                              "frames 2\n"
                              "tap 320 240   # ends the intro\n"
                              "frames 2\n"
                              "expect-state menu\n"
                              "key left      # D-Pad Left: the game's own screenshot\n"
                              "frames 1\n"
                              "key left\n"
                              "frames 1\n"
                              "screenshot view.bmp\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Each D-Pad Left press writes one numbered screenshot of its own, starting at 270, so two
    // presses must leave exactly 270 and 271 and no 272.
    EXPECT_EQ(std::filesystem::file_size(dir.file("screen270.bmp")), 614470u);
    EXPECT_EQ(std::filesystem::file_size(dir.file("screen271.bmp")), 614470u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("screen272.bmp")));
    // A 54-byte header plus 3 bytes for each of the 640 x 480 view pixels: 921654 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir.file("view.bmp")), 54u + 640u * 480u * 3u);
}

TEST(HeadlessProgram, ScriptErrorExitsWithTwoAndNamesTheLine)
{
    TempDir dir;
    RunResult run = runScript(dir, "frames 2\n# a comment\ntap 1 480\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("run.txt:3: "), std::string::npos) << run.errors;
    // The script error ends the run before the game makes its data folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(HeadlessProgram, WrongOrUnknownStateExitsWithThree)
{
    const struct {
        const char* state;
        const char* message;
    } cases[] = {
        {"menu", "expect-state: expected menu, found intro (line 1)"},
        {"paused", "expect-state: expected paused, found intro (line 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TempDir dir;
        RunResult run = runScript(dir, std::string("expect-state ") + c.state + "\nframes 100\n");
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
