// The player's settings at start: what the data folder's settings file holds, however much of it can be read,
// and written again as soon as the player changes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "gfx/Display.h"
#include "platform/KeyCodes.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/RememberedSettings.h"
#include "screens/TableScreen.h"
#include "shell/Startup.h"
#include "shell/WindowProc.h"
#include "sound/SoundEffect.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/TempDir.h"

namespace {

// Each test gets its own data folder for the fake platform, a landscape and a portrait picture,
// and a text file that a remembered picture entry cannot load.
struct RememberedSettingsTest : ::testing::Test {
    TempDir dir;
    PlayedSounds sounds;
    FakePlatform& fake = sounds.platform.fake;
    std::string path;

    RememberedSettingsTest()
    {
        fake.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(dir.file("data"));
        path = fake.dataFolder + "settings";
        dir.write("a.bmp", patternBmp(320, 240));
        dir.write("b.bmp", patternBmp(240, 320));
        dir.write("notes.txt", {'h', 'i', '\n'});
    }

    // The game's start with `text` as the settings file, or none; the screens are left set up.
    void startWith(const std::optional<std::string>& text, const std::vector<std::string>& pictures = {})
    {
        // What a new process has before start-up sets anything.
        optionsScreen.flipScreen = 0;
        display.flip = 0;
        setRotateKey(optionsScreen, kKeyCentral);
        tableScreen.chosenBackground = -1;
        // The old file goes first, so a case with no text really starts without one. The messages
        // are cleared so that only this start's messages are checked.
        std::filesystem::remove(path);
        if (text)
            dir.write("data/settings", {text->begin(), text->end()});
        fake.messages.clear();
        openDisplay(display);
        startUp(pictures);
    }

    // What the screens hold after a start, each setting checked where the player meets it too.
    PlayerSettings startAndRead(const std::optional<std::string>& text)
    {
        startWith(text);
        const PlayerSettings settings = settingsInPlay();
        // The file holds the slider's value, and the sound level in play is that value converted
        // by volumeFromSlider.
        EXPECT_EQ(soundVolume, volumeFromSlider(settings.volume));
        EXPECT_EQ(display.flip, settings.flipScreen);
        EXPECT_EQ(optionsScreen.keyName, keyName(static_cast<int32_t>(settings.rotateKey)));
        EXPECT_EQ(gameScreen.appliedBackground, settings.background);
        // The carousel's slots must be wired around the current picture: slot 0 holds its previous
        // entry, and slots 2 and 3 hold the next two.
        const PictureCarousel& carousel = mainMenu.carousel;
        const CarouselEntry& current = currentEntry(carousel);
        EXPECT_EQ(carousel.slotEntries[0], current.prev);
        EXPECT_EQ(carousel.slotEntries[2], current.next);
        EXPECT_EQ(carousel.slotEntries[3], current.next->next);
        // No start shows a message, whatever the file holds. The streamed front() is evaluated
        // only when the check fails, so it is never called on an empty list.
        EXPECT_TRUE(fake.messages.empty()) << fake.messages.front();
        if (text) {
            EXPECT_EQ(readFileBytes(path), std::vector<unsigned char>(text->begin(), text->end()))
                << "a start leaves the file as it is";
        }
        // The screens are torn down before the next case starts again.
        tearDown();
        return settings;
    }

    std::string picture(const char* name) const { return dir.file(name); }
};

TEST_F(RememberedSettingsTest, EachFileGivesTheStartItCanAndNoMore)
{
    // With no file, the start has the eight presets with cats first and the second one current,
    // volume 50 and the central rotate key.
    const PlayerSettings first = startAndRead(std::nullopt);
    ASSERT_EQ(first.ring.size(), 8u);
    EXPECT_EQ(first.ring[0], (RingPicture{"cats.bmp", 0}));
    EXPECT_EQ(first.currentPicture, 1);
    EXPECT_EQ(first.volume, 50);
    EXPECT_EQ(first.rotateKey, static_cast<uint32_t>(kKeyCentral));
    EXPECT_EQ(first.view, "") << "the fake platform has no view of its own";

    const std::string a = picture("a.bmp");
    const std::string b = picture("b.bmp");
    // A valid volume line padded with newlines to 300000 bytes. The case expects the defaults, so
    // a file this large gives nothing, its volume line included.
    std::string tooLarge = "volume 20\n";
    tooLarge.resize(300000, '\n');
    const auto withPictures = [&first](std::vector<RingPicture> ring, int32_t current) {
        PlayerSettings s = first;
        s.ring = std::move(ring);
        s.currentPicture = current;
        return s;
    };
    // The presets after the first two, as shipped.
    const std::vector<RingPicture> rest = {{"classic_car.bmp", 0}, {"field.bmp", 0}, {"christmas_toys.bmp", 0},
                                           {"squirrel.bmp", 0},    {"tower.bmp", 0}, {"waterfall1.bmp", 0}};
    // The cases write only the front of the ring, and this appends the six presets that end every
    // expected ring here.
    const auto ringOf = [&rest](std::vector<RingPicture> front) {
        front.insert(front.end(), rest.begin(), rest.end());
        return front;
    };
    // In the expected rings, presets carry 0 and the player's own pictures carry 1.
    const RingPicture cats{"cats.bmp", 0};
    const RingPicture house{"house1.bmp", 0};
    struct Case {
        const char* what;
        std::optional<std::string> text;
        PlayerSettings expected;
    };
    // The file's background 255 0 0 is expected as 0xF800, and its table background 10 20 30 as
    // 0x0A141E. Its current 3 names a, the fourth entry listed.
    PlayerSettings everything = withPictures(ringOf({cats, {b, 1}, house, {a, 1}}), 3);
    everything.volume = 80;
    everything.flipScreen = 1;
    everything.rotateKey = 'R';
    everything.background = 0xF800;
    everything.smoothDragging = 1;
    everything.tableBackground = 0x0A141E;
    everything.view = "pixel-exact";
    // Only the two lines are read: rotate-key 116 is expected as kKeyF1 + 4, and the rest stays
    // default.
    PlayerSettings partial = first;
    partial.volume = 20;
    partial.rotateKey = kKeyF1 + 4;  // F5
    // A current line counts the file's listed entries and lands on that entry's place in the ring.
    // For example, preset tower.bmp with current 0 gives 6, tower's index after cats, house and
    // four presets. Where the entry is gone, the next kept one becomes current: with gone.bmp and
    // notes.txt at 2 and 3, house is current at 2, and with nothing after the gone entry, cats is
    // current at 0.
    const Case cases[] = {
        {"missing", std::nullopt, first},
        {"empty", "", first},
        {"damaged", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff", 18), first},
        {"too large", tooLarge, first},
        {"values out of range", "volume 900\nrotate-key 999\nbackground 0 0\nflip-screen maybe\n", first},
        {"partial", "rotate-key 116\nvolume 20\n", partial},
        {"everything",
         "view pixel-exact\nvolume 80\nflip-screen on\nrotate-key 82\nbackground 255 0 0\nsmooth-dragging on\n"
         "table-background 10 20 30\npreset cats.bmp\npicture "
             + b + "\npreset house1.bmp\npicture " + a + "\ncurrent 3\n",
         everything},
        {"pictures in their own order", "picture " + b + "\npicture " + a + "\ncurrent 0\n",
         withPictures(ringOf({cats, {b, 1}, {a, 1}, house}), 1)},
        {"the current picture gone: the one after it is current",
         "preset cats.bmp\npicture " + a + "\npicture " + picture("gone.bmp") + "\npicture " + picture("notes.txt")
             + "\npreset house1.bmp\ncurrent 2\n",
         withPictures(ringOf({cats, {a, 1}, house}), 2)},
        {"the last picture gone and current: the first is current",
         "preset waterfall1.bmp\npicture " + picture("gone.bmp") + "\ncurrent 1\n",
         withPictures(ringOf({cats, house}), 0)},
        {"a preset the game does not have", "preset nothing.bmp\npicture " + a + "\n",
         withPictures(ringOf({cats, {a, 1}, house}), 2)},
        {"a preset named", "preset tower.bmp\ncurrent 0\n", withPictures(ringOf({cats, house}), 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The defaults have an empty view, so a file opening with a view line expects that view
        // kept.
        PlayerSettings expected = c.expected;
        // A file's view is kept for the platform that has one.
        if (c.text && c.text->starts_with("view "))
            expected.view = "pixel-exact";
        EXPECT_EQ(startAndRead(c.text), expected);
    }
}

TEST_F(RememberedSettingsTest, AChangeIsWrittenAtOnceAndTheNextStartHasIt)
{
    startWith(std::nullopt);
    rememberChangedSettings();
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";

    // The player adds a picture and turns smooth dragging on from the main menu.
    offerPicture(mainMenu, picture("a.bmp"));
    windowProc(StateMainMenu, {.kind = EventKind::KeyDown, .key = 'D'});
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].starts_with("Smooth dragging: Smooth dragging is on")) << fake.messages[0];
    rememberChangedSettings();
    EXPECT_EQ(loadPlayerSettings(path), settingsInPlay());
    EXPECT_EQ(gameScreen.smoothDragging, 1);

    // A slide of the volume ball is written when the ball is let go.
    optionsScreen.volumeSlider.stylusDown = 1;
    setVolumeValue(optionsScreen, 20);
    rememberChangedSettings();
    EXPECT_EQ(loadPlayerSettings(path).volume, 50);
    optionsScreen.volumeSlider.stylusDown = 0;
    rememberChangedSettings();
    EXPECT_EQ(loadPlayerSettings(path).volume, 20);

    // Removing the file is no change: with the settings as last written, nothing is written again
    // until the rotate key changes.
    std::filesystem::remove(path);
    rememberChangedSettings();
    EXPECT_FALSE(std::filesystem::exists(path)) << "written only on a change";
    setRotateKey(optionsScreen, 'Q');
    rememberChangedSettings();
    const PlayerSettings written = settingsInPlay();
    EXPECT_EQ(loadPlayerSettings(path), written);
    tearDown();

    // The text written for these settings, given to a fresh start, must give the same settings
    // back and stay unchanged.
    const std::string text = playerSettingsText(written);
    EXPECT_EQ(startAndRead(text), written) << "a restart";
}

// c.bmp was never written, so the ring holds only the eight presets plus a and b. Because a was
// named at start, it becomes current instead of being added twice.
TEST_F(RememberedSettingsTest, APictureNamedAtStartThatIsRememberedIsMadeCurrentRatherThanAddedAgain)
{
    const std::string a = picture("a.bmp");
    const std::string b = picture("b.bmp");
    startWith("picture " + a + "\npicture " + b + "\ncurrent 2\n", {a, picture("c.bmp")});
    const PlayerSettings settings = settingsInPlay();
    EXPECT_EQ(settings.ring.size(), 10u);
    EXPECT_EQ(settings.ring[settings.currentPicture], (RingPicture{a, 1}));
    tearDown();
}

// D toggles smooth dragging in the main menu, game, options and help. It does not toggle in the
// intro, where any key skips, nor while options waits for a key, nor in a game where D is the
// rotate key. A repeated D never toggles it back.
TEST_F(RememberedSettingsTest, DTogglesSmoothDraggingWhereNoOtherKeyTakesIt)
{
    struct Case {
        const char* what;
        ScreenState state;
        uint32_t rotate;
        bool waitingForKey;
        bool toggles;
    } cases[] = {
        {"main menu", StateMainMenu, kKeyCentral, false, true},
        {"game", StateGame, kKeyCentral, false, true},
        {"options", StateOptions, kKeyCentral, false, true},
        {"help", StateHelp, kKeyCentral, false, true},
        {"intro: any key skips it", StateIntro, kKeyCentral, false, false},
        {"options waiting for a new rotate key", StateOptions, kKeyCentral, true, false},
        {"game with D as the rotate key", StateGame, 'D', false, false},
    };
    startWith(std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from off, so a 1 afterwards comes from this D alone.
        gameScreen.smoothDragging = 0;
        setRotateKey(optionsScreen, c.rotate);
        optionsScreen.waitingForKey = c.waitingForKey;
        windowProc(c.state, {.kind = EventKind::KeyDown, .key = 'D'});
        EXPECT_EQ(gameScreen.smoothDragging, c.toggles ? 1 : 0);
        windowProc(c.state, {.kind = EventKind::KeyDown, .key = 'D', .keyData = kKeyRepeatBit});
        EXPECT_EQ(gameScreen.smoothDragging, c.toggles ? 1 : 0) << "held down, it acts once";
    }
    // Restores the shared options state for the tests that run after this one.
    optionsScreen.waitingForKey = 0;
    setRotateKey(optionsScreen, kKeyCentral);
    tearDown();
}

}  // namespace
