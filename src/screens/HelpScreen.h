// The help screen: the lines of help shown ten at a time, with a scroll bar and Back.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/Image.h"
#include "screens/Button.h"
#include "screens/Label.h"
#include "screens/PlayerKeys.h"
#include "screens/ScreenState.h"

struct Display;

constexpr int kHelpLineCount = 77;
constexpr int kHelpLinesShown = 10;
constexpr uint32_t kHelpLastScrollPos = kHelpLineCount - kHelpLinesShown;

static_assert(kHelpLineCount > kHelpLinesShown, "the scroll bar needs more lines than fit on the screen");

extern const std::array<const char*, kHelpLineCount> helpText;
// The title and Back.
extern const std::array<Label, 2> helpLabels;

struct HelpScreen {
    uint32_t scrollPos = 0;  // the first line shown
    Button backButton;
    Image scrollDown;
    Image scrollUp;
    Image scrollLine;
    Image scroller;        // the thumb; its place follows scrollPos, or the stylus while dragged
    uint8_t downHeld = 0;  // a held arrow scrolls one line per frame
    uint8_t upHeld = 0;
    uint8_t draggingScroller = 0;
};

extern HelpScreen helpScreen;

// Result of handleHelpInput for input taken by the scroll bar.
constexpr int kHelpScrollBar = 11;
// Id of the Back button, also handleHelpInput's result when it was hit.
constexpr int kHelpBack = 6;

// Places Back and loads the scroll bar's images.
void initHelpScreen(HelpScreen& screen);

void drawHelpScreen(HelpScreen& screen, Display& d);
// (x, y) is the buffer point of the stylus.
InputResult handleHelpInput(HelpScreen& screen, uint32_t code, int32_t x, int32_t y);
// The Back button's tap, also given by Escape.
InputResult pressHelpBack();
// The arrow keys, Page Up and Down, Home and End scroll the help; true when the command is one of them.
bool runHelpCommand(HelpScreen& screen, PlayerCommand command);
// The wheel scrolls three lines a notch, towards the top for a turn away from the player.
void wheelHelp(HelpScreen& screen, int32_t notches);
