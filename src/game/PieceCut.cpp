// Cutting a piece out of the picture: its shape from an outline, its pixels, and every picture pixel
// given to one piece only.
#include "game/PieceCut.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/Piece.h"

namespace {

void copyRows(Piece& piece, const Rgb565* picture, uint32_t strideBytes, uint32_t rows)
{
    const uint32_t width = piece.width;
    const int64_t left = static_cast<int64_t>(piece.place.x);
    const int64_t top = static_cast<int64_t>(piece.place.y);
    // The part of a row that never reads past the picture's right edge; the rest stays clear.
    const int64_t room = static_cast<int64_t>(strideBytes) - 2 * left;
    const size_t rowBytes = static_cast<size_t>(std::clamp<int64_t>(room, 0, 2 * width));
    piece.pixels = std::make_unique_for_overwrite<Rgb565[]>(width * piece.height);
    auto* block = reinterpret_cast<uint8_t*>(piece.pixels.get());
    const auto* source = reinterpret_cast<const uint8_t*>(picture);
    for (uint32_t r = 0; r < rows; ++r) {
        std::memcpy(block + r * 2 * width, source + (top + r) * strideBytes + 2 * left, rowBytes);
        std::memset(block + r * 2 * width + rowBytes, 0, 2 * width - rowBytes);
    }
    std::memset(block + rows * 2 * width, 0, (piece.height - rows) * 2 * width);
    prepareOpaquePixels(piece);
}

}  // namespace

void takeShape(Piece& piece, PieceShape&& shape)
{
    piece.place.x = shape.x;
    piece.place.y = shape.y;
    piece.width = shape.width;
    piece.height = shape.height;
    piece.baseWidth = static_cast<int16_t>(shape.width);
    piece.baseHeight = static_cast<int16_t>(shape.height);
    piece.place.centreX = shape.centreX;
    piece.place.centreY = shape.centreY;
    piece.mask = std::move(shape.mask);
}

void shapePiece(Piece& piece, uint32_t count, const OutlinePoint* points, InteriorFill fill)
{
    PieceShape shape;
    buildPieceMask(shape, count, points, fill);
    takeShape(piece, std::move(shape));
}

void cutPiecePixels(Piece& piece, const Rgb565* picture, uint32_t strideBytes)
{
    copyRows(piece, picture, strideBytes, piece.height);
}

void cutPiecePixelsClipped(Piece& piece, const Rgb565* picture, uint32_t strideBytes, uint32_t pictureHeight)
{
    uint32_t rows = 0;
    while (rows < piece.height && static_cast<float>(rows) + piece.place.y < static_cast<float>(pictureHeight))
        ++rows;
    copyRows(piece, picture, strideBytes, rows);
}

void resolveMaskOverlaps(Piece* pieces, uint32_t count, uint32_t pictureWidth, uint32_t pictureHeight)
{
    std::vector<uint8_t> covered(static_cast<size_t>(pictureWidth) * pictureHeight, 0);
    for (uint32_t i = 0; i < count; ++i) {
        for (Piece* member = &pieces[i]; member; member = member->next) {
            const int32_t width = member->width;
            const int32_t left = static_cast<int32_t>(member->place.x);
            const int32_t top = static_cast<int32_t>(member->place.y);
            // Mask bytes outside the picture have no pixel to claim and stay as they are.
            const int32_t fromRow = std::max(0, -top);
            const int32_t toRow = std::min<int32_t>(member->height, static_cast<int32_t>(pictureHeight) - top);
            const int32_t fromColumn = std::max(0, -left);
            const int32_t toColumn = std::min<int32_t>(width, static_cast<int32_t>(pictureWidth) - left);
            for (int32_t j = fromRow; j < toRow; ++j) {
                uint8_t* mask = &member->mask[j * width];
                uint8_t* map = covered.data() + static_cast<size_t>(top + j) * pictureWidth;
                // Branch-free: a set byte over a claimed pixel is cleared, over a free one claims it.
                for (int32_t k = fromColumn; k < toColumn; ++k) {
                    const uint8_t set = mask[k] != 0 ? 255 : 0;
                    const uint8_t claimed = map[left + k];
                    mask[k] = static_cast<uint8_t>(mask[k] & ~claimed);
                    map[left + k] = static_cast<uint8_t>(claimed | set);
                }
            }
        }
    }
}
