// Drawing a whole game frame: every piece of a 16 x 16 puzzle and the half-brightness pass under the open menu,
// the plain loops against the game's own drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "game/Piece.h"
#include "game/PieceCut.h"
#include "geometry/CutLayout.h"
#include "geometry/GameRandom.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"

namespace {

// The game's 16 x 16 curly cut of a full-screen picture: 30 x 40 cells, pieces with their tabs and
// masks of 0 and 255, spread over the board right of the menu corner.
struct Board {
    std::vector<::Piece> pieces;

    Board() : pieces(256)
    {
        const std::vector<Rgb565> picture = randomPixels(kBufferPixels, 99);
        CutLayout layout;
        layout.pictureWidth = kBufferWidth;
        layout.pictureHeight = kBufferHeight;
        gameSrand(16);
        generateCurlyCut(layout, 16, 16);
        for (uint32_t i = 0; i < 256; ++i) {
            shapePiece(pieces[i], layout.pointsPerPiece, pieceOutline(layout, i));
            cutPiecePixels(pieces[i], picture.data(), 2 * kBufferWidth);
        }
        resolveMaskOverlaps(pieces.data(), 256, kBufferWidth, kBufferHeight);
        std::mt19937 random(16);
        for (::Piece& p : pieces) {
            p.place.x = static_cast<float>(random() % (kBufferWidth - 24 - p.width) + 24);
            p.place.y = static_cast<float>(random() % (kBufferHeight - p.height));
        }
    }
};

// The plain per-pixel loops of a frame's drawing.
void drawPieceReference(const ::Piece& p, Display& d)
{
    blitAlphaReference(d, {static_cast<int>(p.place.x), static_cast<int>(p.place.y), p.width, p.height},
                       {p.pixels.get(), p.width}, p.mask.get());
}

void darkenReference(Display& d)
{
    Rgb565* pixels = d.backBuffer.get();
    for (int i = 0; i < kBufferPixels; ++i)
        pixels[i] = static_cast<Rgb565>(pixels[i] >> 1 & 0x7BEF);
}

using DrawPiece = void (*)(const ::Piece&, Display&);
using Darken = void (*)(Display&);

// Fill, every piece, then the half-brightness pass the game screen makes under its open menu.
void gameFrame(benchmark::State& state, DrawPiece drawPiece, Darken darken)
{
    Canvas canvas;
    Board board;
    Display& d = canvas.display;
    for (auto _ : state) {
        std::fill_n(d.backBuffer.get(), kBufferPixels, Rgb565{0x1111});
        for (const ::Piece& p : board.pieces)
            drawPiece(p, d);
        darken(d);
        benchmark::ClobberMemory();
    }
}

const bool kRegistered = [] {
    registerLeast("GameFrame/reference/16x16", gameFrame, drawPieceReference, darkenReference);
    registerLeast("GameFrame/fast/16x16", gameFrame, drawGroup, darkenBuffer);
    return true;
}();

}  // namespace
