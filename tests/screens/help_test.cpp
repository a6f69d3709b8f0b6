// The help screen: scroll limits, held arrows, the thumb's drag and place, Back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "screens/HelpScreen.h"
#include "support/PlayedSounds.h"

namespace {

// Buffer points on the shipped scroll bar: 32 x 32 arrows, the thumb 16 x 16 ending on row 30.
constexpr int kArrowRow = 22;
// The up arrow's column on the buffer; column 43, just left of where the thumb starts at 44, also
// counts as the up arrow, as the slide test shows.
constexpr int kUpColumn = 28;
// The down arrow's column; at the last scroll position the thumb sits at 422, so its 16 columns
// end before 438.
constexpr int kDownColumn = 454;
// Same row as the arrows, since the thumb rides the bar between them.
constexpr int kThumbRow = 22;

// Mixes in PlayedSounds, so take() yields the effects played since the last call; each test starts
// with a fresh screen and display.
struct HelpTest : ::testing::Test, PlayedSounds {
    Display d;
    std::unique_ptr<HelpScreen> screen = std::make_unique<HelpScreen>();

    HelpTest()
    {
        // drawHelpScreen renders into this buffer, so it must exist before the first frame.
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        initHelpScreen(*screen);
    }
    // Runs frames; returns how many clicks they played.
    size_t frames(int count)
    {
        size_t clicks = 0;
        for (int i = 0; i < count; ++i) {
            drawHelpScreen(*screen, d);
            // Every effect a frame plays must be a click; any other effect fails the test but is
            // still counted.
            for (int effect : take()) {
                EXPECT_EQ(effect, SoundClick);
                ++clicks;
            }
        }
        return clicks;
    }
};

TEST_F(HelpTest, DraggingTheThumbScrollsByItsColumn)
{
    ASSERT_EQ(screen->scroller.height, 16);
    EXPECT_EQ(screen->scroller.originX, 44);
    // A press at column 52 lands inside the 16-wide thumb at 44 and starts the drag; it reports id
    // 11, the same id an armed arrow reports.
    EXPECT_EQ(handleHelpInput(*screen, InputStylusDown, 52, kThumbRow).id, 11);
    struct Step {
        int column;
        uint32_t scrollPos;
        int thumbColumn;
    } steps[] = {
        {422, 67, 422}, {44, 0, 44},    {233, 33, 233}, {49, 0, 49},
        {50, 1, 50},    {421, 66, 421}, {423, 66, 421},  // past the bar's end the thumb stays where it was
    };
    // The thumb's origin goes to the stylus column itself, and scrollPos is (column - 44) * 67 /
    // 378, rounded down: 233 gives 189 * 67 / 378 = 33, 49 gives 0 and 50 gives 1; past 422
    // nothing changes.
    for (const Step& s : steps) {
        handleHelpInput(*screen, InputStylusMove, s.column, kThumbRow);
        EXPECT_EQ(screen->scrollPos, s.scrollPos) << "column " << s.column;
        EXPECT_EQ(screen->scroller.originX, s.thumbColumn) << "column " << s.column;
        EXPECT_EQ(screen->scroller.originY, 14);
    }
    // The lift can be anywhere; after it, moves no longer drag.
    handleHelpInput(*screen, InputStylusUp, 300, kThumbRow);
    handleHelpInput(*screen, InputStylusMove, 233, kThumbRow);
    EXPECT_EQ(screen->scrollPos, 66u) << "lifting the stylus ends the drag";
    EXPECT_TRUE(take().empty()) << "dragging is silent";
}

TEST_F(HelpTest, AHeldArrowScrollsALinePerFrameWithAClickUntilTheEnd)
{
    EXPECT_EQ(handleHelpInput(*screen, InputStylusDown, kUpColumn, kArrowRow).id, -1) << "at the top, up does not arm";
    EXPECT_EQ(handleHelpInput(*screen, InputStylusDown, kDownColumn, kArrowRow).id, 11);
    // Thumb columns at scroll positions 1, 15 and 67, the last.
    struct Check {
        int frames;
        uint32_t scrollPos;
        int thumbColumn;
    } checks[] = {{1, 1, 49}, {14, 15, 128}, {52, 67, 422}, {5, 67, 422}};
    size_t clicks = 0;
    // Each frame with the down arrow held moves one line and clicks once: 1 + 14 + 52 = 67 frames
    // reach the last position 67, and the five frames after it neither move nor click.
    for (const Check& c : checks) {
        clicks += frames(c.frames);
        EXPECT_EQ(screen->scrollPos, c.scrollPos);
        // The thumb column is scrollPos * 378 / 67 + 44, so position 15 gives 5670 / 67 = 84, plus
        // 44 = 128.
        EXPECT_EQ(screen->scroller.originX, c.thumbColumn);
    }
    EXPECT_EQ(clicks, 67u) << "one click per line, none once the text ends";

    handleHelpInput(*screen, InputStylusUp, kDownColumn, kArrowRow);
    EXPECT_EQ(handleHelpInput(*screen, InputStylusDown, kDownColumn, kArrowRow).id, -1)
        << "at the end, down does not arm";
    EXPECT_EQ(handleHelpInput(*screen, InputStylusDown, kUpColumn, kArrowRow).id, 11);
    // A lift away from both arrows keeps the up arrow held, so three frames take 67 down to 64; a
    // lift on the down arrow still releases the held up arrow.
    handleHelpInput(*screen, InputStylusUp, 300, 300);
    frames(3);
    EXPECT_EQ(screen->scrollPos, 64u) << "lifted away from the arrows, the arrow stays held";
    handleHelpInput(*screen, InputStylusUp, kDownColumn, kArrowRow);
    frames(3);
    EXPECT_EQ(screen->scrollPos, 64u) << "lifted on either arrow, it lets go";
}

TEST_F(HelpTest, SlidingOffTheBarEndOntoAnArrowArmsIt)
{
    // Only scrollPos is set; the press at 52 is the same point that grabs the thumb in the drag
    // test, and moving to 43 leaves the bar onto the up arrow.
    screen->scrollPos = 10;
    handleHelpInput(*screen, InputStylusDown, 52, kThumbRow);
    handleHelpInput(*screen, InputStylusMove, 43, kThumbRow);
    // Arming alone does not scroll; the line moves only when a frame runs.
    EXPECT_EQ(screen->upHeld, 1);
    EXPECT_EQ(screen->scrollPos, 10u);
}

TEST_F(HelpTest, BackByTapOrBySlidingOntoItReturnsToTheMenuWithAClick)
{
    // Both a fresh press and a slide over Back act on it; a point beside it, here 300, 440, keeps
    // the screen with id -1.
    for (uint32_t code : {InputStylusDown, InputStylusMove}) {
        const InputResult beside = handleHelpInput(*screen, code, 300, 440);
        EXPECT_EQ(beside.id, -1) << "beside Back";
        EXPECT_EQ(beside.next, StateStay);
        const InputResult back = handleHelpInput(*screen, code, 451, 320);
        EXPECT_EQ(back.id, 6);
        EXPECT_EQ(back.next, StateMainMenu);
        EXPECT_EQ(take(), std::vector<int>{SoundClick});
    }
}

TEST_F(HelpTest, EveryLineFitsTheCentringColumn)
{
    BitmapFont font;
    ASSERT_TRUE(loadFont(font, "base_font_mask.bmp"));
    // Each help line, measured in the loaded font, may be at most 612 pixels wide.
    for (const char* line : helpText)
        EXPECT_LE(measureText(font, line), 612u) << line;
}

}  // namespace

namespace {

TEST_F(HelpTest, KeysAndTheWheelScrollWithinTheTextWithAClickWhenItMoves)
{
    struct Case {
        const char* name;
        uint32_t from;
        std::optional<PlayerCommand> command;  // else the wheel
        int32_t notches;
        uint32_t to;
    };
    constexpr uint32_t last = kHelpLastScrollPos;
    // Paging moves 9 lines; each wheel notch moves 3 lines, negative notches scrolling down: -1
    // from 0 gives 3, 2 from 10 gives 4, and large counts clamp to 0 or the last position.
    const Case cases[] = {
        {"down arrow", 0, PlayerCommand::LineDown, 0, 1},
        {"up arrow", 5, PlayerCommand::LineUp, 0, 4},
        {"up arrow at the top", 0, PlayerCommand::LineUp, 0, 0},
        {"down arrow at the end", last, PlayerCommand::LineDown, 0, last},
        {"page down keeps a line in sight", 0, PlayerCommand::PageDown, 0, 9},
        {"page down near the end", last - 5, PlayerCommand::PageDown, 0, last},
        {"page up", 30, PlayerCommand::PageUp, 0, 21},
        {"page up near the top", 4, PlayerCommand::PageUp, 0, 0},
        {"home", 42, PlayerCommand::FirstLine, 0, 0},
        {"end", 3, PlayerCommand::LastLine, 0, last},
        {"wheel towards the player", 0, std::nullopt, -1, 3},
        {"wheel away", 10, std::nullopt, 2, 4},
        {"wheel far away", 10, std::nullopt, 1000, 0},
        {"wheel far towards", 10, std::nullopt, -1000, last},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh screen per case keeps held arrows and the thumb's place from leaking between
        // cases.
        screen = std::make_unique<HelpScreen>();
        initHelpScreen(*screen);
        screen->scrollPos = k.from;
        if (k.command)
            EXPECT_TRUE(runHelpCommand(*screen, *k.command));
        else
            wheelHelp(*screen, k.notches);
        EXPECT_EQ(screen->scrollPos, k.to);
        // A click plays only when scrollPos actually changed, so the clamped cases at either end
        // stay silent.
        EXPECT_EQ(take(), k.to == k.from ? std::vector<int>{} : std::vector<int>{SoundClick});
        if (k.to != k.from) {
            // With the last position 67, moving to 9 gives 9 * 378 / 67 = 50, so the thumb lands
            // at column 94.
            EXPECT_EQ(screen->scroller.originX, static_cast<int>(k.to * 378 / last + 44)) << "the thumb follows";
        }
    }
    // A command the help screen does not handle returns false.
    EXPECT_FALSE(runHelpCommand(*screen, PlayerCommand::Undo));
}

}  // namespace
