// The start-up sequence that wires the game together, and its tear-down.
#include "shell/Startup.h"

#include "game/FolderWarning.h"
#include "geometry/FigureTable.h"
#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/Image.h"
#include "platform/DataFolder.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/Intro.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/Progress.h"
#include "screens/RememberedSettings.h"
#include "shell/LoopGlobals.h"
#include "sound/SoundEffect.h"

// Room a saved game of a few hundred pieces needs, checked at the start.
static constexpr uint64_t kStartProbeBytes = 64 * 1024;

static const char* const kSoundFiles[4] = {"click.wav", "slide.wav", "glue.wav", "complete.wav"};

// The check-box looks, shared by the main menu's Rotation box and the options screen's Flip Screen box.
static Image checkBoxClear;
static Image checkBoxSet;

ScreenState startUp(const std::vector<std::string>& pictures, const std::optional<LargeChoice>& large)
{
    // The game screen first, as the game constructs it before anything else runs; its board's cut
    // layout seeds the random generator with the tick count.
    initGameScreen(gameScreen);
    // The help screen's bitmaps come with the screen itself, before anything else is loaded.
    initHelpScreen(helpScreen);
    for (int i = 0; i < 4; ++i)
        loadSound(soundEffects[i], kSoundFiles[i]);
    loadFigureTable(figureTable);
    loadFont(gameFont, "base_font_mask.bmp");
    setDrawMode(display, 1);
    loadProgress();
    loadBmp(checkBoxClear, "curl.bmp");
    loadBmp(checkBoxSet, "filled_curl.bmp");
    initMainMenu(mainMenu, &checkBoxClear, &checkBoxSet);
    initOptionsScreen(optionsScreen, &checkBoxClear, &checkBoxSet);
    loadGameScreen(gameScreen);
    // The player's own settings and pictures, before the pictures asked for now join them.
    startRememberingSettings();
    // A picture refused with a message is told over the game's colours rather than a black window.
    if (!pictures.empty())
        showEmptyGameScreen(gameScreen, display);
    // Told before any play, not after a session that cannot be kept.
    warnWhenFolderCannotKeep(kStartProbeBytes);
    // Before the intro is prepared, so that it already shows the last of them in the carousel.
    for (const std::string& picture : pictures) {
        if (!showOwnPicture(mainMenu.carousel, picture))
            offerPicture(mainMenu, picture);
    }
    ScreenState first = StateIntro;
    if (large)
        first = openLargePuzzle(tableScreen, gameScreen, *large) ? StateTable : StateIntro;
    else if (resumeSavedGame(gameScreen))
        first = StateGame;
    loopGlobals.frameStamp = platform().ticks();
    // The intro's layout reseeds the random generator: the seed of every later random choice.
    initCutLayout(intro.layout);
    intro.layout.pictureWidth = kBufferWidth;
    intro.layout.pictureHeight = kBufferHeight;
    for (Piece& piece : intro.pieces)
        initPiece(piece);
    if (first == StateIntro)
        prepareIntro(intro, display);
    return first;
}

void tearDown()
{
    stopRememberingSettings();
    for (int p = kIntroPieces - 1; p >= 0; --p)
        destroyPiece(intro.pieces[p]);
    intro.layout.points.reset();
    releaseImage(checkBoxSet);
    releaseImage(checkBoxClear);
    // Then the global objects, last made first.
    releaseImage(progressImage);
    closeDisplay(display);
    destroyCarousel(mainMenu.carousel);
    destroyGameScreen(gameScreen);
    for (int i = 3; i >= 0; --i)
        releaseSound(soundEffects[i]);
    // Everything is saved by now: a copy started meanwhile may keep its files from here on.
    releaseDataFolder();
}
