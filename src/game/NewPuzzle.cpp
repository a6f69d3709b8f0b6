// Setting up a new puzzle: the picture cut in the chosen style, pieces turned at random, spread and shuffled.
#include "game/NewPuzzle.h"

#include <algorithm>
#include <vector>

#include "game/Board.h"
#include "game/GridNeighbours.h"
#include "game/PieceCut.h"
#include "geometry/CutLayout.h"
#include "geometry/GameRandom.h"
#include "gfx/Picture.h"
#include "platform/FileStream.h"
#include "platform/Platform.h"

namespace {

void reportNothing(int) {}

}  // namespace

SetupHooks::SetupHooks() : progress(reportNothing), fill(fillMaskInterior), figures(&figureTable) {}

namespace {

// Leaves the board as a failed set-up finds it useful: inactive, without pieces or picture.
bool refuse(Board& board, const std::string& text)
{
    clearBoard(board);
    board.pieceCount = 0;
    board.picture.pixels.reset();
    platform().messageBox(text, "Error");
    return false;
}

// A picture too large is told as such, with its size; any other that could not be read, as unreadable.
bool refuseUnloaded(Board& board, const std::string& name, bool absolute)
{
    const std::string tooLarge = pictureProblem(name, absolute);
    return refuse(board, tooLarge.empty() ? "The picture could not be read, so no puzzle was made from it." : tooLarge);
}

// A draw below n; mended: a bound of 0 or less (a piece as tall or wide as the board) gives 0.
int drawBelow(int n)
{
    return gameRand() % std::max(n, 1);
}

bool setUpFigures(Board& board, const std::string& name, bool absolute, const SetupHooks& hooks)
{
    hooks.progress(200);
    if (!loadPicture(board.picture, name, absolute))
        return refuseUnloaded(board, name, absolute);
    if (!layoutFigures(board, *hooks.figures, hooks.progress))
        return refuse(board, "No figure fits on this picture. Please choose another picture or style.");
    hooks.progress(100);
    for (uint32_t i = 0; i < board.pieceCount; ++i)
        computeNeighbourOffsets(board, i);
    hooks.progress(90);
    if (board.styleFlags & kStyleRotated)
        turnPiecesAtRandom(board);
    scatterFigures(board);
    hooks.progress(80);
    return true;
}

bool setUpGrid(Board& board, const std::string& name, bool absolute, uint32_t columns, uint32_t rows,
               const SetupHooks& hooks)
{
    board.pieceCount = columns * rows;
    allocatePieces(board);
    if (!loadPicture(board.picture, name, absolute))
        return refuseUnloaded(board, name, absolute);
    const Picture& picture = board.picture;
    CutLayout& layout = board.cutLayout;
    layout.pictureWidth = picture.width;
    layout.pictureHeight = picture.height;
    // Mended: the curly cut draws sizes below a third of a cell, which needs cells of 3 x 3 pixels.
    if (picture.width / columns < 3 || picture.height / rows < 3)
        return refuse(board, "The picture is too small to be cut into this many pieces.");

    const uint8_t style = board.styleFlags & ~kStyleRotated;
    if (style == kStyleRectangular)
        generateRectangularCut(layout, columns, rows);
    else if (style == kStyleClassic)
        generateClassicCut(layout, columns, rows);
    else
        generateCurlyCut(layout, columns, rows);
    const uint32_t stepX = gridSpreadStep(480, picture.width, columns);
    const uint32_t stepY = gridSpreadStep(640, picture.height, rows);

    // kept: each report shows 190 - 10 x the previous whole part of the sum, so steps can be skipped.
    const float step = 12.0f / (static_cast<float>(board.pieceCount) - 1.0f);
    float sum = 0.0f;
    int last = 0;
    hooks.progress(200);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        shapePiece(piece, layout.pointsPerPiece, pieceOutline(layout, i), hooks.fill);
        const int whole = static_cast<int>(sum);
        if (whole > last) {
            hooks.progress(190 - 10 * last);
            last = whole;
        }
        sum += step;
        cutPiecePixels(piece, picture.pixels.get(), picture.width * 2u);
        buildGridNeighbours(piece, i, columns, rows);
    }
    if (style == kStyleClassic || style == kStyleCurly)
        resolveMaskOverlaps(board.pieces.get(), board.pieceCount, picture.width, picture.height);
    for (uint32_t i = 0; i < board.pieceCount; ++i)
        computeNeighbourOffsets(board, i);
    if (board.styleFlags & kStyleRotated)
        turnPiecesAtRandom(board);
    spreadGrid(board, columns, stepX, stepY);
    shufflePieces(board);
    return true;
}

}  // namespace

bool newPuzzle(Board& board, const std::string& name, uint8_t style, uint8_t rotate, uint8_t ownPicture,
               uint32_t columns, uint32_t rows, const SetupHooks& hooks)
{
    board.active = 0;
    clearBoard(board);
    board.styleFlags = static_cast<uint8_t>(style + (rotate == 1 ? kStyleRotated : 0));
    // The preset is loaded by its name in the program folder; both name the same file.
    board.picturePath = ownPicture ? name : programFolder() + name;
    const bool absolute = ownPicture != 0;
    const bool made = style == kStyleFancy ? setUpFigures(board, name, absolute, hooks)
                                           : setUpGrid(board, name, absolute, columns, rows, hooks);
    if (!made)
        return false;
    board.picture.pixels.reset();
    board.active = 1;
    return true;
}

void turnPiecesAtRandom(Board& board)
{
    for (uint32_t j = 0; j < board.pieceCount; ++j) {
        int turns = 0;
        int bound = static_cast<int>((gameRand() + j) % 5);
        while (turns < bound) {
            turnGroup(board.pieces[j]);
            ++turns;
            bound = static_cast<int>((gameRand() + j) % 5);
        }
    }
}

uint32_t gridSpreadStep(uint32_t boardSize, uint32_t pictureSize, uint32_t places)
{
    // Mended: a picture larger than the board along this axis keeps its pieces' columns (or rows).
    if (pictureSize > boardSize || places < 2)
        return 0;
    return (boardSize - pictureSize) / (places - 1);
}

void spreadGrid(Board& board, uint32_t columns, uint32_t stepX, uint32_t stepY)
{
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        int32_t dx = static_cast<int32_t>(i % columns * stepX);
        int32_t dy = static_cast<int32_t>(i / columns * stepY);
        // The corner x < 24, y < 60 stays free for the closed game menu.
        if (static_cast<int32_t>(piece.place.x) + dx < 24 && static_cast<int32_t>(piece.place.y) + dy < 60) {
            dx += 24;
            dy += 60;
        }
        moveGroupBy(piece, dx, dy);
    }
}

void shufflePieces(Board& board)
{
    const uint32_t count = board.pieceCount;
    for (uint32_t n = 0; n < count; ++n) {
        Piece& a = board.pieces[static_cast<uint32_t>(gameRand()) % count];
        Piece& b = board.pieces[static_cast<uint32_t>(gameRand()) % count];
        const int32_t dx = static_cast<int32_t>(b.place.x) - static_cast<int32_t>(a.place.x);
        const int32_t dy = static_cast<int32_t>(b.place.y) - static_cast<int32_t>(a.place.y);
        moveGroupBy(a, dx, dy);
        moveGroupBy(b, -dx, -dy);
    }
}

void scatterFigures(Board& board)
{
    // Per board row, the width already taken by whole figures from column 125 on.
    std::vector<int16_t> rowWidths(640, 0);
    int row = 0;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        int nx;
        int ny;
        if (piece.figureMask == 1) {
            if (row + piece.baseHeight >= 665)
                row = 0;
            if (rowWidths[row] > 300) {
                ny = drawBelow(640 - piece.baseHeight);
                nx = 100 + drawBelow(380 - piece.baseWidth);
            } else {
                nx = 125 + rowWidths[row];
                ny = row;
                for (int k = 0; k < piece.baseHeight && row + k < 640; ++k)
                    rowWidths[row + k] = static_cast<int16_t>(rowWidths[row + k] + piece.baseWidth);
                row += piece.baseHeight;
                if (row >= 590)
                    row = 0;
            }
        } else {
            nx = drawBelow(30);
            ny = drawBelow(640 - piece.baseHeight);
            if (nx < 24 && ny < 60) {
                nx += 24;
                ny += 60;
            }
        }
        moveGroupBy(piece, nx - static_cast<int32_t>(piece.place.x), ny - static_cast<int32_t>(piece.place.y));
    }
}
