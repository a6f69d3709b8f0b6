// The player's settings as the screens hold them: applied at start from the data folder's settings file, and
// written back there whenever one changes, so that a game ended any way keeps them.
#include "screens/RememberedSettings.h"

#include "gfx/Display.h"
#include "platform/DesktopSettings.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/TableScreen.h"

namespace {

// The settings last read or written; a failed write is not tried again until something else changes.
PlayerSettings remembered;
// Only between start-up and tear-down are there screens to take the settings from.
bool remembering = false;

CarouselEntry* presetNamed(const PictureCarousel& carousel, const std::string& name)
{
    CarouselEntry* entry = carousel.ring;
    do {
        if (!entry->userPicture && entry->path == name)
            return entry;
        entry = entry->next;
    } while (entry != carousel.ring);
    return nullptr;
}

}  // namespace

void readRing(const PictureCarousel& carousel, PlayerSettings& settings)
{
    settings.ring.clear();
    settings.currentPicture = -1;
    if (carousel.ring == nullptr)
        return;
    const CarouselEntry* current = &currentEntry(carousel);
    const CarouselEntry* entry = carousel.ring;
    do {
        if (entry == current)
            settings.currentPicture = static_cast<int32_t>(settings.ring.size());
        settings.ring.push_back({entry->path, entry->userPicture});
        entry = entry->next;
    } while (entry != carousel.ring);
}

void restoreRing(PictureCarousel& carousel, const PlayerSettings& settings)
{
    if (settings.ring.empty())
        return;
    // Each picture goes in after the one listed before it; a preset listed only says where the next one goes.
    CarouselEntry* previous = carousel.ring;
    // Without a current picture named, the one current at first stays so.
    CarouselEntry* chosen = &currentEntry(carousel);
    bool chosenGone = false;
    for (size_t i = 0; i < settings.ring.size(); ++i) {
        const RingPicture& picture = settings.ring[i];
        CarouselEntry* placed = nullptr;
        if (!picture.ownPicture) {
            placed = presetNamed(carousel, picture.path);
        } else {
            showAsCurrent(carousel, *previous->next);
            if (insertPicture(carousel, picture.path))
                placed = &currentEntry(carousel);
        }
        if (placed != nullptr)
            previous = placed;
        if (chosenGone && placed != nullptr) {
            chosen = placed;
            chosenGone = false;
        }
        if (static_cast<int32_t>(i) == settings.currentPicture) {
            chosen = placed;
            chosenGone = placed == nullptr;
        }
    }
    if (chosenGone)
        chosen = previous->next;
    showAsCurrent(carousel, *chosen);
}

PlayerSettings settingsInPlay()
{
    PlayerSettings settings;
    settings.view = platform().viewSetting();
    if (settings.view.empty())
        settings.view = remembered.view;
    settings.volume = sliderValue(optionsScreen.volumeSlider);
    settings.flipScreen = optionsScreen.flipScreen;
    settings.rotateKey = rotateKey;
    settings.background = gameScreen.backgroundColour;
    settings.smoothDragging = gameScreen.smoothDragging;
    settings.tableBackground = tableScreen.chosenBackground;
    readRing(mainMenu.carousel, settings);
    return settings;
}

void applySettings(const PlayerSettings& settings)
{
    setVolumeValue(optionsScreen, settings.volume);
    optionsScreen.flipScreen = settings.flipScreen;
    display.flip = settings.flipScreen;
    setRotateKey(optionsScreen, settings.rotateKey);
    gameScreen.backgroundColour = settings.background;
    gameScreen.appliedBackground = settings.background;
    gameScreen.smoothDragging = settings.smoothDragging;
    tableScreen.chosenBackground = settings.tableBackground;
    restoreRing(mainMenu.carousel, settings);
}

std::string settingsPath()
{
    return platform().userDataFolder() + kSettingsFileName;
}

void startRememberingSettings()
{
    // The file's view stands for a platform that reports none.
    remembered = loadPlayerSettings(settingsPath());
    if (remembered != PlayerSettings{})
        applySettings(remembered);
    remembered = settingsInPlay();
    remembering = true;
}

void stopRememberingSettings()
{
    remembering = false;
}

bool showOwnPicture(PictureCarousel& carousel, const std::string& path)
{
    CarouselEntry* entry = carousel.ring;
    do {
        if (entry->userPicture && entry->path == path) {
            showAsCurrent(carousel, *entry);
            return true;
        }
        entry = entry->next;
    } while (entry != carousel.ring);
    return false;
}

void rememberChangedSettings()
{
    if (!remembering || optionsScreen.volumeSlider.stylusDown)
        return;
    PlayerSettings now = settingsInPlay();
    if (now == remembered)
        return;
    remembered = std::move(now);
    // Not remembered when the file cannot be written; the game goes on with the new choice all the same.
    savePlayerSettings(settingsPath(), remembered);
}
