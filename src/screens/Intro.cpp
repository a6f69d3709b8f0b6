// The intro: the main menu assembling itself from twelve curly pieces that slide in one after another.
#include "screens/Intro.h"

#include "game/PieceCut.h"
#include "geometry/Outline.h"
#include "gfx/Display.h"
#include "screens/MainMenu.h"
#include "sound/SoundEffect.h"

Intro intro;

namespace {

// The direction piece p travels home, per step; its start offset is -400 times it.
struct Direction {
    int32_t x;
    int32_t y;
};

// Top row from the right edge of the view, the left column's lower pieces from the top, the rest of the
// middle from the bottom, the last row from the left edge.
constexpr std::array<Direction, kIntroPieces> kDirections = {{
    {0, 1},
    {0, 1},
    {0, 1},
    {1, 0},
    {-1, 0},
    {-1, 0},
    {1, 0},
    {-1, 0},
    {-1, 0},
    {0, -1},
    {0, -1},
    {0, -1},
}};

void applyStep(Intro& in, uint32_t step)
{
    const uint32_t p = step / 20;
    if (p >= kIntroPieces)
        return;
    const int32_t travel = introSteps[step % 20];
    moveGroupBy(in.pieces[p], kDirections[p].x * travel, kDirections[p].y * travel);
}

}  // namespace

void prepareIntro(Intro& in, Display& d)
{
    generateCurlyCut(in.layout, 3, 4);
    refreshFramePointer(d);
    const uint8_t mode = d.drawMode;
    setDrawMode(d, 1);
    drawMainMenu(mainMenu, d);
    setDrawMode(d, mode);
    for (uint32_t p = 0; p < kIntroPieces; ++p) {
        Piece& piece = in.pieces[p];
        shapePiece(piece, in.layout.pointsPerPiece, pieceOutline(in.layout, p));
        cutPiecePixelsClipped(piece, d.backBuffer.get(), kBufferWidth * 2, kBufferHeight);
    }
    for (uint32_t p = 0; p < kIntroPieces; ++p)
        moveGroupBy(in.pieces[p], -400 * kDirections[p].x, -400 * kDirections[p].y);
    in.step = 0;
}

ScreenState introFrame(Display& d)
{
    uint32_t& step = intro.step;
    if (step >= kIntroEndStep) {
        for (Piece& piece : intro.pieces)
            destroyPiece(piece);
        intro.layout.points.reset();
        return StateMainMenu;
    }
    clearDisplay(d);
    applyStep(intro, step);
    ++step;
    applyStep(intro, step);
    if (step % 20 == 19)
        playSound(soundEffects[SoundClick]);
    for (const Piece& piece : intro.pieces)
        drawGroup(piece, d);
    ++step;
    return StateStay;
}

void skipIntro(Intro& in)
{
    in.step = kIntroEndStep;
}
