// The table screen: a large puzzle's play, view, aids, menu, time and saved file.
#include "screens/TableScreen.h"

#include <algorithm>
#include <cmath>

#include "game/FolderWarning.h"
#include "game/Records.h"
#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/FullPicture.h"
#include "gfx/Image.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "screens/Label.h"
#include "screens/PlayerKeys.h"
#include "screens/PuzzleProgress.h"
#include "sound/SoundEffect.h"
#include "table/GroupTransform.h"
#include "table/LargeCut.h"
#include "table/LargeSave.h"

// The single table screen the loop uses; closeLargePuzzle resets it to a default-constructed one,
// keeping only the player's chosen background.
TableScreen tableScreen;

namespace {

// Cells smaller than this make pieces no one can hold.
constexpr uint32_t kMinCellSide = 16;
// Hold a piece this close to the window's edge and the view follows it.
constexpr int32_t kEdgePanZone = 24;
// Pan per frame, passed to panBy, while a held piece stays inside kEdgePanZone.
constexpr double kEdgePanStep = 12.0;
// The hint shows about as long as on the game screen.
constexpr uint32_t kTableHintFrames = 50;

void click()
{
    playSound(soundEffects[SoundClick]);
}

uint32_t xrgbOf(Rgb565 pixel)
{
    // Widens RGB565 to 0xRRGGBB by copying each channel's high bits into its low bits, so full and
    // empty stay full and empty. For example, r = 31 gives 248 | 7 = 255, r = 16 gives 128 | 4 =
    // 132, and g = 63 gives 252 | 3 = 255.
    const uint32_t r = pixel >> 11 & 0x1F, g = pixel >> 5 & 0x3F, b = pixel & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// A bitmap of the device frame turned into the window's orientation: buffer pixel (x, y) shows at view
// (639 - y, x), so the bitmap's rows become columns read from the right.
TableFrame turnedBitmap(const Image& image)
{
    // The frame's width is the image's height. A 40-wide, 16-high image gives a 16-wide, 40-high
    // frame, and its pixel (0, 0) lands in column 15 of row 0.
    TableFrame frame;
    frame.width = image.height;
    frame.height = image.width;
    frame.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(frame.width) * frame.height);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x)
            frame.pixels[x * frame.width + (frame.width - 1 - y)] = xrgbOf(image.pixels[y * image.width + x]);
    }
    return frame;
}

// `art` laid over the frame with its top-left corner at window pixel (left, top), each pixel k x k, cut to the frame.
void drawScaled(TableFrame& frame, const TableFrame& art, int32_t left, int32_t top, int32_t k)
{
    // Walks the scaled area and reads art pixel (x / k, y / k); with k = 2, target (5, 3) takes
    // art (2, 1). A row outside the frame is skipped whole and each column is checked, so a
    // negative left or top only clips.
    for (int32_t y = 0; y < static_cast<int32_t>(art.height) * k; ++y) {
        const int32_t wy = top + y;
        if (wy < 0 || wy >= static_cast<int32_t>(frame.height))
            continue;
        for (int32_t x = 0; x < static_cast<int32_t>(art.width) * k; ++x) {
            const int32_t wx = left + x;
            if (wx >= 0 && wx < static_cast<int32_t>(frame.width))
                frame.pixels[static_cast<size_t>(wy) * frame.width + wx] = art.pixels[(y / k) * art.width + x / k];
        }
    }
}

// The menu's top-right corner bar, scaled by whole factors.
void drawMenuBar(TableScreen& screen)
{
    const TableFrame& bar = screen.menuOpen ? screen.menuArt.open : screen.menuArt.closed;
    TableFrame& frame = screen.canvas.frame;
    const int32_t k = screen.menuScale;
    // The left edge is the frame width less the scaled bar, so the bar touches the window's right
    // edge: a 1280 frame, a 40-wide bar and k = 2 give 1200.
    drawScaled(frame, bar, static_cast<int32_t>(frame.width) - static_cast<int32_t>(bar.width) * k, 0, k);
}

// A text on its plate as the game screen draws it, in the window's orientation.
TableFrame platedText(const std::string& text)
{
    // Draws the text into a scratch back buffer with the game screen's own routine, then reads it
    // back turned, so the plate matches the small screen's look.
    Display scratch;
    scratch.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
    drawPlatedText(text.c_str(), kPlateMargin, kPlateMargin, scratch);
    TableFrame plate;
    // The width is capped at kBufferHeight because view column x reads buffer row kBufferHeight -
    // 1 - x, which must not go below zero.
    plate.width = std::min<uint32_t>(measureText(gameFont, text.c_str()) + 2 * kPlateMargin, kBufferHeight);
    plate.height = gameFont.lineHeight + 2 * kPlateMargin;
    plate.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(plate.width) * plate.height);
    // View point (X, Y) is buffer pixel (Y, 639 - X).
    for (uint32_t y = 0; y < plate.height; ++y) {
        for (uint32_t x = 0; x < plate.width; ++x)
            plate.pixels[y * plate.width + x] = xrgbOf(scratch.backBuffer[(kBufferHeight - 1 - x) * kBufferWidth + y]);
    }
    return plate;
}

// The icon's name left of the open menu's bar, level with the icon, at the bar's scale.
void drawTableMenuLabel(TableScreen& screen, const GameScreen& game)
{
    // The icon's rectangle is in buffer coordinates, where buffer x is the view's row, so the
    // icon's horizontal middle times k gives a window row.
    const Button& icon = gameMenuIcon(game, screen.menuLabel);
    const TableFrame plate = platedText(gameMenuIconNames[screen.menuLabel]);
    const int32_t k = screen.menuScale;
    const int32_t barLeft =
        static_cast<int32_t>(screen.canvas.frame.width) - static_cast<int32_t>(screen.menuArt.open.width) * k;
    // The plate is centred on that row, clamped to the top, and set a margin's width (scaled) left
    // of the open bar.
    const int32_t middle = (icon.x + icon.width / 2) * k;
    drawScaled(screen.canvas.frame, plate, barLeft - (static_cast<int32_t>(plate.width) + kPlateMargin) * k,
               std::max(0, middle - static_cast<int32_t>(plate.height) * k / 2), k);
}

void drawTableFinishNote(TableScreen& screen)
{
    // Centred in the window: a 1280×720 frame, a 200×30 plate and k = 1 put its corner at (540,
    // 345).
    const TableFrame plate = platedText(finishNote(screen.time));
    const int32_t k = screen.menuScale;
    TableFrame& frame = screen.canvas.frame;
    drawScaled(frame, plate, (static_cast<int32_t>(frame.width) - static_cast<int32_t>(plate.width) * k) / 2,
               (static_cast<int32_t>(frame.height) - static_cast<int32_t>(plate.height) * k) / 2, k);
}

// Once a frame: the icon's name once the pointer has rested on it, and the finish while the title bar cannot be
// seen; the table is drawn whole when either comes or goes.
void followTableOverlays(TableScreen& screen, uint32_t now)
{
    // Clearing the hover while the menu is closed means no label can appear then.
    if (!screen.menuOpen)
        screen.hover = {};
    const MenuHover& hover = screen.hover;
    // Unsigned tick differences stay correct across wraparound. The note lasts kFinishNoteMs after
    // the finish and only while the title bar, which also reports it, is hidden.
    const bool rested = hover.icon >= 0 && now - hover.since >= kMenuLabelDelayMs;
    const int8_t label = rested ? hover.icon : int8_t{-1};
    const bool note = screen.finishSeen && now - screen.finishedAt < kFinishNoteMs && !platform().titleBarShown();
    // A full redraw is asked for only when the label or note changes, not every frame.
    if (label != screen.menuLabel || note != screen.finishNote)
        screen.redraw = true;
    screen.menuLabel = label;
    screen.finishNote = note;
}

// The menu bar's buffer point under a window pixel, or none when the pointer is off the bar.
bool menuPoint(const TableScreen& screen, int32_t wx, int32_t wy, int32_t& bx, int32_t& by)
{
    const TableFrame& bar = screen.menuOpen ? screen.menuArt.open : screen.menuArt.closed;
    const int32_t k = screen.menuScale;
    // Counts bar pixels from the window's right edge and down from the top. With width 1280 and k
    // = 2, window (1275, 10) gives fromRight 2 and down 5, so buffer (5, 2): the view's row is the
    // buffer's x.
    const int32_t fromRight = (static_cast<int32_t>(screen.canvas.frame.width) - 1 - wx) / k;
    const int32_t down = wy / k;
    if (wx < 0 || fromRight >= static_cast<int32_t>(bar.width) || down >= static_cast<int32_t>(bar.height))
        return false;
    bx = down;
    by = fromRight;
    return true;
}

// The hit test groupAt calls back, with the art vector as context. The point is measured against
// the piece's home block in its first level. Outside the block is a miss; inside, alpha of 128 or
// more counts as covered. For example, homeX 100 and x 130 give u = 30.
bool coversPoint(const void* context, uint32_t piece, int32_t x, int32_t y)
{
    const auto& art = *static_cast<const std::vector<PieceArt>*>(context);
    const PieceArt& a = art[piece];
    const ArtLevel& level = a.levels.front();
    const int32_t u = x - a.homeX, v = y - a.homeY;
    if (u < 0 || v < 0 || u >= static_cast<int32_t>(level.width) || v >= static_cast<int32_t>(level.height))
        return false;
    return (level.pixels[static_cast<size_t>(v) * level.width + u] >> 24) >= 128;
}

// Null means every piece shows. Otherwise the result holds one edge flag per piece.
const uint8_t* shownPieces(const TableScreen& screen)
{
    return screen.edgePiecesOnly ? screen.edgePieces.data() : nullptr;
}

// The style becomes a one-bit mask, so style value 2 is stored as 4.
RecordKey recordKeyOf(const TablePuzzle& puzzle)
{
    return {puzzle.picturePath, static_cast<uint8_t>(1u << static_cast<uint8_t>(puzzle.style)), puzzle.pieceCount,
            puzzle.rotation};
}

// Exactly what the saved file keeps: the puzzle state, the time played and the hints used.
LargeSave saveOf(const TableScreen& screen)
{
    return {screen.puzzle, screen.time.playedMs, screen.time.hints};
}

// Switches to window mode before reading the size, then fits the whole table. The menu scale is
// whole multiples of 480 rows: 1080 rows give 2, and 400 give 1, never 0.
void startView(TableScreen& screen)
{
    Platform& p = platform();
    p.setWindowMode(true);
    int width = 0, height = 0;
    p.windowSize(width, height);
    screen.camera.windowWidth = width;
    screen.camera.windowHeight = height;
    fitTable(screen.camera, screen.puzzle.table);
    screen.menuScale = std::max(1, height / 480);
    screen.redraw = true;
}

// The game screen's bitmaps are turned once per opening, not each frame.
void loadMenuArt(TableScreen& screen, const GameScreen& game)
{
    screen.menuArt.closed = turnedBitmap(game.closedMenuImage);
    screen.menuArt.open = turnedBitmap(game.openMenuImage);
}

// The home blocks the cut gave, into the puzzle.
void takeBlocks(TablePuzzle& puzzle, const std::vector<PieceArt>& art)
{
    // Cleared first so a second call replaces rather than appends. Entries follow the art's order,
    // so index equals piece number, and sizes come from the same first level coversPoint tests.
    puzzle.homeX.clear();
    puzzle.homeY.clear();
    puzzle.blockWidth.clear();
    puzzle.blockHeight.clear();
    for (const PieceArt& a : art) {
        puzzle.homeX.push_back(a.homeX);
        puzzle.homeY.push_back(a.homeY);
        puzzle.blockWidth.push_back(a.levels.front().width);
        puzzle.blockHeight.push_back(a.levels.front().height);
    }
}

void finishIfSolved(TableScreen& screen)
{
    // finishSeen makes this run once per puzzle, however many later drops or redos still find it
    // solved.
    if (screen.finishSeen || !puzzleSolved(screen.puzzle))
        return;
    screen.finishSeen = true;
    screen.finishedAt = platform().ticks();
    playSound(soundEffects[SoundComplete]);
    screen.time.finished = 1;
    screen.time.bestMs = recordFinish(recordKeyOf(screen.puzzle), screen.time.playedMs, screen.time.hints).bestMs;
    screen.time.recorded = 1;
    // The saved file is removed so the same choice cuts a fresh puzzle; closeLargePuzzle also
    // skips writing once finishSeen is set.
    deleteLargeSave(largeSavePath(screen.puzzle.picturePath, screen.puzzle.pieceCount, screen.puzzle.style,
                                  screen.puzzle.rotation != 0));
}

void settleEdgePieces(TableScreen& screen)
{
    if (!screen.edgePiecesOnly)
        return;
    // When every group holds an edge piece there is nothing left to hide.
    bool someHidden = false;
    // A group counts as shown if any of its pieces is an edge piece. Once no group lacks one, for
    // example after every inner piece is glued to the border, the filter turns itself off.
    for (const TableGroup& group : screen.puzzle.groups) {
        bool edge = false;
        for (uint32_t piece : group.pieces)
            edge = edge || screen.edgePieces[piece];
        someHidden = someHidden || !edge;
    }
    screen.edgePiecesOnly = someHidden;
}

void letGo(TableScreen& screen)
{
    if (screen.held < 0)
        return;
    // Order matters: drop and glue, then record the step for undo, then re-check the edge filter,
    // then the finish, so undo history includes the joining drop.
    const DropResult dropped = dropGroup(screen.puzzle, static_cast<uint32_t>(screen.held));
    screen.held = -1;
    if (dropped.joins > 0)
        playSound(soundEffects[SoundGlue]);
    noteStep(screen.history, screen.puzzle);
    settleEdgePieces(screen);
    finishIfSolved(screen);
    screen.redraw = true;
}

// Moves the held group so that it stays under the table point the pointer is at.
void followPointer(TableScreen& screen, int32_t wx, int32_t wy)
{
    const TablePoint to = tableFromWindow(screen.camera, wx, wy);
    // Moves only by whole table units, and heldX advances by the rounded amount, keeping the
    // remainder. From heldX 10.0, pointer 12.6 moves 3 (heldX 13.0); a later 13.2 moves nothing.
    const auto dx = static_cast<int32_t>(std::lround(to.x - screen.heldX));
    const auto dy = static_cast<int32_t>(std::lround(to.y - screen.heldY));
    if (dx == 0 && dy == 0)
        return;
    moveGroup(screen.puzzle, static_cast<uint32_t>(screen.held), dx, dy);
    screen.heldX += dx;
    screen.heldY += dy;
}

void pointerDown(TableScreen& screen, int32_t wx, int32_t wy)
{
    const TablePoint at = tableFromWindow(screen.camera, wx, wy);
    // Only shown pieces can be picked, so hidden inner pieces are passed over while the edge
    // filter is on.
    const int32_t group = groupAt(screen.puzzle, at.x, at.y, coversPoint, &screen.art, shownPieces(screen));
    // A press on empty table drags the view instead.
    if (group < 0) {
        screen.panning = true;
        return;
    }
    raiseGroup(screen.puzzle, static_cast<uint32_t>(group));
    // The held group is read back as the stack's last entry after raiseGroup.
    screen.held = static_cast<int32_t>(screen.puzzle.stack.back());
    // The hint falls back to this piece once the group is let go.
    screen.lastPicked = static_cast<int32_t>(screen.puzzle.groups[screen.held].pieces.front());
    screen.heldX = at.x;
    screen.heldY = at.y;
    screen.redraw = true;
}

void pointerMove(TableScreen& screen, int32_t wx, int32_t wy)
{
    if (screen.panning) {
        // Pans by the pointer's step from its previous position. Dragging right gives a negative
        // pan, so the table moves with the pointer. pointerX is updated only after this by
        // handleTableEvent.
        panBy(screen.camera, screen.puzzle.table, screen.pointerX - wx, screen.pointerY - wy);
        screen.redraw = true;
    } else if (screen.held >= 0) {
        followPointer(screen, wx, wy);
    }
}

// The window may have been resized since the last look: the view keeps its centre.
void followWindowSize(TableScreen& screen)
{
    // Compared each event and frame; only a real change resizes the camera and rescales the menu
    // bar.
    int width = 0, height = 0;
    platform().windowSize(width, height);
    if (width == screen.camera.windowWidth && height == screen.camera.windowHeight)
        return;
    resizeWindow(screen.camera, screen.puzzle.table, width, height);
    screen.menuScale = std::max(1, height / 480);
    screen.redraw = true;
}

// Held at the window's edge, a piece carries the view along.
void panAtEdge(TableScreen& screen)
{
    // Runs every frame, so panning continues while the pointer rests in the zone. In a 1280
    // window, pointerX 1260 is at least 1256 and pans +12.
    if (screen.held < 0)
        return;
    const Camera& c = screen.camera;
    double dx = 0.0, dy = 0.0;
    if (screen.pointerX < kEdgePanZone)
        dx = -kEdgePanStep;
    else if (screen.pointerX >= c.windowWidth - kEdgePanZone)
        dx = kEdgePanStep;
    if (screen.pointerY < kEdgePanZone)
        dy = -kEdgePanStep;
    else if (screen.pointerY >= c.windowHeight - kEdgePanZone)
        dy = kEdgePanStep;
    if (dx == 0.0 && dy == 0.0)
        return;
    panBy(screen.camera, screen.puzzle.table, dx, dy);
    // The pointer has not moved but the table has, so the held group is moved to stay under it.
    followPointer(screen, screen.pointerX, screen.pointerY);
    screen.redraw = true;
}

// The hint outlines the group's home place: when that lies outside the window the view moves to it, and a
// held group comes along under the pointer.
void showHomePlace(TableScreen& screen, uint32_t group)
{
    const TablePuzzle& puzzle = screen.puzzle;
    // Bounds start past any real value so the first piece sets all four sides.
    TableBounds home{1e30, 1e30, -1e30, -1e30};
    for (uint32_t piece : puzzle.groups[group].pieces) {
        home.left = std::min<double>(home.left, puzzle.homeX[piece]);
        home.top = std::min<double>(home.top, puzzle.homeY[piece]);
        home.right = std::max<double>(home.right, puzzle.homeX[piece] + puzzle.blockWidth[piece]);
        home.bottom = std::max<double>(home.bottom, puzzle.homeY[piece] + puzzle.blockHeight[piece]);
    }
    const Camera& c = screen.camera;
    const TablePoint topLeft = windowFromTable(c, home.left, home.top);
    const TablePoint bottomRight = windowFromTable(c, home.right, home.bottom);
    // A home place already wholly in the window leaves the view alone.
    if (topLeft.x >= 0 && topLeft.y >= 0 && bottomRight.x <= c.windowWidth && bottomRight.y <= c.windowHeight)
        return;
    // Pans by the offset of the home's centre from the window's centre. In a 1280 window, home x
    // 1400 to 1600 pans (1400 + 1600 - 1280) / 2 = 860, which is 1500 - 640.
    panBy(screen.camera, puzzle.table, (topLeft.x + bottomRight.x - c.windowWidth) / 2,
          (topLeft.y + bottomRight.y - c.windowHeight) / 2);
    if (screen.held >= 0)
        followPointer(screen, screen.pointerX, screen.pointerY);
}

void showHint(TableScreen& screen)
{
    // Uses the held group, else the last one picked. With neither, or after the finish, nothing
    // shows and no hint is counted.
    const int32_t piece =
        screen.held >= 0 ? static_cast<int32_t>(screen.puzzle.groups[screen.held].pieces.front()) : screen.lastPicked;
    if (piece < 0 || screen.finishSeen)
        return;
    screen.hintPiece = static_cast<uint32_t>(piece);
    screen.hintFrames = kTableHintFrames;
    countHint(screen.time);
    // groupOf maps the piece to its current group, so a piece since glued leads to the whole
    // joined group.
    showHomePlace(screen, screen.puzzle.groupOf[piece]);
    screen.redraw = true;
}

// Undo, redo, edge pieces, hint and the view's keys; true when the command is one of the table's.
bool runTableCommand(TableScreen& screen, PlayerCommand command, bool repeated)
{
    // Undo, redo and the edge filter need nothing held and the menu closed. Toggles ignore key
    // repeats so a held key does not flicker them.
    const bool free = screen.held < 0 && !screen.menuOpen;
    const double cx = screen.camera.windowWidth / 2.0, cy = screen.camera.windowHeight / 2.0;
    switch (command) {
    case PlayerCommand::Undo:
        // After an undo the filter is re-checked, since splitting groups may hide pieces again.
        if (free && undoStep(screen.history, screen.puzzle))
            settleEdgePieces(screen);
        break;
    case PlayerCommand::Redo:
        if (free && redoStep(screen.history, screen.puzzle)) {
            settleEdgePieces(screen);
            finishIfSolved(screen);
        }
        break;
    case PlayerCommand::EdgePieces:
        if (free && !repeated) {
            if (screen.edgePieces.empty())
                screen.edgePieces = tableEdgePieces(screen.puzzle);
            screen.edgePiecesOnly = !screen.edgePiecesOnly;
            settleEdgePieces(screen);
        }
        break;
    case PlayerCommand::Hint:
        if (!repeated && !screen.menuOpen)
            showHint(screen);
        break;
    case PlayerCommand::ZoomIn:
    case PlayerCommand::ZoomOut:
        // Zooms about the window's centre by one notch, not about the pointer as the wheel does.
        zoomAt(screen.camera, screen.puzzle.table, command == PlayerCommand::ZoomIn ? 1 : -1, cx, cy);
        break;
    case PlayerCommand::ZoomFit:
        fitTable(screen.camera, screen.puzzle.table);
        break;
    case PlayerCommand::Preview:
        if (!repeated)
            screen.look.preview = !screen.look.preview;
        break;
    case PlayerCommand::Escape:
        // The menu cannot open while a group is held, so no group is left hanging under a closed
        // menu.
        if (!repeated && screen.held < 0)
            screen.menuOpen = !screen.menuOpen;
        break;
    // Quitting is the window's own; the help's keys, and smooth dragging (a piece on the table follows every move
    // of the mouse already), mean nothing here.
    case PlayerCommand::Quit:
    case PlayerCommand::LineUp:
    case PlayerCommand::LineDown:
    case PlayerCommand::PageUp:
    case PlayerCommand::PageDown:
    case PlayerCommand::FirstLine:
    case PlayerCommand::LastLine:
    case PlayerCommand::SmoothDrag:
        return false;
    }
    // Every table command redraws, even one that changed nothing.
    screen.redraw = true;
    return true;
}

void chooseTableBackground(TableScreen& screen)
{
    // 0xRRGGBB is split into bytes for the dialog. A cancelled dialog returns no colour and
    // changes nothing.
    const uint32_t now = screen.look.background;
    const std::optional<Rgb8> colour = platform().chooseColour(
        kBackgroundColourTitle,
        Rgb8{static_cast<uint8_t>(now >> 16), static_cast<uint8_t>(now >> 8), static_cast<uint8_t>(now)});
    if (colour) {
        screen.look.background = static_cast<uint32_t>(colour->r) << 16 | colour->g << 8 | colour->b;
        // Also kept in chosenBackground, which outlives closeLargePuzzle so later tables open in
        // this colour.
        screen.chosenBackground = static_cast<int32_t>(screen.look.background);
    }
}

// A tap on the menu bar: the game menu's buttons, by the same places as on the game screen.
ScreenState menuTap(TableScreen& screen, GameScreen& game, int32_t wx, int32_t wy, bool& used)
{
    int32_t bx = 0, by = 0;
    used = menuPoint(screen, wx, wy, bx, by);
    if (!used)
        return StateStay;
    // Buttons are tested in buffer coordinates, as the game screen places them, with a stylus-up
    // code.
    const auto on = [&](const Button& b) { return buttonHit(b, InputStylusUp, bx, by) != -1; };
    screen.redraw = true;
    // Main menu, colour, minimise and exit only answer while the menu is open. Picture and menu
    // answer either way.
    if (screen.menuOpen) {
        if (on(game.mainMenuButton)) {
            click();
            closeLargePuzzle(screen);
            return StateMainMenu;
        }
        if (on(game.colourButton)) {
            click();
            chooseTableBackground(screen);
            screen.menuOpen = false;
            return StateStay;
        }
        if (on(game.minimiseButton)) {
            click();
            platform().minimiseWindow();
            return StateStay;
        }
        if (on(game.exitButton)) {
            click();
            // The puzzle is saved before the quit is posted.
            closeLargePuzzle(screen);
            platform().postQuit(0);
            return StateStay;
        }
    }
    if (on(game.pictureButton)) {
        click();
        screen.look.faintPicture = !screen.look.faintPicture;
        screen.menuOpen = !screen.menuOpen;
        return StateStay;
    }
    if (on(game.menuButton)) {
        click();
        screen.menuOpen = !screen.menuOpen;
    }
    return StateStay;
}

// found reports to openLargePuzzle whether a usable save stopped a new cut. A damaged file or a
// changed picture clears it so a new cut follows. An unreadable picture leaves it set, so opening
// fails instead of overwriting the save.
bool loadSaved(TableScreen& screen, const std::string& path, const LargeChoice& choice, bool& found)
{
    bool damaged = false;
    std::optional<LargeSave> save = readLargeSave(path, damaged);
    found = save.has_value() || damaged;
    if (damaged) {
        platform().messageBox("The saved large puzzle of this picture is damaged; a new one is cut instead.",
                              "Large puzzle");
        found = false;
        return false;
    }
    if (!save)
        return false;
    FullPicture picture;
    std::string problem;
    if (!loadFullPicture(picture, choice.picturePath, true, kFullPictureMaxSide, problem)) {
        platform().messageBox(problem, "Large puzzle");
        return false;
    }
    // Only the picture's size is compared, as a sign the file behind the path was replaced.
    if (picture.width != save->puzzle.pictureWidth || picture.height != save->puzzle.pictureHeight) {
        platform().messageBox("The picture of the saved large puzzle has changed; a new one is cut instead.",
                              "Large puzzle");
        found = false;
        return false;
    }
    screen.puzzle = std::move(save->puzzle);
    // Re-cut from the saved grid, style and seed, so the shapes match the saved positions.
    screen.art = cutLargePieces(picture, screen.puzzle.grid, screen.puzzle.style, screen.puzzle.seed);
    takeBlocks(screen.puzzle, screen.art);
    screen.pictures = makeTablePictures(picture);
    screen.time = PuzzleTime{};
    screen.time.playedMs = save->playedMs;
    screen.time.hints = save->hints;
    return true;
}

// Refuses a grid whose cells fall under kMinCellSide either way; for example, 40 columns on a
// 500-pixel-wide picture give 12 and are refused.
bool cutNew(TableScreen& screen, const LargeChoice& choice)
{
    FullPicture picture;
    std::string problem;
    if (!loadFullPicture(picture, choice.picturePath, true, kFullPictureMaxSide, problem)) {
        platform().messageBox(problem, "Large puzzle");
        return false;
    }
    const LargeGrid grid = chooseLargeGrid(choice.pieces, picture.width, picture.height);
    if (picture.width / grid.columns < kMinCellSide || picture.height / grid.rows < kMinCellSide) {
        platform().messageBox("The picture is too small for " + std::to_string(choice.pieces)
                                  + " pieces. Please choose fewer pieces or a larger picture.",
                              "Large puzzle");
        return false;
    }
    // The seed is stored in the puzzle, so a save reopened later cuts the same shapes.
    const uint32_t seed = platform().ticks();
    screen.art = cutLargePieces(picture, grid, choice.style, seed);
    TablePuzzle blocks;
    // Filled into a scratch puzzle only to get the home and block vectors for scattering.
    takeBlocks(blocks, screen.art);
    screen.puzzle =
        scatterTablePuzzle(choice.picturePath, choice.pieces, grid, choice.style, choice.rotation, seed, picture.width,
                           picture.height, blocks.homeX, blocks.homeY, blocks.blockWidth, blocks.blockHeight);
    screen.pictures = makeTablePictures(picture);
    screen.time = PuzzleTime{};
    return true;
}

}  // namespace

bool openLargePuzzle(TableScreen& screen, GameScreen& game, const LargeChoice& choice)
{
    const std::string path = largeSavePath(choice.picturePath, choice.pieces, choice.style, choice.rotation);
    bool found = false;
    // Reads as: the save loaded, or no save was found and a new cut succeeded; otherwise opening
    // fails.
    if (!loadSaved(screen, path, choice, found) && (found || !cutNew(screen, choice)))
        return false;
    screen.loaded = true;
    screen.finishSeen = false;
    screen.held = -1;
    screen.panning = false;
    screen.menuOpen = false;
    screen.edgePieces.clear();
    screen.edgePiecesOnly = false;
    screen.hintFrames = 0;
    screen.lastPicked = -1;
    // The player's chosen colour wins; otherwise the game's RGB565 background is widened.
    screen.look.background =
        screen.chosenBackground >= 0 ? static_cast<uint32_t>(screen.chosenBackground) : xrgbOf(game.backgroundColour);
    screen.look.preview = false;
    screen.look.faintPicture = false;
    // History starts from the state just loaded, so undo cannot go back past the opening.
    beginHistory(screen.history, screen.puzzle);
    loadMenuArt(screen, game);
    startView(screen);
    // Measures the encoded save now so the player is warned before play if the folder cannot keep
    // it.
    warnWhenFolderCannotKeep(encodeLargeSave(saveOf(screen)).size());
    return true;
}

bool closeLargePuzzle(TableScreen& screen)
{
    // Closing twice, or with nothing open, counts as success.
    if (!screen.loaded)
        return true;
    bool saved = true;
    if (!screen.finishSeen) {
        saved = writeLargeSave(saveOf(screen));
        if (!saved)
            platform().messageBox("The large puzzle could not be saved.", "Large puzzle");
    }
    const int32_t chosenBackground = screen.chosenBackground;
    // Resetting the whole struct drops the puzzle, art, pictures and history at once.
    screen = TableScreen{};
    screen.chosenBackground = chosenBackground;
    platform().setWindowMode(false);
    return saved;
}

bool tableResting(const TableScreen& screen)
{
    const WindowRect& c = screen.canvas.changed;
    // An empty changed area means the last frame sent nothing to the window.
    return screen.held < 0 && !screen.panning && (c.width == 0 || c.height == 0);
}

std::string tableTitle(const TableScreen& screen)
{
    // The bare name shows when no puzzle is open.
    if (!screen.loaded)
        return "kestrelon";
    if (screen.finishSeen)
        return finishedTitle(screen.puzzle.picturePath, screen.time.playedMs, screen.time.hints, screen.time.bestMs);
    return playingTitle(screen.puzzle.picturePath, groupsLeft(screen.puzzle), screen.time.playedMs);
}

ScreenState runTableFrame(TableScreen& screen, GameScreen& game, uint32_t now)
{
    if (!screen.loaded)
        return StateMainMenu;
    // Time runs only while the menu is closed and the puzzle unfinished.
    countFrame(screen.time, now, !screen.menuOpen && !screen.finishSeen);
    followWindowSize(screen);
    followTableOverlays(screen, now);
    panAtEdge(screen);
    // The frame the hint ends on triggers a full redraw to remove its outline.
    if (screen.hintFrames > 0 && --screen.hintFrames == 0)
        screen.redraw = true;
    screen.look.shown = shownPieces(screen);
    // Looked up each frame, so the outline follows the piece into any group it has joined.
    screen.look.hintGroup = screen.hintFrames > 0 ? static_cast<int32_t>(screen.puzzle.groupOf[screen.hintPiece]) : -1;
    // A full redraw draws the table, then the bar, label and note, so the overlays sit on top.
    if (screen.redraw || screen.held < 0) {
        if (screen.redraw) {
            drawTable(screen.canvas, screen.puzzle, screen.art, screen.pictures, screen.camera, screen.look);
            drawMenuBar(screen);
            if (screen.menuLabel >= 0)
                drawTableMenuLabel(screen, game);
            if (screen.finishNote)
                drawTableFinishNote(screen);
        } else {
            // With no redraw and nothing held, the changed area is emptied so nothing is shown and
            // tableResting can hold.
            screen.canvas.changed = {};
        }
        screen.redraw = false;
    } else {
        // While a group is held and nothing else changed, only the held group is redrawn.
        drawHeldGroup(screen.canvas, screen.puzzle, screen.art, screen.camera, static_cast<uint32_t>(screen.held));
    }
    const WindowRect& c = screen.canvas.changed;
    // Only the changed rectangle is sent to the window.
    if (c.width > 0 && c.height > 0) {
        platform().showWindowFrame(screen.canvas.frame.pixels.get(), static_cast<int>(screen.canvas.frame.width),
                                   static_cast<int>(screen.canvas.frame.height), c.x, c.y, c.width, c.height);
    }
    return StateStay;
}

ScreenState handleTableEvent(TableScreen& screen, GameScreen& game, const PlatformEvent& event)
{
    if (!screen.loaded)
        return StateStay;
    followWindowSize(screen);
    switch (event.kind) {
    case EventKind::Hover: {
        int32_t bx = 0, by = 0;
        const int icon =
            screen.menuOpen && menuPoint(screen, event.x, event.y, bx, by) ? gameMenuIconAt(game, bx, by) : -1;
        if (icon != screen.hover.icon)
            screen.hover = {static_cast<int8_t>(icon), platform().ticks()};
        return StateStay;
    }
    case EventKind::StylusDown: {
        screen.hover = {};
        bool onMenu = false;
        int32_t bx = 0, by = 0;
        onMenu = menuPoint(screen, event.x, event.y, bx, by);
        // A press on the bar or with the menu open neither picks nor pans; the tap is handled on
        // release.
        if (!onMenu && !screen.menuOpen)
            pointerDown(screen, event.x, event.y);
        break;
    }
    case EventKind::StylusMove:
        pointerMove(screen, event.x, event.y);
        break;
    case EventKind::StylusUp: {
        // A release that ends a drag or pan is not a menu tap.
        const bool wasPlaying = screen.held >= 0 || screen.panning;
        letGo(screen);
        screen.panning = false;
        // Stored before menuTap, so a later button tap or edge pan starts from the release point.
        screen.pointerX = event.x;
        screen.pointerY = event.y;
        if (!wasPlaying) {
            bool used = false;
            const ScreenState next = menuTap(screen, game, event.x, event.y, used);
            // A tap off the bar closes an open menu.
            if (!used && screen.menuOpen) {
                screen.menuOpen = false;
                screen.redraw = true;
            }
            return next;
        }
        return StateStay;
    }
    case EventKind::Wheel:
        // Zooms about the pointer; a held group is moved to stay under it.
        zoomAt(screen.camera, screen.puzzle.table, event.notches, event.x, event.y);
        if (screen.held >= 0)
            followPointer(screen, event.x, event.y);
        screen.redraw = true;
        break;
    default:
        break;
    }
    // Stored last because pointerMove above measured from the previous position.
    screen.pointerX = event.x;
    screen.pointerY = event.y;
    return StateStay;
}

ScreenState handleTableKey(TableScreen& screen, GameScreen&, int32_t key, int32_t keyData, uint32_t rotateKey)
{
    if (!screen.loaded)
        return StateStay;
    followWindowSize(screen);
    const bool repeated = (keyData & kKeyRepeatBit) != 0;
    const std::optional<PlayerCommand> command = playerCommandFor(key, keyData);
    const bool controlled = (keyData & kKeyControlBit) != 0 && command;
    // The rotate key wins unless Control is down and the key is also a command, so a shared key
    // can still run its command.
    if (static_cast<uint32_t>(key) == rotateKey && !controlled) {
        // Turns only a held group, only in a rotation puzzle, about the pointer's table point,
        // rounded.
        if (!repeated && screen.held >= 0 && screen.puzzle.rotation) {
            const TablePoint at = tableFromWindow(screen.camera, screen.pointerX, screen.pointerY);
            turnGroup(screen.puzzle, static_cast<uint32_t>(screen.held), static_cast<int32_t>(std::lround(at.x)),
                      static_cast<int32_t>(std::lround(at.y)));
            screen.redraw = true;
        }
        return StateStay;
    }
    if (command)
        runTableCommand(screen, *command, repeated);
    // Arrow keys pan by an eighth of the window's width both ways: 160 pixels in a 1280 window.
    const double step = screen.camera.windowWidth / 8.0;
    switch (key) {
    case kKeyLeft:
        panBy(screen.camera, screen.puzzle.table, -step, 0);
        break;
    case kKeyRight:
        panBy(screen.camera, screen.puzzle.table, step, 0);
        break;
    case kKeyUp:
        panBy(screen.camera, screen.puzzle.table, 0, -step);
        break;
    case kKeyDown:
        panBy(screen.camera, screen.puzzle.table, 0, step);
        break;
    default:
        // Any other key ends here; a command already asked for its own redraw.
        return StateStay;
    }
    screen.redraw = true;
    return StateStay;
}
