// The table screen as the player drives it: a drag, undo and redo, edge pieces only, the game menu by
// Escape, the puzzle saved on leaving and continued as it was left, and a damaged saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "screens/TableScreen.h"
#include "support/FakePlatform.h"
#include "support/PngEncoder.h"
#include "support/ShippedFont.h"
#include "support/TempDir.h"
#include "table/GroupTransform.h"
#include "table/LargeSave.h"

namespace {

// Size of the generated picture in pixels.
constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 240;

class TableScreenTest : public ::testing::Test {
protected:
    ScopedFakePlatform platform;
    TempDir dir;
    GameScreen game;
    TableScreen screen;
    LargeChoice choice;

    void SetUp() override
    {
        FakePlatform& fake = platform.fake;
        fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        fake.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directory(dir.file("data"));
        fake.windowWidth = 800;
        fake.windowHeight = 600;
        // Three bytes a pixel; i * 7 / 3 gives a picture that changes from pixel to pixel rather
        // than one flat colour.
        std::vector<uint8_t> rows(kWidth * kHeight * 3);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<uint8_t>(i * 7 / 3);
        const std::vector<uint8_t> png = encodePng(rows.data(), kWidth, kHeight, {});
        dir.write("picture.png", {png.begin(), png.end()});
        // 300 pieces of the picture in the Classic style; the same values name the save file
        // below.
        choice = {dir.file("picture.png"), 300, LargeStyle::Classic, false};
        initGameScreen(game);
        loadGameScreen(game);
    }

    void TearDown() override
    {
        // A test may have closed the puzzle already; this makes sure it is closed, and the game
        // screen freed, before the next test.
        closeLargePuzzle(screen);
        destroyGameScreen(game);
    }

    void event(EventKind kind, int32_t x, int32_t y) { handleTableEvent(screen, game, {.kind = kind, .x = x, .y = y}); }

    void key(int32_t code, int32_t data = 0) { handleTableKey(screen, game, code, data, kKeyCentral); }

    // Each frame moves the fake clock on by 16 ms.
    void frame() { runTableFrame(screen, game, platform.fake.now += 16); }

    // Where the middle of the piece's grid cell shows in the window now.
    TablePoint pieceInWindow(uint32_t piece) const
    {
        // The middle of the piece's cell in picture pixels is (2 * column + 1) * kWidth / (2 *
        // columns); with 20 columns, column 0 gives 8. That point goes through its group's placing
        // to a table pixel, moves half a pixel to that pixel's centre, then goes through the
        // camera to the window.
        const TablePuzzle& p = screen.puzzle;
        const uint32_t column = piece % p.grid.columns, row = piece / p.grid.columns;
        const PixelPoint table =
            tablePixelOf(p.groups[p.groupOf[piece]], (2 * column + 1) * kWidth / (2 * p.grid.columns),
                         (2 * row + 1) * kHeight / (2 * p.grid.rows));
        return windowFromTable(screen.camera, table.x + 0.5, table.y + 0.5);
    }
};

TEST_F(TableScreenTest, ADragIsUndoneAndRedoneAndTheEdgeAndMenuKeysToggle)
{
    // Shows the first platform message if opening fails.
    ASSERT_TRUE(openLargePuzzle(screen, game, choice))
        << (platform.fake.messages.empty() ? "" : platform.fake.messages[0]);
    // The window is in its window mode while a table is open, and leaves it on close.
    EXPECT_TRUE(platform.fake.windowMode);
    frame();
    const TableArrangement start = arrangementOf(screen.puzzle);
    const TablePoint at = pieceInWindow(0);
    event(EventKind::StylusDown, static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    // Drags piece 0 by 60 right and 40 down, with a frame between move and release.
    event(EventKind::StylusMove, static_cast<int32_t>(at.x) + 60, static_cast<int32_t>(at.y) + 40);
    frame();
    event(EventKind::StylusUp, static_cast<int32_t>(at.x) + 60, static_cast<int32_t>(at.y) + 40);
    frame();
    const TableGroup moved = screen.puzzle.groups[screen.puzzle.groupOf[0]];
    const TableGroup before = start.groups[start.groupOf[0]];
    // Both coordinates moved, so the drag is not lost on one axis.
    EXPECT_NE(moved.originX, before.originX);
    EXPECT_NE(moved.originY, before.originY);

    // Ctrl+Z puts the group back where it started and Ctrl+Y takes it back to where it was
    // dropped, with no frame needed between them.
    key('Z', kKeyControlBit);
    EXPECT_EQ(screen.puzzle.groups[screen.puzzle.groupOf[0]].originX, before.originX);
    key('Y', kKeyControlBit);
    EXPECT_EQ(screen.puzzle.groups[screen.puzzle.groupOf[0]].originX, moved.originX);

    // E toggles edge pieces only; a view is held in look.shown while it is on and dropped when it
    // is off.
    key('E');
    frame();
    EXPECT_TRUE(screen.edgePiecesOnly);
    EXPECT_NE(screen.look.shown, nullptr);
    key('E');
    frame();
    EXPECT_EQ(screen.look.shown, nullptr);

    // Escape opens the game menu and a second Escape closes it.
    key(kKeyEscape);
    EXPECT_TRUE(screen.menuOpen);
    key(kKeyEscape);
    EXPECT_FALSE(screen.menuOpen);
}

TEST_F(TableScreenTest, LeavingSavesAndOpeningAgainContinuesWhereItWasLeft)
{
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    frame();
    const TablePoint at = pieceInWindow(5);
    event(EventKind::StylusDown, static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    // A drag with no frame between its events still moves the piece.
    event(EventKind::StylusMove, static_cast<int32_t>(at.x) - 30, static_cast<int32_t>(at.y) + 50);
    event(EventKind::StylusUp, static_cast<int32_t>(at.x) - 30, static_cast<int32_t>(at.y) + 50);
    const TableArrangement left = arrangementOf(screen.puzzle);
    // Closing saves to a file named from the picture, count, style and flag, and leaves window
    // mode.
    ASSERT_TRUE(closeLargePuzzle(screen));
    EXPECT_FALSE(platform.fake.windowMode);
    EXPECT_TRUE(std::filesystem::exists(largeSavePath(choice.picturePath, 300, LargeStyle::Classic, false)));

    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    const TableArrangement again = arrangementOf(screen.puzzle);
    // Groups, stacking order and every group's origin come back exactly as left.
    EXPECT_EQ(again.groupOf, left.groupOf);
    EXPECT_EQ(again.stack, left.stack);
    ASSERT_EQ(again.groups.size(), left.groups.size());
    for (size_t g = 0; g < left.groups.size(); ++g) {
        EXPECT_EQ(again.groups[g].originX, left.groups[g].originX);
        EXPECT_EQ(again.groups[g].originY, left.groups[g].originY);
    }
    EXPECT_TRUE(platform.fake.messages.empty());
}

TEST_F(TableScreenTest, ADamagedSaveIsToldAndANewPuzzleCutWithoutTouchingAnother)
{
    // Two save files of the same picture that differ only in piece count; only the 300-piece one
    // is opened.
    const std::string damaged = largeSavePath(choice.picturePath, 300, LargeStyle::Classic, false);
    const std::string other = largeSavePath(choice.picturePath, 500, LargeStyle::Classic, false);
    std::filesystem::create_directories(largeSaveFolder());
    std::ofstream(damaged) << "not a saved puzzle";
    std::ofstream(other) << "another puzzle's bytes";
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    // Exactly one message, naming the save as damaged.
    ASSERT_EQ(platform.fake.messages.size(), 1u);
    EXPECT_NE(platform.fake.messages[0].find("damaged"), std::string::npos) << platform.fake.messages[0];
    // A freshly cut puzzle: no pieces joined, so there are as many groups as grid cells.
    EXPECT_EQ(groupsLeft(screen.puzzle), screen.puzzle.grid.columns * screen.puzzle.grid.rows);
    std::ifstream in(other);
    // The save of the 500-piece puzzle keeps its bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another puzzle's bytes");
}

TEST_F(TableScreenTest, APictureTooSmallForTheCountIsRefusedWithAMessage)
{
    // 2000 pieces is too many for the 320 x 240 picture, so opening fails and window mode is never
    // entered.
    choice.pieces = 2000;
    EXPECT_FALSE(openLargePuzzle(screen, game, choice));
    ASSERT_EQ(platform.fake.messages.size(), 1u);
    EXPECT_NE(platform.fake.messages[0].find("too small for 2000 pieces"), std::string::npos);
    EXPECT_FALSE(platform.fake.windowMode);
}

}  // namespace

namespace {

// The colour icon's buffer point (40, 5) on the open menu's bar in the 800 x 600 window's top-right corner, at
// scale 1.
constexpr int32_t kColourIconX = 800 - 1 - 5;
// kColourIconX works out to 794, near the right edge of the 800-pixel window.
constexpr int32_t kColourIconY = 40;

// Pixels of the window frame in the label plate's colours, the game's text colour and its dark background.
int platePixels(const TableFrame& frame, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
            // Counts pixels that exactly equal either colour; any other shade is not counted.
            count += p == 0x10208C || p == 0xEFE339;
        }
    }
    return count;
}

TEST_F(TableScreenTest, AMenuIconsNameShowsAfterARestAndTheColourChoiceClosesTheMenu)
{
    const ShippedFont font;
    ASSERT_TRUE(font.loaded);
    game.backgroundColour = 0x07E0;
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    frame();
    key(kKeyEscape);
    frame();
    const int32_t x = kColourIconX, y = kColourIconY;
    // The left edge of the open menu bar against the window's right side; labels are searched for
    // in the 200 pixels to its left, 8 rows above and below the icon.
    const int32_t barLeft = 800 - static_cast<int32_t>(screen.menuArt.open.width);
    event(EventKind::Hover, x, y);
    frame();
    // Right after the pointer arrives no label shows; after 32 more frames of 16 ms, about half a
    // second, label 0 is up and drawn.
    EXPECT_EQ(screen.menuLabel, -1) << "passing";
    EXPECT_EQ(platePixels(screen.canvas.frame, barLeft - 200, y - 8, barLeft, y + 8), 0);
    for (int f = 0; f < 32; ++f)
        frame();
    EXPECT_EQ(screen.menuLabel, 0) << "rested";
    EXPECT_GT(platePixels(screen.canvas.frame, barLeft - 200, y - 8, barLeft, y + 8), 200);

    // The colour dialog returns no colour, as if cancelled, yet the click still closes the menu
    // and clears the label.
    platform.fake.colourAnswers = {std::nullopt};
    event(EventKind::StylusDown, x, y);
    event(EventKind::StylusUp, x, y);
    EXPECT_FALSE(screen.menuOpen);
    frame();
    EXPECT_EQ(screen.menuLabel, -1);
    EXPECT_EQ(platePixels(screen.canvas.frame, barLeft - 200, y - 8, barLeft, y + 8), 0);
}

TEST_F(TableScreenTest, ATableColourChosenOnceStaysForEveryTableAfterIt)
{
    game.backgroundColour = 0x07E0;
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    EXPECT_EQ(screen.look.background, 0x00FF00u) << "the game screen's colour until one is chosen";
    frame();
    key(kKeyEscape);
    // The chosen 8-bit colour (10, 20, 30) becomes the table background 0x0A141E; 0x07E0 above is
    // RGB565 full green, seen as 0x00FF00.
    platform.fake.colourAnswers = {Rgb8{10, 20, 30}};
    event(EventKind::StylusDown, kColourIconX, kColourIconY);
    event(EventKind::StylusUp, kColourIconX, kColourIconY);
    EXPECT_EQ(screen.look.background, 0x0A141Eu);
    ASSERT_TRUE(closeLargePuzzle(screen));

    // A different game background on the next opening does not replace the colour chosen earlier.
    game.backgroundColour = 0x001F;
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    EXPECT_EQ(screen.look.background, 0x0A141Eu);
    EXPECT_EQ(screen.chosenBackground, 0x0A141E) << "kept in the player's settings";
}

TEST_F(TableScreenTest, TheFinishShowsOverTheTableOnlyInFullScreen)
{
    const ShippedFont font;
    ASSERT_TRUE(font.loaded);
    game.backgroundColour = 0x07E0;
    ASSERT_TRUE(openLargePuzzle(screen, game, choice));
    frame();
    // With a title bar the finish note is not drawn; in full screen it is, covering more than 1000
    // plate pixels around the window's middle (400, 300).
    for (bool titleBar : {true, false}) {
        SCOPED_TRACE(titleBar);
        platform.fake.titleBar = titleBar;
        screen.finishSeen = true;
        screen.finishedAt = platform.fake.now;
        frame();
        EXPECT_EQ(screen.finishNote, !titleBar);
        const int plate = platePixels(screen.canvas.frame, 330, 290, 470, 310);
        EXPECT_EQ(plate == 0, titleBar) << plate;
        EXPECT_EQ(plate > 1000, !titleBar) << plate;
    }
    // After kFinishNoteMs more the note is gone and its plate no longer drawn.
    platform.fake.now += kFinishNoteMs;
    frame();
    EXPECT_FALSE(screen.finishNote) << "gone after five seconds";
    EXPECT_EQ(platePixels(screen.canvas.frame, 330, 290, 470, 310), 0);
    screen.finishSeen = false;
}

}  // namespace
