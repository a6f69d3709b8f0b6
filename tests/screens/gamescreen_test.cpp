// The game screen: the menu's buttons and their order, play or menu for each event, the background colour,
// the frame with the dimmed board under the open menu, exit with its save, and resuming.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "screens/PuzzleProgress.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/PuzzleScreen.h"
#include "support/ShippedFont.h"

namespace {

// Every channel's value halved, rounded down.
Rgb565 halved(Rgb565 p)
{
    // With the background of the frame test below, 0x8410 has red 16, green 32 and blue 16, which
    // halve to 8, 16 and 8, giving 0x4208.
    return static_cast<Rgb565>((p >> 11) / 2 << 11 | (p >> 5 & 63) / 2 << 5 | (p & 31) / 2);
}

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both menu bitmaps must have loaded, since the tests take button sizes and the frame's
        // expected pixels from them.
        ASSERT_NE(screen.closedMenuImage.pixels, nullptr);
        ASSERT_NE(screen.openMenuImage.pixels, nullptr);
    }

    FakePlatform& fake() { return sounds.platform.fake; }

    // A 3 x 3 puzzle of one colour, laid out as a new game lays it.
    void newGame(uint8_t rotate = 0) { ASSERT_TRUE(puzzle.newGame(kStyleRectangular, rotate)); }

    // Runs `body` with another platform on the same program folder.
    void withPlatform(FakePlatform& other, const std::function<void()>& body)
    {
        // The other platform gets the same program folder first. Sounds are released before each
        // swap and loaded after it, so they are always held by whichever platform is current.
        other.exePath = fake().exePath;
        sounds.release();
        setPlatform(&other);
        sounds.load();
        body();
        sounds.release();
        setPlatform(&fake());
        sounds.load();
    }

    // A tap through the screen's input; `state` follows where the screen sends the game.
    int tap(int32_t x, int32_t y)
    {
        // The stylus-down result only moves state along. The id that is returned comes from the
        // stylus-up.
        follow(handleGameInput(screen, InputStylusDown, x, y));
        return follow(handleGameInput(screen, InputStylusUp, x, y));
    }
    int follow(InputResult result)
    {
        // StateStay leaves state where it was, so state keeps the last screen that was actually
        // asked for.
        if (result.next != StateStay)
            state = result.next;
        return result.id;
    }

    ScreenState state = StateGame;
    PlayedSounds sounds;
    GameScreen screen;
    // One plain colour, (200, 120, 40), which the frame test below packs and then dims.
    PuzzleScreen puzzle{fake(), screen, plainBmp(240, 320, 200, 120, 40)};
};

}  // namespace

TEST_F(GameScreenTest, LoadingClosesTheMenuAndPlacesTheButtons)
{
    EXPECT_EQ(screen.menuOpen, 0);
    EXPECT_EQ(screen.menuImage, &screen.closedMenuImage);
    EXPECT_EQ(screen.closedMenuImage.originX, 0);
    EXPECT_EQ(screen.closedMenuImage.originY, 0);
    // All menu buttons sit at y 0 and share the open bar's height. Their fields are x, y, width,
    // height and id, and neighbours meet on a column: colour spans 24 + 29 = 53, which is where
    // the picture button starts.
    const uint16_t h1 = screen.openMenuImage.height;
    struct Case {
        const Button& button;
        Button expected;
    };
    const Case cases[] = {
        {screen.mainMenuButton, {79, 0, 26, h1, 11}},
        {screen.minimiseButton, {105, 0, 26, h1, 11}},
        {screen.colourButton, {24, 0, 29, h1, 11}},
        {screen.pictureButton, {53, 0, 26, h1, 20}},
        {screen.exitButton, {131, 0, 29, h1, 11}},
        {screen.menuButton, {0, 0, screen.closedMenuImage.width, screen.closedMenuImage.height, 11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button.x, c.expected.x);
        EXPECT_EQ(c.button.y, c.expected.y);
        EXPECT_EQ(c.button.width, c.expected.width) << c.expected.x;
        EXPECT_EQ(c.button.height, c.expected.height) << c.expected.x;
        EXPECT_EQ(c.button.id, c.expected.id) << c.expected.x;
    }
    // Opening the menu switches the image the screen draws to the open bitmap, anchored at the
    // same origin.
    toggleMenu(screen);
    EXPECT_EQ(screen.menuImage, &screen.openMenuImage);
    EXPECT_EQ(screen.openMenuImage.originX, 0);
    EXPECT_EQ(screen.openMenuImage.originY, 0);
}

TEST_F(GameScreenTest, MenuTapsTestTheButtonsInOrderOnSharedBorders)
{
    enum Action { None, MainMenu, Colour, Minimise, Exit, Picture, Toggle };
    struct Case {
        bool open;
        int32_t x, y;
        Action action;
    };
    // One row below the open bar, where no button reaches.
    const int32_t below = screen.openMenuImage.height + 1;
    // Where buttons share a column, the case decides who wins. Colour beats picture at 53 and the
    // menu button at 24. Main menu beats picture at 79 and minimise at 105, and minimise beats
    // exit at 131.
    const Case cases[] = {
        {true, 53, 0, Colour},                              // also the picture button's first column
        {true, 24, 5, Colour},                              // also the menu button's last column
        {true, 40, 5, Colour},    {true, 79, 5, MainMenu},  // shared with the picture button
        {true, 105, 5, MainMenu},                           // shared with minimise
        {true, 131, 5, Minimise},                           // shared with exit
        {true, 160, 5, Exit},     {true, 60, 5, Picture},  {true, 10, 5, Toggle},  {true, 161, 5, None},
        {true, 60, below, None},  {false, 53, 0, Picture},  // the picture button acts on the closed menu too
        {false, 60, 5, Picture},  {false, 160, 5, None},   {false, 10, 5, Toggle}, {false, -1, 5, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.open ? "open " : "closed ") << c.x << ", " << c.y);
        // The menu is put into the state the case asks for before tapping.
        if (screen.menuOpen != c.open)
            toggleMenu(screen);
        // A single cancelled answer is queued. The colour dialog uses it up, so an empty queue
        // afterwards shows the dialog was opened.
        fake().colourAnswers = {std::nullopt};
        const int minimises = fake().minimises;
        // Drains earlier sounds, so the check below sees only this tap's click.
        sounds.take();

        EXPECT_EQ(handleMenuTap(screen, InputStylusDown, c.x, c.y).id, -1) << "only a stylus-up taps";
        const InputResult result = handleMenuTap(screen, InputStylusUp, c.x, c.y);
        // Exit and picture return their own ids, any other button returns kGameMenuDone, and a
        // miss returns -1.
        const int expectedResult = c.action == None      ? -1
                                   : c.action == Exit    ? kGameMenuExit
                                   : c.action == Picture ? kGameMenuPicture
                                                         : kGameMenuDone;
        EXPECT_EQ(result.id, expectedResult);
        EXPECT_EQ(result.next, c.action == MainMenu ? StateMainMenu : StateStay);
        EXPECT_EQ(fake().colourAnswers.empty(), c.action == Colour) << "colour dialog";
        EXPECT_EQ(fake().minimises - minimises, c.action == Minimise ? 1 : 0);
        // Main menu, colour, picture and the menu button flip the menu open or closed. Minimise,
        // exit and a miss leave it as it was.
        const bool toggles = c.action == MainMenu || c.action == Colour || c.action == Picture || c.action == Toggle;
        EXPECT_EQ(screen.menuOpen, toggles ? !c.open : c.open);
        EXPECT_EQ(sounds.take(), c.action == None ? std::vector<int>{} : std::vector<int>{SoundClick});
    }
}

TEST_F(GameScreenTest, ClosedMenuTapOnThePictureButtonOpensItAndShowsThePicture)
{
    // On the closed menu the picture button opens the menu and shows the picture. A second tap
    // closes both again.
    EXPECT_EQ(tap(60, 5), kGameMenuPicture);
    EXPECT_EQ(screen.menuOpen, 1);
    EXPECT_EQ(screen.board.showPicture, 1);
    EXPECT_EQ(tap(60, 5), kGameMenuPicture);
    EXPECT_EQ(screen.menuOpen, 0);
    EXPECT_EQ(screen.board.showPicture, 0);
}

TEST_F(GameScreenTest, OpenMenuKeepsTheBoardFromTheStylusAndTheRotateKey)
{
    newGame(1);
    // A point on the topmost group that no menu button covers, so a tap there reaches the board
    // only when the menu is closed.
    const auto [x, y] = puzzle.topGroupClearOfMenu();
    const Piece* top = screen.board.drawOrder[screen.board.pieceCount - 1];
    const uint8_t rotation = top->place.rotation;

    toggleMenu(screen);
    // With the menu open the tap goes to the menu: the piece is not picked up and the key does not
    // turn it.
    EXPECT_EQ(handleGameInput(screen, InputStylusDown, x, y).id, 1);
    EXPECT_EQ(top->dragging, 0) << "not picked";
    EXPECT_EQ(handleGameInput(screen, InputKey, 0, 0).id, 1);
    EXPECT_EQ(top->place.rotation, rotation);
    EXPECT_EQ(handleGameInput(screen, InputStylusUp, x, y).id, 1) << "a menu tap that hits nothing";
    EXPECT_EQ(screen.menuOpen, 1);

    toggleMenu(screen);
    // The key returns 2 when nothing is held. While a piece is held it returns 1, even with
    // rotation switched off.
    EXPECT_EQ(handleGameInput(screen, InputKey, 0, 0).id, 2) << "nothing held";
    EXPECT_EQ(handleGameInput(screen, InputStylusDown, x, y).id, 1);
    EXPECT_EQ(top->dragging, 1);
    EXPECT_EQ(handleGameInput(screen, InputKey, 0, 0).id, 1);
    EXPECT_EQ(top->place.rotation, (rotation + 1) % 4);
    screen.rotationEnabled = 0;
    EXPECT_EQ(handleGameInput(screen, InputKey, 0, 0).id, 1) << "not used by play";
    EXPECT_EQ(top->place.rotation, (rotation + 1) % 4) << "the key is off";
    EXPECT_EQ(handleGameInput(screen, InputStylusUp, x, y).id, 1);
    EXPECT_EQ(top->dragging, 0);
}

TEST_F(GameScreenTest, ColourDialogStartsAtTheShownColourClosesTheMenuAndACancelChangesNothing)
{
    // Records each title and starting colour, then lets the fake give the queued answer.
    struct ColourDialog : FakePlatform {
        std::vector<std::string> titles;
        std::vector<Rgb8> started;
        std::optional<Rgb8> chooseColour(const std::string& title, Rgb8 initial) override
        {
            titles.push_back(title);
            started.push_back(initial);
            return FakePlatform::chooseColour(title, initial);
        }
    };
    ColourDialog dialog;
    // A buffer filled with this value shows whether a frame was drawn after the dialog.
    const Rgb565 marker = 0x1234;
    toggleMenu(screen);
    withPlatform(dialog, [&] {
        dialog.colourAnswers = {std::nullopt};
        std::fill_n(display.backBuffer.get(), kBufferPixels, marker);
        // A cancel keeps the background at the colour it started with and draws no frame.
        EXPECT_EQ(tap(40, 5), 1);
        EXPECT_EQ(screen.backgroundColour, 0x1111);
        EXPECT_EQ(screen.appliedBackground, 0x1111);
        EXPECT_EQ(display.backBuffer[600 * kBufferWidth + 470], marker) << "no frame drawn";
        EXPECT_EQ(screen.menuOpen, 0) << "a cancel closes the menu too";

        toggleMenu(screen);
        dialog.colourAnswers = {Rgb8{255, 255, 255}};
        EXPECT_EQ(tap(40, 5), 1);
        EXPECT_EQ(screen.backgroundColour, 0xFFDF);
        EXPECT_EQ(screen.appliedBackground, 0xFFDF);
        EXPECT_EQ(screen.menuOpen, 0);
        // Choosing a colour draws the frame at once. This pixel lies outside the board's pieces,
        // so it shows the new background.
        EXPECT_EQ(display.backBuffer[600 * kBufferWidth + 470], 0xFFDF) << "drawn at once, the menu closed";

        dialog.colourAnswers = {std::nullopt};
        toggleMenu(screen);
        EXPECT_EQ(tap(40, 5), 1);
    });
    // Each start is the colour shown, in the channels that give back exactly that colour.
    const Rgb8 expected[] = {{16, 33, 140}, {16, 33, 140}, {255, 255, 255}};
    // Three dialogs were opened: cancelled, white, then cancelled. The second starts where the
    // first did because the cancel changed nothing, and the third starts at the white just
    // applied.
    ASSERT_EQ(dialog.started.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(dialog.titles[i], "Background colour");
        EXPECT_EQ(dialog.started[i].r, expected[i].r) << i;
        EXPECT_EQ(dialog.started[i].g, expected[i].g) << i;
        EXPECT_EQ(dialog.started[i].b, expected[i].b) << i;
    }
}

TEST_F(GameScreenTest, FrameDimsTheBoardUnderTheOpenMenuAndKeysTheMenuBitmap)
{
    newGame();
    // A fixed background, so the dimmed value checked at the end is known.
    screen.appliedBackground = 0x8410;
    for (uint8_t open : {0, 1}) {
        SCOPED_TRACE(int(open));
        if (screen.menuOpen != open)
            toggleMenu(screen);
        // The reference is the board alone drawn over the background. It is then halved under an
        // open menu, and the menu pixels are laid on top except where they are 0, which shows the
        // board through.
        Display board;
        board.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
        std::fill_n(board.backBuffer.get(), kBufferPixels, screen.appliedBackground);
        drawBoard(screen.board, board);
        drawGameFrame(screen, display);
        const Image& menu = open ? screen.openMenuImage : screen.closedMenuImage;
        int wrong = 0;
        for (int y = 0; y < kBufferHeight; ++y) {
            for (int x = 0; x < kBufferWidth; ++x) {
                Rgb565 expected = board.backBuffer[y * kBufferWidth + x];
                if (open)
                    expected = halved(expected);
                if (x < menu.width && y < menu.height && menu.pixels[y * menu.width + x] != 0)
                    expected = menu.pixels[y * menu.width + x];
                wrong += display.backBuffer[y * kBufferWidth + x] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        // The picture's colour (200, 120, 40) packs to red 25, green 30, blue 5; a piece drawn opaque is one step
        // darker in each (0xC3A4), halved 12, 14, 2. The background 0x8410 (16, 32, 16) halves to 8, 16, 8.
        EXPECT_EQ(display.backBuffer[100 * kBufferWidth + 100], open ? 0x61C2 : 0xC3A4) << "a piece";
        EXPECT_EQ(display.backBuffer[639 * kBufferWidth + 479], open ? 0x4208 : 0x8410) << "the background";
    }
}

TEST_F(GameScreenTest, MainMenuAndMinimiseLeaveTheBoardAsItIs)
{
    newGame();
    toggleMenu(screen);
    // Minimise at column 115, then main menu at 90. The board stays active and keeps its pieces.
    EXPECT_EQ(tap(115, 5), 1);
    EXPECT_EQ(fake().minimises, 1);
    EXPECT_EQ(screen.menuOpen, 1) << "minimise leaves the menu open";
    EXPECT_EQ(tap(90, 5), 1);
    EXPECT_EQ(state, StateMainMenu);
    EXPECT_EQ(screen.menuOpen, 0);
    EXPECT_EQ(screen.board.active, 1);
    EXPECT_NE(screen.board.pieces, nullptr);
    EXPECT_TRUE(fake().events.empty()) << "no quit";
}

TEST_F(GameScreenTest, ExitSavesClearsTheBoardAndQuits)
{
    newGame();
    // Marked finished, so the save written on exit is the four zero bytes expected below.
    screen.board.complete = 1;
    toggleMenu(screen);
    EXPECT_EQ(tap(150, 5), kGameMenuExit);
    EXPECT_EQ(readFileBytes(savedGamePath()), (Bytes{0, 0, 0, 0})) << "a finished puzzle";
    EXPECT_EQ(screen.board.pieces, nullptr);
    ASSERT_EQ(fake().events.size(), 1u);
    EXPECT_EQ(fake().events.front().kind, EventKind::Quit);
    EXPECT_EQ(fake().events.front().exitCode, 0);

    // A second tap that reaches the screen before the quit finds the board cleared.
    drawGameFrame(screen, display);
    EXPECT_EQ(tap(150, 5), kGameMenuExit);
    EXPECT_EQ(readFileBytes(savedGamePath()), (Bytes{0, 0, 0, 0})) << "the first save stays";
    // The second exit neither writes over the save nor raises a message.
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(GameScreenTest, FailedSaveOnExitIsToldBeforeTheGameQuits)
{
    struct Recording : FakePlatform {
        // Records whether a quit was already queued each time a message is shown.
        std::vector<bool> quitQueuedAtMessage;
        void messageBox(const std::string& text, const std::string& caption) override
        {
            quitQueuedAtMessage.push_back(!events.empty());
            FakePlatform::messageBox(text, caption);
        }
    };
    Recording recording;
    // A data folder that does not exist, so the save on exit fails.
    recording.dataFolder = puzzle.dir.file("missing") + "/";
    withPlatform(recording, [&] {
        newGame();
        toggleMenu(screen);
        EXPECT_EQ(tap(150, 5), kGameMenuExit);
    });
    // Exactly one message, shown before the quit was queued.
    EXPECT_EQ(recording.quitQueuedAtMessage, std::vector<bool>{false});
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.events.front().kind, EventKind::Quit);
}

TEST_F(GameScreenTest, ResumeTakesTheRotateKeyFromTheSavedPuzzle)
{
    struct Case {
        uint8_t rotate;
        bool answer;
        bool resumed;
        uint8_t rotationEnabled;
    };
    // A declined puzzle leaves the board's style as it was: none.
    const Case cases[] = {{1, true, true, 1}, {0, true, true, 0}, {1, false, false, 0}};
    for (const Case& c : cases) {
        newGame(c.rotate);
        ASSERT_TRUE(saveGame(screen.board));
        destroyGameScreen(screen);
        initGameScreen(screen);
        // Set to the opposite of the expected value, so a resume has to change it and a decline
        // must leave it unchanged.
        screen.rotationEnabled = 1 - c.rotationEnabled;
        fake().yesNoAnswers = {c.answer};
        EXPECT_EQ(resumeSavedGame(screen), c.resumed);
        EXPECT_EQ(screen.board.active, c.resumed ? 1 : 0);
        EXPECT_EQ(screen.rotationEnabled, c.rotationEnabled) << int(c.rotate) << " " << c.answer;
    }
}

// The label's plate: rim and text in the game's text colour on its dark background colour.
int platePixels(const Display& d, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const Rgb565 p = d.backBuffer[(kBufferHeight - 1 - x) * kBufferWidth + y];
            count += p == 0x1111 || p == 0xEF07;
        }
    }
    return count;
}

TEST_F(GameScreenTest, AnIconsNameShowsOnceThePointerRestsOnTheOpenMenu)
{
    newGame();
    const ShippedFont font;
    ASSERT_TRUE(font.loaded);
    // A background that differs from both plate colours, so plain background pixels are never
    // counted.
    screen.appliedBackground = 0x07E0;
    struct Case {
        const char* name;
        bool open;
        int32_t x;          // buffer point of the pointer
        uint32_t restedMs;  // since it came onto the icon
        int label;
    };
    // Buffer columns of the icons: colour 24-53, picture 53-79, main menu 79-105, minimise 105-131, exit 131-160.
    const Case cases[] = {
        {"colour, rested", true, 40, 500, 0},   {"colour, passing", true, 40, 499, -1},
        {"picture", true, 66, 600, 1},          {"main menu", true, 92, 600, 2},
        {"minimise", true, 118, 600, 3},        {"save and quit", true, 145, 600, 4},
        {"beside the bar", true, 300, 600, -1}, {"the closed menu", false, 40, 600, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (screen.menuOpen != k.open)
            toggleMenu(screen);
        // The pointer arrives at time 1000, and the overlays are followed once it has rested the
        // case's time.
        hoverGameScreen(screen, k.x, 5, 1000);
        followGameOverlays(screen, 1000 + k.restedMs);
        EXPECT_EQ(screen.menuLabel, k.label);
        drawGameFrame(screen, display);
        // The label stands left of the open bar, level with its icon.
        const int right = kBufferHeight - screen.openMenuImage.height;
        // A region 150 wide to the left of the bar and 16 high centred on the pointer's column.
        const int plate = platePixels(display, right - 150, k.x - 8, right, k.x + 8);
        EXPECT_EQ(plate > 200, k.label >= 0) << plate;
        EXPECT_EQ(plate == 0, k.label < 0) << plate;
    }
    // The last case left the menu closed, so this opens it afresh. With no hover since then, no
    // name shows even 4000 ms later.
    toggleMenu(screen);
    followGameOverlays(screen, 5000);
    EXPECT_EQ(screen.menuLabel, -1) << "the menu opened afresh shows no name until the pointer moves";
    hoverGameScreen(screen, 40, 5, 6000);
    handleGameInput(screen, InputStylusDown, 40, 5);
    followGameOverlays(screen, 7000);
    EXPECT_EQ(screen.menuLabel, -1) << "a press hides it";
    // After the press, a move on the same icon starts the rest again at 7000. At 7100 only 100 ms
    // have passed, and at 7500 the 500 ms rest is reached.
    hoverGameScreen(screen, 41, 5, 7000);
    followGameOverlays(screen, 7100);
    EXPECT_EQ(screen.menuLabel, -1) << "moving on the same icon starts the rest anew after a press";
    followGameOverlays(screen, 7500);
    EXPECT_EQ(screen.menuLabel, 0);
}

TEST_F(GameScreenTest, TheFinishShowsOverTheGameOnlyWhileTheTitleBarCannotBeSeen)
{
    newGame();
    const ShippedFont font;
    ASSERT_TRUE(font.loaded);
    screen.appliedBackground = 0x07E0;
    // 860000 ms is 14:20 and 662000 ms is 11:02, the figures the note shows.
    screen.time.playedMs = 860000;
    screen.time.bestMs = 662000;
    // The note shows from finishedAt for 5000 ms: at 5999 it is still shown, and at 6000 it is
    // gone.
    screen.finishedAt = 1000;
    struct Case {
        const char* name;
        bool titleBar;
        uint8_t finished;
        uint32_t now;
        bool shown;
    };
    const Case cases[] = {
        {"full screen, just finished", false, 1, 1000, true},
        {"full screen, a little later", false, 1, 5999, true},
        {"full screen, five seconds on", false, 1, 6000, false},
        {"full screen, not finished", false, 0, 1000, false},
        {"in a window", true, 1, 1000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fake().titleBar = k.titleBar;
        screen.time.finished = k.finished;
        followGameOverlays(screen, k.now);
        EXPECT_EQ(screen.finishNote, k.shown);
        drawGameFrame(screen, display);
        // The note stands in the middle of the view.
        const int plate = platePixels(display, 250, 230, 390, 250);
        EXPECT_EQ(plate > 1000, k.shown) << plate;
        EXPECT_EQ(plate == 0, !k.shown) << plate;
    }
    // Hints are named only when there were some. An unknown time replaces the played time, and the
    // best time is left out when bestMs is 0.
    const struct {
        PuzzleTime time;
        const char* note;
    } notes[] = {
        {{.playedMs = 860000, .bestMs = 662000}, "Finished in 14:20, best 11:02"},
        {{.playedMs = 860000, .hints = 2, .bestMs = 662000}, "Finished in 14:20 with 2 hints, best 11:02"},
        {{.playedMs = 860000, .bestMs = 662000, .unknown = 1}, "Finished, time unknown, best 11:02"},
        {{.playedMs = 860000, .unknown = 1}, "Finished, time unknown"},
    };
    for (const auto& n : notes)
        EXPECT_EQ(finishNote(n.time), n.note);
}
