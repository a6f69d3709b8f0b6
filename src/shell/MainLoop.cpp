// The current screen state and the main loop with its frame pacing.
#include "shell/MainLoop.h"

#include "gfx/Display.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"
#include "screens/PuzzleProgress.h"
#include "screens/RememberedSettings.h"
#include "screens/TableScreen.h"
#include "shell/LoopGlobals.h"
#include "shell/ScreenTable.h"
#include "shell/WindowProc.h"

LoopGlobals loopGlobals;

namespace {

// Written only by followScreen.
ScreenState loopState = StateIntro;

// Moves to the state a screen asked for; StateStay keeps the current one.
void followScreen(ScreenState next)
{
    if (next != StateStay)
        loopState = next;
}

}  // namespace

ScreenState currentState()
{
    return loopState;
}

uint32_t framePause(ScreenState state, uint32_t duration, bool resting)
{
    uint32_t period = 0;
    if (state == StateIntro || state == StateMainMenu || state == StateGame)
        period = 20;
    else if (state == StateTable)
        period = resting ? 40 : 16;
    else if (state == StateOptions || state == StateHelp || state == StateLargeMenu)
        period = 40;
    return duration < period ? period - duration : 0;
}

static void paceFrame(Platform& p, bool resting = false)
{
    uint32_t now = p.ticks();
    loopGlobals.lastFrameDuration = now - loopGlobals.frameStamp;
    // kept: the stamp is read again before the pause, so a pause counts into the next frame
    loopGlobals.frameStamp = p.ticks();
    uint32_t pause = framePause(loopState, loopGlobals.lastFrameDuration, resting);
    if (pause > 0)
        p.sleep(pause);
}

int runMainLoop(ScreenState first)
{
    followScreen(first);
    Platform& p = platform();
    PlatformEvent event;
    for (;;) {
        // After every message and frame, so that a game killed a moment later still keeps what the player set.
        rememberChangedSettings();
        if (p.peekEvent(event)) {
            if (event.kind == EventKind::Quit)
                return event.exitCode;
            followScreen(windowProc(loopState, event));
            continue;
        }
        if (!loopGlobals.active) {
            pauseTime(gameScreen.time);
            pauseTime(tableScreen.time);
            p.waitWhileInactive();
            continue;
        }
        if (loopState == StateTable) {
            // The table draws and presents at the window's own resolution.
            const uint32_t now = p.ticks();
            followScreen(runTableFrame(tableScreen, gameScreen, now));
            showTitleText(windowTitle, tableTitle(tableScreen));
            paceFrame(p, tableResting(tableScreen));
            continue;
        }
        refreshFramePointer(display);
        if (loopState == StateGame)
            followGameOverlays(gameScreen, p.ticks());
        followScreen(runFrame(loopState, display));
        const uint32_t now = p.ticks();
        followPlayTime(gameScreen, loopState == StateGame, now);
        followWindowTitle(windowTitle, gameScreen, loopState == StateGame);
        presentDisplay(display);
        paceFrame(p);
    }
}
