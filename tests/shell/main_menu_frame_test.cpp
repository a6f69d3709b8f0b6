// The main menu left alone is not drawn again: only a window message or the carousel's scroll can change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gfx/Display.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "shell/LoopGlobals.h"
#include "shell/ScreenTable.h"
#include "shell/WindowProc.h"
#include "support/MenuArt.h"
#include "support/PlayedSounds.h"
#include "support/TempDir.h"

namespace {

// Written over the whole back buffer before each checked frame, so any pixel that differs
// afterwards proves the frame drew something.
constexpr Rgb565 kPoison = 0xF81F;

// Sets up the main menu and the options screen over the same two box images and draws them through
// the shared display, so frames can be run and their pixels checked one after another.
class MainMenuFrameTest : public ::testing::Test {
protected:
    // Gives the fake platform a data folder inside the temporary directory, loads the box images
    // both screens point at, and gives the display a back buffer to poison and read.
    void SetUp() override
    {
        sounds.platform.fake.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(sounds.platform.fake.dataFolder);
        ASSERT_TRUE(loadMenuArt(boxClear, boxSet));
        display.backBuffer.reset(new Rgb565[kBufferPixels]);
        initMainMenu(mainMenu, &boxClear, &boxSet);
        initOptionsScreen(optionsScreen, &boxClear, &boxSet);
    }

    // The menu's next frame elsewhere draws afresh.
    void TearDown() override { ++loopGlobals.messages; }

    // A copy of the back buffer's pixels, so that the picture of one frame can be compared with a
    // later one.
    std::vector<Rgb565> buffer() const { return {display.backBuffer.get(), display.backBuffer.get() + kBufferPixels}; }
    // A frame of `state` over a poisoned buffer: true when it drew.
    bool frameDraws(ScreenState state)
    {
        // Poisoning first means a frame that draws nothing leaves every pixel at kPoison, and
        // any_of then finds none changed.
        std::fill_n(display.backBuffer.get(), kBufferPixels, kPoison);
        runFrame(state, display);
        return std::any_of(display.backBuffer.get(), display.backBuffer.get() + kBufferPixels,
                           [](Rgb565 p) { return p != kPoison; });
    }

    PlayedSounds sounds;
    TempDir dir;
    Image boxClear;
    Image boxSet;
};

TEST_F(MainMenuFrameTest, DrawsAgainOnlyAfterAMessageAScrollOrAnotherScreen)
{
    // The first frame after setup draws; an identical second frame with no message in between must
    // leave the poison untouched.
    ASSERT_TRUE(frameDraws(StateMainMenu));
    const std::vector<Rgb565> first = buffer();
    EXPECT_FALSE(frameDraws(StateMainMenu)) << "nothing happened";

    // An Activate message counts as a window message, so the next frame draws again, pixel for
    // pixel the same menu.
    windowProc(StateMainMenu, {.kind = EventKind::Activate, .activation = 1});
    ASSERT_TRUE(frameDraws(StateMainMenu)) << "a message";
    EXPECT_TRUE(buffer() == first) << "the same menu, drawn the same";
    EXPECT_FALSE(frameDraws(StateMainMenu));

    // The right arrow scrolls the pictures over several frames, each drawn, then rests.
    const Image& arrow = mainMenu.carousel.rightArrow;
    // A stylus press at the middle of the right arrow's image starts the carousel scrolling.
    windowProc(
        StateMainMenu,
        {.kind = EventKind::StylusDown, .x = arrow.originX + arrow.width / 2, .y = arrow.originY + arrow.height / 2});
    ASSERT_TRUE(mainMenu.carousel.scrolling);
    int scrollFrames = 0;
    // The limit of 100 frames makes a scroll that never ends fail the test instead of hanging it.
    while (mainMenu.carousel.scrolling && scrollFrames < 100) {
        EXPECT_TRUE(frameDraws(StateMainMenu)) << scrollFrames;
        ++scrollFrames;
    }
    EXPECT_GT(scrollFrames, 1);
    std::vector<Rgb565> scrolled = buffer();
    EXPECT_FALSE(frameDraws(StateMainMenu)) << "the scroll has ended";
    // Drawing the menu directly over the last scroll frame shows that frame already matched the
    // resting menu.
    drawMainMenu(mainMenu, display);
    EXPECT_TRUE(buffer() == scrolled) << "the last scroll frame is the resting menu";

    // A frame of another screen in between makes the main menu draw afresh even without any
    // message.
    runFrame(StateOptions, display);
    EXPECT_TRUE(frameDraws(StateMainMenu)) << "another screen drew in between";
}

}  // namespace
