// The intro: its timing from start to the main menu, the clicks, the early end by tap or key, the first
// piece's travel, and no intro at all when a saved puzzle is resumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx/Display.h"
#include "screens/Intro.h"
#include "screens/MainMenu.h"
#include "support/HeadlessRun.h"
#include "support/PlayedSounds.h"

namespace {

// Runs the program on `script` and returns the number of sounds it played.
int soundsPlayed(const TempDir& dir, const std::string& script, RunResult& run)
{
    // The run reports sounds into the log named by KESTRELON_SOUND_LOG, and the count is the
    // number of newlines in it; the variable is cleared afterwards so no later run inherits it.
    const std::string log = dir.file("sounds.log");
    setenv("KESTRELON_SOUND_LOG", log.c_str(), 1);
    run = runScript(dir, script);
    unsetenv("KESTRELON_SOUND_LOG");
    const std::string text = readText(log);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// After 128 frames the state is still intro and one more frame reaches the menu, with 12 clicks
// along the way.
TEST(IntroRun, TakesOneHundredTwentyNineFramesAndTwelveClicks)
{
    TempDir dir;
    RunResult run;
    EXPECT_EQ(soundsPlayed(dir, "frames 128\nexpect-state intro\nframes 1\nexpect-state menu\n", run), 12);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(IntroRun, TapOrKeyEndsItAtTheNextFrame)
{
    const struct {
        const char* input;
        int frames;  // before the input
        int clicks;  // heard by then
    } cases[] = {{"tap 320 240", 0, 0}, {"tap 5 5", 25, 2}, {"key center", 10, 1}, {"key 65 repeat", 127, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        RunResult run;
        // The state stays intro on the frame of the input and turns to menu one frame later.
        const std::string script = "frames " + std::to_string(c.frames) + "\n" + c.input
                                   + "\nexpect-state intro\nframes 1\nexpect-state menu\n";
        EXPECT_EQ(soundsPlayed(dir, script, run), c.clicks);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
    }
}

TEST(IntroRun, ResumedPuzzleStartsInTheGameWithoutIntroOrClick)
{
    TempDir dir;
    RunResult run;
    // PLAY, then the game menu's exit saves the puzzle.
    soundsPlayed(dir, "tap 1 1\nframes 1\ntap 117 336\nframes 1\ntap 637 2\nframes 1\ntap 637 145\nframes 1\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The exit left the puzzle saved under the data folder, which the second run must find.
    ASSERT_TRUE(std::filesystem::exists(dir.file("data") + "/kestrelon/puzzle_game"));
    // Removing the log makes the next count cover only the second run.
    std::filesystem::remove(dir.file("sounds.log"));

    // Answering yes to the load prompt starts in the game with no intro frames and no sound.
    EXPECT_EQ(soundsPlayed(dir, "answer yes\nexpect-state game\nframes 1\nexpect-state game\n", run), 0);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Level 0's 9 pieces show as 9 groups left, on a clock at 0:00.
    EXPECT_EQ(run.output,
              "message: Info: Would you like to load the current incomplete puzzle?\n"
              "title: kestrelon - house1 - 9 groups left - 0:00\n");
}

// The intro driven frame by frame over the real main menu.
struct IntroFrames : ::testing::Test {
    PlayedSounds sounds;
    Image checkBoxClear;
    Image checkBoxSet;

    IntroFrames()
    {
        // The fixture drives the shared display, mainMenu and intro objects directly, opening the
        // display and setting up the menu the intro returns to.
        openDisplay(display);
        initMainMenu(mainMenu, &checkBoxClear, &checkBoxSet);
        initCutLayout(intro.layout);
        intro.layout.pictureWidth = kBufferWidth;
        intro.layout.pictureHeight = kBufferHeight;
        // Each piece is initialised before prepareIntro and destroyed again in the destructor.
        for (Piece& piece : intro.pieces)
            initPiece(piece);
        prepareIntro(intro, display);
    }
    ~IntroFrames() override
    {
        // Teardown runs in the reverse order of setup: pieces, the layout's points, the carousel,
        // then the display.
        for (Piece& piece : intro.pieces)
            destroyPiece(piece);
        intro.layout.points.reset();
        destroyCarousel(mainMenu.carousel);
        closeDisplay(display);
    }
};

TEST_F(IntroFrames, EachPieceTravelsFourHundredPixelsInTenFramesAndLandsWithAClick)
{
    // Pieces start 400 pixels off their places from different sides: piece 0 above, 3 to the left,
    // 4 to the right, 11 below.
    EXPECT_EQ(intro.pieces[0].place.displacementY, -400);
    EXPECT_EQ(intro.pieces[3].place.displacementX, -400);
    EXPECT_EQ(intro.pieces[4].place.displacementX, 400);
    EXPECT_EQ(intro.pieces[11].place.displacementY, 400);
    introFrame(display);
    EXPECT_EQ(intro.pieces[0].place.displacementY, -392) << "4 and 4 pixels in the first frame";
    for (int frame = 2; frame <= 9; ++frame)
        introFrame(display);
    // Frames 1 to 9 bring piece 0 in silently.
    EXPECT_TRUE(sounds.take().empty());
    introFrame(display);
    EXPECT_EQ(intro.pieces[0].place.displacementY, 0);
    EXPECT_EQ(intro.pieces[0].place.displacementX, 0);
    // Piece 0 lands with a click on frame 10 while piece 1 has not moved yet, so the pieces come
    // in one after another.
    EXPECT_EQ(intro.pieces[1].place.displacementY, -400);
    EXPECT_EQ(sounds.take(), std::vector<int>{SoundClick});
    ScreenState next = StateStay;
    // Until kIntroEndStep the intro keeps returning StateStay, and by then every piece is in
    // place.
    while (intro.step < kIntroEndStep)
        next = introFrame(display);
    EXPECT_EQ(next, StateStay);
    for (const Piece& piece : intro.pieces)
        EXPECT_EQ(piece.place.displacementX | piece.place.displacementY, 0);
    // The frame after the last step returns StateMainMenu and frees each piece's pixels and mask.
    EXPECT_EQ(introFrame(display), StateMainMenu);
    for (const Piece& piece : intro.pieces)
        EXPECT_FALSE(piece.pixels || piece.mask);
}
