// The help screen: forty lines of help shown ten at a time, with a scroll bar and Back.
#include "screens/HelpScreen.h"

#include <algorithm>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/ImageDraw.h"
#include "sound/SoundEffect.h"

HelpScreen helpScreen;

const std::array<const char*, kHelpLineCount> helpText = {
    "To move a piece, tap it and drag to",
    "another place. If you put together two",
    "adjacent pieces they got stuck. To",
    "rotate a piece, tap it with stylus",
    "pressing the button on your device.",
    "You can choose any preset picture or",
    "your own picture (it must be in bmp",
    "format and not larger than 640x480",
    "and not less than 208x148). You can",
    "add your own pictures by pressing Plus",
    "button under the thumbs and you can",
    "delete any added images (not preset",
    "ones) by pressing Minus button under",
    "the thumbs. The active chosen puzzle",
    "image is highlighted.",
    "You can choose the style of your shape",
    "pieces-rectangular, classic, curly or",
    "fancy figures. You can also set the",
    "number of pieces by pressing button",
    "Minus or Plus near Difficulty. This",
    "option is not valid for fancy style.",
    "If you enable Rotation option, you'll",
    "have not only to move pieces correctly",
    "but also to rotate some or all of",
    "them to fit the original image.",
    "In the menu Options you can regulate",
    "sound volume, screen orientation (Flip",
    "Screen) and choose button on your",
    "device with which you rotate pieces.",
    "During the game you can activate Game",
    "menu by pressing Menu shape button.",
    "You can minimize the puzzle game to",
    "switch to other applications on your",
    "pda, abort doing the current puzzle",
    "and come to the main menu to choose",
    "another picture or to choose",
    "background color for the current",
    "puzzle. You can hide Game menu by",
    "pressing Menu button again.",
    "Have a nice play!",
};

constexpr Rgb565 kBackground = 0x1111;
constexpr Rgb565 kTextColour = 0xEF07;
constexpr int kColumnWidth = 612;  // lines are centred in this width of the view
constexpr int kLineSpacing = 38;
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
    setButton(screen.backButton, 434, 280, 34, 80);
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
    drawText(gameFont, "Help", 280, 20, kTextColour, d);
    drawText(gameFont, "Back", 280, 434, kTextColour, d);
    uint32_t end = std::min<uint32_t>(screen.scrollPos + kHelpLinesShown, kHelpLineCount);
    for (uint32_t i = screen.scrollPos; i < end; ++i) {
        // A line wider than the column would overhang it equally on both sides; none of ours does.
        int width = static_cast<int>(measureText(gameFont, helpText[i]));
        int y = static_cast<int>(i - screen.scrollPos) * kLineSpacing + 52;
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
        screen.scrollPos = static_cast<uint32_t>(x - kScrollerFirst) * kHelpLastScrollPos
                           / (kScrollerLast - kScrollerFirst);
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
    playSound(soundEffects[SoundClick]);
    return {kHelpBack, StateMainMenu};
}
