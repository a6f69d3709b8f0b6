// The game screen: the board, its pieces and the game menu.
#include "screens/GameScreen.h"

#include <algorithm>

#include "game/FolderWarning.h"
#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "game/SavedGameFormat.h"
#include "gfx/BlitFast.h"
#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/ImageDraw.h"
#include "gfx/Picture.h"
#include "platform/Platform.h"
#include "screens/Label.h"
#include "screens/Progress.h"
#include "screens/PuzzleProgress.h"
#include "sound/SoundEffect.h"

// The one game screen the program uses; the header declares it extern for the other screens.
GameScreen gameScreen;

namespace {

void click()
{
    playSound(soundEffects[SoundClick]);
}

void placeButton(Button& button, uint16_t x, uint16_t width, uint16_t height, uint16_t id)
{
    setButton(button, x, 0, width, height);
    button.id = id;
}

// True when the point lies on the button, edges included; the button's id plays no part.
bool hit(const Button& button, uint32_t code, int32_t x, int32_t y)
{
    return buttonHit(button, static_cast<int>(code), x, y) != -1;
}

// The 8-bit channels that packRgb565 turns back into `colour`.
Rgb8 unpackRgb565(Rgb565 colour)
{
    // A 5-bit channel c becomes c << 3 | c >> 2, its top bits repeated into the low three: 31
    // gives 255, 16 gives 132, 0 gives 0.
    const auto widen = [](int channel) { return static_cast<uint8_t>(channel << 3 | channel >> 2); };
    return {widen(colour >> 11 & 31), widen(colour >> 6 & 31), widen(colour & 31)};
}

// The player's colour for the background, starting at the one shown; a cancelled dialog changes nothing.
void chooseBackground(GameScreen& screen)
{
    const std::optional<Rgb8> colour =
        platform().chooseColour(kBackgroundColourTitle, unpackRgb565(screen.backgroundColour));
    // A cancelled dialog returns no value, leaving the chosen colour as it was; the applied one
    // follows in afterMenuTap.
    if (colour)
        screen.backgroundColour = packRgb565(colour->r, colour->g, colour->b);
}

// Play's result for an event while the menu is closed; 0 when play did not use it.
int playInput(GameScreen& screen, uint32_t code, int32_t x, int32_t y)
{
    Board& board = screen.board;
    PlayerAids& aids = screen.aids;
    switch (code) {
    case InputStylusMove:
        return dragGroup(board, x, y, screen.smoothDragging ? DragFeel::Smooth : DragFeel::Stepped);
    case InputStylusDown: {
        // The pick's starting state is noted before pickGroup can move anything.
        notePickStart(aids, board);
        const int picked = pickGroup(board, x, y, shownPieces(aids));
        if (picked)
            notePicked(aids, board);
        return picked;
    }
    case InputStylusUp: {
        const int released = releaseGroup(board);
        if (released)
            noteReleased(aids, board);
        return released;
    }
    case InputKey:
        // Without rotation the key is left for the menu.
        return screen.rotationEnabled ? turnHeldGroup(board) : 0;
    default:
        return 0;
    }
}

// A group held by the mouse is let go only by the mouse: the menu does not open over it.
bool groupHeld(const Board& board)
{
    // Only a group's head piece carries the drag; a board without pieces holds nothing.
    for (uint32_t i = 0; board.pieces && i < board.pieceCount; ++i) {
        if (board.pieces[i].place.isHead && board.pieces[i].dragging)
            return true;
    }
    return false;
}

InputResult pressMenuButton(GameScreen& screen)
{
    toggleMenu(screen);
    click();
    return {kGameMenuDone};
}

// What every tap on the game screen leads to once the menu has seen it.
InputResult afterMenuTap(GameScreen& screen, InputResult tapped)
{
    if (tapped.id == kGameMenuExit) {
        // Saves, clears the board and posts the quit before the result goes back.
        saveAndQuit(screen);
        return tapped;
    }
    if (tapped.id == kGameMenuPicture) {
        screen.board.showPicture = !screen.board.showPicture;
        return tapped;
    }
    // A newly chosen colour becomes the applied one and the frame is redrawn with it straight
    // away.
    if (screen.backgroundColour != screen.appliedBackground) {
        screen.appliedBackground = screen.backgroundColour;
        drawGameFrame(screen, display);
    }
    // Any other tap, a miss included, comes back with id 1 and its next state kept.
    return {1, tapped.next};
}

}  // namespace

void initGameScreen(GameScreen& screen)
{
    screen.closedMenuImage = Image{};
    screen.openMenuImage = Image{};
    screen.menuImage = &screen.closedMenuImage;
    screen.menuOpen = 0;
    screen.backgroundColour = 0x1111;
    screen.appliedBackground = 0x1111;
    screen.rotationEnabled = 0;
    screen.smoothDragging = 0;
    screen.time = PuzzleTime{};
    initBoard(screen.board);
}

void loadGameScreen(GameScreen& screen)
{
    loadBmp(screen.closedMenuImage, "popup_menu_closed.bmp");
    loadBmp(screen.openMenuImage, "popup_menu.bmp");
    // Marked open so that toggleMenu below closes it, which also clears hover and label and sets
    // the closed image at the corner.
    screen.menuOpen = 1;
    toggleMenu(screen);
    const uint16_t openHeight = screen.openMenuImage.height;
    // Every icon sits on row 0 with the open image's height; x and width give its place along the
    // bar. The colour button covers columns 24 to 53 and the picture button starts at 53, so their
    // edges touch.
    placeButton(screen.mainMenuButton, 79, 26, openHeight, kGameMenuDone);
    placeButton(screen.minimiseButton, 105, 26, openHeight, kGameMenuDone);
    placeButton(screen.colourButton, 24, 29, openHeight, kGameMenuDone);
    placeButton(screen.pictureButton, 53, 26, openHeight, kGameMenuPicture);
    placeButton(screen.exitButton, 131, 29, openHeight, kGameMenuDone);
    // The menu button covers the whole closed image.
    placeButton(screen.menuButton, 0, screen.closedMenuImage.width, screen.closedMenuImage.height, kGameMenuDone);
}

void toggleMenu(GameScreen& screen)
{
    // A name shown for the old state's icon must not outlast the toggle.
    screen.hover = {};
    screen.menuLabel = -1;
    screen.menuOpen = !screen.menuOpen;
    screen.menuImage = screen.menuOpen ? &screen.openMenuImage : &screen.closedMenuImage;
    screen.menuImage->originX = 0;
    screen.menuImage->originY = 0;
}

InputResult handleGameInput(GameScreen& screen, uint32_t code, int32_t x, int32_t y)
{
    // A press hides an icon's name until the pointer moves onto another.
    if (code == InputStylusDown)
        screen.hover = {};
    // While the menu is open, play sees no input at all.
    if (!screen.menuOpen) {
        const int played = playInput(screen, code, x, y);
        // A nonzero result from play ends the event; the menu never sees it.
        if (played != 0)
            return {played};
    }
    return afterMenuTap(screen, handleMenuTap(screen, code, x, y));
}

InputResult escapeGameMenu(GameScreen& screen)
{
    if (groupHeld(screen.board))
        return {};
    return afterMenuTap(screen, pressMenuButton(screen));
}

InputResult handleMenuTap(GameScreen& screen, uint32_t code, int32_t x, int32_t y)
{
    // Only the release counts, at the point where it happens.
    if (code != InputStylusUp)
        return {};
    if (screen.menuOpen) {
        // Open-menu buttons are tested first, so one overlapping the picture or menu button takes
        // the tap.
        if (hit(screen.mainMenuButton, code, x, y)) {
            toggleMenu(screen);
            click();
            resetPlayerAids(screen.aids);
            return {kGameMenuDone, StateMainMenu};
        }
        if (hit(screen.colourButton, code, x, y)) {
            click();
            // The dialog runs before the menu closes; the new colour is applied by afterMenuTap.
            chooseBackground(screen);
            toggleMenu(screen);
            return {kGameMenuDone};
        }
        if (hit(screen.minimiseButton, code, x, y)) {
            click();
            platform().minimiseWindow();
            return {kGameMenuDone};
        }
        if (hit(screen.exitButton, code, x, y)) {
            click();
            return {kGameMenuExit};
        }
    }
    // kept: the picture button also acts on the closed menu, which it then opens.
    if (hit(screen.pictureButton, code, x, y)) {
        click();
        toggleMenu(screen);
        return {kGameMenuPicture};
    }
    if (hit(screen.menuButton, code, x, y))
        return pressMenuButton(screen);
    return {};
}

const Button& gameMenuIcon(const GameScreen& screen, int icon)
{
    // The same order as gameMenuIconNames; `icon` must lie in 0 to 4, as nothing here checks it.
    const Button* icons[] = {&screen.colourButton, &screen.pictureButton, &screen.mainMenuButton,
                             &screen.minimiseButton, &screen.exitButton};
    return *icons[icon];
}

int gameMenuIconAt(const GameScreen& screen, int32_t x, int32_t y)
{
    // The first icon in name order that contains the point wins: at column 53, shared by the
    // colour and picture buttons, that is the colour button.
    for (int i = 0; i < static_cast<int>(gameMenuIconNames.size()); ++i) {
        if (buttonHit(gameMenuIcon(screen, i), InputStylusUp, x, y) != -1)
            return i;
    }
    return -1;
}

void hoverGameScreen(GameScreen& screen, int32_t x, int32_t y, uint32_t now)
{
    const int icon = screen.menuOpen ? gameMenuIconAt(screen, x, y) : -1;
    // The tick is reset only when the icon changes, so resting keeps the time the pointer arrived.
    if (icon != screen.hover.icon)
        screen.hover = {static_cast<int8_t>(icon), now};
}

void followGameOverlays(GameScreen& screen, uint32_t now)
{
    const MenuHover& hover = screen.hover;
    // Unsigned differences stay right across a wrap of the tick: with `since` at 1000 the name
    // shows from tick 1500.
    const bool rested = screen.menuOpen && hover.icon >= 0 && now - hover.since >= kMenuLabelDelayMs;
    screen.menuLabel = rested ? hover.icon : int8_t{-1};
    const bool recent = screen.time.finished && now - screen.finishedAt < kFinishNoteMs;
    // The note shows only while the finish is under five seconds old and the title bar is hidden.
    screen.finishNote = recent && !platform().titleBarShown();
}

namespace {

// The icon's name to the left of the open menu's bar, level with the icon.
void drawMenuLabel(const GameScreen& screen, Display& d)
{
    const Button& icon = gameMenuIcon(screen, screen.menuLabel);
    const char* name = gameMenuIconNames[screen.menuLabel];
    // The bar covers the buffer rows the open menu's image covers, at the view's right edge.
    const int right = kBufferHeight - screen.openMenuImage.height - 2 * kPlateMargin;
    const int x = right - static_cast<int>(measureText(gameFont, name));
    // Kept at least a margin from the top edge.
    const int y = std::max(kPlateMargin, icon.x + icon.width / 2 - gameFont.lineHeight / 2);
    drawPlatedText(name, x, y, d);
}

void drawFinishNote(const GameScreen& screen, Display& d)
{
    const std::string note = finishNote(screen.time);
    // Centred: half of what is left once the text's measured width, and the line height, are taken
    // off.
    const int x = (kBufferHeight - static_cast<int>(measureText(gameFont, note.c_str()))) / 2;
    drawPlatedText(note.c_str(), x, (kBufferWidth - gameFont.lineHeight) / 2, d);
}

// FNV-1a over the bytes of each value mixed in.
struct FrameKey {
    uint64_t hash = 1469598103934665603ull;

    template <typename T>
    void mix(const T& value)
    {
        // The value's raw bytes, so pointers mix in their address: a new piece array or a switched
        // menu image changes the key even when drawn alike.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
};

}  // namespace

uint64_t gameFrameKey(const GameScreen& screen)
{
    const Board& board = screen.board;
    FrameKey key;
    key.mix(screen.appliedBackground);
    key.mix(screen.menuOpen);
    key.mix(screen.menuImage);
    key.mix(board.pieces.get());
    key.mix(board.pieceCount);
    key.mix(board.active);
    key.mix(board.showPicture);
    key.mix(board.picture.faint.get());
    key.mix(screen.aids.edgePiecesOnly);
    key.mix(screen.aids.hintFrames);
    key.mix(screen.aids.hintPiece);
    key.mix(screen.menuLabel);
    key.mix(screen.finishNote);
    // Piece places and links are mixed only when both the pieces and their draw order exist.
    if (board.pieces && board.drawOrder) {
        for (uint32_t i = 0; i < board.pieceCount; ++i) {
            const Piece& piece = board.pieces[i];
            key.mix(piece.place.x);
            key.mix(piece.place.y);
            key.mix(piece.width);
            key.mix(piece.height);
            key.mix(piece.place.rotation);
            key.mix(piece.place.isHead);
            key.mix(piece.next);
            key.mix(board.drawOrder[i]);
        }
    }
    // 0 stands for "not this screen's frame".
    return key.hash != 0 ? key.hash : 1;
}

void refreshGameFrame(GameScreen& screen, Display& d)
{
    // A forgotten frame, key 0, is always drawn.
    if (screen.drawnFrame != 0 && screen.drawnFrame == gameFrameKey(screen))
        return;
    drawGameFrame(screen, d);
}

void forgetGameFrame(GameScreen& screen)
{
    screen.drawnFrame = 0;
}

void drawGameFrame(GameScreen& screen, Display& d)
{
    // The key is taken before drawing, from the state the frame is drawn from.
    screen.drawnFrame = gameFrameKey(screen);
    std::fill_n(d.backBuffer.get(), kBufferPixels, screen.appliedBackground);
    drawBoard(screen.board, d, shownPieces(screen.aids));
    drawPlayerAids(screen.aids, screen.board, d);
    // Darkening comes after the board and aids and before the menu image, so only what lies under
    // the menu is dimmed.
    if (screen.menuOpen)
        darkenBuffer(d);
    drawKeyed(d, *screen.menuImage);
    // Label and note go last, on top of everything.
    if (screen.menuLabel >= 0)
        drawMenuLabel(screen, d);
    if (screen.finishNote)
        drawFinishNote(screen, d);
}

void darkenBuffer(Display& d)
{
    halvePixelsFast(d.backBuffer.get(), kBufferPixels);
}

bool savePuzzle(const GameScreen& screen)
{
    return savePuzzleAndTime(screen.board, screen.time);
}

void saveAndQuit(GameScreen& screen)
{
    // The save's result is not looked at; the board is cleared after it has been written.
    savePuzzle(screen);
    clearBoard(screen.board);
    platform().postQuit(0);
}

void showEmptyGameScreen(GameScreen& screen, Display& d)
{
    // This drawing bears no key, so the next refresh redraws the game frame in full.
    forgetGameFrame(screen);
    std::fill_n(d.backBuffer.get(), kBufferPixels, screen.appliedBackground);
    drawKeyed(d, screen.closedMenuImage);
    refreshFramePointer(d);
    presentDisplay(d);
}

bool startPuzzle(GameScreen& screen, const PuzzleChoice& choice)
{
    // Set before the cut, it stays even when newPuzzle refuses the picture.
    screen.rotationEnabled = choice.rotation;
    SetupHooks hooks;
    hooks.progress = showProgress;
    if (!newPuzzle(screen.board, choice.picture, choice.style, choice.rotation, choice.ownPicture, choice.columns,
                   choice.rows, hooks))
        return false;
    screen.time = PuzzleTime{};
    // Checked once the board exists, with the size its saved game encodes to.
    warnWhenFolderCannotKeep(encodeSavedGame(screen.board).size());
    return true;
}

bool resumeSavedGame(GameScreen& screen)
{
    // While loadGame asks, the callback shows the empty game screen behind the question.
    const bool loaded = loadGame(screen.board, figureTable, [&screen] { showEmptyGameScreen(screen, display); });
    // Aids and rotation are set whether or not the load worked; the time is read only for a loaded
    // game.
    resetPlayerAids(screen.aids);
    screen.rotationEnabled = (screen.board.styleFlags & kStyleRotated) ? 1 : 0;
    screen.time = loaded ? loadPuzzleTime() : PuzzleTime{};
    return loaded;
}

void destroyGameScreen(GameScreen& screen)
{
    destroyBoard(screen.board);
    releaseImage(screen.openMenuImage);
    releaseImage(screen.closedMenuImage);
}
