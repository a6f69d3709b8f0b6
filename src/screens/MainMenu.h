// The main menu: the picture carousel, piece style, difficulty and rotation, and the way to play.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Image.h"
#include "platform/Platform.h"
#include "screens/Button.h"
#include "screens/HoldRepeat.h"
#include "screens/Label.h"
#include "screens/PictureCarousel.h"
#include "screens/PlayerKeys.h"
#include "screens/ScreenState.h"

struct Display;

constexpr int kMenuStyles = 4;
constexpr uint8_t kFancyStyleIndex = 3;
constexpr uint8_t kLevelCount = 26;

// Columns and rows of each difficulty level; the menu shows their product.
inline constexpr std::array<std::pair<uint8_t, uint8_t>, kLevelCount> difficultyTable = {{
    {3, 3},   {3, 4},   {4, 4},   {5, 4},   {5, 5},   {5, 6},   {6, 6},   {7, 6},   {7, 7},
    {7, 8},   {8, 8},   {8, 9},   {9, 9},   {9, 10},  {10, 10}, {11, 10}, {11, 11}, {12, 11},
    {12, 12}, {13, 12}, {13, 13}, {13, 14}, {14, 14}, {15, 14}, {15, 15}, {16, 16},
}};

// The menu's words: its three commands and the names of the settings beside them.
extern const std::array<Label, 6> mainMenuLabels;
// The way to the large puzzles, between the help and the carousel's right arrow.
extern const Label largePuzzleLabel;

// Results of handleMainMenuInput.
constexpr int kMenuPlay = 0;
constexpr int kMenuOptions = 1;
constexpr int kMenuExit = 2;

struct MainMenu {
    Image gradientLine;
    Image titleLogo;
    Image plusIcon;  // drawn twice: the add-picture control and the more-pieces control
    Image disabledPlusIcon;
    Image minusIcon;  // drawn twice: the fewer-pieces control and the remove-picture control
    Image disabledMinusIcon;
    Image helpIcon;
    std::array<Image, kMenuStyles> styleIcons;
    std::array<Image, kMenuStyles> selectedStyleIcons;
    Image* checkBoxClear = nullptr;  // shared with the options screen, owned by start-up
    Image* checkBoxSet = nullptr;
    Button playButton;
    Button optionsButton;
    Button exitButton;
    Button removePictureButton;
    Button fewerPiecesButton;
    Button largePuzzleButton;
    Button difficultyRow;  // the wheel over it steps the difficulty
    PictureCarousel carousel;
    int32_t countTextX = 546;  // view X of the piece count: further left for more digits
    std::string countText = "9";
    uint8_t level = 0;     // index into difficultyTable
    uint8_t style = 2;     // 0 rectangular, 1 classic, 2 curly, 3 fancy
    uint8_t rotation = 0;  // pieces start turned
    HoldRepeat levelHold;  // a difficulty button held steps on: +1 more pieces, -1 fewer
};

extern MainMenu mainMenu;

// Loads the menu's images, places them and builds the carousel. The check-box images stay the caller's.
void initMainMenu(MainMenu& menu, Image* checkBoxClear, Image* checkBoxSet);
// Runs the carousel's scroll step and draws the whole menu.
void drawMainMenu(MainMenu& menu, Display& d);
// Takes a stylus-down at buffer point (x, y); the id is kMenuPlay, kMenuOptions, kMenuExit or -1. EXIT
// saves the puzzle and ends the game.
InputResult handleMainMenuInput(MainMenu& menu, uint32_t code, int32_t x, int32_t y);
// The picture dialog's filters: every picture kind together, then each kind.
const std::vector<FileFilter>& pictureFilters();
// The stylus let go: a held difficulty button stops stepping.
void releaseMainMenuHold(MainMenu& menu);
// A difficulty button is held, so frames change the menu without any message.
bool mainMenuHeld(const MainMenu& menu);
// Plus and Minus step the difficulty; true when the command is one of them.
bool runMainMenuCommand(MainMenu& menu, PlayerCommand command);
// The wheel at buffer point (x, y): over the difficulty's row each notch away from the player is one level more.
void wheelMainMenu(MainMenu& menu, int32_t x, int32_t y, int32_t notches);
// Lets the player choose a JPEG, PNG or BMP file of their own and adds it to the carousel.
void addPicture(MainMenu& menu);
// Adds the picture at `path` as a chosen one is added: a BMP must pass the size rule first. Nothing is
// added while the carousel scrolls.
void offerPicture(MainMenu& menu, const std::string& path);
// Removes the current picture, one the player added.
void removePicture(MainMenu& menu);
