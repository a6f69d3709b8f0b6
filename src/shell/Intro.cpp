// The intro: the main menu assembling itself from flying pieces.
#include "shell/Intro.h"

#include "shell/Display.h"
#include "shell/MainLoop.h"

// Two steps a frame; the pieces arrive with the puzzle machinery.
void introFrame(Display& d)
{
    if (loopGlobals.introCounter >= 256) {
        currentState = StateMainMenu;
        return;
    }
    clear(d);
    loopGlobals.introCounter += 2;
}
