// The entry routine: start-up checks, the window, the display and the main loop.
#include "shell/Entry.h"

#include <string>

#include "gfx/Display.h"
#include "platform/Platform.h"
#include "shell/MainLoop.h"
#include "shell/Startup.h"

namespace {

constexpr const char* kScreenTooSmall = "kestrelon needs a screen of at least 640 x 480 pixels.";

// What the player is told when the desktop would not give the game its window, in the system's words.
void reportWindowFailure(Platform& p, const std::string& reason)
{
    std::string text = "The game window could not be opened";
    if (reason.empty())
        text += ".";
    else
        text += ": " + reason + (reason.back() == '.' ? "" : ".");
    p.messageBox(text, "Error");
}

}  // namespace

int runGame(const std::vector<std::string>& pictures, const std::optional<LargeChoice>& large)
{
    Platform& p = platform();
    int screenWidth = 0;
    int screenHeight = 0;
    p.screenSize(screenWidth, screenHeight);
    // A 480 x 640 screen in either orientation sums to exactly 1120. A display that cannot be reached has
    // no size, and its reason is the better message.
    if (screenWidth + screenHeight < 1120) {
        std::string reason = p.lastError();
        if (reason.empty())
            p.messageBox(kScreenTooSmall, "Error");
        else
            reportWindowFailure(p, reason);
        return 0;
    }
    // A running game keeps the window from being made without a reason: it comes forward instead.
    if (!p.createWindow()) {
        std::string reason = p.lastError();
        if (!reason.empty())
            reportWindowFailure(p, reason);
        return 0;
    }
    if (!openDisplay(display)) {
        reportWindowFailure(p, p.lastError());
        closeDisplay(display);
        p.destroyWindow();
        return 0;
    }
    int exitCode = runMainLoop(startUp(pictures, large));
    tearDown();
    p.destroyWindow();
    return exitCode;
}
