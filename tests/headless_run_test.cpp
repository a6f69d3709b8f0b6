// Whole runs of the real program on the headless platform, each in a fresh folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace {

struct RunResult {
    // Stays -1 when the shell line itself reports failure, so it never stands for an exit code the
    // game returned.
    int exitCode = -1;
    std::string errors;  // what the program wrote to standard error
};

// The text as one single-quoted shell word.
std::string shellQuoted(const std::string& text)
{
    // Each single quote inside closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s', which the shell reads back as the same text.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the game on `script` with `dir` as its working folder and its user data home.
RunResult runScript(const TempDir& dir, const std::string& script)
{
    std::ofstream(dir.file("run.txt")) << script;
    // The game's output and errors go to files in the folder, and echo writes its exit code to
    // rc.txt, so the shell line succeeds whatever code the game returns; XDG_DATA_HOME keeps user
    // data inside the temporary folder.
    std::string command = "cd " + shellQuoted(dir.path.string()) + " && XDG_DATA_HOME="
                          + shellQuoted(dir.file("data")) + " " + shellQuoted(KESTRELON_EXE)
                          + " --headless --script run.txt >out.txt 2>err.txt; echo $? >rc.txt";
    RunResult result;
    // std::system reports the status of the last command, the echo, so non-zero means the line
    // could not run at all.
    if (std::system(command.c_str()) != 0)
        return result;
    result.exitCode = std::atoi(readText(dir.file("rc.txt")).c_str());
    result.errors = readText(dir.file("err.txt"));
    return result;
}

TEST(HeadlessProgram, IntroTapThenTwoScreenshotsFromTheMenu)
{
    TempDir dir;
    RunResult run = runScript(dir, "frames 2\n"
                                   "tap 320 240   # ends the intro\n"
                                   "frames 2\n"
                                   "expect-state menu\n"
                                   "key left      # D-Pad Left: the game's own screenshot\n"
                                   "frames 1\n"
                                   "key left\n"
                                   "frames 1\n"
                                   "screenshot view.bmp\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Each D-Pad Left press is expected to save one numbered screenshot in the working folder,
    // starting at screen270.bmp, and a third file must not appear.
    EXPECT_EQ(std::filesystem::file_size(dir.file("screen270.bmp")), 614470u);
    EXPECT_EQ(std::filesystem::file_size(dir.file("screen271.bmp")), 614470u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("screen272.bmp")));
    // A 54-byte header and 640 × 480 pixels of 3 bytes each makes 921654 bytes, with no row
    // padding since 640 × 3 is a multiple of 4.
    EXPECT_EQ(std::filesystem::file_size(dir.file("view.bmp")), 54u + 640u * 480u * 3u);
}

TEST(HeadlessProgram, ScriptErrorExitsWithTwoAndNamesTheLine)
{
    TempDir dir;
    RunResult run = runScript(dir, "frames 2\n# a comment\ntap 1 480\n");
    EXPECT_EQ(run.exitCode, 2);
    // The comment still counts toward the script's numbering, so the tap is expected to be
    // reported at run.txt:3.
    EXPECT_NE(run.errors.find("run.txt:3: "), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(HeadlessProgram, WrongStateExitsWithThree)
{
    TempDir dir;
    RunResult run = runScript(dir, "expect-state menu\nframes 100\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("expect-state: expected menu, found 0 (line 1)"), std::string::npos)
        << run.errors;
}

} // namespace
