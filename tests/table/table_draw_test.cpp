// Drawing the table: frames against a plain per-pixel drawing at every zoom and turn, the held group's
// quick frames against whole ones, joined pieces without seams, culling, hidden groups, the hint above the pieces, the
// preview and the small pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gfx/Reduce.h"
#include "support/TableFixture.h"
#include "table/LargeCut.h"
#include "table/TableDraw.h"

namespace {

// Channels are kept as doubles so that bilinear weights add up without rounding, and they are
// rounded only once, in rounded. Entry c stands for the byte at bits c*8 of a packed pixel.
struct Colour {
    double c[4] = {};  // blue, green, red, alpha
};

// Byte c of a packed pixel, where c = 0 is the low byte. For 0x80402010, c = 2 gives 0x40 and c =
// 3 gives 0x80, the alpha.
uint32_t channel(uint32_t pixel, int c)
{
    return (pixel >> (c * 8)) & 0xFF;
}

// Bilinear at (u, v), source pixel (i, j) whole at (i, j); beyond the source transparent, or its edge repeated.
Colour sampleAt(const uint32_t* pixels, int32_t width, int32_t height, double u, double v, bool repeatEdge)
{
    // (i, j) is the top-left source pixel of the 2 x 2 taps and (fx, fy) is how far the point lies
    // past it. For u = 2.25, i = 2 and fx = 0.25, so column 2 weighs 0.75 and column 3 weighs
    // 0.25.
    const int32_t i = static_cast<int32_t>(std::floor(u)), j = static_cast<int32_t>(std::floor(v));
    const double fx = u - i, fy = v - j;
    Colour result;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            int32_t x = i + dx, y = j + dy;
            // With repeatEdge, taps past the source are clamped onto its border pixels. Without it
            // they are skipped and add nothing, so the result fades toward zero across the edge.
            if (repeatEdge) {
                x = std::clamp(x, 0, width - 1);
                y = std::clamp(y, 0, height - 1);
            } else if (x < 0 || y < 0 || x >= width || y >= height) {
                continue;
            }
            // The four weights multiply out to (1-fx)(1-fy), fx(1-fy), (1-fx)fy and fx*fy, which
            // sum to 1. A point on a pixel centre therefore copies that pixel exactly.
            const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            for (int c = 0; c < 4; ++c)
                result.c[c] += weight * channel(pixels[y * width + x], c);
        }
    }
    return result;
}

// Each channel is rounded to the nearest integer and packed back into its byte. The sums stay
// within 0..255 because the weights add to at most 1.
uint32_t rounded(const Colour& colour)
{
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c)
        pixel |= static_cast<uint32_t>(std::lround(colour.c[c])) << (c * 8);
    return pixel;
}

// The sample of a piece's art at table point (x, y) as 8-bit premultiplied channels, or 0.
uint32_t pieceSample(const TableFixture& f, const TableGroup& group, uint32_t piece, double scale, double x, double y)
{
    // The point's offset from the group origin is turned back by the group's rotation, so (px, py)
    // is in the unturned frame where the piece homes are given. Rotation 2, for one, maps (dx, dy)
    // to (-dx, -dy).
    const double dx = x - group.originX, dy = y - group.originY;
    const double turnedBack[4][2] = {{dx, dy}, {-dy, dx}, {-dx, -dy}, {dy, -dx}};
    const double px = turnedBack[group.rotation][0], py = turnedBack[group.rotation][1];
    size_t k = 0;
    // Steps down an art level while one more exists and its factor 2^-(k+1) is still at least the
    // scale. Scale 0.3 stops at k = 1 (0.5 >= 0.3, 0.25 < 0.3), scale 0.61 stays at k = 0, and
    // scale 0.25 reaches k = 2.
    while (k + 1 < f.art[piece].levels.size() && std::pow(2.0, -double(k + 1)) >= scale)
        ++k;
    const ArtLevel& level = f.art[piece].levels[k];
    // A level-k pixel spans 2^k table pixels. The point is made relative to the piece's home,
    // divided by that span, and moved by half a pixel so that art pixel centres fall on whole
    // coordinates. Points outside the art come out transparent.
    const double size = std::pow(2.0, double(k));
    return rounded(sampleAt(level.pixels.get(), level.width, level.height, (px - f.puzzle.homeX[piece]) / size - 0.5,
                            (py - f.puzzle.homeY[piece]) / size - 0.5, false));
}

// The table as the plain drawing sees it: per window pixel, the surface, the faint picture and every shown
// piece from the bottom up.
std::vector<uint32_t> plainFrame(const TableFixture& f, const TablePictures& pictures, const Camera& camera,
                                 const TableLook& look)
{
    // One packed pixel per window pixel, row by row, in the same layout as TableFrame's pixels.
    std::vector<uint32_t> frame(camera.windowWidth * camera.windowHeight);
    const TablePuzzle& puzzle = f.puzzle;
    for (int32_t wy = 0; wy < camera.windowHeight; ++wy) {
        for (int32_t wx = 0; wx < camera.windowWidth; ++wx) {
            // Window pixel centres are mapped to table points. With left 10 and scale 2, wx = 0
            // lands at table x 10.25.
            const double x = camera.left + (wx + 0.5) / camera.scale, y = camera.top + (wy + 0.5) / camera.scale;
            // The table rectangle is half-open: a point on its right or bottom edge counts as
            // background.
            const bool onTable =
                x >= puzzle.table.left && x < puzzle.table.right && y >= puzzle.table.top && y < puzzle.table.bottom;
            uint32_t pixel = onTable ? look.surface : look.background;
            // Inside the picture's bounds the faint picture replaces the surface, sampled with its
            // edge repeated and scaled from picture coordinates to its own size. The mask clears
            // the alpha byte.
            if (look.faintPicture && x >= 0 && y >= 0 && x < puzzle.pictureWidth && y < puzzle.pictureHeight) {
                const FullPicture& faint = pictures.faint;
                pixel = rounded(sampleAt(faint.pixels.get(), faint.width, faint.height,
                                         x * faint.width / puzzle.pictureWidth - 0.5,
                                         y * faint.height / puzzle.pictureHeight - 0.5, true))
                        & 0x00FFFFFF;
            }
            // The stack runs from bottom to top, so each later group is laid over everything drawn
            // before it.
            for (uint32_t g : puzzle.stack) {
                const TableGroup& group = puzzle.groups[g];
                // A null shown array shows every group. Otherwise a group is skipped unless at
                // least one of its pieces is marked, and shown is indexed by piece.
                if (look.shown != nullptr && std::none_of(group.pieces.begin(), group.pieces.end(), [&](uint32_t p) {
                        return look.shown[p] != 0;
                    }))
                    continue;
                // A group's pieces add up, each channel at most 255, and are then laid over once.
                uint32_t sum[4] = {};
                for (uint32_t piece : group.pieces) {
                    const uint32_t sample = pieceSample(f, group, piece, camera.scale, x, y);
                    for (int c = 0; c < 4; ++c)
                        sum[c] = std::min<uint32_t>(sum[c] + channel(sample, c), 255);
                }
                uint32_t blended = 0;
                // Premultiplied over, for the three colour channels only: the colour below is
                // scaled by (255 - alpha) / 255, rounded, and then the group's sum is added and
                // capped. Under 200 with alpha 64 gives 200 * 191 / 255 = 149.8, which rounds to
                // 150. The alpha byte of the result is left 0.
                for (int c = 0; c < 3; ++c) {
                    const uint32_t under =
                        static_cast<uint32_t>(std::lround(channel(pixel, c) * (255.0 - sum[3]) / 255));
                    blended |= std::min<uint32_t>(sum[c] + under, 255) << (c * 8);
                }
                pixel = blended;
            }
            frame[wy * camera.windowWidth + wx] = pixel;
        }
    }
    return frame;
}

// The largest difference of any channel, and where.
struct Difference {
    uint32_t largest = 0;
    int32_t x = 0, y = 0;
};

// Compares all four channels of every pixel and keeps the first position holding the largest
// difference, since only a strictly larger one replaces it. expected must hold at least width *
// height pixels.
Difference compare(const TableFrame& frame, const std::vector<uint32_t>& expected)
{
    Difference d;
    for (uint32_t i = 0; i < frame.width * frame.height; ++i) {
        for (int c = 0; c < 4; ++c) {
            const uint32_t e =
                static_cast<uint32_t>(std::abs(int(channel(frame.pixels[i], c)) - int(channel(expected[i], c))));
            if (e > d.largest)
                d = {e, static_cast<int32_t>(i % frame.width), static_cast<int32_t>(i / frame.width)};
        }
    }
    return d;
}

// The sizes are checked first, so std::equal only runs over two buffers of the same length.
bool sameFrames(const TableFrame& a, const TableFrame& b)
{
    return a.width == b.width && a.height == b.height
           && std::equal(a.pixels.get(), a.pixels.get() + a.width * a.height, b.pixels.get());
}

// Turns every group in place: the first piece's block keeps its top-left corner on the table.
void turnAll(TablePuzzle& puzzle, uint8_t turns)
{
    // A 1 x 1 rectangle at the first piece's home is placed on the table before and after the
    // rotation is set. The origin then moves by the difference, so that pixel stays where it was.
    // rotation is set outright, not added to, so calls with 0..3 in turn each give that absolute
    // turn.
    for (TableGroup& group : puzzle.groups) {
        const uint32_t p = group.pieces.front();
        const PixelRect before = tableRectOf(group, {puzzle.homeX[p], puzzle.homeY[p], 1, 1});
        group.rotation = turns;
        const PixelRect after = tableRectOf(group, {puzzle.homeX[p], puzzle.homeY[p], 1, 1});
        group.originX += before.x - after.x;
        group.originY += before.y - after.y;
    }
}

// A 6 x 4 puzzle of a 150 x 100 picture, pieces overlapping on a 300 x 200 table.
TableFixture smallTable()
{
    return makeTableFixture(150, 100, 6, 4, 0, 11);
}

}  // namespace

TEST(TableDraw, FramesMatchThePlainDrawingAtEveryZoomAndTurn)
{
    // The table point at the window's top-left corner, the scale, and the window size in pixels.
    struct Zoom {
        double scale, left, top;
        int32_t width, height;
    };
    // Below one (two levels down and between levels), one to one at a whole and a part pixel, and above.
    const Zoom zooms[] = {{0.3, -80.3, -55.7, 100, 70},
                          {0.61, -40.2, -30.9, 150, 110},
                          {1.0, -20.0, -10.0, 170, 130},
                          {1.0, -12.25, 5.5, 160, 120},
                          {2.7, 10.4, 3.3, 180, 140}};
    TableFixture f = smallTable();
    const TablePictures pictures = makeTablePictures(f.picture);
    // One canvas throughout: the frame follows the window's size.
    TableCanvas canvas;
    for (uint8_t turns = 0; turns < 4; ++turns) {
        turnAll(f.puzzle, turns);
        for (const Zoom& zoom : zooms) {
            // Camera is built as left, top, scale, windowWidth and windowHeight, the fields
            // plainFrame reads.
            const Camera camera{zoom.left, zoom.top, zoom.scale, zoom.width, zoom.height};
            for (bool faint : {false, true}) {
                const TableLook look{.faintPicture = faint};
                // The same canvas is reused across every turn, zoom and look, so these checks also
                // show that it is resized to each new window.
                drawTable(canvas, f.puzzle, f.art, pictures, camera, look);
                ASSERT_EQ(canvas.frame.width, static_cast<uint32_t>(zoom.width));
                ASSERT_EQ(canvas.frame.height, static_cast<uint32_t>(zoom.height));
                const Difference d = compare(canvas.frame, plainFrame(f, pictures, camera, look));
                // One step on any channel is allowed for rounding that differs between the drawing
                // and the plain per-pixel reference.
                EXPECT_LE(d.largest, 1u) << "turns " << int(turns) << " scale " << zoom.scale << " faint " << faint
                                         << " at " << d.x << "," << d.y;
                // A whole draw marks the entire window as changed.
                EXPECT_EQ(canvas.changed.width, zoom.width);
                EXPECT_EQ(canvas.changed.height, zoom.height);
            }
        }
    }
}

TEST(TableDraw, AHeldGroupsFramesEqualWholeFrames)
{
    TableFixture f = makeTableFixture(150, 100, 6, 4, -1, 5);
    const TablePictures pictures = makeTablePictures(f.picture);
    // The group at stack position 5, which is then moved to the top as if picked up.
    const uint32_t held = f.puzzle.stack[5];
    // Raised to the top of the stack, as the play does when the player picks the group up.
    f.puzzle.stack.erase(f.puzzle.stack.begin() + 5);
    f.puzzle.stack.push_back(held);
    // The faint picture, the preview and the hint on the held group are all on, so the quick
    // redraw has to reproduce every layer a whole draw lays down.
    const TableLook look{.faintPicture = true, .preview = true, .hintGroup = static_cast<int32_t>(held)};
    for (double scale : {0.45, 1.0, 1.8}) {
        // Fractional left and top make window pixel centres fall between table pixels.
        const Camera camera{-30.5, -20.25, scale, 220, 150};
        // A fresh copy per scale, so moves made at one scale do not carry into the next.
        TablePuzzle puzzle = f.puzzle;
        TableCanvas canvas;
        drawTable(canvas, puzzle, f.art, pictures, camera, look);
        // The moves cross the preview, leave the window and come back.
        const int32_t moves[][2] = {{0, 0}, {7, 3}, {-3, 11}, {90, -40}, {400, 0}, {-380, 20}, {1, 1}};
        for (const auto& move : moves) {
            // The frame before this move, used to check afterwards that every changed pixel lies
            // in canvas.changed.
            std::vector<uint32_t> before(canvas.frame.pixels.get(),
                                         canvas.frame.pixels.get() + canvas.frame.width * canvas.frame.height);
            puzzle.groups[held].originX += move[0];
            puzzle.groups[held].originY += move[1];
            // Only the held group is redrawn on the existing canvas. The result has to equal a
            // fresh whole draw pixel for pixel, with no tolerance.
            drawHeldGroup(canvas, puzzle, f.art, camera, held);
            TableCanvas whole;
            drawTable(whole, puzzle, f.art, pictures, camera, look);
            EXPECT_TRUE(sameFrames(canvas.frame, whole.frame)) << "scale " << scale << " move " << move[0];
            const WindowRect& c = canvas.changed;
            for (uint32_t i = 0; i < before.size(); ++i) {
                const int32_t x = i % canvas.frame.width, y = i / canvas.frame.width;
                if (before[i] != canvas.frame.pixels[i]) {
                    // canvas.changed is half-open: x runs from c.x up to but not including c.x +
                    // c.width.
                    ASSERT_TRUE(x >= c.x && y >= c.y && x < c.x + c.width && y < c.y + c.height) << x << "," << y;
                }
            }
        }
    }
}

// The cut's coverages add up to the whole pixel, so inside a solved puzzle nothing of the table shows: the
// picture comes out the same over a white table and a black one, whole frames and the held group's alike.
TEST(TableDraw, JoinedPiecesShowNoTableAtTheirSeams)
{
    const FullPicture picture = fixturePicture(160, 120);
    // Two rows of two pieces cut from a 160 x 120 picture. Each PieceArt brings its home and its
    // levels, and level 0 gives the block size.
    const std::vector<PieceArt> art = cutLargePieces(picture, {2, 2}, LargeStyle::Classic, 3);
    TablePuzzle puzzle;
    puzzle.pieceCount = 4;
    puzzle.grid = {2, 2};
    puzzle.pictureWidth = 160;
    puzzle.pictureHeight = 120;
    puzzle.table = {-40.0, -30.0, 200.0, 150.0};
    for (const PieceArt& a : art) {
        puzzle.homeX.push_back(a.homeX);
        puzzle.homeY.push_back(a.homeY);
        puzzle.blockWidth.push_back(a.levels.front().width);
        puzzle.blockHeight.push_back(a.levels.front().height);
        // All four pieces belong to group 0, the only group and the only stack entry.
        puzzle.groupOf.push_back(0);
    }
    puzzle.groups = {TableGroup{.pieces = {0, 1, 2, 3}}};
    puzzle.stack = {0};
    const TablePictures pictures = makeTablePictures(picture);
    struct View {
        double scale, left, top;
        // At scale 1 from (0, 0), window pixel centres land exactly on art pixel centres, so no
        // interpolation happens and the tolerance is 0. Other views sample between art pixels.
        uint32_t tolerance;  // each piece's sample is rounded on its own between art pixels
    };
    const View views[] = {{1.0, 0.0, 0.0, 0}, {1.7, 3.3, 2.1, 2}, {0.6, -10.0, -5.0, 2}, {0.4, -20.0, -10.0, 2}};
    for (const View& view : views) {
        const Camera camera{view.left, view.top, view.scale, 200, 150};
        TableCanvas white, black;
        // The same solved picture is drawn over a white table and a black one. Any table colour
        // showing through the seams would make the two frames differ.
        drawTable(white, puzzle, art, pictures, camera, TableLook{.background = 0x00FFFFFF, .surface = 0x00FFFFFF});
        drawTable(black, puzzle, art, pictures, camera, TableLook{.background = 0, .surface = 0});
        // The black frame is redrawn through the held-group path, so the comparison checks that
        // path's seams too.
        drawHeldGroup(black, puzzle, art, camera, 0);
        uint32_t largest = 0;
        int32_t at = -1;
        for (int32_t wy = 0; wy < camera.windowHeight; ++wy) {
            for (int32_t wx = 0; wx < camera.windowWidth; ++wx) {
                // Pixels a table pixel inside the picture's edge, which alone lets the table show.
                const double x = camera.left + (wx + 0.5) / camera.scale, y = camera.top + (wy + 0.5) / camera.scale;
                // Points within one table pixel of the picture's edge are skipped, because
                // bilinear taps there reach past the art.
                if (x < 1.0 || y < 1.0 || x > puzzle.pictureWidth - 1.0 || y > puzzle.pictureHeight - 1.0)
                    continue;
                const size_t i = static_cast<size_t>(wy) * camera.windowWidth + wx;
                // Only the colour channels are compared.
                for (int c = 0; c < 3; ++c) {
                    const uint32_t e = static_cast<uint32_t>(
                        std::abs(int(channel(white.frame.pixels[i], c)) - int(channel(black.frame.pixels[i], c))));
                    if (e > largest) {
                        largest = e;
                        at = static_cast<int32_t>(i);
                    }
                }
            }
        }
        EXPECT_LE(largest, view.tolerance)
            << "scale " << view.scale << " at " << at % camera.windowWidth << "," << at / camera.windowWidth;
    }
}

TEST(TableDraw, PiecesOutOfTheWindowOrHiddenChangeNothing)
{
    TableFixture f = smallTable();
    const TablePictures pictures = makeTablePictures(f.picture);
    const Camera camera{-20.5, -30.0, 0.8, 120, 90};
    TableLook look;
    TableCanvas without;
    TableCanvas with;

    // A piece just past each edge of the window, on top of the stack.
    const uint32_t piece = f.puzzle.stack.back();
    // The table coordinates of the window's right and bottom edges: -20.5 + 120 / 0.8 = 129.5 and
    // -30 + 90 / 0.8 = 82.5.
    const double right = camera.left + camera.windowWidth / camera.scale;
    const double bottom = camera.top + camera.windowHeight / camera.scale;
    const int32_t width = static_cast<int32_t>(f.puzzle.blockWidth[piece]);
    const int32_t height = static_cast<int32_t>(f.puzzle.blockHeight[piece]);
    // Each entry is a top-left corner for the block, 3 pixels past one edge. For the left and top
    // edges the block's size is subtracted so its far side ends short of the window. The casts
    // truncate toward zero, so 129.5 becomes 129 and the first x is 132.
    const int32_t places[][2] = {{static_cast<int32_t>(right) + 3, 10},
                                 {static_cast<int32_t>(camera.left) - width - 3, 10},
                                 {0, static_cast<int32_t>(bottom) + 3},
                                 {0, static_cast<int32_t>(camera.top) - height - 3}};
    // The reference frame leaves the top group off the stack altogether.
    TablePuzzle hidden = f.puzzle;
    hidden.stack.pop_back();
    drawTable(without, hidden, f.art, pictures, camera, look);
    for (const auto& place : places) {
        TablePuzzle outside = f.puzzle;
        // With no turn, the block's top-left corner is origin + home, so origin = place - home
        // puts it exactly at place.
        outside.groups[piece].rotation = 0;
        outside.groups[piece].originX = place[0] - outside.homeX[piece];
        outside.groups[piece].originY = place[1] - outside.homeY[piece];
        drawTable(with, outside, f.art, pictures, camera, look);
        EXPECT_TRUE(sameFrames(with.frame, without.frame)) << place[0] << "," << place[1];
    }

    // Only groups holding a marked piece show.
    std::vector<uint8_t> shown(f.puzzle.groups.size(), 1);
    TablePuzzle visible = f.puzzle;
    visible.stack.clear();
    for (uint32_t group : f.puzzle.stack) {
        // Groups whose index is a multiple of 3 are hidden. The reference stack keeps the others
        // in their original order.
        shown[group] = group % 3 != 0;
        if (shown[group])
            visible.stack.push_back(group);
    }
    look.shown = shown.data();
    // Hiding through look.shown must give the same frame as leaving those groups off the stack
    // with the default look.
    drawTable(with, f.puzzle, f.art, pictures, camera, look);
    drawTable(without, visible, f.art, pictures, camera, TableLook{});
    EXPECT_TRUE(sameFrames(with.frame, without.frame));
}

TEST(TableDraw, TheHintOutlinesTheGroupsHomeAbovePieces)
{
    TableFixture f = smallTable();
    const TablePictures pictures = makeTablePictures(f.picture);
    const Camera camera{-10.0, -10.0, 1.3, 240, 170};
    // Piece 7 far from home, every other piece on the table at its own home.
    TablePuzzle& puzzle = f.puzzle;
    // Every origin is set to zero. Group 7 is then shifted 60 to the left, which leaves its home
    // area to the pieces drawn there.
    for (TableGroup& group : puzzle.groups)
        group.originX = group.originY = 0;
    puzzle.groups[7].originX = -60;
    TableLook look{.hintGroup = 7};
    TableCanvas hinted;
    TableCanvas plain;
    drawTable(hinted, puzzle, f.art, pictures, camera, look);
    drawTable(plain, puzzle, f.art, pictures, camera, TableLook{});

    // The line: inside pixels of piece 7's home shape beside outside ones are dark, the outside ones light.
    auto inside = [&](int32_t wx, int32_t wy) {
        const double x = camera.left + (wx + 0.5) / camera.scale, y = camera.top + (wy + 0.5) / camera.scale;
        return (pieceSample(f, TableGroup{}, 7, camera.scale, x, y) >> 24) >= 128;
    };
    uint32_t light = 0, dark = 0;
    for (int32_t y = 0; y < camera.windowHeight; ++y) {
        for (int32_t x = 0; x < camera.windowWidth; ++x) {
            const bool in = inside(x, y);
            // Line pixels are those whose inside-ness differs from at least one of their four
            // neighbours. Neighbours past the window are computed from table coordinates, so they
            // never index the frame.
            const bool line =
                inside(x - 1, y) != in || inside(x + 1, y) != in || inside(x, y - 1) != in || inside(x, y + 1) != in;
            const uint32_t pixel = hinted.frame.pixels[y * camera.windowWidth + x];
            if (!line) {
                // Away from the outline, the hint must leave the frame exactly as the unhinted
                // draw has it.
                ASSERT_EQ(pixel, plain.frame.pixels[y * camera.windowWidth + x]) << x << "," << y;
                continue;
            }
            // Brightness is the sum of the three colour channels, 0..765. Inner line pixels must
            // be under 150 and outer ones over 600.
            const uint32_t brightness = channel(pixel, 0) + channel(pixel, 1) + channel(pixel, 2);
            EXPECT_TRUE(in ? brightness < 150 : brightness > 600) << x << "," << y;
            (in ? dark : light) += 1;
        }
    }
    // More than 100 of each ensures an outline was actually drawn.
    EXPECT_GT(light, 100u);
    EXPECT_GT(dark, 100u);
}

TEST(TableDraw, ThePreviewSitsFramedInTheBottomRightCorner)
{
    TableFixture f = makeTableFixture(800, 600, 4, 3, 0, 2);
    const TablePictures pictures = makeTablePictures(f.picture);
    ASSERT_EQ(pictures.preview.width, 512u);
    ASSERT_EQ(pictures.preview.height, 384u);
    struct Case {
        int32_t windowWidth;
        int32_t width, height;  // the preview's
    };
    // Its own size in a wide window, a quarter of the width in a narrow one.
    const Case cases[] = {{2560, 512, 384}, {1000, 250, 188}};
    for (const Case& c : cases) {
        const Camera camera{-1000.0, -1000.0, 0.5, c.windowWidth, 900};
        TableCanvas canvas;
        drawTable(canvas, f.puzzle, f.art, pictures, camera, TableLook{.preview = true});
        // For the 2560 case: right = 2547 and top = 900 - 12 - 384 = 504, so the preview covers x
        // 2036..2547 and y 504..887.
        const int32_t right = c.windowWidth - 13, top = 900 - 12 - c.height;  // the preview's top-right pixel
        auto at = [&](int32_t x, int32_t y) { return canvas.frame.pixels[y * c.windowWidth + x]; };
        // The pixel diagonally outside the top-right corner is taken as the frame colour. The one
        // diagonally outside the bottom-left corner must match it.
        const uint32_t border = at(right + 1, top - 1);
        EXPECT_EQ(at(right - c.width + 1 - 1, top + c.height), border);
        // Two pixels out to the right or below, the colour is no longer the frame colour, so the
        // frame is a single pixel wide on those sides.
        EXPECT_NE(at(right + 2, top), border);
        EXPECT_NE(at(right - c.width + 1, top + c.height + 1), border);
        // Only at full size are preview pixels compared directly, every 37th row and 41st column,
        // with the alpha byte masked off.
        if (c.width == 512) {
            for (int32_t y = 0; y < c.height; y += 37)
                for (int32_t x = 0; x < c.width; x += 41)
                    ASSERT_EQ(at(right - c.width + 1 + x, top + y), pictures.preview.pixels[y * 512 + x] & 0x00FFFFFF);
        }
    }
}

// The plain reduction of the whole picture, copied to RGB at once, is the reference for the row by row one.
TEST(TableDraw, TheFaintPictureAndThePreviewAreTheWholePicturesAreaAverages)
{
    // 2100 is wider than 2048, so the faint picture must be reduced. 301 rows make the reduction's
    // row-by-row steps uneven.
    constexpr uint32_t kWide = 2100, kHigh = 301;
    FullPicture picture{std::make_unique<uint32_t[]>(kWide * kHigh), kWide, kHigh};
    std::vector<uint8_t> rgb(kWide * kHigh * 3);
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < kWide * kHigh; ++i) {
        // A linear congruential sequence gives reproducible pixels. The rgb copy stores bits
        // 31..24, 23..16 and 15..8 of the seed, which are the red, green and blue bytes of seed >>
        // 8.
        seed = seed * 1103515245u + 12345u;
        picture.pixels[i] = 0xFF000000u | seed >> 8;
        rgb[i * 3] = static_cast<uint8_t>(seed >> 24);
        rgb[i * 3 + 1] = static_cast<uint8_t>(seed >> 16);
        rgb[i * 3 + 2] = static_cast<uint8_t>(seed >> 8);
    }
    const TablePictures pictures = makeTablePictures(picture);
    ASSERT_EQ(pictures.faint.width, 2048u);
    const uint32_t fw = pictures.faint.width, fh = pictures.faint.height;
    std::vector<uint8_t> faint(fw * fh * 3);
    // The reference faint picture is the whole picture reduced by area. The reference preview is
    // reduced from that faint reference, not from the whole picture.
    reduceByArea(rgb.data(), kWide, kHigh, faint.data(), fw, fh);
    const uint32_t pw = pictures.preview.width, ph = pictures.preview.height;
    std::vector<uint8_t> preview(pw * ph * 3);
    reduceByArea(faint.data(), fw, fh, preview.data(), pw, ph);
    // Rebuilds a packed opaque pixel from RGB bytes, each shifted right by dim. The faint picture
    // is checked at dim 2, a quarter of the brightness (200 becomes 50), and the preview at dim 0.
    const auto pixelOf = [](const std::vector<uint8_t>& bytes, uint32_t i, int dim) {
        return 0xFF000000u | static_cast<uint32_t>(bytes[i * 3] >> dim) << 16
               | static_cast<uint32_t>(bytes[i * 3 + 1] >> dim) << 8 | (bytes[i * 3 + 2] >> dim);
    };
    for (uint32_t i = 0; i < fw * fh; ++i)
        ASSERT_EQ(pictures.faint.pixels[i], pixelOf(faint, i, 2)) << "faint pixel " << i;
    for (uint32_t i = 0; i < pw * ph; ++i)
        ASSERT_EQ(pictures.preview.pixels[i], pixelOf(preview, i, 0)) << "preview pixel " << i;
}

TEST(TableDraw, SmallPicturesAreQuarteredAndReduced)
{
    struct Case {
        uint32_t width, height;
        uint32_t faintWidth, faintHeight, previewWidth, previewHeight;
    };
    // 4100 x 1000 becomes 2048 x 500 (1000 * 2048 / 4100 = 499.5). 300 x 700 keeps its size as the
    // faint picture, while its preview is 219 x 512 (300 * 512 / 700 = 219.4). 200 x 100 stays the
    // same for both.
    const Case cases[] = {
        {4100, 1000, 2048, 500, 512, 125}, {300, 700, 300, 700, 219, 512}, {200, 100, 200, 100, 200, 100}};
    for (const Case& c : cases) {
        FullPicture picture{std::make_unique<uint32_t[]>(c.width * c.height), c.width, c.height};
        std::fill_n(picture.pixels.get(), c.width * c.height, 0xFF8143FFu);
        const TablePictures pictures = makeTablePictures(picture);
        ASSERT_EQ(pictures.faint.width, c.faintWidth);
        ASSERT_EQ(pictures.faint.height, c.faintHeight);
        ASSERT_EQ(pictures.preview.width, c.previewWidth);
        ASSERT_EQ(pictures.preview.height, c.previewHeight);
        // On a uniform picture, the faint pixel is each colour byte shifted right by 2: 0x81
        // becomes 0x20, 0x43 becomes 0x10 and 0xFF becomes 0x3F, with the alpha left at 0xFF. The
        // preview keeps full strength.
        EXPECT_EQ(pictures.faint.pixels[c.faintWidth * c.faintHeight / 2], 0xFF20103Fu);
        EXPECT_EQ(pictures.preview.pixels[c.previewWidth * c.previewHeight - 1], 0xFF8143FFu);
    }
}
