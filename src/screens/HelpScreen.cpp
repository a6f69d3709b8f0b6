// The help screen: the lines of help shown ten at a time, with a scroll bar and Back.
#include "screens/HelpScreen.h"

#include <algorithm>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/ImageDraw.h"
#include "sound/SoundEffect.h"

HelpScreen helpScreen;

const std::array<Label, 2> helpLabels = {{
    {"Help", 280, 12},
    {"Back", 280, 442},
}};

// The font has no plus sign: keys held together are joined by "and".
const std::array<const char*, kHelpLineCount> helpText = {
    "Drag a piece with the mouse to move it.",
    "Let it go beside a piece it fits and the",
    "two join and move on as one. To turn a",
    "piece, hold it with the mouse and press",
    "Return or Space.",
    "Play a preset picture or one of your",
    "own: any JPEG, PNG or BMP picture",
    "from 200 x 148 pixels up. The Plus",
    "button under the pictures adds one of",
    "yours, and so does a picture file",
    "dropped on the window. Minus takes",
    "the chosen picture away (presets stay).",
    "The chosen picture is highlighted.",
    "Shape style sets the shape of the",
    "pieces: rectangles, classic or curly",
    "jigsaw pieces, or fancy figures. Minus",
    "and Plus beside Difficulty set the",
    "number of pieces (fancy figures choose",
    "their own). With Rotation on, pieces",
    "start turned and you turn them back.",
    "In Options you set the sound volume,",
    "Flip Screen (the view upside down)",
    "and the key that turns pieces.",
    "In the game, the Menu button in the top",
    "right corner opens the game menu: a",
    "colour for the background, the picture",
    "faint behind the pieces, the main menu,",
    "minimise, and save and quit. Press",
    "Menu again to close it. A puzzle left",
    "unfinished is saved when you quit",
    "with EXIT or the game menu, and it is",
    "offered when you start again.",
    "Keys:",
    "Return or Space: turn the held piece",
    "F11: full screen on and off",
    "F9: sharp or pixel-exact view",
    "Left arrow: a screenshot, screen270.bmp",
    "and on, in the current folder",
    "Any key or click: skip the intro",
    "",
    "Have a nice play!",
    "",
    "More keys:",
    "Ctrl and Z: undo the last move",
    "Redo a move undone: Ctrl and Y",
    "or Ctrl and Shift and Z",
    "E: edge pieces only, or all again",
    "H: show where the held piece belongs",
    "Escape: open or close the game menu,",
    "and Back in Options and Help",
    "",
    "Large puzzles, from Large on the menu:",
    "the mouse wheel zooms in and out,",
    "and so do Plus, Shift and Plus,",
    "Keypad Plus, Minus and Keypad Minus",
    "Ctrl and 0: the whole table",
    "P: show or hide the picture",
    "Drag the empty table, or use the",
    "arrow keys, to move around it",
    "",
    "Ctrl and Q: save and quit from any",
    "screen, as closing the window does",
    "Plus and Minus, or the mouse wheel",
    "over Difficulty, set the number of",
    "pieces on the menu",
    "Up arrow, Down arrow, Page Up,",
    "Page Down, Home, End and the mouse",
    "wheel scroll this help",
    "Rest the mouse on an icon of the",
    "game menu to see its name",
    "",
    "D turns smooth dragging on and off",
    "and it is not on at first. Without it",
    "a held piece moves in steps of a few",
    "pixels, with it it follows the mouse.",
    "Your settings and pictures are kept",
    "for the next start.",
};

constexpr Rgb565 kBackground = 0x1111;
constexpr Rgb565 kTextColour = 0xEF07;
constexpr int kColumnWidth = 612;  // lines are centred in this width of the view
constexpr int kLineSpacing = 38;
// The title stands level with the scroll bar's top, and the text starts clear below it.
constexpr int kFirstLineY = 56;
// The thumb travels between these buffer columns (view Y).
constexpr int kScrollerFirst = 44;
constexpr int kScrollerLast = 422;

// Origins in buffer coordinates: the scroll bar stands at the right edge of the view.
static void placeImage(Image& image, int x0, int bottomRow)
{
    image.originX = static_cast<int16_t>(x0);
    image.originY = static_cast<int16_t>(bottomRow - image.height);
}

static void placeScroller(HelpScreen& screen, int column)
{
    placeImage(screen.scroller, column, 30);
}

static int scrollerColumn(uint32_t scrollPos)
{
    return static_cast<int>(scrollPos * (kScrollerLast - kScrollerFirst) / kHelpLastScrollPos) + kScrollerFirst;
}

void initHelpScreen(HelpScreen& screen)
{
    setButton(screen.backButton, 442, 280, 34, 80);
    screen.backButton.id = kHelpBack;
    loadBmp(screen.scrollDown, "scroll_down.bmp");
    placeImage(screen.scrollDown, 438, 38);
    loadBmp(screen.scrollUp, "scroll_up.bmp");
    placeImage(screen.scrollUp, 12, 38);
    loadBmp(screen.scrollLine, "scroll_line.bmp");
    loadBmp(screen.scroller, "scroller.bmp");
    placeScroller(screen, kScrollerFirst);
}

void drawHelpScreen(HelpScreen& screen, Display& d)
{
    if (screen.scrollPos > 0 && screen.upHeld) {
        playSound(soundEffects[SoundClick]);
        --screen.scrollPos;
        placeScroller(screen, scrollerColumn(screen.scrollPos));
    } else if (screen.scrollPos < kHelpLastScrollPos && screen.downHeld) {
        playSound(soundEffects[SoundClick]);
        ++screen.scrollPos;
        placeScroller(screen, scrollerColumn(screen.scrollPos));
    }

    std::fill_n(d.backBuffer.get(), kBufferPixels, kBackground);
    drawLabels(helpLabels, kTextColour, d);
    uint32_t end = std::min<uint32_t>(screen.scrollPos + kHelpLinesShown, kHelpLineCount);
    for (uint32_t i = screen.scrollPos; i < end; ++i) {
        // A line wider than the column would overhang it equally on both sides; none of ours does.
        int width = static_cast<int>(measureText(gameFont, helpText[i]));
        int y = static_cast<int>(i - screen.scrollPos) * kLineSpacing + kFirstLineY;
        drawText(gameFont, helpText[i], (kColumnWidth - width) / 2, y, kTextColour, d);
    }
    drawKeyed(d, screen.scrollDown);
    drawKeyed(d, screen.scrollUp);
    placeImage(screen.scrollLine, 44, 30);
    drawOpaque(d, screen.scrollLine);
    placeImage(screen.scrollLine, 44, 16);
    drawOpaque(d, screen.scrollLine);
    drawKeyed(d, screen.scroller);
}

InputResult handleHelpInput(HelpScreen& screen, uint32_t code, int32_t x, int32_t y)
{
    bool onUp = imageHit(screen.scrollUp, x, y);
    bool onDown = imageHit(screen.scrollDown, x, y);
    if (code == InputStylusUp) {
        // kept: a stylus lifted away from the arrows leaves a held arrow held, scrolling on to the end.
        if (onUp || onDown) {
            screen.downHeld = 0;
            screen.upHeld = 0;
        } else {
            screen.draggingScroller = 0;
        }
        return {kHelpScrollBar};
    }
    if (code == InputStylusDown && imageHit(screen.scroller, x, y)) {
        screen.draggingScroller = 1;
        return {kHelpScrollBar};
    }
    if (code == InputStylusMove && screen.draggingScroller && x >= kScrollerFirst && x <= kScrollerLast) {
        screen.scrollPos =
            static_cast<uint32_t>(x - kScrollerFirst) * kHelpLastScrollPos / (kScrollerLast - kScrollerFirst);
        placeScroller(screen, x);
        return {kHelpScrollBar};
    }
    // kept: moves run through here as well, so sliding onto an arrow or onto Back acts like tapping it.
    if (screen.scrollPos < kHelpLastScrollPos && onDown) {
        screen.downHeld = 1;
        return {kHelpScrollBar};
    }
    if (screen.scrollPos > 0 && onUp) {
        screen.upHeld = 1;
        return {kHelpScrollBar};
    }
    const int result = buttonHit(screen.backButton, code, x, y);
    if (result != kHelpBack)
        return {result};
    return pressHelpBack();
}

InputResult pressHelpBack()
{
    playSound(soundEffects[SoundClick]);
    return {kHelpBack, StateMainMenu};
}

namespace {

constexpr int32_t kWheelLines = 3;
// A page keeps its last line in sight, so the reader finds their place.
constexpr int32_t kPageLines = kHelpLinesShown - 1;

// Moves the first line shown by `lines`, kept within the text; a click when the text moved.
void scrollBy(HelpScreen& screen, int64_t lines)
{
    const int64_t wanted = std::clamp<int64_t>(int64_t{screen.scrollPos} + lines, 0, kHelpLastScrollPos);
    if (wanted == screen.scrollPos)
        return;
    playSound(soundEffects[SoundClick]);
    screen.scrollPos = static_cast<uint32_t>(wanted);
    placeScroller(screen, scrollerColumn(screen.scrollPos));
}

}  // namespace

bool runHelpCommand(HelpScreen& screen, PlayerCommand command)
{
    switch (command) {
    case PlayerCommand::LineUp:
        scrollBy(screen, -1);
        return true;
    case PlayerCommand::LineDown:
        scrollBy(screen, 1);
        return true;
    case PlayerCommand::PageUp:
        scrollBy(screen, -kPageLines);
        return true;
    case PlayerCommand::PageDown:
        scrollBy(screen, kPageLines);
        return true;
    case PlayerCommand::FirstLine:
        scrollBy(screen, -int64_t{kHelpLineCount});
        return true;
    case PlayerCommand::LastLine:
        scrollBy(screen, kHelpLineCount);
        return true;
    default:
        return false;
    }
}

void wheelHelp(HelpScreen& screen, int32_t notches)
{
    scrollBy(screen, -int64_t{notches} * kWheelLines);
}
