// The options screen: the volume slider's value and clamps, Flip Screen, the rotate key and its name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/Display.h"
#include "gfx/Image.h"
#include "platform/KeyCodes.h"
#include "screens/OptionsScreen.h"
#include "support/PlayedSounds.h"

namespace {

// Buffer points on the shipped slider: a 40 x 340 panel from row 44 to 383, a 32 x 32 ball.
constexpr int kEndsColumn = 96;
// Buffer rows of the two end buttons on the panel, which spans rows 44 to 383: the decrease end
// sits near the bottom and the increase end near the top, because a smaller buffer row is further
// right in the view.
constexpr int kDecreaseRow = 364;
constexpr int kIncreaseRow = 64;
constexpr int kBallCentreRow = 214;  // the ball at value 50: view X 410 to 441
// One held frame moves the ball by 4 from this start: 410 becomes 414 (value 51) or 406 (value
// 48).
constexpr uint16_t kStartBallPos = 410;
// Both clamps lie 114 from the start, so a held end reaches them after about 29 frames; the
// 40-frame cases hold for longer than that.
constexpr uint16_t kLowestBallPos = 296;   // just inside the decrease end
constexpr uint16_t kHighestBallPos = 524;  // just inside the increase end

// Inheriting PlayedSounds gives take(), outputsSeen and platform.fake. These let a test read each
// sound and its volume.
struct OptionsTest : ::testing::Test, PlayedSounds {
    // The check box images given to initOptionsScreen, loaded from bitmaps once per test.
    Image checkBoxClear;
    Image checkBoxSet;
    Display d;

    OptionsTest()
    {
        loadBmp(checkBoxClear, "curl.bmp");
        loadBmp(checkBoxSet, "filled_curl.bmp");
        // drawOptionsScreen draws into this buffer, so it must be allocated before any frame is
        // drawn.
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
    }
    ~OptionsTest() override
    {
        // rotateKey and soundVolume are globals the screen writes. They go back to their defaults
        // so that later tests see Return and half volume (50 * 65535 / 100 = 32767 = 0x7FFF in
        // both halves).
        rotateKey = kKeyCentral;
        soundVolume = 0x7FFF7FFF;
    }
    // The volumes of the clicks played since the last call; no other effect may sound.
    std::vector<uint32_t> takeClicks()
    {
        // Read before take(), so first + i indexes the outputs of just this batch in
        // platform.fake.outputs.
        std::size_t first = outputsSeen;
        std::vector<int> played = take();
        std::vector<uint32_t> volumes;
        for (std::size_t i = 0; i < played.size(); ++i) {
            // A sound other than a click fails the test, but its volume is still collected.
            EXPECT_EQ(played[i], SoundClick);
            volumes.push_back(platform.fake.outputs[first + i].volume);
        }
        return volumes;
    }
    std::unique_ptr<OptionsScreen> freshScreen()
    {
        // A new screen for each case keeps the ball, the drag and the waiting state from carrying
        // over.
        auto screen = std::make_unique<OptionsScreen>();
        initOptionsScreen(*screen, &checkBoxClear, &checkBoxSet);
        return screen;
    }
    void tap(OptionsScreen& screen, int x, int y)
    {
        // A tap is a down and an up at the same point, with no move between them.
        handleOptionsInput(screen, InputStylusDown, x, y);
        handleOptionsInput(screen, InputStylusUp, x, y);
    }
};

TEST_F(OptionsTest, StartsAtHalfVolumeWithTheCentralKeyAndNoClick)
{
    // Zeroed first, so the check of soundVolume below proves that initialisation itself sets half
    // volume.
    soundVolume = 0;
    auto screen = freshScreen();
    // These sizes are asserted, not expected, because every buffer point constant above depends on
    // them.
    ASSERT_EQ(screen->sliderPanel.width, 40);
    ASSERT_EQ(screen->sliderPanel.height, 340);
    ASSERT_EQ(screen->sliderBall.height, 32);
    EXPECT_EQ(screen->volumeSlider.ballPos, kStartBallPos);
    EXPECT_EQ(sliderValue(screen->volumeSlider), 50);
    EXPECT_EQ(soundVolume, 0x7FFF7FFFu);
    // Setting the starting volume must not sound a click.
    EXPECT_TRUE(takeClicks().empty());
    EXPECT_EQ(screen->keyName, "Return");
    EXPECT_EQ(rotateKey, uint32_t{kKeyCentral});
    drawOptionsScreen(*screen, d);
    EXPECT_EQ(d.flip, 0);
}

// Pressing an end button alone does nothing. Each drawn frame while it is held moves the ball one
// step and clicks.
TEST_F(OptionsTest, HeldEndButtonsStepTheBallEveryFrameUntilItMeetsTheButton)
{
    // The volume word repeats value * 65535 / 100 in both halves: 51 gives 33422 = 0x828E.
    struct Case {
        const char* what;
        int x, y, frames;
        uint16_t ballPos, value;
        uint32_t volume;
    } cases[] = {
        {"increase, one frame", kEndsColumn, kIncreaseRow, 1, 414, 51, 0x828E828E},
        {"increase, held long", kEndsColumn, kIncreaseRow, 40, kHighestBallPos, 83, 0xD47AD47A},  // 54394
        {"decrease, one frame", kEndsColumn, kDecreaseRow, 1, 406, 48, 0x7AE07AE0},               // 31456
        {"decrease, held long", kEndsColumn, kDecreaseRow, 40, kLowestBallPos, 16, 0x28F528F5},   // 10485
        {"corner of the increase end's square", kEndsColumn + 20, kIncreaseRow + 20, 1, 414, 51, 0x828E828E},
        {"corner of the decrease end's square", kEndsColumn - 20, kDecreaseRow - 20, 1, 406, 48, 0x7AE07AE0},
        {"beside the decrease end", kEndsColumn + 21, kDecreaseRow, 3, kStartBallPos, 50, 0x7FFF7FFF},
        {"on the track between end and ball", kEndsColumn, 300, 3, kStartBallPos, 50, 0x7FFF7FFF},
    };
    // The ±20 corner cases hit and the +21 case misses, so each end button answers within 20
    // pixels of its centre on both axes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = freshScreen();
        handleOptionsInput(*screen, InputStylusDown, c.x, c.y);
        // A case that misses every control leaves the ball at its start, so a moved ball is what
        // marks a case as held.
        bool held = c.ballPos != kStartBallPos;
        std::vector<uint32_t> clicks;
        // Each drawOptionsScreen call is one frame, and the clicks are gathered frame by frame.
        for (int frame = 0; frame < c.frames; ++frame) {
            drawOptionsScreen(*screen, d);
            for (uint32_t volume : takeClicks())
                clicks.push_back(volume);
        }
        EXPECT_EQ(screen->volumeSlider.ballPos, c.ballPos);
        EXPECT_EQ(sliderValue(screen->volumeSlider), c.value);
        // Every frame of holding clicks at the new loudness, also once the ball stands at the end.
        EXPECT_EQ(clicks.size(), held ? static_cast<size_t>(c.frames) : 0u);
        if (held) {
            // The last click's volume and the global volume both match the value the ball ended
            // on.
            EXPECT_EQ(clicks.back(), c.volume);
            EXPECT_EQ(soundVolume, c.volume);
        }

        // After the lift one more frame is drawn, to show that the ball neither steps nor clicks.
        handleOptionsInput(*screen, InputStylusUp, c.x, c.y);
        drawOptionsScreen(*screen, d);
        EXPECT_EQ(screen->volumeSlider.ballPos, c.ballPos) << "lifting the stylus stops the ball";
        EXPECT_TRUE(takeClicks().empty());
    }
}

// A drag moves the ball by the change in row since the last move, applied to the already clamped
// ball. The step rows are not mapped to absolute positions.
TEST_F(OptionsTest, DraggingTheBallFollowsTheStylusRowsWithinTheEnds)
{
    auto screen = freshScreen();
    drawOptionsScreen(*screen, d);
    // Putting the stylus down on the ball's centre row starts a drag.
    handleOptionsInput(*screen, InputStylusDown, kEndsColumn, kBallCentreRow);
    struct Step {
        int row;
        uint16_t ballPos, value;
        uint32_t volume;
    } steps[] = {
        {174, 450, 61, 0x9C289C28},             // 40 rows up the buffer is 40 pixels right in the view: louder
        {175, 449, 61, 0x9C289C28},             // 61 * 65535 / 100 = 39976
        {0, kHighestBallPos, 83, 0xD47AD47A},   // far past the increase end
        {639, kLowestBallPos, 16, 0x28F528F5},  // one long step back past the decrease end stops there too
        {600, 335, 27, 0x451E451E},             // 17694
    };
    // Tracing the deltas: 214 to 174 gives 410 + 40 = 450. Moving to 175 gives 449. Moving to 0
    // would give 624, clamped to 524. Moving to 639 would give -115, clamped to 296. Moving to 600
    // gives 296 + 39 = 335, so the clamp is not remembered as an overshoot.
    for (const Step& s : steps) {
        handleOptionsInput(*screen, InputStylusMove, kEndsColumn, s.row);
        EXPECT_EQ(screen->volumeSlider.ballPos, s.ballPos) << "row " << s.row;
        EXPECT_EQ(sliderValue(screen->volumeSlider), s.value) << "row " << s.row;
        // Each move clicks exactly once, at the volume for the new value.
        EXPECT_EQ(takeClicks(), std::vector<uint32_t>{s.volume}) << "row " << s.row;
    }
    // The lift ends the drag. The move that follows checks that the ball stays at 335.
    handleOptionsInput(*screen, InputStylusUp, kEndsColumn, 600);
    handleOptionsInput(*screen, InputStylusMove, kEndsColumn, 500);
    EXPECT_EQ(screen->volumeSlider.ballPos, 335) << "moves after lifting the stylus drag nothing";

    auto beside = freshScreen();
    drawOptionsScreen(*beside, d);
    // The ball is 32 tall, so 17 rows from its centre is just off it, and that press starts no
    // drag.
    handleOptionsInput(*beside, InputStylusDown, kEndsColumn, kBallCentreRow + 17);
    handleOptionsInput(*beside, InputStylusMove, kEndsColumn, 100);
    EXPECT_EQ(beside->volumeSlider.ballPos, kStartBallPos) << "a stylus put down beside the ball drags nothing";
    EXPECT_TRUE(takeClicks().empty());
}

// Each round presses the redefine control and then a key. The list ends with kKeyCentral so the
// final name is Return again for the checks after the loop.
TEST_F(OptionsTest, TheNextKeyAfterRedefineBecomesTheRotateKeyAndIsNamed)
{
    struct Case {
        int32_t key;
        const char* name;
    } cases[] = {
        {kKeyLeft, "Left"},
        {kKeyUp, "Up"},
        {kKeyRight, "Right"},
        {kKeyDown, "Down"},
        {kKeyF1, "F1"},
        {kKeyF1 + 4, "F5"},
        {kKeyF12, "F12"},
        {kKeyLetterA, "A"},
        {'Q', "Q"},
        {kKeyDigit0, "0"},
        {kKeyPad0, "Keypad 0"},
        {kKeyPad9, "Keypad 9"},
        {kKeyPadPlus, "Keypad Plus"},
        {kKeyEscape, "Escape"},
        {kKeySemicolon, "Semicolon"},
        {999, "Key Code 999"},  // no desktop key sends it; only a script can
        {kKeyCentral, "Return"},
    };
    auto screen = freshScreen();
    for (const Case& c : cases) {
        // Id 11 comes back for the redefine control, and the screen then waits for a key.
        EXPECT_EQ(handleOptionsInput(*screen, InputStylusDown, 360, 500).id, 11) << "Click here to redefine the key";
        EXPECT_EQ(screen->waitingForKey, 1);
        // The key press itself returns id -1, stores the raw code as rotateKey, names it and stops
        // the waiting.
        EXPECT_EQ(handleOptionsInput(*screen, InputKey, c.key, 0).id, -1);
        EXPECT_EQ(rotateKey, static_cast<uint32_t>(c.key));
        EXPECT_EQ(screen->keyName, c.name);
        EXPECT_EQ(screen->waitingForKey, 0);
    }
    EXPECT_TRUE(takeClicks().empty()) << "starting a redefinition is silent";

    // With no redefinition pending, a key press leaves rotateKey and the name alone.
    handleOptionsInput(*screen, InputKey, kKeyF1, 0);
    EXPECT_EQ(rotateKey, uint32_t{kKeyCentral}) << "a key press without a redefinition changes nothing";
    EXPECT_EQ(screen->keyName, "Return");
}

TEST_F(OptionsTest, WaitingForAKeyOutlastsLeavingTheScreen)
{
    auto screen = freshScreen();
    // This tap leaves the screen waiting for a key, as the key press after Back shows.
    tap(*screen, 360, 200);
    // Back returns id 6 with the main menu as the next state, and it is the only control here that
    // clicks.
    const InputResult back = handleOptionsInput(*screen, InputStylusDown, 451, 320);
    EXPECT_EQ(back.id, 6);
    EXPECT_EQ(back.next, StateMainMenu);
    EXPECT_EQ(takeClicks().size(), 1u) << "Back clicks";
    // The waiting state outlives leaving the screen, so this key still becomes the rotate key.
    handleOptionsInput(*screen, InputKey, kKeyRight, 0);
    EXPECT_EQ(rotateKey, uint32_t{kKeyRight});
    EXPECT_EQ(screen->keyName, "Right");
}

// The hit cases sit on the box's first and last columns and rows, and the misses sit one pixel
// past them.
TEST_F(OptionsTest, EachTapOnTheFlipBoxTurnsThePresentationAndClicks)
{
    // The box's image covers columns 150..186 and rows 204..240, both edges included.
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{168, 222, true}, {150, 204, true}, {186, 240, true}, {187, 240, false}, {150, 241, false}};
    for (const Case& c : cases) {
        auto screen = freshScreen();
        // Two presses on one screen: the first turns flip on and the second turns it off. Misses
        // keep it at 0 and stay silent.
        for (int expectedFlip : {1, 0}) {
            // A stylus down alone toggles the box, returns id -1 and leaves the state unchanged.
            EXPECT_EQ(handleOptionsInput(*screen, InputStylusDown, c.x, c.y).id, -1);
            drawOptionsScreen(*screen, d);
            EXPECT_EQ(d.flip, c.hit ? expectedFlip : 0) << c.x << "," << c.y;
            EXPECT_EQ(takeClicks().size(), c.hit ? 1u : 0u) << c.x << "," << c.y;
        }
    }
}

// blinkIndex changes every 20 frames. Frame 256 is no multiple of 20 but still changes it, which
// is where the frame counter wraps.
TEST_F(OptionsTest, TheInvitationBlinksEveryTwentyFramesAndTheCounterWraps)
{
    auto screen = freshScreen();
    std::vector<int> changes;
    for (int frame = 1; frame <= 256; ++frame) {
        uint16_t before = screen->blinkIndex;
        drawOptionsScreen(*screen, d);
        if (screen->blinkIndex != before)
            changes.push_back(frame);
    }
    std::vector<int> expected = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 256};
    EXPECT_EQ(changes, expected);
}

}  // namespace
