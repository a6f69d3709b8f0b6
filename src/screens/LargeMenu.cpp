// The large-puzzle menu.
#include "screens/LargeMenu.h"

#include <algorithm>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "platform/FileStream.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/PuzzleProgress.h"
#include "sound/SoundEffect.h"

LargeMenu largeMenu;

namespace {

constexpr Rgb565 kBackground = 0x1111;
constexpr Rgb565 kTextColour = 0xEF07;
constexpr Rgb565 kChosenColour = 0xFFFF;
constexpr Rgb565 kDimColour = 0x8C51;

constexpr int kCountY = 76;
constexpr int kCountX[kLargePieceCounts.size()] = {150, 225, 300, 375, 465, 555};
constexpr int kCommandY = 188;
constexpr int kPlayX = 52;
constexpr int kBackX = 470;
constexpr int kRowsY = 292;
constexpr int kRowStep = 44;
constexpr int kDeleteX = 520;
constexpr int kLineHeight = 36;

// A hit box given in the landscape view, as buffer rectangles are kept.
bool viewHit(int viewX, int viewY, int viewWidth, int viewHeight, int32_t x, int32_t y)
{
    // Turns a view rectangle into the buffer's rotated box, as MainMenu does for Large: view Y
    // becomes the buffer column and the view's right end becomes a buffer row counted from 639.
    // For example, PLAY at view X 52 and width w starts at buffer row 639 - (52 + w). A hit is any
    // result other than -1.
    Button button;
    setButton(button, static_cast<uint16_t>(viewY), static_cast<uint16_t>(639 - (viewX + viewWidth)),
              static_cast<uint16_t>(viewHeight), static_cast<uint16_t>(viewWidth));
    return buttonHit(button, InputStylusDown, x, y) != -1;
}

int textWidth(const std::string& text)
{
    return static_cast<int>(measureText(gameFont, text.c_str()));
}

void click()
{
    playSound(soundEffects[SoundClick]);
}

// Turns the style name's lowercase first letter into a capital by its ASCII offset, so a name such
// as "curly" becomes "Curly pieces", with ", turned" added when rotation is on.
std::string styleLine(const LargeChoice& choice)
{
    std::string name(largeStyleName(choice.style));
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + " pieces" + (choice.rotation ? ", turned" : "");
}

// The font has no such characters: the picture's name keeps letters, digits and a few marks.
std::string drawable(const std::string& text, size_t limit)
{
    // Each character the font lacks becomes a space, and copying stops once `limit` characters are
    // kept.
    std::string out;
    for (char c : text) {
        if (out.size() == limit)
            break;
        out += std::string_view(kCharacterSet).find(c) != std::string_view::npos ? c : ' ';
    }
    return out;
}

ScreenState playLarge(LargeChoice choice)
{
    // The click plays even when the puzzle fails to open and the menu stays.
    click();
    if (!openLargePuzzle(tableScreen, gameScreen, choice))
        return StateStay;
    return StateTable;
}

}  // namespace

void enterLargeMenu(LargeMenu& menu)
{
    menu.saves = listLargeSaves();
}

std::string largeSaveLine(const LargeSaveEntry& entry)
{
    // A damaged save shows only this text; handleLargeMenuInput lets it be deleted but never
    // opened.
    if (entry.damaged)
        return "damaged file";
    return drawable(pictureName(entry.picturePath), 12) + ", " + std::to_string(entry.pieceCount) + ", "
           + std::to_string(entry.groupsLeft) + " left";
}

LargeChoice largeChoiceOf(const LargeMenu& menu, const MainMenu& mainMenu)
{
    const CarouselEntry& entry = currentEntry(mainMenu.carousel);
    LargeChoice choice;
    choice.picturePath = entry.path;
    // For a preset, "cats.bmp" is tried as "large/cats.png" under the program's folder. The probe
    // only tests whether that file opens; if it does not, the preset's own file is used.
    if (!entry.absolutePath) {
        // A preset is cut from its large drawing when the game ships one.
        const std::string base = entry.path.substr(0, entry.path.find_last_of('.'));
        const std::string large = programFilePath("large/" + base + ".png");
        FileStream probe;
        choice.picturePath = openRead(probe, large, true) ? large : programFilePath(entry.path);
        closeStream(probe);
    }
    choice.pieces = kLargePieceCounts[menu.countIndex];
    // Style indexes 0 to 2 are cast straight to LargeStyle; any other, such as the fancy figures
    // at index 3, becomes Classic.
    choice.style = mainMenu.style <= 2 ? static_cast<LargeStyle>(mainMenu.style) : LargeStyle::Classic;
    choice.rotation = mainMenu.rotation != 0;
    return choice;
}

void drawLargeMenu(const LargeMenu& menu, const MainMenu& mainMenu, Display& d)
{
    std::fill_n(d.backBuffer.get(), kBufferPixels, kBackground);
    drawText(gameFont, "Large puzzle", 40, 16, kTextColour, d);
    drawText(gameFont, "Pieces", 20, kCountY, kTextColour, d);
    for (size_t i = 0; i < kLargePieceCounts.size(); ++i) {
        const std::string count = std::to_string(kLargePieceCounts[i]);
        // The chosen count is drawn in white and the others dimmed.
        drawText(gameFont, count.c_str(), kCountX[i], kCountY, i == menu.countIndex ? kChosenColour : kDimColour, d);
    }
    const LargeChoice choice = largeChoiceOf(menu, mainMenu);
    drawText(gameFont, styleLine(choice).c_str(), 40, 132, kTextColour, d);
    drawText(gameFont, "PLAY", kPlayX, kCommandY, kTextColour, d);
    drawText(gameFont, "BACK", kBackX, kCommandY, kTextColour, d);
    // With no saves, even the "Unfinished" heading is left out.
    if (menu.saves.empty())
        return;
    drawText(gameFont, "Unfinished", 40, 244, kTextColour, d);
    // Only the first kLargeMenuRows saves are drawn, four rows from view Y 292 down to 424.
    for (uint32_t row = 0; row < std::min<size_t>(menu.saves.size(), kLargeMenuRows); ++row) {
        const int y = kRowsY + static_cast<int>(row) * kRowStep;
        drawText(gameFont, largeSaveLine(menu.saves[row]).c_str(), 40, y, kChosenColour, d);
        drawText(gameFont, "Delete", kDeleteX, y, kDimColour, d);
    }
}

InputResult handleLargeMenuInput(LargeMenu& menu, const MainMenu& mainMenu, uint32_t code, int32_t x, int32_t y)
{
    // Moves and lifts do nothing here; only a stylus-down can act.
    if (code != InputStylusDown)
        return {};
    for (size_t i = 0; i < kLargePieceCounts.size(); ++i) {
        const std::string count = std::to_string(kLargePieceCounts[i]);
        if (viewHit(kCountX[i], kCountY, textWidth(count), kLineHeight, x, y)) {
            click();
            menu.countIndex = static_cast<uint32_t>(i);
            // The result is the index of the count tapped, not a button id.
            return {static_cast<int>(i)};
        }
    }
    if (viewHit(kPlayX, kCommandY, textWidth("PLAY"), kLineHeight, x, y))
        return {-1, playLarge(largeChoiceOf(menu, mainMenu))};
    if (viewHit(kBackX, kCommandY, textWidth("BACK"), kLineHeight, x, y)) {
        click();
        return {-1, StateMainMenu};
    }
    for (uint32_t row = 0; row < std::min<size_t>(menu.saves.size(), kLargeMenuRows); ++row) {
        const int rowY = kRowsY + static_cast<int>(row) * kRowStep;
        const LargeSaveEntry& entry = menu.saves[row];
        if (viewHit(kDeleteX, rowY, textWidth("Delete"), kLineHeight, x, y)) {
            click();
            // enterLargeMenu replaces `saves`, so `entry` no longer refers to a live element. The
            // function returns at once, and the rows below move up on the next draw.
            deleteLargeSave(entry.path);
            enterLargeMenu(menu);
            return {};
        }
        // The hit box is as wide as the line drawn for this row.
        if (!entry.damaged && viewHit(40, rowY, textWidth(largeSaveLine(entry)), kLineHeight, x, y))
            return {-1, playLarge({entry.picturePath, entry.pieceCount, entry.style, entry.rotation})};
    }
    return {};
}
