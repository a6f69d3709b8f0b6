// The main menu: its input order and results, the difficulty bounds and count text, the controls' looks,
// PLAY with a preset or an own picture and its refusals, and own pictures added by dialog or by drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"
#include "support/MenuArt.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/ScreenPoints.h"
#include "support/TempDir.h"

namespace {

// The strip test fills its comparison buffer with this colour, so it must match the menu's
// background behind the count.
constexpr Rgb565 kBackground = 0x1111;
// The refusal a BMP outside the size bounds must produce, word for word.
const std::string kSizeMessage = "Error: Puzzle file should be no more than 640x480 and no less than 200x148";

// Expected effect lists: none, one click, or one carousel slide.
const std::vector<int> kNone;
const std::vector<int> kClick = {SoundClick};
const std::vector<int> kSlide = {SoundSlide};

// Where the menu shows one image in several places, the tests place it there first.
Point centreAt(Image& image, int x, int end)
{
    image.originX = static_cast<int16_t>(x);
    image.originY = static_cast<int16_t>(end - image.height);
    return centreOf(image);
}

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own data folder inside a fresh temporary directory.
        platform.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(platform.dataFolder);
        // The check-box images are loaded before initMainMenu, which receives their addresses.
        ASSERT_TRUE(loadMenuArt(boxClear, boxSet));
        // drawMainMenu renders into this buffer, so it must exist before any draw.
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        initMainMenu(menu, &boxClear, &boxSet);
    }

    void TearDown() override
    {
        // gameScreen is shared across tests and PLAY leaves a board active, so it is destroyed,
        // re-initialised and rotation turned off.
        destroyBoard(gameScreen.board);
        initBoard(gameScreen.board);
        gameScreen.rotationEnabled = 0;
    }

    // Presses the stylus at p, records any screen change in state and returns the input's id.
    int tap(Point p) { return follow(handleMainMenuInput(menu, InputStylusDown, p.x, p.y)); }
    // `state` follows where the menu sends the game.
    int follow(InputResult result)
    {
        if (result.next != StateStay)
            state = result.next;
        return result.id;
    }
    ScreenState state = StateMainMenu;

    Point morePieces() { return centreAt(menu.plusIcon, 372, 40); }
    Point addPicture() { return centreAt(menu.plusIcon, 256, 384); }
    Point currentThumbnail() const
    {
        const PictureCarousel& c = menu.carousel;
        // Carousel slots are in view coordinates and the buffer is turned: buffer x is view y plus
        // 74 into the thumbnail, buffer y is kBufferHeight minus view x plus 100.
        return {c.slotY[c.currentSlot] + 74, kBufferHeight - (c.slotX[c.currentSlot] + 100)};
    }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }

    // Whether every non-black pixel of the image shows at its current origin.
    bool shows(const Image& image) const
    {
        for (int i = 0; i < image.height; ++i) {
            for (int j = 0; j < image.width; ++j) {
                Rgb565 p = image.pixels[i * image.width + j];
                // Black pixels are skipped as see-through; every other pixel must match the buffer
                // at the image's origin.
                if (p != 0 && d.backBuffer[(image.originY + i) * kBufferWidth + image.originX + j] != p)
                    return false;
            }
        }
        return true;
    }

    PlayedSounds sounds;
    // Bound to the fake platform inside sounds, which is declared first and so is already
    // constructed.
    FakePlatform& platform = sounds.platform.fake;
    TempDir dir;
    Display d;
    Image boxClear;
    Image boxSet;
    MainMenu menu;
};

TEST_F(MainMenuTest, StylusDownsActInTheirOrder)
{
    enum class Where {
        Help,
        Style0,
        Style2,
        Style3,
        Rotation,
        More,
        Fewer,
        RemovePicture,
        Play,
        Options,
        RightArrow,
        LeftThumbnail,
        Nothing
    };
    struct Case {
        const char* name;
        uint8_t level, style, rotation, scrolling;
        Where where;
        int result;
        ScreenState state;
        uint8_t newLevel, newStyle, newRotation;
        std::vector<int> played;
    };
    // With scrolling set every press is ignored; with style 3 the difficulty buttons still step
    // the level, although ControlsShowWhatTheyWouldDo expects them drawn disabled.
    const Case cases[] = {
        {"help", 0, 2, 0, 0, Where::Help, -1, StateHelp, 0, 2, 0, kClick},
        {"rectangular style", 0, 2, 0, 0, Where::Style0, -1, StateMainMenu, 0, 0, 0, kClick},
        {"the chosen style again", 0, 2, 0, 0, Where::Style2, -1, StateMainMenu, 0, 2, 0, kNone},
        {"fancy style", 4, 2, 0, 0, Where::Style3, -1, StateMainMenu, 4, 3, 0, kClick},
        {"rotation on", 0, 2, 0, 0, Where::Rotation, -1, StateMainMenu, 0, 2, 1, kClick},
        {"rotation off", 0, 2, 1, 0, Where::Rotation, -1, StateMainMenu, 0, 2, 0, kClick},
        {"more pieces", 0, 2, 0, 0, Where::More, -1, StateMainMenu, 1, 2, 0, kClick},
        {"more at the last level", 25, 2, 0, 0, Where::More, -1, StateMainMenu, 25, 2, 0, kNone},
        {"fewer pieces", 1, 2, 0, 0, Where::Fewer, -1, StateMainMenu, 0, 2, 0, kClick},
        {"fewer at the first level", 0, 2, 0, 0, Where::Fewer, -1, StateMainMenu, 0, 2, 0, kNone},
        {"disabled more with fancy", 5, 3, 0, 0, Where::More, -1, StateMainMenu, 6, 3, 0, kClick},
        {"disabled fewer with fancy", 5, 3, 0, 0, Where::Fewer, -1, StateMainMenu, 4, 3, 0, kClick},
        {"remove a preset", 0, 2, 0, 0, Where::RemovePicture, -1, StateMainMenu, 0, 2, 0, kNone},
        {"options", 0, 2, 0, 0, Where::Options, 1, StateOptions, 0, 2, 0, kClick},
        {"next picture", 0, 2, 0, 0, Where::RightArrow, -1, StateMainMenu, 0, 2, 0, kSlide},
        {"previous picture", 0, 2, 0, 0, Where::LeftThumbnail, -1, StateMainMenu, 0, 2, 0, kSlide},
        {"nowhere", 0, 2, 0, 0, Where::Nothing, -1, StateMainMenu, 0, 2, 0, kNone},
        {"play while scrolling", 0, 2, 0, 1, Where::Play, -1, StateMainMenu, 0, 2, 0, kNone},
        {"more while scrolling", 0, 2, 0, 1, Where::More, -1, StateMainMenu, 0, 2, 0, kNone},
        {"help while scrolling", 0, 2, 0, 1, Where::Help, -1, StateMainMenu, 0, 2, 0, kNone},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        menu.level = k.level;
        menu.style = k.style;
        menu.rotation = k.rotation;
        menu.carousel.scrolling = k.scrolling;
        state = StateMainMenu;
        Point p{};
        switch (k.where) {
        case Where::Help:
            p = centreOf(menu.helpIcon);
            break;
        case Where::Style0:
            p = centreOf(menu.styleIcons[0]);
            break;
        case Where::Style2:
            p = centreOf(menu.styleIcons[2]);
            break;
        case Where::Style3:
            p = centreOf(menu.styleIcons[3]);
            break;
        case Where::Rotation:
            // The rotation check box is hit by placing the clear box at its spot, left 428 and
            // bottom 98.
            p = centreAt(boxClear, 428, 98);
            break;
        case Where::More:
            p = morePieces();
            break;
        case Where::Fewer:
            p = centreOf(menu.fewerPiecesButton);
            break;
        case Where::RemovePicture:
            p = centreOf(menu.removePictureButton);
            break;
        case Where::Play:
            p = centreOf(menu.playButton);
            break;
        case Where::Options:
            p = centreOf(menu.optionsButton);
            break;
        case Where::RightArrow:
            p = centreOf(menu.carousel.rightArrow);
            break;
        case Where::LeftThumbnail:
            // Slot 0's thumbnail is not the current one, so a tap there slides the carousel
            // instead of starting a game.
            p = {menu.carousel.slotY[0] + 74, kBufferHeight - 106};
            break;
        case Where::Nothing:
            p = {10, 10};
            break;
        }
        EXPECT_EQ(tap(p), k.result);
        EXPECT_EQ(state, k.state);
        EXPECT_EQ(menu.level, k.newLevel);
        EXPECT_EQ(menu.style, k.newStyle);
        EXPECT_EQ(menu.rotation, k.newRotation);
        EXPECT_EQ(sounds.take(), k.played);
        // A slide starts scrolling; otherwise the flag stays as the case set it.
        EXPECT_EQ(menu.carousel.scrolling, k.scrolling || k.played == kSlide);
        EXPECT_FALSE(gameScreen.board.active);
        // Cleared so the next case starts with the carousel still.
        menu.carousel.scrolling = 0;
    }
}

TEST_F(MainMenuTest, OtherCodesOnlyReachPlayOptionsAndExit)
{
    // A move over More and a lift over Help do nothing, while a lift over Options still reaches
    // it.
    EXPECT_EQ(follow(handleMainMenuInput(menu, InputStylusMove, morePieces().x, morePieces().y)), -1);
    EXPECT_EQ(follow(handleMainMenuInput(menu, InputStylusUp, centreOf(menu.helpIcon).x, centreOf(menu.helpIcon).y)),
              -1);
    EXPECT_EQ(menu.level, 0);
    EXPECT_EQ(state, StateMainMenu);
    const Point options = centreOf(menu.optionsButton);
    EXPECT_EQ(follow(handleMainMenuInput(menu, InputStylusUp, options.x, options.y)), kMenuOptions);
    EXPECT_EQ(state, StateOptions);
}

TEST_F(MainMenuTest, ExitClicksAndSavesOnlyAPuzzleInPlay)
{
    // With no board active exit clicks but writes no save file; after PLAY the same exit saves it.
    EXPECT_EQ(tap(centreOf(menu.exitButton)), kMenuExit);
    EXPECT_EQ(sounds.take(), kClick);
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/puzzle_game")));
    EXPECT_EQ(tap(centreOf(menu.playButton)), kMenuPlay);
    // PLAY moved state to the game; it is reset so the next tap is judged from the menu.
    state = StateMainMenu;
    EXPECT_EQ(tap(centreOf(menu.exitButton)), kMenuExit);
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/puzzle_game")));
}

TEST_F(MainMenuTest, CountTextMovesLeftForMoreDigits)
{
    struct Case {
        int level;
        const char* text;
        int x;
    };
    // The text's x moves left as digits grow: 546 for one digit, 532 for two, 520 for three; the
    // last two cases check the way back down.
    const Case cases[] = {{0, "9", 546},    {1, "12", 532},   {12, "81", 532}, {13, "90", 532},
                          {14, "100", 520}, {25, "256", 520}, {1, "12", 532},  {0, "9", 546}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        // Each tap on More or Fewer steps one level, so levels are reached by repeated taps.
        while (menu.level < k.level)
            tap(morePieces());
        while (menu.level > k.level)
            tap(centreOf(menu.fewerPiecesButton));
        EXPECT_EQ(menu.countText, k.text);
        EXPECT_EQ(menu.countTextX, k.x);
    }
    // Every level shows its piece count: columns times rows, 3 x 3 = 9 up to 16 x 16 = 256.
    const char* const counts[kLevelCount] = {"9",   "12",  "16",  "20",  "25",  "30",  "36",  "42",  "49",
                                             "56",  "64",  "72",  "81",  "90",  "100", "110", "121", "132",
                                             "144", "156", "169", "182", "196", "210", "225", "256"};
    // The walk goes on upwards from level 0, where the cases above ended.
    for (int level = 0; level < kLevelCount; ++level) {
        while (menu.level < level)
            tap(morePieces());
        EXPECT_EQ(menu.countText, counts[level]) << "level " << level;
    }
}

TEST_F(MainMenuTest, CountTextIsDrawnBetweenTheDifficultyControlsUnlessFancy)
{
    // The strip between the two controls: view X 519..598 at view Y 380 and below.
    auto strip = [this](const Display& display) {
        std::vector<Rgb565> pixels;
        // Buffer rows kBufferHeight - 598 to kBufferHeight - 519 and columns from 380 over one
        // line height hold the strip, read back as a flat list.
        for (int y = kBufferHeight - 598; y <= kBufferHeight - 519; ++y)
            for (int x = 380; x < 380 + gameFont.lineHeight; ++x)
                pixels.push_back(display.backBuffer[y * kBufferWidth + x]);
        return pixels;
    };
    Display alone;
    alone.backBuffer.reset(new Rgb565[kBufferPixels]);
    struct Case {
        int taps;
        uint8_t style;
        const char* text;
        int x;
    };
    // Taps add up across cases, from level 0 to 13 and then 14; the fancy case draws no count, so
    // the strip must be plain background, which empty text at 0 gives.
    const Case cases[] = {{0, 2, "9", 546}, {13, 2, "90", 532}, {1, 2, "100", 520}, {0, 3, "", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        for (int i = 0; i < k.taps; ++i)
            tap(morePieces());
        menu.style = k.style;
        drawMainMenu(menu, d);
        // The reference buffer gets only the background and the expected text, so any other pixel
        // in the menu's strip fails the comparison.
        std::fill_n(alone.backBuffer.get(), kBufferPixels, kBackground);
        drawText(gameFont, k.text, k.x, 380, 0xEF07, alone);
        EXPECT_EQ(strip(d), strip(alone));
    }
}

TEST_F(MainMenuTest, ControlsShowWhatTheyWouldDo)
{
    const std::string own = write("own.bmp", plainBmp(320, 240, 10, 200, 10));
    struct Case {
        const char* name;
        int level;
        uint8_t style, rotation;
        bool ownPicture;
        bool moreEnabled, fewerEnabled, removeEnabled;
    };
    const Case cases[] = {
        {"at start", 0, 2, 0, false, true, false, false},
        {"between the bounds, turned", 7, 0, 1, false, true, true, false},
        {"last level", 25, 1, 0, false, false, true, false},
        {"fancy", 7, 3, 1, false, false, false, false},
        {"own picture", 0, 2, 0, true, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        menu.level = static_cast<uint8_t>(k.level);
        menu.style = k.style;
        menu.rotation = k.rotation;
        if (k.ownPicture)
            insertPicture(menu.carousel, own);
        drawMainMenu(menu, d);
        // The enabled plus icon must show at x 372, the More button's spot.
        const bool more = shows(menu.plusIcon) && menu.plusIcon.originX == 372;
        EXPECT_EQ(more, k.moreEnabled);
        EXPECT_EQ(shows(menu.disabledPlusIcon) && menu.disabledPlusIcon.originX == 372, !k.moreEnabled);
        // Both minus icons are placed first at the Fewer button's spot and then at Remove
        // picture's spot, and exactly one of each pair may show.
        centreAt(menu.minusIcon, 388, 152);
        centreAt(menu.disabledMinusIcon, 388, 152);
        EXPECT_EQ(shows(menu.minusIcon), k.fewerEnabled);
        EXPECT_EQ(shows(menu.disabledMinusIcon), !k.fewerEnabled);
        centreAt(menu.minusIcon, 270, 340);
        centreAt(menu.disabledMinusIcon, 270, 340);
        EXPECT_EQ(shows(menu.minusIcon), k.removeEnabled);
        EXPECT_EQ(shows(menu.disabledMinusIcon), !k.removeEnabled);
        EXPECT_TRUE(shows(k.rotation ? boxSet : boxClear));
        for (int i = 0; i < kMenuStyles; ++i)
            EXPECT_TRUE(shows(i == k.style ? menu.selectedStyleIcons[i] : menu.styleIcons[i])) << i;
        // The add-picture plus at 256, 384 shows in every case.
        centreAt(menu.plusIcon, 256, 384);
        EXPECT_TRUE(shows(menu.plusIcon));
    }
}

TEST_F(MainMenuTest, PlayStartsThePuzzleOfTheCurrentPicture)
{
    struct Case {
        const char* name;
        bool byThumbnail;
        int level;
        uint8_t style, rotation;
        int result;
        uint32_t pieces;
        uint8_t flags;
    };
    // Piece counts follow the level, 9, 12 and 16; a tap on the current thumbnail returns -1 yet
    // starts the game like PLAY.
    const Case cases[] = {
        {"play button", false, 0, 2, 0, kMenuPlay, 9, 4},
        {"current thumbnail, turned", true, 1, 0, 1, -1, 12, 1 + 16},
        {"classic", false, 2, 1, 0, kMenuPlay, 16, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        state = StateMainMenu;
        menu.level = static_cast<uint8_t>(k.level);
        menu.style = k.style;
        menu.rotation = k.rotation;
        EXPECT_EQ(tap(k.byThumbnail ? currentThumbnail() : centreOf(menu.playButton)), k.result);
        EXPECT_EQ(state, StateGame);
        EXPECT_EQ(sounds.take(), kClick);
        EXPECT_TRUE(gameScreen.board.active);
        EXPECT_EQ(gameScreen.board.pieceCount, k.pieces);
        EXPECT_EQ(gameScreen.board.styleFlags, k.flags);
        EXPECT_EQ(gameScreen.rotationEnabled, k.rotation);
        // Presets are loaded from the game's own folder.
        EXPECT_EQ(gameScreen.board.picturePath, std::string(KESTRELON_GAME_DIR) + "/house1.bmp");
    }
}

TEST_F(MainMenuTest, PlayWithAPictureThatCannotBeCutStaysInTheMenu)
{
    struct Case {
        const char* name;
        std::string path;
        int level;
        bool goneBeforePlay;  // removed from the disk after it was added
    };
    // A file deleted after it was offered and a 40 x 30 picture at level 25, with 16 x 16 pieces,
    // both fail to cut.
    const Case cases[] = {
        {"missing", write("gone.jpg", plainJpeg(400, 300, 90, 90, 200)), 0, true},
        {"too small for the grid", write("tiny.jpg", plainJpeg(40, 30, 90, 90, 200)), 25, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        platform.messages.clear();
        offerPicture(menu, k.path);
        if (k.goneBeforePlay)
            std::filesystem::remove(k.path);
        menu.level = static_cast<uint8_t>(k.level);
        EXPECT_EQ(tap(centreOf(menu.playButton)), -1);
        EXPECT_EQ(state, StateMainMenu);
        // Each failure gives one message and leaves the picture current in the carousel.
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_FALSE(gameScreen.board.active);
        EXPECT_EQ(currentEntry(menu.carousel).path, k.path);
    }
    // A good picture then starts the game from its thumbnail under its own path.
    const std::string own = write("fine.jpg", plainJpeg(400, 300, 90, 90, 200));
    offerPicture(menu, own);
    EXPECT_EQ(tap(currentThumbnail()), -1);
    EXPECT_EQ(state, StateGame);
    EXPECT_EQ(gameScreen.board.picturePath, own);
}

TEST_F(MainMenuTest, OwnPicturesPassTheSameRulesChosenOrDropped)
{
    struct Case {
        const char* name;
        std::string file;
        bool added;
        bool sizeMessage;
    };
    // BMPs pass from 200 x 148 up to 640 x 480, JPEGs at any size, and an upper-case .BMP name is
    // checked as a BMP.
    const Case cases[] = {
        {"BMP of the smallest size", write("small.bmp", plainBmp(200, 148, 1, 2, 3)), true, false},
        {"BMP of the largest size", write("large.bmp", plainBmp(640, 480, 1, 2, 3)), true, false},
        {"BMP too narrow", write("narrow.bmp", plainBmp(147, 300, 1, 2, 3)), false, true},
        {"BMP too large", write("wide.bmp", plainBmp(641, 100, 1, 2, 3)), false, true},
        {"JPEG of any size", write("tiny.jpeg", plainJpeg(20, 20, 1, 2, 3)), true, false},
        {"a BMP named .BMP is one too", write("SHOUT.BMP", plainBmp(20, 20, 1, 2, 3)), false, true},
    };
    // The second pass offers the same files again and each accepted one is added again, so
    // duplicates are not refused.
    for (bool dropped : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (dropped ? ", dropped" : ", chosen"));
            platform.messages.clear();
            // An added picture becomes current, and its next is the entry that was current before.
            const CarouselEntry* before = &currentEntry(menu.carousel);
            if (dropped) {
                offerPicture(menu, k.file);
            } else {
                // The queued path is what the fake file dialog answers when Add picture is tapped.
                platform.fileAnswers.push_back(k.file);
                tap(addPicture());
                EXPECT_EQ(sounds.take(), kClick);
            }
            const CarouselEntry& now = currentEntry(menu.carousel);
            EXPECT_EQ(&now != before, k.added);
            if (k.added) {
                EXPECT_EQ(now.path, k.file);
                EXPECT_EQ(now.next, before);
            }
            EXPECT_EQ(platform.messages,
                      k.sizeMessage ? std::vector<std::string>{kSizeMessage} : std::vector<std::string>{});
        }
    }
}

TEST_F(MainMenuTest, CancelledDialogAndDropWhileScrollingAddNothing)
{
    const std::string own = write("own.bmp", plainBmp(300, 200, 1, 2, 3));
    // With no answer queued the dialog is cancelled, and only the tap's click plays.
    tap(addPicture());
    EXPECT_EQ(sounds.take(), kClick);
    // A drop while the carousel scrolls is ignored.
    menu.carousel.scrolling = 1;
    offerPicture(menu, own);
    menu.carousel.scrolling = 0;
    EXPECT_EQ(currentEntry(menu.carousel).path, "house1.bmp");
    EXPECT_EQ(currentEntry(menu.carousel).prev->path, "cats.bmp");
}

TEST_F(MainMenuTest, RemovingTheOnlyOwnPictureBringsBackThePresets)
{
    offerPicture(menu, write("own.bmp", plainBmp(300, 200, 1, 2, 3)));
    ASSERT_TRUE(currentEntry(menu.carousel).userPicture);
    EXPECT_EQ(tap(centreOf(menu.removePictureButton)), -1);
    EXPECT_EQ(sounds.take(), kClick);
    const PictureCarousel& c = menu.carousel;
    // The presets come back in their order: house1 current, classic_car one slot on, cats three
    // slots on.
    EXPECT_EQ(currentEntry(c).path, "house1.bmp");
    EXPECT_EQ(c.slotEntries[(c.currentSlot + 1) % kCarouselSlots]->path, "classic_car.bmp");
    EXPECT_EQ(c.slotEntries[(c.currentSlot + 3) % kCarouselSlots]->path, "cats.bmp");
    int count = 0;
    const CarouselEntry* entry = c.ring;
    // Walks the circular ring once from c.ring: 8 entries, none an own picture.
    do {
        EXPECT_FALSE(entry->userPicture);
        ++count;
        entry = entry->next;
    } while (entry != c.ring);
    EXPECT_EQ(count, 8);
}

TEST_F(MainMenuTest, DrawingRunsTheScrollAndPresentsOnlyTheStrip)
{
    // The right arrow starts a slide lasting kScrollFrames draws; during it PLAY is ignored and
    // every draw marks the band pending.
    tap(centreOf(menu.carousel.rightArrow));
    for (int frame = 0; frame < kScrollFrames; ++frame) {
        EXPECT_EQ(tap(centreOf(menu.playButton)), -1);
        drawMainMenu(menu, d);
        EXPECT_EQ(d.bandPending, 1);
        // Cleared by hand, as nothing here presents the band.
        d.bandPending = 0;
    }
    EXPECT_FALSE(menu.carousel.scrolling);
    EXPECT_EQ(currentEntry(menu.carousel).path, "classic_car.bmp");
    // Once the carousel is still, a draw marks no band.
    drawMainMenu(menu, d);
    EXPECT_EQ(d.bandPending, 0);
}

}  // namespace

TEST_F(MainMenuTest, AHeldDifficultyButtonStepsOnAfterAPauseUntilLetGoOrAtTheEnd)
{
    struct Case {
        const char* name;
        uint8_t level;
        bool more;
        int frames;
        uint8_t levelThen;  // after the press and the frames
        size_t clicks;
    };
    // The press steps once; the hold steps again on the 25th frame, then every 4th.
    const Case cases[] = {
        {"more, pressed", 0, true, 0, 1, 1},
        {"more, held just short of the repeat", 0, true, 24, 1, 1},
        {"more, held to the repeat", 0, true, 25, 2, 2},
        {"more, held three more steps", 0, true, 37, 5, 5},
        {"fewer, held", 20, false, 29, 17, 3},
        {"more, held into the last level", 22, true, 100, 25, 3},
        {"fewer, held into the first", 2, false, 100, 0, 2},
    };
    // From level 0, 37 frames step at 25, 29, 33 and 37 to reach 5, one click each; at a bound the
    // steps stop but the hold stays on, so 22 held 100 frames stops at 25 after 3 clicks.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        menu.level = k.level;
        const Point p = k.more ? morePieces() : centreOf(menu.fewerPiecesButton);
        tap(p);
        std::vector<int> played = sounds.take();
        for (int f = 0; f < k.frames; ++f) {
            drawMainMenu(menu, d);
            for (int effect : sounds.take())
                played.push_back(effect);
        }
        EXPECT_EQ(menu.level, k.levelThen);
        EXPECT_EQ(played, std::vector<int>(k.clicks, SoundClick));
        EXPECT_TRUE(mainMenuHeld(menu));
        // After the release, 50 more frames change nothing and play nothing.
        releaseMainMenuHold(menu);
        for (int f = 0; f < 50; ++f)
            drawMainMenu(menu, d);
        EXPECT_EQ(menu.level, k.levelThen) << "let go, it stops";
        EXPECT_TRUE(sounds.take().empty());
        EXPECT_FALSE(mainMenuHeld(menu));
    }
}

TEST_F(MainMenuTest, TheWheelOverDifficultyAndPlusOrMinusStepTheLevel)
{
    // Buffer points: the piece count, the Difficulty label, and the Shape style row above them.
    const Point count = {390, kBufferHeight - 546};
    const Point label = {390, kBufferHeight - 300};
    const Point above = {330, kBufferHeight - 300};
    struct Case {
        const char* name;
        uint8_t level;
        std::optional<PlayerCommand> command;  // else the wheel
        Point at;
        int32_t notches;
        uint8_t levelThen;
        size_t clicks;
    };
    // The wheel steps the level by its notches, clamped to 0 to 25, with one click however many
    // steps; over any other row nothing happens.
    const Case cases[] = {
        {"wheel away over the count", 3, std::nullopt, count, 1, 4, 1},
        {"wheel towards over the label", 3, std::nullopt, label, -2, 1, 1},  // one click heard for both steps
        {"wheel past the last level", 24, std::nullopt, count, 5, 25, 1},
        {"wheel past the first", 1, std::nullopt, label, -3, 0, 1},
        {"wheel over another row", 3, std::nullopt, above, 1, 3, 0},
        {"Plus", 3, PlayerCommand::ZoomIn, {}, 0, 4, 1},
        {"Minus", 3, PlayerCommand::ZoomOut, {}, 0, 2, 1},
        {"Plus at the last level", 25, PlayerCommand::ZoomIn, {}, 0, 25, 0},
        {"Minus at the first", 0, PlayerCommand::ZoomOut, {}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        menu.level = k.level;
        if (k.command)
            EXPECT_TRUE(runMainMenuCommand(menu, *k.command));
        else
            wheelMainMenu(menu, k.at.x, k.at.y, k.notches);
        EXPECT_EQ(menu.level, k.levelThen);
        EXPECT_EQ(sounds.take(), std::vector<int>(k.clicks, SoundClick));
        // difficultyTable gives the columns and rows of a level, and the count text is their
        // product.
        const auto [columns, rows] = difficultyTable[menu.level];
        if (k.levelThen != k.level) {
            EXPECT_EQ(menu.countText, std::to_string(columns * rows)) << "the count follows";
        }
    }
    // A command the menu does not handle returns false.
    EXPECT_FALSE(runMainMenuCommand(menu, PlayerCommand::Hint));
}
