// The player's small files written by two copies of the game at once: each file stays whole, and only the
// copy holding the data folder writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/SmallFile.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

constexpr int kRounds = 300;

// Writes `bytes` over `path` again and again, reading the file back after each write; the exit code counts
// the files found neither of the two contents.
pid_t startWriter(const std::string& path, const std::string& bytes, const std::string& other)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    int broken = 0;
    for (int round = 0; round < kRounds; ++round) {
        writeFileSafely(path, bytes);
        std::string read;
        readSmallFile(path, 1u << 20, read);
        broken += read != bytes && read != other;
    }
    ::_exit(broken > 255 ? 255 : broken);
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SmallFile, TwoCopiesWritingAtOnceLeaveOneWholeFileAndNoTemporaries)
{
    TempDir dir;
    ScopedFakePlatform platform;
    platform.fake.dataFolder = dir.path.string() + "/";
    const std::string path = dir.file("records");
    const std::string first(96 * 1024, 'a');
    const std::string second(20 * 1024, 'b');
    dir.write("records", std::vector<unsigned char>(second.begin(), second.end()));

    // This process writes nothing itself, so that no lock it took is shared with the two writers.
    const pid_t one = startWriter(path, first, second);
    const pid_t two = startWriter(path, second, first);
    EXPECT_EQ(exitCodeOf(one), 0) << "whole files read by the first";
    EXPECT_EQ(exitCodeOf(two), 0) << "whole files read by the second";
    const std::string last = readText(path);
    EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "records" || name == "lock") << name;
    }
}

}  // namespace
