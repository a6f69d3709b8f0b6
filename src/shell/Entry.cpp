// The entry routine: start-up checks, the window, the display and the main loop.
#include "shell/Entry.h"

#include "gfx/Display.h"
#include "platform/Platform.h"
#include "shell/MainLoop.h"
#include "shell/Startup.h"

int runGame(const std::vector<std::string>& pictures)
{
    Platform& p = platform();
    int screenWidth = 0;
    int screenHeight = 0;
    p.screenSize(screenWidth, screenHeight);
    // A 480 x 640 screen in either orientation sums to exactly 1120.
    if (screenWidth + screenHeight < 1120) {
        p.messageBox("This version runs only on WM 2003 SE VGA devices", "Error");
        return 0;
    }
    if (!p.createWindow())
        return 0;
    if (!openDisplay(display)) {
        p.messageBox("Failed to init GAPI", "Error");
        closeDisplay(display);
        p.destroyWindow();
        return 0;
    }
    int exitCode = runMainLoop(startUp(pictures));
    tearDown();
    p.destroyWindow();
    return exitCode;
}
