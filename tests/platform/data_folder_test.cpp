// The data folder's lock seen by copies of the game in processes of their own, the files it takes, and the
// temporaries of each write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/DataFolder.h"
#include "platform/RegularFile.h"
#include "support/TempDir.h"

namespace {

// What holdDataFolder gives in a copy of the game of its own: the child first drops the lock it shares with
// this process, as a copy started anew never had it.
FolderHold holdInAnotherProcess(const std::string& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        releaseDataFolder();
        ::_exit(static_cast<int>(holdDataFolder(folder)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child's exit status carries the FolderHold value, so the enum's values must fit in the 8
    // bits that WEXITSTATUS returns.
    return static_cast<FolderHold>(WEXITSTATUS(status));
}

TEST(DataFolder, OneCopyAtATimeHoldsItUntilItLetsGo)
{
    TempDir dir;
    const std::string folder = dir.path.string() + "/";
    EXPECT_EQ(holdInAnotherProcess(folder), FolderHold::Held) << "free at first";
    EXPECT_EQ(holdDataFolder(folder), FolderHold::Held);
    // Asking again for the folder this process already holds still answers Held rather than
    // failing on its own lock.
    EXPECT_EQ(holdDataFolder(folder), FolderHold::Held) << "kept by the copy holding it";
    EXPECT_EQ(holdInAnotherProcess(folder), FolderHold::HeldElsewhere);
    releaseDataFolder();
    EXPECT_EQ(holdInAnotherProcess(folder), FolderHold::Held) << "free once let go";

    EXPECT_EQ(holdDataFolder(folder), FolderHold::Held);
    // A request for another folder is answered even when it fails, and the line after shows that
    // it gives up the folder held until then.
    EXPECT_EQ(holdDataFolder(dir.file("other") + "/"), FolderHold::Unwritable) << "a folder that is not there";
    EXPECT_EQ(holdInAnotherProcess(folder), FolderHold::Held) << "asking for another folder let this one go";
    dir.write("plain", {1});
    // The trailing slash turns a regular file's name into a path that cannot be a folder, so the
    // hold is refused.
    EXPECT_EQ(holdDataFolder(dir.file("plain") + "/"), FolderHold::Unwritable) << "a file where the folder should be";
}

TEST(DataFolder, TakingItRemovesOnlyTheTemporariesAKilledCopyLeft)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("large"));
    // Only a base name followed by .tmp- and exactly two dash-separated numbers is removed. A lone
    // number, a non-numeric part, a suffix after the numbers, or an empty base name keeps the
    // file.
    const std::set<std::string> kept = {"puzzle_game",         "records.tmp-", "records.tmp-12", "records.tmp-x-1",
                                        "records.tmp-1-2.bak", ".tmp-1-2",     "large/ab.kpz"};
    // The entry under large/ shows that subfolders are searched for leftover temporaries too.
    const std::set<std::string> left = {"puzzle_game.tmp-4242-0", "records.tmp-1-17", "large/ab.kpz.tmp-7-3"};
    for (const std::string& name : kept)
        dir.write(name, {1});
    for (const std::string& name : left)
        dir.write(name, {1});
    // ASSERT stops the test here, because the existence checks below mean nothing unless the
    // folder was taken.
    ASSERT_EQ(holdDataFolder(dir.path.string() + "/"), FolderHold::Held);
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : left)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    // Releasing lets later tests in the same process take a folder of their own.
    releaseDataFolder();
}

TEST(DataFolder, TemporariesBesideAFileAreNewAndNeverShared)
{
    TempDir dir;
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        std::string path;
        std::FILE* file = createTemporaryFile(dir.file("puzzle_game"), path);
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        // The name comes back through the output parameter; each one must be one that the cleanup
        // in the test above would recognise as a temporary.
        EXPECT_TRUE(isTemporaryName(std::filesystem::path(path).filename().string())) << path;
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path);
        names.insert(path);
    }
    // Three calls gave three distinct names, so one temporary never reuses another's name.
    EXPECT_EQ(names.size(), 3u);
    std::string path;
    // A missing folder gives a null FILE* instead of creating the folder.
    EXPECT_EQ(createTemporaryFile(dir.file("missing/puzzle_game"), path), nullptr);
}

TEST(DataFolder, AFolderTakesAFileOnlyWhenItCanBeWritten)
{
    TempDir dir;
    // A 200 KiB trial file must be written in full for the folder to count as able to take the
    // file.
    EXPECT_TRUE(folderTakesFile(dir.path.string() + "/", 200 * 1024));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path)) << "the trial file is gone again";
    EXPECT_FALSE(folderTakesFile(dir.file("missing") + "/", 1));
}

TEST(DataFolder, AReadOnlyFolderTakesNoFile)
{
    TempDir dir;
    // A root process ignores file modes, so a read-only folder would still accept the file and the
    // check would prove nothing.
    if (!fileModesApply())
        GTEST_SKIP() << "root writes in a read-only folder";
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(folderTakesFile(dir.path.string() + "/", 1));
    // Without write rights on the folder its contents could not be deleted, so full owner rights
    // are given back after the check.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
}

}  // namespace
