// The desktop's settings file: read leniently, written whole, its damage never in the game's way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DesktopSettings.h"
#include "support/TempDir.h"

namespace {

TEST(DesktopSettings, TextIsReadLineByLineAndAnythingUnknownLeavesTheDefault)
{
    struct Case {
        const char* text;
        ViewScaling scaling;
    };
    const Case cases[] = {
        {"", ViewScaling::Sharp},
        {"view sharp\n", ViewScaling::Sharp},
        {"view pixel-exact\n", ViewScaling::PixelExact},
        {"view pixel-exact", ViewScaling::PixelExact},            // no line end
        {"  view \t pixel-exact \r\n", ViewScaling::PixelExact},  // blanks and a Windows line end
        {"volume 80\nview pixel-exact\nsomething\n", ViewScaling::PixelExact},
        {"view pixel-exact\nview sharp\n", ViewScaling::Sharp},  // the last one holds
        {"view blurry\n", ViewScaling::Sharp},
        {"View pixel-exact\n", ViewScaling::Sharp},
        {"viewpixel-exact\n", ViewScaling::Sharp},
        {"view pixel-exact-ish\n", ViewScaling::Sharp},
        {"view\n", ViewScaling::Sharp},
        {"\x01\xff\xfe view pixel-exact\n", ViewScaling::Sharp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSettings(c.text).scaling, c.scaling) << '"' << c.text << '"';
}

TEST(DesktopSettings, WhatIsSavedIsLoadedAgainAndReplacesTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("settings");
    for (ViewScaling scaling : {ViewScaling::PixelExact, ViewScaling::Sharp, ViewScaling::PixelExact}) {
        ASSERT_TRUE(saveSettings(path, DesktopSettings{scaling}));
        EXPECT_EQ(loadSettings(path).scaling, scaling);
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    }
    EXPECT_EQ(std::filesystem::file_size(path), std::string("view pixel-exact\n").size());
}

TEST(DesktopSettings, AMissingOrDamagedFileGivesTheDefaults)
{
    TempDir dir;
    EXPECT_EQ(loadSettings(dir.file("settings")).scaling, ViewScaling::Sharp) << "missing";
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(loadSettings(dir.file("folder")).scaling, ViewScaling::Sharp) << "a folder";
    std::vector<unsigned char> junk(100000, 0xA5);
    dir.write("junk", junk);
    EXPECT_EQ(loadSettings(dir.file("junk")).scaling, ViewScaling::Sharp) << "junk";
}

TEST(DesktopSettings, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind)
{
    TempDir dir;
    EXPECT_FALSE(saveSettings(dir.file("missing/settings"), DesktopSettings{ViewScaling::PixelExact}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    // A folder where the file should be cannot be replaced by it.
    std::filesystem::create_directory(dir.file("settings"));
    EXPECT_FALSE(saveSettings(dir.file("settings"), DesktopSettings{ViewScaling::PixelExact}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("settings")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.new")));
}

}  // namespace
