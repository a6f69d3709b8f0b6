// The hint: where a group belongs, drawn as an outline at its home place with the turns it still needs.
#include "game/Hint.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "game/Board.h"
#include "game/Play.h"
#include "geometry/Outline.h"
#include "gfx/Display.h"

namespace {

constexpr Rgb565 kDark = 0x0000;
constexpr Rgb565 kLight = 0xFFDF;

// A counter-clockwise arrow as the player sees it in the landscape view, drawn dark with a light rim.
constexpr int32_t kArrowWidth = 13;
constexpr int32_t kArrowHeight = 15;
// One row of the arrow a line, as it looks.
// clang-format off
constexpr std::array<const char*, kArrowHeight> kArrow = {
    "....#####....",
    "..##.....##..",
    ".#.........#.",
    ".#...........",
    "#............",
    "#............",
    "#.......#....",
    "#.......##...",
    ".#......###..",
    ".#......####.",
    "..###########",
    "........####.",
    "........###..",
    "........##...",
    "........#....",
};
// clang-format on

bool arrowAt(int32_t row, int32_t column)
{
    return row >= 0 && column >= 0 && row < kArrowHeight && column < kArrowWidth && kArrow[row][column] == '#';
}

// The top-left corner of a member's box as it was cut from the picture.
void homeCorner(const Board& board, const Piece& member, int32_t& x, int32_t& y)
{
    if (board.styleFlags & kStyleFancy) {
        x = static_cast<int32_t>(member.homeX);
        y = static_cast<int32_t>(member.homeY);
        return;
    }
    const CutLayout& layout = board.cutLayout;
    PieceShape box;
    computeOutlineBounds(box, layout.pointsPerPiece, pieceOutline(layout, member.index));
    x = static_cast<int32_t>(box.x);
    y = static_cast<int32_t>(box.y);
}

// The member's mask turned back to the way it was cut.
std::unique_ptr<uint8_t[]> unturnedMask(const Piece& member)
{
    Piece copy;
    copy.width = member.width;
    copy.height = member.height;
    const size_t size = static_cast<size_t>(member.width) * member.height;
    copy.mask = std::make_unique<uint8_t[]>(size);
    if (member.mask)
        std::copy_n(member.mask.get(), size, copy.mask.get());
    for (uint32_t turns = turnsToHome(member); turns > 0; --turns)
        turnPieceBlocks(copy);
    return std::move(copy.mask);
}

void plot(Display& display, int32_t x, int32_t y, Rgb565 colour)
{
    if (x >= 0 && x < kBufferWidth && y >= 0 && y < kBufferHeight)
        display.backBuffer[y * kBufferWidth + x] = colour;
}

bool covers(const HintOutline& hint, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < hint.width && y < hint.height && hint.inside[y * hint.width + x];
}

// The arrow with its middle at buffer point (x, y), upright in the landscape view: view point (X, Y) is
// buffer point (Y, 639 - X).
void drawArrow(Display& display, int32_t x, int32_t y)
{
    const int32_t viewLeft = kBufferHeight - 1 - y - kArrowWidth / 2;
    const int32_t viewTop = x - kArrowHeight / 2;
    for (int32_t row = -1; row <= kArrowHeight; ++row) {
        for (int32_t column = -1; column <= kArrowWidth; ++column) {
            bool rim = false;
            for (int32_t r = row - 1; r <= row + 1; ++r) {
                for (int32_t c = column - 1; c <= column + 1; ++c)
                    rim = rim || arrowAt(r, c);
            }
            if (arrowAt(row, column) || rim)
                plot(display, viewTop + row, kBufferHeight - 1 - (viewLeft + column),
                     arrowAt(row, column) ? kDark : kLight);
        }
    }
}

}  // namespace

uint32_t turnsToHome(const Piece& head)
{
    return (4u - head.place.rotation) % 4u;
}

HintOutline makeHintOutline(const Board& board, const Piece& head)
{
    HintOutline hint;
    const FaintPlace place = faintPicturePlace(board.picture);
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    int32_t right = kLowest;
    int32_t bottom = kLowest;
    hint.left = kHighest;
    hint.top = kHighest;
    for (const Piece* member = &head; member; member = member->next) {
        int32_t x = 0;
        int32_t y = 0;
        homeCorner(board, *member, x, y);
        hint.left = std::min(hint.left, x);
        hint.top = std::min(hint.top, y);
        right = std::max(right, x + member->baseWidth);
        bottom = std::max(bottom, y + member->baseHeight);
    }
    hint.width = right - hint.left;
    hint.height = bottom - hint.top;
    hint.inside.assign(static_cast<size_t>(hint.width) * hint.height, 0);
    for (const Piece* member = &head; member; member = member->next) {
        int32_t x = 0;
        int32_t y = 0;
        homeCorner(board, *member, x, y);
        const std::unique_ptr<uint8_t[]> mask = unturnedMask(*member);
        const int32_t width = member->baseWidth;
        for (int32_t row = 0; row < member->baseHeight; ++row) {
            uint8_t* to = &hint.inside[static_cast<size_t>(y - hint.top + row) * hint.width + (x - hint.left)];
            for (int32_t column = 0; column < width; ++column)
                to[column] |= mask[row * width + column] != 0;
        }
    }
    hint.left += place.x;
    hint.top += place.y;
    return hint;
}

void drawHint(const HintOutline& hint, uint32_t turns, Display& display)
{
    for (int32_t y = -1; y <= hint.height; ++y) {
        for (int32_t x = -1; x <= hint.width; ++x) {
            const bool in = covers(hint, x, y);
            const int32_t near =
                covers(hint, x - 1, y) + covers(hint, x + 1, y) + covers(hint, x, y - 1) + covers(hint, x, y + 1);
            if (in && near < 4)
                plot(display, hint.left + x, hint.top + y, kDark);
            else if (!in && near > 0)
                plot(display, hint.left + x, hint.top + y, kLight);
        }
    }
    // The arrows side by side along the view's rows.
    const int32_t middleX = hint.left + hint.width / 2;
    const int32_t middleY = hint.top + hint.height / 2;
    for (uint32_t k = 0; k < turns; ++k) {
        const int32_t slot = 2 * static_cast<int32_t>(k) + 1 - static_cast<int32_t>(turns);
        const int32_t shift = slot * (kArrowWidth + 3) / 2;
        drawArrow(display, middleX, middleY - shift);
    }
}
