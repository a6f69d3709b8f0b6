// A player who never presses one of the desktop's own keys plays exactly the handheld's game: a headless run
// that drags, joins and turns writes the very screenshots and saved game it always wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Golden.h"
#include "support/HeadlessRun.h"

TEST(UnchangedPlayRun, DragJoinTurnAndExitWriteTheSameFilesAsEver)
{
    TempDir dir;
    // A 3 x 3 rectangular puzzle of the first preset with turned pieces. Piece 6 is dragged onto piece 7
    // (both upright) and joins it; piece 1 is picked, turned and moved; a key with no use is pressed; the
    // game's own screenshot is taken and the game menu's exit saves the puzzle.
    RunResult run = runScript(dir,
                              "frames 2\n"
                              "tap 320 240\n"
                              "frames 2\n"
                              "expect-state menu\n"
                              "tap 462 333   # rectangular\n"
                              "tap 559 446   # rotation on\n"
                              "tap 117 336   # PLAY\n"
                              "frames 2\n"
                              "expect-state game\n"
                              "down 539 400\n"
                              "move 139 107\n"
                              "up 139 107\n"
                              "frames 2\n"
                              "screenshot joined.bmp\n"
                              "down 339 420\n"
                              "key center\n"
                              "move 300 400\n"
                              "up 300 400\n"
                              "key 65\n"
                              "frames 2\n"
                              "screenshot turned.bmp\n"
                              "key left\n"
                              "frames 1\n"
                              "tap 637 2\n"
                              "frames 1\n"
                              "tap 637 145\n"
                              "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const std::string name : {"joined", "turned", "screen270"})
        EXPECT_TRUE(matchesGoldenBmp(readFileBytes(dir.file(name + ".bmp")), "unchanged_play/" + name + ".png"));
    // The saved game names the picture by its full path, which depends on the program folder: the path and
    // its length are checked by the path's end, the rest byte for byte against its golden.
    std::vector<unsigned char> saved = readFileBytes(dir.file("data/kestrelon/puzzle_game"));
    ASSERT_GE(saved.size(), 13u);
    const uint32_t pathBytes = saved[9] | saved[10] << 8 | saved[11] << 16 | static_cast<uint32_t>(saved[12]) << 24;
    ASSERT_LE(13 + pathBytes, saved.size());
    ASSERT_GE(pathBytes, 24u);
    std::string pathEnd;
    for (uint32_t k = pathBytes - 24; k < pathBytes; k += 2)
        pathEnd += static_cast<char>(saved[13 + k]);
    EXPECT_EQ(pathEnd, std::string("/house1.bmp") + '\0');
    saved.erase(saved.begin() + 9, saved.begin() + 13 + pathBytes);
    EXPECT_TRUE(matchesGoldenBytes(saved, "unchanged_play/puzzle_game_without_picture_path"));
}
