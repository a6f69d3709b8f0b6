// Putting a saved puzzle back on the board: its pieces cut again, then their places, turns and groups restored.
#include "game/SavedGameRebuild.h"

#include <algorithm>
#include <memory>

#include "game/Board.h"
#include "game/PieceCut.h"
#include "geometry/CutLayout.h"

namespace {

// Gives the piece fresh arrays holding exactly the saved neighbours, with capacity equal to the
// count. The offsets are copied by the id count, so the saved offsets must be at least as many as
// the ids. With no neighbours nothing is allocated and the piece's arrays are left as they were.
void putBackNeighbours(Piece& piece, const SavedPiece& saved)
{
    const uint32_t m = static_cast<uint32_t>(saved.neighbourIds.size());
    piece.neighbourCount = m;
    piece.neighbourCapacity = static_cast<uint16_t>(m);
    if (m != 0) {
        piece.neighbourIds = std::make_unique<uint8_t[]>(m);
        piece.neighbourOffsets = std::make_unique<NeighbourOffset[]>(m);
        std::copy_n(saved.neighbourIds.data(), m, piece.neighbourIds.get());
        std::copy_n(saved.neighbourOffsets.data(), m, piece.neighbourOffsets.get());
    }
}

// Every stored field but the fancy style's home position and mask index.
void putBackRecord(Piece& piece, const SavedPiece& saved)
{
    piece.place = saved.place;
    piece.figureMask = saved.figureMask;
    putBackNeighbours(piece, saved);
    piece.baseWidth = saved.baseWidth;
    piece.baseHeight = saved.baseHeight;
}

// Starts again from the unturned base size and applies one quarter turn per step, so a rotation of
// 3 calls turnPieceBlocks three times. Rotation 0 leaves the piece as it was cut, sizes included.
void turnAsSaved(Piece& piece)
{
    if (piece.place.rotation == 0)
        return;
    piece.width = static_cast<uint16_t>(piece.baseWidth);
    piece.height = static_cast<uint16_t>(piece.baseHeight);
    for (uint8_t turn = 0; turn < piece.place.rotation; ++turn)
        turnPieceBlocks(piece);
}

// The mask from the figure table: a whole figure's or a part's coverage, widened and heightened to the
// stored size as the layout stretched it; a filler's solid rectangle.
void rebuildFigureMask(Piece& piece, const SavedPiece& saved, const FigureTable& figures)
{
    // A filler takes no table entry: its solid mask is made at the stored base size.
    if (saved.filler) {
        piece.width = static_cast<uint16_t>(saved.baseWidth);
        piece.height = static_cast<uint16_t>(saved.baseHeight);
        fillMaskSolid(piece);
        return;
    }
    // Whole figures (any figureMask bit set) index the table directly. Parts come after the first
    // kFigureCount entries, so a part with maskIndex 2 reads entries[kFigureCount + 2].
    const Mask& entry = figures.entries[saved.figureMask ? saved.maskIndex : kFigureCount + saved.maskIndex];
    piece.width = entry.width;
    piece.height = entry.height;
    // The size is computed as a 32-bit unsigned product of the two 16-bit sides.
    const uint32_t size = static_cast<uint32_t>(entry.width) * entry.height;
    piece.mask = std::make_unique<uint8_t[]>(size);
    std::copy_n(entry.coverage.get(), size, piece.mask.get());
    // Padding only grows the mask to the stored size. A stored size at or below the table's keeps
    // the table's size.
    if (saved.baseWidth > piece.width)
        padMaskWidth(piece, static_cast<uint16_t>(saved.baseWidth));
    if (saved.baseHeight > piece.height)
        padMaskHeight(piece, static_cast<uint16_t>(saved.baseHeight));
    // Padding centres the piece on its home box; the saved centre is where play left it.
    piece.place.centreX = saved.place.centreX;
    piece.place.centreY = saved.place.centreY;
}

void rebuildFancyPieces(Board& board, const SavedGame& game, const FigureTable& figures)
{
    const Picture& picture = board.picture;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        const SavedPiece& saved = game.pieces[i];
        putBackRecord(piece, saved);
        // Cut at home; the saved place waits in the home fields.
        piece.homeX = saved.place.x;
        piece.homeY = saved.place.y;
        piece.place.x = saved.homeX;
        piece.place.y = saved.homeY;
        piece.maskIndex = saved.maskIndex;
        rebuildFigureMask(piece, saved, figures);
        // The cut comes before the turn, so pixels are taken from the unturned piece at its home
        // position. The row stride passed is twice the picture width.
        cutPiecePixels(piece, picture.pixels.get(), picture.width * 2u);
        turnAsSaved(piece);
        // After the swap, the saved place held in the home fields is the piece's place again, and
        // the saved home position is its home.
        swapHomePosition(piece);
        // index is the piece's slot in board.pieces, the number that the draw order and group
        // links refer to.
        piece.index = i;
    }
}

void rebuildGridPieces(Board& board, const SavedGame& game)
{
    CutLayout& layout = board.cutLayout;
    const Picture& picture = board.picture;
    // The layout is rebuilt at the saved grid size and filled from the saved points, so the points
    // must number columns × rows × pointsPerPiece.
    allocateCutPoints(layout, game.columns, game.rows, game.pointsPerPiece);
    std::copy(game.points.begin(), game.points.end(), layout.points.get());
    layout.pictureWidth = picture.width;
    layout.pictureHeight = picture.height;
    for (uint32_t i = 0; i < board.pieceCount; ++i)
        shapePiece(board.pieces[i], layout.pointsPerPiece, pieceOutline(layout, i));
    // The rotated flag is masked off, so a rotated classic or curly puzzle is handled as its base
    // style. Rectangular grids skip overlap resolving.
    const uint8_t style = board.styleFlags & ~kStyleRotated;
    if (style == kStyleClassic || style == kStyleCurly)
        resolveMaskOverlaps(board.pieces.get(), board.pieceCount, picture.width, picture.height);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        // Grid pieces are cut at the position shapePiece gave them. Only then does the saved
        // record overwrite their place and base sizes, the reverse of the fancy order.
        cutPiecePixels(piece, picture.pixels.get(), picture.width * 2u);
        putBackRecord(piece, game.pieces[i]);
        turnAsSaved(piece);
        piece.index = i;
    }
}

// A group's chain is its head, then its members by index.
void linkGroups(Board& board)
{
    // Each head collects every other piece sharing its groupId, scanning all pieces once per head.
    // Pieces that are not heads are reached only as members.
    for (uint32_t j = 0; j < board.pieceCount; ++j) {
        Piece& head = board.pieces[j];
        if (!head.place.isHead)
            continue;
        for (uint32_t k = 0; k < board.pieceCount; ++k) {
            if (k != j && board.pieces[k].place.groupId == head.place.groupId)
                appendToGroup(head, &board.pieces[k]);
        }
    }
}

}  // namespace

bool pictureCoversPieces(const SavedGame& game, const Picture& picture)
{
    // The saved home box is checked, not the current place. An empty record list passes.
    return std::all_of(game.pieces.begin(), game.pieces.end(), [&](const SavedPiece& piece) {
        return piece.homeLeft >= 0 && piece.homeTop >= 0 && piece.homeLeft + piece.baseWidth <= picture.width
               && piece.homeTop + piece.baseHeight <= picture.height;
    });
}

void rebuildBoard(Board& board, const SavedGame& game, Picture picture, const FigureTable& figures)
{
    // The board reads as inactive from here until pieces, groups and draw order are all set at the
    // end.
    board.active = 0;
    clearBoard(board);
    board.pieceCount = static_cast<uint32_t>(game.pieces.size());
    board.styleFlags = game.styleFlags;
    board.picturePath = game.picturePath;
    board.picture = std::move(picture);
    // Count and style are set first because allocatePieces takes only the board.
    allocatePieces(board);
    if (board.styleFlags & kStyleFancy)
        rebuildFancyPieces(board, game, figures);
    else
        rebuildGridPieces(board, game);
    // The pixels are dropped only after every piece has been cut from them.
    board.picture.pixels.reset();
    linkGroups(board);
    // Each draw order place points into board.pieces, so the saved draw order must name only
    // indexes below pieceCount.
    for (uint32_t place = 0; place < board.pieceCount; ++place)
        board.drawOrder[place] = &board.pieces[game.drawOrder[place]];
    board.active = 1;
}
