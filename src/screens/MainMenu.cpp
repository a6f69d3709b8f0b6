// The main menu: the picture carousel, piece style, difficulty and rotation, and the way to play.
#include "screens/MainMenu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/SavedGame.h"
#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/ImageDraw.h"
#include "gfx/Picture.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"
#include "screens/LargeMenu.h"
#include "sound/SoundEffect.h"

MainMenu mainMenu;

const std::array<Label, 6> mainMenuLabels = {{
    {"PLAY", 52, 316},
    {"OPTIONS", 18, 376},
    {"EXIT", 56, 434},
    {"Shape style", 240, 316},
    {"Difficulty", 240, 376},
    {"Rotation", 240, 432},
}};

const Label largePuzzleLabel = {"Large", 398, 252};

namespace {

constexpr Rgb565 kBackground = 0x1111;
constexpr Rgb565 kTextColour = 0xEF07;
constexpr uint8_t kLastLevel = kLevelCount - 1;
// A held difficulty button steps again after half a second, then about twelve levels a second.
constexpr RepeatPace kLevelPace = {25, 4};

const char* const kStyleIconFiles[kMenuStyles] = {"rect_style.bmp", "classic_style.bmp", "curl_style.bmp",
                                                  "fancy_style.bmp"};
const char* const kSelectedStyleIconFiles[kMenuStyles] = {"filled_rect_style.bmp", "filled_classic_style.bmp",
                                                          "filled_curl_style.bmp", "filled_fancy_style.bmp"};

// Where an image stands: its buffer column and the row it ends above.
struct Place {
    int x;
    int end;
};

constexpr Place kStyleIconPlaces[kMenuStyles] = {{310, 200}, {310, 150}, {310, 100}, {306, 50}};
constexpr Place kAddPicturePlace = {256, 384};
constexpr Place kMorePiecesPlace = {372, 40};
constexpr Place kFewerPiecesPlace = {388, 152};
constexpr Place kRemovePicturePlace = {270, 340};
constexpr Place kRotationBoxPlace = {428, 98};

void placeImage(Image& image, Place place)
{
    image.originX = static_cast<int16_t>(place.x);
    image.originY = static_cast<int16_t>(place.end - image.height);
}

// One image drawn in several places is placed anew before each drawing and each hit test.
void drawAt(Display& d, Image& image, Place place)
{
    placeImage(image, place);
    drawKeyed(d, image);
}

bool hitAt(Image& image, Place place, int32_t x, int32_t y)
{
    placeImage(image, place);
    return imageHit(image, x, y);
}

void click()
{
    playSound(soundEffects[SoundClick]);
}

void setCountText(MainMenu& menu)
{
    menu.countTextX = menu.level == 0 ? 546 : menu.level <= 13 ? 532 : 520;
    auto [columns, rows] = difficultyTable[menu.level];
    menu.countText = std::to_string(columns * rows);
}

// One level more (+1) or fewer (-1), with a click; nothing at either end.
void stepLevel(MainMenu& menu, int direction)
{
    if ((direction > 0 && menu.level == kLastLevel) || (direction < 0 && menu.level == 0))
        return;
    click();
    menu.level = static_cast<uint8_t>(menu.level + direction);
    setCountText(menu);
}

// The controls tested only on a stylus-down, in this order; absent when none of them acted, else the
// state to go to.
std::optional<ScreenState> handleControls(MainMenu& menu, int32_t x, int32_t y)
{
    PictureCarousel& carousel = menu.carousel;
    if (handleCarouselTap(carousel, x, y))
        return StateStay;
    if (imageHit(menu.helpIcon, x, y)) {
        click();
        return StateHelp;
    }
    if (buttonHit(menu.largePuzzleButton, InputStylusDown, x, y) != -1) {
        click();
        enterLargeMenu(largeMenu);
        return StateLargeMenu;
    }
    for (uint8_t i = 0; i < kMenuStyles; ++i) {
        if (i != menu.style && imageHit(menu.styleIcons[i], x, y)) {
            menu.style = i;
            click();
            return StateStay;
        }
    }
    if (hitAt(menu.plusIcon, kAddPicturePlace, x, y)) {
        click();
        addPicture(menu);
        return StateStay;
    }
    if (currentEntry(carousel).userPicture && buttonHit(menu.removePictureButton, InputStylusDown, x, y) != -1) {
        click();
        removePicture(menu);
        return StateStay;
    }
    if (hitAt(*menu.checkBoxClear, kRotationBoxPlace, x, y)) {
        menu.rotation = !menu.rotation;
        click();
        return StateStay;
    }
    // kept: the difficulty controls look only at the level bounds, so with the fancy style they are drawn
    // disabled yet still change the level.
    if (menu.level != kLastLevel && hitAt(menu.plusIcon, kMorePiecesPlace, x, y)) {
        stepLevel(menu, 1);
        pressHold(menu.levelHold, 1);
        return StateStay;
    }
    if (menu.level != 0 && buttonHit(menu.fewerPiecesButton, InputStylusDown, x, y) != -1) {
        stepLevel(menu, -1);
        pressHold(menu.levelHold, -1);
        return StateStay;
    }
    return std::nullopt;
}

InputResult play(MainMenu& menu, bool fromButton)
{
    click();
    PictureCarousel& carousel = menu.carousel;
    pickCurrentSlot(carousel);
    const CarouselEntry& entry = currentEntry(carousel);
    auto [columns, rows] = difficultyTable[menu.level];
    const PuzzleChoice choice = {.picture = entry.path,
                                 .ownPicture = entry.absolutePath,
                                 .style = static_cast<uint8_t>(1 << menu.style),
                                 .rotation = menu.rotation,
                                 .columns = columns,
                                 .rows = rows};
    // Mended: a picture that cannot be cut as asked keeps the player in the menu; a message said why.
    if (!startPuzzle(gameScreen, choice))
        return {};
    return {fromButton ? kMenuPlay : -1, StateGame};
}

}  // namespace

void initMainMenu(MainMenu& menu, Image* checkBoxClear, Image* checkBoxSet)
{
    menu.checkBoxClear = checkBoxClear;
    menu.checkBoxSet = checkBoxSet;
    setButton(menu.playButton, 316, 456, 40, 132);
    menu.playButton.id = kMenuPlay;
    setButton(menu.optionsButton, 376, 416, 34, 206);
    menu.optionsButton.id = kMenuOptions;
    setButton(menu.exitButton, 434, 464, 36, 120);
    menu.exitButton.id = kMenuExit;
    setButton(menu.removePictureButton, 264, 329, 15, 11);
    menu.removePictureButton.id = 11;
    setButton(menu.fewerPiecesButton, 376, 130, 30, 22);
    menu.fewerPiecesButton.id = 11;
    // From the Difficulty label to the view's right edge, a little above and below the line.
    setButton(menu.difficultyRow, 366, 0, 48, static_cast<uint16_t>(kBufferHeight - mainMenuLabels[4].x));
    // The label's box in the buffer: view X becomes the buffer row counted from the far end.
    const auto largeWidth = static_cast<uint16_t>(measureText(gameFont, largePuzzleLabel.text));
    setButton(menu.largePuzzleButton, static_cast<uint16_t>(largePuzzleLabel.y),
              static_cast<uint16_t>(639 - (largePuzzleLabel.x + largeWidth)), 36, largeWidth);

    for (int i = 0; i < kMenuStyles; ++i) {
        loadBmp(menu.styleIcons[i], kStyleIconFiles[i]);
        loadBmp(menu.selectedStyleIcons[i], kSelectedStyleIconFiles[i]);
    }
    for (int i = 0; i < kMenuStyles; ++i) {
        placeImage(menu.styleIcons[i], kStyleIconPlaces[i]);
        placeImage(menu.selectedStyleIcons[i], kStyleIconPlaces[i]);
    }
    loadBmp(menu.gradientLine, "gradient_line.bmp");
    loadBmpa(menu.titleLogo, "kestrelon_logo.bmpa");
    placeImage(menu.titleLogo, {4, 514});
    loadBmp(menu.disabledPlusIcon, "disabled_plus.bmp");
    loadBmp(menu.plusIcon, "plus.bmp");
    loadBmp(menu.minusIcon, "minus.bmp");
    loadBmp(menu.disabledMinusIcon, "disabled_minus.bmp");
    loadBmp(menu.helpIcon, "question.bmp");
    placeImage(menu.helpIcon, {252, 300});
    initCarousel(menu.carousel);
}

void drawMainMenu(MainMenu& menu, Display& d)
{
    if (menu.carousel.scrolling)
        stepCarouselScroll(menu.carousel, d);
    if (const int step = holdStep(menu.levelHold, kLevelPace))
        stepLevel(menu, step);
    std::fill_n(d.backBuffer.get(), kBufferPixels, kBackground);
    drawBlended(d, menu.titleLogo);
    for (int x : {56, 234}) {
        placeImage(menu.gradientLine, {x, kBufferHeight});
        drawOpaque(d, menu.gradientLine);
    }
    drawLabels(mainMenuLabels, kTextColour, d);
    drawLabel(largePuzzleLabel, kTextColour, d);
    drawCarousel(menu.carousel, d);
    drawKeyed(d, menu.helpIcon);
    drawAt(d, menu.plusIcon, kAddPicturePlace);
    const bool fancy = menu.style == kFancyStyleIndex;
    drawAt(d, fancy || menu.level == kLastLevel ? menu.disabledPlusIcon : menu.plusIcon, kMorePiecesPlace);
    drawAt(d, fancy || menu.level == 0 ? menu.disabledMinusIcon : menu.minusIcon, kFewerPiecesPlace);
    drawAt(d, currentEntry(menu.carousel).userPicture ? menu.minusIcon : menu.disabledMinusIcon, kRemovePicturePlace);
    drawAt(d, menu.rotation ? *menu.checkBoxSet : *menu.checkBoxClear, kRotationBoxPlace);
    for (int i = 0; i < kMenuStyles; ++i)
        drawKeyed(d, i == menu.style ? menu.selectedStyleIcons[i] : menu.styleIcons[i]);
    if (!fancy)
        drawText(gameFont, menu.countText.c_str(), menu.countTextX, 380, kTextColour, d);
}

InputResult handleMainMenuInput(MainMenu& menu, uint32_t code, int32_t x, int32_t y)
{
    // A scroll runs its 13 frames undisturbed.
    if (menu.carousel.scrolling)
        return {};
    if (code == InputStylusDown) {
        if (const std::optional<ScreenState> next = handleControls(menu, x, y))
            return {-1, *next};
    }
    const bool onPlayButton = buttonHit(menu.playButton, code, x, y) != -1;
    if (onPlayButton || onCurrentSlot(menu.carousel, x, y))
        return play(menu, onPlayButton);
    if (buttonHit(menu.optionsButton, code, x, y) != -1) {
        click();
        return {kMenuOptions, StateOptions};
    }
    if (buttonHit(menu.exitButton, code, x, y) != -1) {
        savePuzzle(gameScreen);
        click();
        platform().postQuit(0);
        return {kMenuExit};
    }
    return {};
}

const std::vector<FileFilter>& pictureFilters()
{
    // Every kind the game reads, all at once first; the dialog matches them in any letter case, as a picture
    // is read by its first bytes whatever its name.
    static const std::vector<FileFilter> filters = {
        {"All pictures (*.jpg, *.jpeg, *.png, *.bmp)", {"*.jpg", "*.jpeg", "*.png", "*.bmp"}},
        {"JPEG files (*.jpg, *.jpeg)", {"*.jpg", "*.jpeg"}},
        {"PNG files (*.png)", {"*.png"}},
        {"BMP files (*.bmp)", {"*.bmp"}},
    };
    return filters;
}

void releaseMainMenuHold(MainMenu& menu)
{
    releaseHold(menu.levelHold);
}

bool mainMenuHeld(const MainMenu& menu)
{
    return menu.levelHold.direction != 0;
}

bool runMainMenuCommand(MainMenu& menu, PlayerCommand command)
{
    if (command != PlayerCommand::ZoomIn && command != PlayerCommand::ZoomOut)
        return false;
    stepLevel(menu, command == PlayerCommand::ZoomIn ? 1 : -1);
    return true;
}

void wheelMainMenu(MainMenu& menu, int32_t x, int32_t y, int32_t notches)
{
    if (buttonHit(menu.difficultyRow, InputStylusDown, x, y) == -1)
        return;
    for (int32_t n = 0; n < notches; ++n)
        stepLevel(menu, 1);
    for (int32_t n = 0; n > notches; --n)
        stepLevel(menu, -1);
}

void addPicture(MainMenu& menu)
{
    std::optional<std::string> path = platform().chooseFile("Open Image File", pictureFilters());
    if (path)
        offerPicture(menu, *path);
}

void offerPicture(MainMenu& menu, const std::string& path)
{
    if (menu.carousel.scrolling)
        return;
    // A file that is no picture the game reads, or is of a size it refuses, is refused here rather than
    // added as an empty slot that fails only at PLAY.
    if (!checkPictureSize(path))
        return;
    if (!insertPicture(menu.carousel, path))
        platform().messageBox(kUnreadablePicture, "Error");
}

void removePicture(MainMenu& menu)
{
    removeCurrentPicture(menu.carousel);
}
