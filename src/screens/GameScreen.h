// The game screen: the board, its pieces and the game menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/Board.h"
#include "game/PuzzleTime.h"
#include "gfx/Image.h"
#include "gfx/Rgb565.h"
#include "screens/Button.h"
#include "screens/PlayerAids.h"
#include "screens/ScreenState.h"

struct Display;

// The pointer over the open game menu, resting or passing, with no button held.
struct MenuHover {
    int8_t icon = -1;    // the icon under the pointer, or -1
    uint32_t since = 0;  // tick when the pointer came onto it
};

// The menu sits in the buffer's corner (0, 0), which the scatter keeps free of pieces; open, it is a bar
// of five buttons: background colour, picture, main menu, minimise, exit.
struct GameScreen {
    Image closedMenuImage;
    Image openMenuImage;
    Image* menuImage = &closedMenuImage;  // the one drawn this frame
    Button mainMenuButton;
    Button minimiseButton;
    Button colourButton;
    Button pictureButton;
    Button exitButton;
    Button menuButton;  // opens and closes the menu
    uint8_t menuOpen = 0;
    Rgb565 backgroundColour = 0x1111;  // the colour chosen last
    Board board;
    Rgb565 appliedBackground = 0x1111;  // the colour the frame is filled with
    uint8_t rotationEnabled = 0;        // the rotate key turns the held group
    uint8_t smoothDragging = 0;         // the player's choice: a held group follows every move, once moved
    PuzzleTime time;                    // played on this puzzle; kept beside the saved game
    PlayerAids aids;                    // undo and redo, edge pieces only, the hint
    MenuHover hover;
    int8_t menuLabel = -1;    // the open menu's icon whose name shows beside it, or -1
    uint32_t finishedAt = 0;  // tick when the finish was seen
    uint8_t finishNote = 0;   // the finish shows over the game: the title bar that tells it cannot be seen
    // The key of the frame the back buffer holds when it is this screen's last one; 0 when it may hold another
    // screen's drawing.
    uint64_t drawnFrame = 0;

    GameScreen() = default;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
};

extern GameScreen gameScreen;

// The puzzle the player asks for on the main menu.
struct PuzzleChoice {
    std::string picture;  // a preset's name in the program folder, or with ownPicture a full path
    uint8_t ownPicture = 0;
    uint8_t style = 0;     // 1, 2, 4 or 8
    uint8_t rotation = 0;  // pieces start turned, and the rotate key turns the held group
    uint32_t columns = 0;
    uint32_t rows = 0;
};

// Results of handleMenuTap (and handleGameInput): exit, the picture toggled, anything else done.
constexpr int kGameMenuExit = 2;
constexpr int kGameMenuPicture = 20;
constexpr int kGameMenuDone = 11;

// The colour dialog's title, on the game screen and the table.
constexpr const char* kBackgroundColourTitle = "Background colour";
// The open menu's icons in the order they stand, by their names.
inline constexpr std::array<const char*, 5> gameMenuIconNames = {"Background colour", "Faint picture", "Main menu",
                                                                 "Minimise", "Save and quit"};
// The pointer rests this long on an icon before its name shows.
constexpr uint32_t kMenuLabelDelayMs = 500;
// The finish shows over the game this long after it was seen.
constexpr uint32_t kFinishNoteMs = 5000;

// Empty images, the first background colours, stepped dragging, a fresh board.
void initGameScreen(GameScreen& screen);
// Loads both menu bitmaps, closes the menu and places the buttons.
void loadGameScreen(GameScreen& screen);
void toggleMenu(GameScreen& screen);
// Escape: what tapping the menu button does, then the rest of a tap's handling; nothing while a group is held.
InputResult escapeGameMenu(GameScreen& screen);
// Stylus codes with the buffer point, or the rotate key: play first while the menu is closed, then the menu.
InputResult handleGameInput(GameScreen& screen, uint32_t code, int32_t x, int32_t y);
// A stylus-up on the menu: id -1 when no button was hit, else kGameMenuExit, kGameMenuPicture or
// kGameMenuDone; the main-menu button goes to the main menu.
InputResult handleMenuTap(GameScreen& screen, uint32_t code, int32_t x, int32_t y);
// The button of an icon of the open menu, by its index in gameMenuIconNames.
const Button& gameMenuIcon(const GameScreen& screen, int icon);
// The open menu's icon at buffer point (x, y), an index into gameMenuIconNames, or -1; the table's menu bar has
// the same places.
int gameMenuIconAt(const GameScreen& screen, int32_t x, int32_t y);
// The pointer at buffer point (x, y) with no button held, at tick `now`.
void hoverGameScreen(GameScreen& screen, int32_t x, int32_t y, uint32_t now);
// Once a frame, before it is drawn: the icon's name once the pointer has rested on it, and the finish while the
// title bar cannot be seen.
void followGameOverlays(GameScreen& screen, uint32_t now);
void drawGameFrame(GameScreen& screen, Display& d);
// The main loop's game frame: drawn only when the back buffer does not already hold the very same one, so a
// puzzle left alone costs no drawing. Everything a frame is drawn from goes into its key.
void refreshGameFrame(GameScreen& screen, Display& d);
uint64_t gameFrameKey(const GameScreen& screen);
// Another screen drew into the back buffer.
void forgetGameFrame(GameScreen& screen);
// Halves every channel of every back-buffer pixel.
void darkenBuffer(Display& d);
// Writes the saved game, then the time played beside it; false when the saved game could not be written.
bool savePuzzle(const GameScreen& screen);
// Ends the game as the game menu's exit does, from any screen: an active board is saved (a finished one
// so that it is not offered again) and cleared, then the game quits with 0.
void saveAndQuit(GameScreen& screen);
// The screen's background and closed menu without pieces, presented: what the window shows while the
// game asks something at start, instead of black.
void showEmptyGameScreen(GameScreen& screen, Display& d);
// Cuts the chosen puzzle onto the screen, showing the progress, and starts its time afresh; false when the
// picture was refused with a message.
bool startPuzzle(GameScreen& screen, const PuzzleChoice& choice);
// Offers the saved puzzle, asked over the empty game screen, with the time played on it; true when it was
// loaded.
bool resumeSavedGame(GameScreen& screen);
void destroyGameScreen(GameScreen& screen);
