// The player's settings file: each line read on its own, anything unknown or broken leaving that setting as a
// first run has it, and what the writer makes read back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/PlayerSettings.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// Turns text into the byte vector that dir.write takes.
std::vector<unsigned char> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(PlayerSettings, EachLineSetsOneSettingAndAnythingElseLeavesTheDefault)
{
    struct Case {
        const char* what;
        std::string text;
        std::function<void(PlayerSettings&)> expected;  // applied to the defaults
    };
    // Used by the cases in which every line must be refused, leaving the defaults untouched.
    const auto none = [](PlayerSettings&) {};
    // The cases give the accepted ranges: volume 0 to 100, rotate key 1 to 255, colour parts 0 to
    // 255. Numbers take bare digits with no sign, a colour needs exactly three parts, switches
    // take only lower-case on or off, names must start the line, and blanks or tabs may pad the
    // fields.
    const Case cases[] = {
        {"empty", "", none},
        {"every setting",
         "view pixel-exact\nvolume 80\nflip-screen on\nrotate-key 65\nbackground 255 0 16\nsmooth-dragging on\n",
         [](PlayerSettings& s) {
             s.view = "pixel-exact";
             s.volume = 80;
             s.flipScreen = 1;
             s.rotateKey = 65;
             // 255 0 16 keeps the top bits: 255 >> 3 = 31 as red, 0 as green, 16 >> 3 = 2 as blue,
             // giving 0xF802.
             s.background = 0xF802;
             s.smoothDragging = 1;
         }},
        {"partial, no line end, Windows line ends", "volume 0\r\nsmooth-dragging on",
         [](PlayerSettings& s) {
             // The \r before the line end is accepted, and the last line needs no \n.
             s.volume = 0;
             s.smoothDragging = 1;
         }},
        {"the table's colour, full 8-bit", "table-background 1 2 255\n",
         [](PlayerSettings& s) { s.tableBackground = 0x0102FF; }},
        {"blanks around values", "volume \t 7 \nbackground  8 16\t24 \n",
         [](PlayerSettings& s) {
             s.volume = 7;
             // 8 16 24 gives 1 << 11 | 4 << 5 | 3 = 0x0883, keeping five bits of red and blue and
             // six of green.
             s.background = 0x0883;
         }},
        {"the last line holds", "volume 10\nvolume 20\n", [](PlayerSettings& s) { s.volume = 20; }},
        {"values out of range",
         "volume 101\nrotate-key 0\nrotate-key 256\nbackground 256 0 0\ntable-background 0 0 256\n", none},
        {"values that are no numbers", "volume -1\nvolume 5x\nvolume +5\nvolume\nbackground 1 2\nbackground 1 2 3 4\n",
         none},
        {"switches are on or off", "flip-screen 1\nsmooth-dragging yes\nflip-screen ON\n", none},
        {"names are exact", "Volume 5\nvolume5\n volume 5\nview\nview two words\n", none},
        {"binary junk", std::string("\x01\xff\xfe\x00volume 5\n\x7f", 15), none},
        {"presets and pictures in order, the current one counted among them",
         "preset cats.bmp\npicture /home/me/a b.jpg\npreset house1.bmp\ncurrent 1\n",
         [](PlayerSettings& s) {
             // The second field marks the entry, 0 for a preset and 1 for a picture, whose path
             // keeps its inner space; current indexes this list in file order.
             s.ring = {{"cats.bmp", 0}, {"/home/me/a b.jpg", 1}, {"house1.bmp", 0}};
             s.currentPicture = 1;
         }},
        {"the current picture named before the ring", "current 0\npicture /p.png\n",
         [](PlayerSettings& s) {
             // current 0 is accepted although it comes before any ring line, so it is judged
             // against the whole ring.
             s.ring = {{"/p.png", 1}};
             s.currentPicture = 0;
         }},
        {"a current picture beyond the ring", "picture /p.png\ncurrent 1\n",
         [](PlayerSettings& s) {
             // Index 1 with a ring of one is dropped, leaving currentPicture at its default.
             s.ring = {{"/p.png", 1}};
         }},
        {"escaped bytes in a path; broken escapes drop the line",
         "picture /a\\x0Ab\\x5cc\\x0d\npicture /bad\\x0\npicture /bad\\y41\npicture /bad\\xZZ\npicture \n",
         [](PlayerSettings& s) {
             // An escape takes exactly two hex digits in either case; a short, non-hex or unknown
             // escape drops the line, and an empty path is dropped as well.
             s.ring = {{"/a\nb\\c\r", 1}};
         }},
    };
    for (const Case& c : cases) {
        PlayerSettings expected;
        c.expected(expected);
        EXPECT_EQ(parsePlayerSettings(c.text), expected) << c.what;
    }
}

TEST(PlayerSettings, TheWriterNamesEverySettingAndReadsBackTheSame)
{
    PlayerSettings settings;
    settings.view = "sharp";
    settings.volume = 35;
    settings.flipScreen = 1;
    // The rotate key is written as its decimal code, so 'R' becomes 82.
    settings.rotateKey = 'R';
    settings.background = 0xFFDF;
    settings.smoothDragging = 1;
    // Written as its three bytes, 255 128 1.
    settings.tableBackground = 0x00FF8001;
    settings.ring = {{"cats.bmp", 0}, {" /lead and trail ", 1}, {"/new\nline\\back\x7f\t\xc3\xa9.jpg", 1}};
    settings.currentPicture = 2;
    const std::string text = playerSettingsText(settings);
    // Control bytes, the backslash and 0x7F become \xHH with upper-case digits, bytes from 0x80 up
    // pass unchanged, and the path keeps its leading and trailing spaces after the one separating
    // space.
    EXPECT_EQ(text,
              "view sharp\nvolume 35\nflip-screen on\nrotate-key 82\nbackground 255 255 255\n"
              "smooth-dragging on\ntable-background 255 128 1\npreset cats.bmp\npicture  /lead and trail \n"
              "picture /new\\x0Aline\\x5Cback\\x7F\\x09\xc3\xa9.jpg\ncurrent 2\n");
    EXPECT_EQ(parsePlayerSettings(text), settings);

    const PlayerSettings defaults;
    EXPECT_EQ(playerSettingsText(defaults),
              "volume 50\nflip-screen off\nrotate-key 134\nbackground 16 33 140\nsmooth-dragging off\n")
        << "no view line until the platform names one, no ring until there is one";
    EXPECT_EQ(parsePlayerSettings(playerSettingsText(defaults)), defaults);
}

TEST(PlayerSettings, EveryColourTheDialogCanGiveReadsBackTheSame)
{
    // With the lowest green bit masked, each colour comes up twice in the 65,536 steps, and every
    // one must survive the write and the read.
    for (uint32_t rgb = 0; rgb < 0x10000; ++rgb) {
        PlayerSettings settings;
        settings.background = static_cast<Rgb565>(rgb & ~0x20u);  // green's lowest bit is never set
        ASSERT_EQ(parsePlayerSettings(playerSettingsText(settings)).background, settings.background) << rgb;
    }
}

TEST(PlayerSettings, TooManyPicturesForTheReaderAreLeftOutFromTheEnd)
{
    PlayerSettings settings;
    settings.ring.push_back({"cats.bmp", 0});
    // Each of these picture lines is over 4,000 bytes, so not all 100 fit, as the read-back count
    // confirms.
    const std::string longPath = "/" + std::string(4000, 'p');
    for (int i = 0; i < 100; ++i)
        settings.ring.push_back({longPath + std::to_string(i), 1});
    settings.ring.push_back({"house1.bmp", 0});
    // With current 1 the current picture is among those kept; with 99 it is left out, so
    // currentPicture reads back as -1.
    for (const int current : {1, 99}) {
        settings.currentPicture = current;
        const std::string text = playerSettingsText(settings);
        ASSERT_LE(text.size(), kMostSettingsBytes);
        const PlayerSettings read = parsePlayerSettings(text);
        ASSERT_GT(read.ring.size(), 50u);
        ASSERT_LT(read.ring.size(), settings.ring.size());
        // The preset at the very end survives although pictures before it were dropped.
        EXPECT_EQ(read.ring.back(), settings.ring.back()) << "presets always stay";
        EXPECT_EQ(read.ring[40], settings.ring[40]);
        EXPECT_EQ(read.currentPicture, current == 1 ? 1 : -1) << "a current picture left out is named no more";
    }
}

TEST(PlayerSettings, AFileIsReadOnlyWhenWholeAndRegularAndWrittenWhole)
{
    ScopedFakePlatform platform;
    TempDir dir;
    platform.fake.dataFolder = dir.path.string() + "/";  // only the copy holding its data folder writes there
    const std::string path = dir.file("settings");
    // Each refused file yields the defaults rather than an error.
    EXPECT_EQ(loadPlayerSettings(path), PlayerSettings{}) << "missing";
    std::filesystem::create_directory(path);
    EXPECT_EQ(loadPlayerSettings(path), PlayerSettings{}) << "a folder";
    // Saving onto a folder fails without removing it.
    EXPECT_FALSE(savePlayerSettings(path, PlayerSettings{}));
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "a folder in the file's place stays";
    std::filesystem::remove(path);

    std::string large = "volume 5\n";
    // One byte over the limit refuses the whole file, even its valid first line.
    large.resize(kMostSettingsBytes + 1, '\n');
    dir.write("settings", bytesOf(large));
    EXPECT_EQ(loadPlayerSettings(path), PlayerSettings{}) << "too large";

    PlayerSettings settings;
    settings.volume = 5;
    settings.ring = {{"/pictures/mine.jpg", 1}};
    ASSERT_TRUE(savePlayerSettings(path, settings));
    EXPECT_EQ(loadPlayerSettings(path), settings);
    // No temporary file is left beside the saved one.
    EXPECT_TRUE(temporariesIn(dir.path.string()).empty());
}

}  // namespace
