// The desktop's view in the game's settings file: read leniently, its damage never in the game's way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DesktopSettings.h"
#include "support/TempDir.h"

namespace {

// Each case is parsed from the defaults, and Sharp is what an empty text or any rejected line
// leaves. Blanks, tabs and a trailing \r around the words are skipped, and a last line needs no
// line end. A later view line overrides an earlier one. The word, the blank after it and the value
// must match exactly, so a capital letter, a missing blank, extra characters after the value or
// stray bytes before the word make that line ignored.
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
    // The text is printed in quotes with a failing case so that its blanks and line ends show.
    for (const Case& c : cases)
        EXPECT_EQ(parseSettings(c.text).scaling, c.scaling) << '"' << c.text << '"';
}

TEST(DesktopSettings, EachViewsNameReadsBackAsThatView)
{
    TempDir dir;
    const std::string path = dir.file("settings");
    // Whatever scalingName writes for a view must read back through loadSettings, even with an
    // unrelated line before it.
    for (ViewScaling scaling : {ViewScaling::PixelExact, ViewScaling::Sharp}) {
        const std::string text = "volume 20\nview " + std::string(scalingName(scaling)) + "\n";
        dir.write("settings", std::vector<unsigned char>(text.begin(), text.end()));
        EXPECT_EQ(loadSettings(path).scaling, scaling);
    }
}

// A missing path, a directory where the file should be, and 100000 copies of one non-text byte
// must each give the default view.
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

}  // namespace
