// Files that never surprise: a named pipe, a folder or a device where the game expects a file is refused as
// a missing file would be, at once, whether it stands for a picture, the saved game or a data file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/FileStream.h"
#include "support/HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Missing, Regular, Pipe, Folder, Device };

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return "missing";
    case Kind::Regular:
        return "regular file";
    case Kind::Pipe:
        return "named pipe";
    case Kind::Folder:
        return "folder";
    case Kind::Device:
        return "device";
    }
    return "";
}

// Puts a thing of the kind at `path`; a device is reached through a symbolic link, as a player might have one.
void make(Kind kind, const std::string& path)
{
    fs::remove_all(path);
    switch (kind) {
    case Kind::Missing:
        break;
    case Kind::Regular:
        std::ofstream(path) << "twelve bytes";
        break;
    case Kind::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::Folder:
        fs::create_directory(path);
        break;
    case Kind::Device:
        fs::create_symlink("/dev/zero", path);
        break;
    }
}

// Runs `open` on a thread of its own. An open still waiting after a few seconds is set free by opening the
// pipe's other end, and counts as a failure of the test rather than a hang of it.
bool opensWithoutWaiting(const std::function<bool()>& open, const std::string& path, bool& opened)
{
    std::future<bool> result = std::async(std::launch::async, open);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        opened = result.get();
        return true;
    }
    const int otherEnd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    opened = result.get();
    if (otherEnd >= 0)
        ::close(otherEnd);
    return false;
}

TEST(RegularFiles, OnlyARegularFileOpensAndNothingWaits)
{
    struct Case {
        Kind kind;
        bool opensToRead;
        bool opensToWrite;
    };
    const Case cases[] = {
        {Kind::Missing, false, true}, {Kind::Regular, true, true},  {Kind::Pipe, false, false},
        {Kind::Folder, false, false}, {Kind::Device, false, false},
    };
    TempDir dir;
    const std::string path = dir.file("thing");
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.kind));
        make(c.kind, path);
        bool opened = false;
        FileStream in;
        EXPECT_TRUE(opensWithoutWaiting([&] { return openRead(in, path, true); }, path, opened));
        EXPECT_EQ(opened, c.opensToRead);
        EXPECT_EQ(in.handle != nullptr, c.opensToRead);
        EXPECT_EQ(in.bytesLeft, c.opensToRead ? 12u : 0u);
        make(c.kind, path);
        FileStream out;
        EXPECT_TRUE(opensWithoutWaiting([&] { return openWrite(out, path, true); }, path, opened));
        EXPECT_EQ(opened, c.opensToWrite);
        EXPECT_EQ(out.handle != nullptr, c.opensToWrite);
    }
}

// View points of the menu's controls.
const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";
const std::string kAddPicture = "tap 271 272\nframes 1\n";
const std::string kPlay = "tap 117 336\nframes 2\n";

// What a run shows: its messages and the screenshots it wrote.
struct Seen {
    RunResult run;
    std::vector<std::vector<unsigned char>> shots;
};

Seen see(const TempDir& dir, const std::vector<std::string>& arguments, const std::vector<std::string>& shots)
{
    Seen seen{runProgram(dir, arguments, 30), {}};
    for (const std::string& shot : shots) {
        seen.shots.push_back(readFileBytes(dir.file(shot)));
        fs::remove(dir.file(shot));
    }
    return seen;
}

void expectSeenAlike(const Seen& seen, const Seen& missing)
{
    EXPECT_EQ(seen.run.exitCode, missing.run.exitCode) << seen.run.errors;
    EXPECT_EQ(seen.run.output, missing.run.output);
    EXPECT_EQ(seen.run.errors, missing.run.errors);
    EXPECT_TRUE(seen.shots == missing.shots);
}

TEST(RegularFilesRun, AnythingButAFileIsAMissingPicture)
{
    TempDir dir;
    const std::string picture = dir.file("photo.jpg");
    std::ofstream(dir.file("chosen.txt")) << "choose-file " + picture + "\n" + kToMenu + kAddPicture
                                                 + "screenshot menu.bmp\n" + kPlay + "screenshot play.bmp\n";
    std::ofstream(dir.file("named.txt")) << kToMenu + "screenshot menu.bmp\n" + kPlay + "screenshot play.bmp\n";
    const std::vector<std::string> chosen = {"--headless", "--script", "chosen.txt"};
    const std::vector<std::string> named = {"--headless", "--script", "named.txt", picture};
    const std::vector<std::string> shots = {"menu.bmp", "play.bmp"};
    make(Kind::Missing, picture);
    const Seen missingChosen = see(dir, chosen, shots);
    const Seen missingNamed = see(dir, named, shots);
    ASSERT_EQ(missingChosen.run.exitCode, 0) << missingChosen.run.errors;
    ASSERT_EQ(missingNamed.run.exitCode, 0) << missingNamed.run.errors;
    for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::Device}) {
        SCOPED_TRACE(nameOf(kind));
        make(kind, picture);
        expectSeenAlike(see(dir, chosen, shots), missingChosen);
        expectSeenAlike(see(dir, named, shots), missingNamed);
    }
}

TEST(RegularFilesRun, AnythingButAFileIsNoSavedGameAndStaysAsItWas)
{
    TempDir dir;
    const std::string saved = dir.file("data") + "/kestrelon/puzzle_game";
    fs::create_directories(fs::path(saved).parent_path());
    std::ofstream(dir.file("run.txt")) << "frames 1\nexpect-state intro\n";
    for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::Device}) {
        SCOPED_TRACE(nameOf(kind));
        make(kind, saved);
        const RunResult run = runProgram(dir, {"--headless", "--script", "run.txt"}, 30);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output, "") << "no offer to resume";
        const fs::file_status status = fs::symlink_status(saved);
        EXPECT_EQ(status.type(), kind == Kind::Pipe     ? fs::file_type::fifo
                                 : kind == Kind::Folder ? fs::file_type::directory
                                                        : fs::file_type::symlink);
    }
}

TEST(RegularFilesRun, AnythingButAFileIsAMissingDataFile)
{
    // A program folder of its own: a copy of the game (its folder is where it really lies) beside links to
    // every data file but one.
    TempDir dir;
    const fs::path folder = dir.path / "game";
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(KESTRELON_GAME_DIR)) {
        if (entry.path().filename() == "kestrelon")
            fs::copy_file(entry.path(), folder / "kestrelon");
        else
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    const std::string executable = (folder / "kestrelon").string();
    std::ofstream(dir.file("run.txt")) << kToMenu + "screenshot menu.bmp\n";
    const std::vector<std::string> arguments = {"--headless", "--script", "run.txt"};
    for (const char* asset : {"base_font_mask.bmp", "click.wav"}) {
        SCOPED_TRACE(asset);
        const std::string path = (folder / asset).string();
        make(Kind::Missing, path);
        const Seen missing{runProgram(dir, arguments, 30, executable), {readFileBytes(dir.file("menu.bmp"))}};
        ASSERT_EQ(missing.run.exitCode, 0) << missing.run.errors;
        for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::Device}) {
            SCOPED_TRACE(nameOf(kind));
            make(kind, path);
            const Seen seen{runProgram(dir, arguments, 30, executable), {readFileBytes(dir.file("menu.bmp"))}};
            expectSeenAlike(seen, missing);
        }
        make(Kind::Missing, path);
        fs::create_symlink(fs::path(KESTRELON_GAME_DIR) / asset, path);
    }
}

}  // namespace
