// The intro: the main menu assembling itself from twelve curly pieces that slide in one after another.
#pragma once

#include <array>
#include <cstdint>

#include "game/Piece.h"
#include "geometry/CutLayout.h"
#include "screens/ScreenState.h"

struct Display;

constexpr int kIntroPieces = 12;
// The step at which the main menu takes over: two steps a frame, the last piece landing at step 239.
constexpr uint32_t kIntroEndStep = 256;

// Eased travel of one piece over 20 steps, 400 pixels in all.
inline constexpr std::array<uint8_t, 20> introSteps = {4,  4,  8,  8,  8,  8,  16, 24, 32, 36,
                                                       40, 48, 40, 32, 28, 24, 16, 12, 8,  4};

// The intro's cut and pieces, owned by start-up for the whole run, and how far it has run.
struct Intro {
    CutLayout layout;
    std::array<Piece, kIntroPieces> pieces;
    uint32_t step = 0;
};

extern Intro intro;

// Cuts the main menu, drawn once, into the pieces and pushes each off the screen, ready for the first step.
void prepareIntro(Intro& in, Display& d);
// One intro frame: two steps of the sliding piece, a click when it lands; at kIntroEndStep the main menu
// is next.
ScreenState introFrame(Display& d);
// A key or a tap ends the intro: its next frame hands over to the main menu.
void skipIntro(Intro& in);
