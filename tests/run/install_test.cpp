// The installed game: its own program folder, a launcher on the path, a desktop entry, an icon, AppStream
// metainfo and a manual page; run from there it writes nothing into its folder and keeps its saved game in
// the player's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

// Names (inside the folder) and sizes of the files in a folder and its subfolders.
std::map<std::string, std::uintmax_t> listing(const fs::path& folder)
{
    std::map<std::string, std::uintmax_t> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = entry.file_size();
    return files;
}

}  // namespace

TEST(Install, PutsTheGameWhereADesktopFindsItAndRunsItFromThere)
{
    TempDir dir;
    const fs::path prefix = dir.path / "prefix";
    const std::string command = shellQuoted(KESTRELON_CMAKE) + " --install " + shellQuoted(KESTRELON_BUILD_DIR)
                                + " --prefix " + shellQuoted(prefix.string()) + " >"
                                + shellQuoted(dir.file("install.txt"));
    ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir.file("install.txt"));

    const fs::path gameFolder = prefix / "lib/kestrelon";
    const fs::path launcher = prefix / "bin/kestrelon";
    ASSERT_TRUE(fs::is_symlink(launcher));
    EXPECT_EQ(fs::canonical(launcher), fs::canonical(gameFolder / "kestrelon"));
    for (const char* file :
         {"click.wav", "base_font_mask.bmp", "cats.bmp", "mask_bottle.bmpa", "icon.bmp", "large/waterfall1.png"})
        EXPECT_TRUE(fs::is_regular_file(gameFolder / file)) << file;
    const std::string entry = readText((prefix / "share/applications/io.github.kestrelon.kestrelon.desktop").string());
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=kestrelon %F\n", "\nIcon=kestrelon\n",
                             "\nMimeType=image/bmp;image/x-bmp;image/x-ms-bmp;image/jpeg;image/png;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    // The software centre finds the entry through the metainfo, and shows the version the game tells.
    const std::string metainfo =
        readText((prefix / "share/metainfo/io.github.kestrelon.kestrelon.metainfo.xml").string());
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">io.github.kestrelon.kestrelon.desktop</launchable>"),
              std::string::npos);
    RunResult version = runProgram(dir, {"--version"}, 30, launcher.string());
    ASSERT_EQ(version.exitCode, 0) << version.errors;
    ASSERT_EQ(version.output.rfind("kestrelon ", 0), 0u) << version.output;
    const std::string newest = "<release version=\"" + version.output.substr(10, version.output.size() - 11) + "\"";
    EXPECT_EQ(metainfo.find("<release "), metainfo.find(newest)) << "the newest release is " << newest;
    EXPECT_EQ(readText((prefix / "share/man/man6/kestrelon.6").string()).substr(0, 14), ".TH KESTRELON ");
    EXPECT_EQ(readText((prefix / "share/icons/hicolor/64x64/apps/kestrelon.png").string()).substr(0, 8),
              "\x89PNG\r\n\x1a\n");

    const auto before = listing(gameFolder);
    fs::permissions(gameFolder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // PLAY, then the game menu's exit saves the puzzle.
    RunResult run = runScript(dir,
                              "tap 1 1\nframes 1\ntap 117 336\nframes 2\nexpect-state game\n"
                              "tap 637 2\nframes 1\ntap 637 145\nframes 1\n",
                              launcher.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(dir.file("data") + "/kestrelon/puzzle_game"));
    run = runScript(dir, "answer yes\nframes 1\nexpect-state game\n", launcher.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output,
              "message: Info: Would you like to load the current incomplete puzzle?\n"
              "title: kestrelon - house1 - 9 groups left - 0:00\n");
    fs::permissions(gameFolder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(listing(gameFolder), before) << "nothing written into the program folder";
}
