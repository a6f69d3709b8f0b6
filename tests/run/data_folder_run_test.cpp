// The real program sharing its data folder: with another copy holding it, killed between writing the time and
// the saved game, with two copies quitting together, and with a folder it cannot write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";
const std::string kPlay = "tap 117 336\nframes 2\nexpect-state game\n";
const std::string kRectangular = "tap 462 333\n";
const std::string kOtherCopyMessage = "message: Info: Another copy of kestrelon is running.";

// Runs the game headless on `script` in `dir`, with its data in `dataHome` and the environment `extra`
// ("NAME=VALUE") added.
RunResult runWith(const TempDir& dir, const std::string& script, const std::string& dataHome,
                  const std::vector<std::string>& extra = {})
{
    std::ofstream(dir.file("run.txt")) << script;
    std::vector<std::string> arguments = {"XDG_DATA_HOME=" + dataHome};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.insert(arguments.end(), {KESTRELON_EXE, "--headless", "--script", "run.txt"});
    return runProgram(dir, arguments, 60, "/usr/bin/env");
}

// The first line of a time file that belongs to these saved-game bytes, as the game ties them.
std::string tieLine(const std::vector<unsigned char>& savedGame)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : savedGame) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    char line[64];
    std::snprintf(line, sizeof line, "saved-game %016llx %zu\n", static_cast<unsigned long long>(hash),
                  savedGame.size());
    return line;
}

TEST(DataFolderRun, ACopyStartedBesideAnotherSaysSoAndSavesNothing)
{
    TempDir dir;
    const std::string folder = dir.file("data") + "/kestrelon";
    std::filesystem::create_directories(folder);
    // This test holds the folder as the first copy of the game would.
    const int lock = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    RunResult run = runWith(dir, kToMenu + kPlay + "frames 20\nquit\n", dir.file("data"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.rfind(kOtherCopyMessage, 0), 0u) << "told first thing:\n" << run.output;
    EXPECT_EQ(run.output.find("message:", 1), std::string::npos) << "and only once:\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/puzzle_game"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/puzzle_time"));

    ::close(lock);
    run = runWith(dir, kToMenu + kPlay + "frames 20\nquit\n", dir.file("data"));
    EXPECT_EQ(run.output.find("message:"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/puzzle_game")) << "saved once the other copy is gone";
}

TEST(DataFolderRun, AKillBetweenTheTimeAndTheSavedGameLeavesEachItsOwnTime)
{
    TempDir dir;
    const std::string folder = dir.file("data") + "/kestrelon";
    RunResult run = runWith(dir, kToMenu + kPlay + "frames 300\nquit\n", dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<unsigned char> first = readFileBytes(folder + "/puzzle_game");

    // Another puzzle played for longer, killed after its time was written and before its saved game was.
    run = runWith(dir, "answer no\n" + kToMenu + kRectangular + kPlay + "frames 600\nquit\n", dir.file("data"),
                  {"KESTRELON_EXIT_AT=time-file-written"});
    EXPECT_EQ(run.exitCode, 86) << "ended at the kill point";
    EXPECT_TRUE(readFileBytes(folder + "/puzzle_game") == first) << "the earlier saved game stands";
    EXPECT_NE(readText(folder + "/puzzle_time").find(tieLine(first)), std::string::npos);

    run = runWith(dir, "answer yes\nframes 2\nexpect-state game\n", dir.file("data"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("title: kestrelon - house1 - 9 groups left - 0:03\n"), std::string::npos)
        << "the earlier puzzle goes on from its own time:\n"
        << run.output;
}

TEST(DataFolderRun, TwoCopiesQuittingTogetherLeaveOneWholeSavedGameWithItsTime)
{
    const std::string scripts[2] = {kToMenu + kPlay + "frames 30\nquit\n",
                                    kToMenu + kRectangular + kPlay + "frames 40\nquit\n"};
    // Each copy's saved game, written alone: the virtual clock makes every run write the same bytes.
    std::vector<unsigned char> alone[2];
    for (int copy = 0; copy < 2; ++copy) {
        TempDir dir;
        ASSERT_EQ(runWith(dir, scripts[copy], dir.file("data")).exitCode, 0);
        alone[copy] = readFileBytes(dir.file("data") + "/kestrelon/puzzle_game");
    }
    ASSERT_FALSE(alone[0] == alone[1]);

    TempDir shared;
    const std::string folder = shared.file("kestrelon");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        TempDir dirs[2];
        RunResult runs[2];
        std::thread second([&] { runs[1] = runWith(dirs[1], scripts[1], shared.path.string()); });
        runs[0] = runWith(dirs[0], scripts[0], shared.path.string());
        second.join();
        EXPECT_EQ(runs[0].exitCode, 0);
        EXPECT_EQ(runs[1].exitCode, 0);
        const std::vector<unsigned char> saved = readFileBytes(folder + "/puzzle_game");
        ASSERT_TRUE(saved == alone[0] || saved == alone[1]) << saved.size() << " bytes";
        EXPECT_EQ(readText(folder + "/puzzle_time").find(tieLine(saved)), 24u) << "its time first";
        EXPECT_EQ(runs[0].output.find("could not be saved"), std::string::npos) << runs[0].output;
        EXPECT_EQ(runs[1].output.find("could not be saved"), std::string::npos) << runs[1].output;
        EXPECT_TRUE(temporariesIn(folder).empty());
    }
}

TEST(DataFolderRun, AFileWhereTheFolderShouldBeIsToldAtTheStart)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("data"));
    dir.write("data/kestrelon", {1});
    RunResult run = runWith(dir, "frames 2\n", dir.file("data"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.rfind("message: Error: The game cannot write in its folder " + dir.file("data")
                                   + "/kestrelon/, so your puzzle, its time and your best times will not be kept.\n",
                               0),
              0u)
        << run.output;
}

TEST(DataFolderRun, AReadOnlyFolderIsToldAtTheStart)
{
    if (!fileModesApply())
        GTEST_SKIP() << "root writes in a read-only folder";
    TempDir readOnly;
    std::filesystem::create_directories(readOnly.file("data/kestrelon"));
    std::filesystem::permissions(readOnly.file("data/kestrelon"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    RunResult run = runWith(readOnly, kToMenu + kPlay + "frames 2\nquit\n", readOnly.file("data"));
    EXPECT_EQ(run.output.rfind("message: Error: The game cannot write in its folder", 0), 0u) << run.output;
    std::filesystem::permissions(readOnly.file("data/kestrelon"), std::filesystem::perms::owner_all);
}

// A data folder on a file system of its own that is full to the last block: the player is told at the start, and
// the puzzle saved earlier stays whole, with its time, however this run's save fails.
TEST(DataFolderRun, AFullFolderIsToldAtTheStartAndKeepsThePuzzleSavedEarlier)
{
    if (std::system("command -v unshare >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no unshare to mount a file system of the test's own";
    TempDir dir;
    const std::string folder = dir.file("data") + "/kestrelon";
    RunResult run = runWith(dir, kToMenu + kPlay + "frames 30\nquit\n", dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<unsigned char> saved = readFileBytes(folder + "/puzzle_game");
    const std::string time = readText(folder + "/puzzle_time");
    ASSERT_FALSE(saved.empty());

    // A small memory file system over the data folder, in a mount namespace of this run's own: the earlier files
    // are copied in, the rest filled, and the files as the game left them copied out to "after".
    std::ofstream(dir.file("run.txt")) << "answer yes\nframes 2\nexpect-state game\nframes 30\nquit\n";
    std::filesystem::create_directories(dir.file("after"));
    const std::string data = shellQuoted(folder);
    const std::string inside = "cp -a " + data + " kept && mount -t tmpfs -o size=256k none " + data
                               + " || exit 77; cp -a kept/. " + data + "/ && { dd if=/dev/zero of=" + data
                               + "/filler bs=4k 2>/dev/null; true; } && XDG_DATA_HOME=" + shellQuoted(dir.file("data"))
                               + " timeout -k 5 60 " + shellQuoted(KESTRELON_EXE)
                               + " --headless --script run.txt >out.txt 2>err.txt; echo $? >rc.txt; cp " + data
                               + "/puzzle_game " + data + "/puzzle_time after/; ls -a " + data + " >after/names.txt";
    const int status = std::system(
        ("cd " + shellQuoted(dir.path.string()) + " && unshare -rm sh -c " + shellQuoted(inside) + " 2>/dev/null")
            .c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        GTEST_SKIP() << "no file system of the test's own could be mounted here";
    EXPECT_EQ(readText(dir.file("rc.txt")), "0\n") << readText(dir.file("err.txt"));
    const std::string output = readText(dir.file("out.txt"));
    EXPECT_EQ(output.rfind("message: Error: The game cannot write in its folder " + folder + "/", 0), 0u) << output;
    EXPECT_TRUE(readFileBytes(dir.file("after/puzzle_game")) == saved) << "the earlier puzzle stands";
    EXPECT_EQ(readText(dir.file("after/puzzle_time")), time);
    EXPECT_EQ(readText(dir.file("after/names.txt")), ".\n..\nfiller\nlock\npuzzle_game\npuzzle_time\n")
        << "no temporary is left behind";
}

}  // namespace
