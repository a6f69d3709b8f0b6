// Whole runs through the main menu: PLAY with a preset, own pictures chosen or dropped and played, a BMP
// of the wrong size refused, a picture that cannot be read kept out of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"

namespace {

// View points of the menu's controls.
const std::string kPlay = "tap 117 336\n";
const std::string kAddPicture = "tap 271 272\n";
const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";

const std::string kSizeMessage =
    "message: Error: Puzzle file should be no more than 640x480 and no less than 200x148\n";

struct Colour {
    uint8_t r, g, b;
};

// How many pixels of a 24-bit screenshot are close to the colour.
int pixelsNear(const std::string& path, Colour c)
{
    const std::vector<unsigned char> bytes = readFileBytes(path);
    int count = 0;
    for (std::size_t i = 54; i + 2 < bytes.size(); i += 3) {
        if (std::abs(bytes[i + 2] - c.r) < 12 && std::abs(bytes[i + 1] - c.g) < 12 && std::abs(bytes[i] - c.b) < 12)
            ++count;
    }
    return count;
}

TEST(MenuRun, PlayCutsTheCurrentPresetAndShowsTheGame)
{
    TempDir dir;
    RunResult run = runScript(
        dir, kToMenu + "screenshot menu.bmp\n" + kPlay + "frames 2\nexpect-state game\n" + "screenshot game.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The title names the puzzle in the frame PLAY starts it.
    EXPECT_EQ(run.output, "title: kestrelon - house1 - 9 groups left - 0:00\n");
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
        const char* played;   // the picture named in the title
        Colour colour;        // the picture's colour
        bool shown;           // its pieces are on the game screen
    };
    const Case cases[] = {
        {"BMP chosen", "own.bmp", plainBmp(400, 300, red.r, red.g, red.b), false, "game", "", "own", red, true},
        {"JPEG chosen", "own.jpg", plainJpeg(400, 300, blue.r, blue.g, blue.b), false, "game", "", "own", blue, true},
        {"BMP dropped", "own.bmp", plainBmp(300, 400, red.r, red.g, red.b), true, "game", "", "own", red, true},
        {"JPEG dropped", "own.jpeg", plainJpeg(800, 600, blue.r, blue.g, blue.b), true, "game", "", "own", blue, true},
        {"BMP too small", "small.bmp", plainBmp(190, 140, red.r, red.g, red.b), false, "game", kSizeMessage, "house1",
         red, false},
        {"BMP too small, dropped", "small.bmp", plainBmp(100, 100, red.r, red.g, red.b), true, "game", kSizeMessage,
         "house1", red, false},
        {"unreadable JPEG, refused when added", "broken.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, true, "game",
         "message: Error: The picture could not be read. Please choose a BMP, JPEG or PNG file.\n", "house1", blue,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        dir.write(k.file, k.bytes);
        const std::string add =
            k.dropped ? "drop " + dir.file(k.file) + "\n" : "choose-file " + dir.file(k.file) + "\n" + kAddPicture;
        RunResult run = runScript(dir, kToMenu + add + "frames 1\n" + kPlay + "frames 2\nexpect-state " + k.state
                                           + "\nscreenshot shot.bmp\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output, k.message + "title: kestrelon - " + k.played + " - 9 groups left - 0:00\n");
        EXPECT_EQ(pixelsNear(dir.file("shot.bmp"), k.colour) > 20000, k.shown);
    }
}

// A 24-bit screenshot of the view.
struct Screenshot {
    std::vector<unsigned char> bytes;
    explicit Screenshot(const std::string& path) : bytes(readFileBytes(path)) {}
    Colour at(int x, int y) const
    {
        const std::size_t i = 54 + (static_cast<std::size_t>(479 - y) * 640 + x) * 3;
        return {bytes[i + 2], bytes[i + 1], bytes[i]};
    }
};

struct Box {
    int left = 640, top = 480, right = -1, bottom = -1;
};

// The view rectangle covered by pixels of the colour.
Box boxOf(const Screenshot& shot, Colour c)
{
    Box box;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            Colour p = shot.at(x, y);
            if (std::abs(p.r - c.r) < 12 && std::abs(p.g - c.g) < 12 && std::abs(p.b - c.b) < 12) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// A 300 x 210 picture in nine bands of 100 x 70, each of its own colour: the cells of a 3 x 3 grid.
Bytes ninePatchBmp(const Colour (&colours)[9])
{
    Bytes bytes = bmpHeader(300, 210, 24);
    for (int row = 209; row >= 0; --row) {
        for (int column = 0; column < 300; ++column) {
            const Colour& c = colours[row / 70 * 3 + column / 100];
            bytes.insert(bytes.end(), {c.b, c.g, c.r});
        }
    }
    return bytes;
}

std::string dragCommands(int fromX, int fromY, int dx, int dy)
{
    return "down " + std::to_string(fromX) + " " + std::to_string(fromY) + "\nmove " + std::to_string(fromX + dx) + " "
           + std::to_string(fromY + dy) + "\nup " + std::to_string(fromX + dx) + " " + std::to_string(fromY + dy)
           + "\nframes 1\n";
}

TEST(MenuRun, PuzzleLeftFromTheGameMenuComesBackAsItWasLeft)
{
    const Colour colours[9] = {{248, 0, 0},   {0, 248, 0},  {0, 0, 248},  {248, 248, 0}, {0, 248, 248},
                               {248, 0, 248}, {128, 64, 0}, {0, 128, 64}, {64, 0, 128}};
    TempDir dir;
    dir.write("cells.bmp", ninePatchBmp(colours));
    // Rectangular pieces, 3 x 3, from the dropped picture; the virtual clock makes every run cut alike.
    const std::string start = kToMenu + "drop " + dir.file("cells.bmp") + "\ntap 462 333\nframes 1\n" + kPlay
                              + "frames 2\nexpect-state game\n";
    RunResult run = runScript(dir, start + "screenshot dealt.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Screenshot dealt(dir.file("dealt.bmp"));

    // A piece and its neighbour to the right or below, where the piece fits in the view beside it.
    struct Pair {
        int first, second, homeX, homeY;  // the second's home less the first's, in the view
    };
    const Pair pairs[] = {{0, 1, 100, 0}, {1, 2, 100, 0}, {3, 4, 100, 0}, {4, 5, 100, 0}, {6, 7, 100, 0},
                          {7, 8, 100, 0}, {0, 3, 0, 70},  {1, 4, 0, 70},  {2, 5, 0, 70},  {3, 6, 0, 70}};
    const Pair* pair = std::find_if(std::begin(pairs), std::end(pairs), [&](const Pair& p) {
        const Box b = boxOf(dealt, colours[p.second]);
        return b.left >= p.homeX && b.top >= p.homeY;
    });
    ASSERT_NE(pair, std::end(pairs));
    const Box a = boxOf(dealt, colours[pair->first]);
    const Box b = boxOf(dealt, colours[pair->second]);
    ASSERT_EQ(a.right - a.left, 99);
    ASSERT_EQ(a.bottom - a.top, 69);

    // The piece is let go 3 and 2 pixels off its place beside the neighbour: it snaps and they join.
    // Then the pair moves as one, towards the middle of the view.
    const int toX = b.left - pair->homeX - a.left + 3;
    const int toY = b.top - pair->homeY - a.top - 2;
    const int onX = (a.left + a.right) / 2;
    const int onY = (a.top + a.bottom) / 2;
    const int moveX = b.left > 320 ? -30 : 30;
    const int moveY = b.top > 240 ? -25 : 25;
    const std::string play = dragCommands(onX, onY, toX, toY) + dragCommands(onX + toX, onY + toY, moveX, moveY);
    run = runScript(dir, start + play + "screenshot joined.bmp\ntap 637 2\nframes 1\ntap 637 145\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Screenshot joined(dir.file("joined.bmp"));
    const Box joinedA = boxOf(joined, colours[pair->first]);
    const Box joinedB = boxOf(joined, colours[pair->second]);
    EXPECT_EQ(joinedA.left, b.left - pair->homeX + moveX);
    EXPECT_EQ(joinedA.top, b.top - pair->homeY + moveY);
    EXPECT_EQ(joinedB.left, b.left + moveX);
    EXPECT_EQ(joinedB.top, b.top + moveY);

    run = runScript(dir, "answer yes\nframes 2\nexpect-state game\nscreenshot resumed.bmp\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output,
              "message: Info: Would you like to load the current incomplete puzzle?\n"
              "title: kestrelon - cells - 8 groups left - 0:00\n");
    EXPECT_TRUE(readFileBytes(dir.file("resumed.bmp")) == joined.bytes);
}

TEST(MenuRun, CancelledDialogLeavesTheMenuAsItWas)
{
    TempDir dir;
    RunResult run = runScript(dir, kToMenu + "screenshot before.bmp\nchoose-file cancel\n" + kAddPicture
                                       + "frames 1\nscreenshot after.bmp\nexpect-state menu\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFileBytes(dir.file("before.bmp")), readFileBytes(dir.file("after.bmp")));
}

}  // namespace
