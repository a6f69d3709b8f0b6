// Whole runs through the main menu: PLAY with a preset, own pictures chosen or dropped and played, a BMP
// of the wrong size refused, a picture that cannot be read kept out of the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"

namespace {

// View points of the menu's controls.
const std::string kPlay = "tap 117 336\n";
const std::string kAddPicture = "tap 271 272\n";
// Ends the intro as the headless tests do: a tap in the middle of the view after two frames, then
// two more frames before checking that the menu is up.
const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";

// The tabs are part of the expected text and must match exactly as the game prints it.
const std::string kSizeMessage =
    "message: Error: Puzzle file should be no more than 640x480 and no less\t\t\t\tthan 200x148\n";

struct Colour {
    uint8_t r, g, b;
};

// How many pixels of a 24-bit screenshot are close to the colour.
int pixelsNear(const std::string& path, Colour c)
{
    const std::vector<unsigned char> bytes = readFileBytes(path);
    int count = 0;
    // Starts after the 54-byte header and steps one 3-byte pixel at a time; BMP stores blue,
    // green, red, so bytes[i] is blue. Each channel must be within 11 of the colour, which allows
    // small changes such as JPEG decoding brings.
    for (std::size_t i = 54; i + 2 < bytes.size(); i += 3) {
        if (std::abs(bytes[i + 2] - c.r) < 12 && std::abs(bytes[i + 1] - c.g) < 12 && std::abs(bytes[i] - c.b) < 12)
            ++count;
    }
    return count;
}

TEST(MenuRun, PlayCutsTheCurrentPresetAndShowsTheGame)
{
    TempDir dir;
    RunResult run = runScript(dir, kToMenu + "screenshot menu.bmp\n" + kPlay + "frames 2\nexpect-state game\n"
                                       + "screenshot game.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // No message is expected for a preset.
    EXPECT_EQ(run.output, "");
    // The two screenshots must differ, showing that PLAY changed the screen.
    EXPECT_NE(readFileBytes(dir.file("menu.bmp")), readFileBytes(dir.file("game.bmp")));
}

TEST(MenuRun, OwnPicturesAreAddedAndPlayedOrRefused)
{
    const Colour red = {248, 16, 16};
    const Colour blue = {24, 40, 240};
    struct Case {
        const char* name;
        const char* file;
        Bytes bytes;
        bool dropped;
        const char* state;    // after PLAY
        std::string message;  // what the player is told
        Colour colour;        // the picture's colour
        bool shown;           // its pieces are on the game screen
    };
    // The 800 × 600 JPEG is expected to play even though it is larger than the size message
    // allows. The two small BMPs still reach the game state, but their colour is not on screen.
    // The unreadable JPEG leaves the menu showing.
    const Case cases[] = {
        {"BMP chosen", "own.bmp", plainBmp(400, 300, red.r, red.g, red.b), false, "game", "", red, true},
        {"JPEG chosen", "own.jpg", plainJpeg(400, 300, blue.r, blue.g, blue.b), false, "game", "", blue, true},
        {"BMP dropped", "own.bmp", plainBmp(300, 400, red.r, red.g, red.b), true, "game", "", red, true},
        {"JPEG dropped", "own.jpeg", plainJpeg(800, 600, blue.r, blue.g, blue.b), true, "game", "", blue, true},
        {"BMP too small", "small.bmp", plainBmp(190, 140, red.r, red.g, red.b), false, "game", kSizeMessage, red,
         false},
        {"BMP too small, dropped", "small.bmp", plainBmp(100, 100, red.r, red.g, red.b), true, "game",
         kSizeMessage, red, false},
        {"unreadable JPEG", "broken.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, true, "menu",
         "message: Error: The picture could not be read, so no puzzle was made from it.\n", blue, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        dir.write(k.file, k.bytes);
        // A dropped file is passed to drop; a chosen one is given to choose-file first, so it
        // answers the file dialog that the Add Picture tap then opens.
        const std::string add = k.dropped ? "drop " + dir.file(k.file) + "\n"
                                          : "choose-file " + dir.file(k.file) + "\n" + kAddPicture;
        RunResult run = runScript(dir, kToMenu + add + "frames 1\n" + kPlay + "frames 2\nexpect-state "
                                           + k.state + "\nscreenshot shot.bmp\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output, k.message);
        // More than 20000 matching pixels out of 640 × 480 = 307200 counts as the picture's pieces
        // being shown.
        EXPECT_EQ(pixelsNear(dir.file("shot.bmp"), k.colour) > 20000, k.shown);
    }
}

TEST(MenuRun, CancelledDialogLeavesTheMenuAsItWas)
{
    TempDir dir;
    // choose-file cancel makes the dialog come back empty, and the two screenshots must then match
    // byte for byte.
    RunResult run = runScript(dir, kToMenu + "screenshot before.bmp\nchoose-file cancel\n" + kAddPicture
                                       + "frames 1\nscreenshot after.bmp\nexpect-state menu\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFileBytes(dir.file("before.bmp")), readFileBytes(dir.file("after.bmp")));
}

}  // namespace
