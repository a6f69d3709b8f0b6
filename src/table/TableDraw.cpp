// Drawing the table at the window's own resolution. Every layer draws into a window rectangle and every
// pixel depends on nothing but its place, so a whole frame and the few pixels a held group moves over come
// out exactly the same.
#include "table/TableDraw.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "gfx/Reduce.h"
#include "table/ArtSampler.h"
#include "table/GroupTransform.h"

namespace {

constexpr uint32_t kHintLight = 0x00F0F0E8;
constexpr uint32_t kHintDark = 0x00202020;
constexpr uint32_t kPreviewBorder = 0x00D0D0D0;
constexpr int32_t kPreviewMargin = 12;
constexpr uint32_t kFaintMaxSide = 2048;
constexpr uint32_t kPreviewMaxSide = 512;
constexpr int32_t kBandRows = 32;

// Window pixels [x0, x1) x [y0, y1).
struct Area {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Area intersect(Area a, Area b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Area unite(Area a, Area b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Area grown(Area a, int32_t by)
{
    return {a.x0 - by, a.y0 - by, a.x1 + by, a.y1 + by};
}

WindowRect rectOf(Area a)
{
    if (a.empty())
        return {};
    return {a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
}

Area areaOf(WindowRect r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

Area windowArea(const TableFrame& frame)
{
    return {0, 0, static_cast<int32_t>(frame.width), static_cast<int32_t>(frame.height)};
}

// Far-away places stay far away without overflowing.
int32_t pixelOf(double x)
{
    return static_cast<int32_t>(std::clamp(x, -1.0e9, 1.0e9));
}

// Rounded half away from zero, without a call into the maths library: rows start here by the thousand.
int64_t fixedOf(double x)
{
    const double scaled = x * kSampleOne;
    return static_cast<int64_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
}

// The window pixels whose centres lie in the table rectangle [left, right) x [top, bottom).
Area centresIn(const Camera& camera, double left, double top, double right, double bottom)
{
    auto first = [&camera](double t, double origin) { return pixelOf(std::ceil((t - origin) * camera.scale - 0.5)); };
    return {first(left, camera.left), first(top, camera.top), first(right, camera.left), first(bottom, camera.top)};
}

// Where each window pixel of an area samples a source: source position = x * wx + y * wy + c on each axis.
struct Mapping {
    double ux = 0.0;
    double uy = 0.0;
    double uc = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double vc = 0.0;
};

// Row y from window pixel x0 on. The start of the row does not depend on x0, so any part of a row samples
// exactly as the whole row does.
SampleWalk walkOf(const Mapping& m, int32_t x0, int32_t y)
{
    const int64_t du = fixedOf(m.ux);
    const int64_t dv = fixedOf(m.vx);
    return {fixedOf(m.uy * y + m.uc) + du * x0, fixedOf(m.vy * y + m.vc) + dv * x0, du, dv};
}

// One piece's art in the window: the pixels it may touch and where they sample the art.
struct Placement {
    SampleSource art;
    Area area;
    Mapping mapping;
};

// The smallest art level at least as fine as the window: level k has scale 1 / 2^k.
size_t levelFor(const PieceArt& art, double scale)
{
    size_t k = 0;
    while (k + 1 < art.levels.size() && std::ldexp(1.0, -static_cast<int>(k + 1)) >= scale)
        ++k;
    return k;
}

Placement placePiece(const TablePuzzle& puzzle, const std::vector<PieceArt>& art, const Camera& camera,
                     const TableGroup& where, uint32_t piece)
{
    const size_t k = levelFor(art[piece], camera.scale);
    const ArtLevel& level = art[piece].levels[k];
    const double size = std::ldexp(1.0, static_cast<int>(k));  // table pixels per level pixel
    Placement placed;
    placed.art = {level.pixels.get(), static_cast<int32_t>(level.width), static_cast<int32_t>(level.height)};

    const PixelRect block =
        tableRectOf(where, {puzzle.homeX[piece], puzzle.homeY[piece], static_cast<int32_t>(puzzle.blockWidth[piece]),
                            static_cast<int32_t>(puzzle.blockHeight[piece])});
    // Bilinear sampling reaches half a level pixel past the block.
    const double s = camera.scale;
    placed.area = {pixelOf(std::floor((block.x - size - camera.left) * s)),
                   pixelOf(std::floor((block.y - size - camera.top) * s)),
                   pixelOf(std::ceil((block.x + block.width + size - camera.left) * s)),
                   pixelOf(std::ceil((block.y + block.height + size - camera.top) * s))};

    // The window pixel's centre on the table less the origin is (a + x / s, b + y / s); the picture point
    // is that turned back by the group's quarter turns.
    const double a = camera.left - where.originX + 0.5 / s;
    const double b = camera.top - where.originY + 0.5 / s;
    const double n = 1.0 / s;
    Mapping picture;
    switch (where.rotation & 3) {
    case 1:
        picture = {0.0, -n, -b, n, 0.0, a};
        break;
    case 2:
        picture = {-n, 0.0, -a, 0.0, -n, -b};
        break;
    case 3:
        picture = {0.0, n, b, -n, 0.0, -a};
        break;
    default:
        picture = {n, 0.0, a, 0.0, n, b};
        break;
    }
    placed.mapping = {picture.ux / size, picture.uy / size, (picture.uc - puzzle.homeX[piece]) / size - 0.5,
                      picture.vx / size, picture.vy / size, (picture.vc - puzzle.homeY[piece]) / size - 0.5};
    return placed;
}

// Window pixels being drawn: a frame, or a band of its rows kept apart while the layers under the overlays
// draw over it. Window pixel (left, top) is at `pixels`.
struct Rows {
    uint32_t* pixels;
    size_t stride;
    int32_t left;
    int32_t top;
};

Rows rowsOf(TableFrame& frame)
{
    return {frame.pixels.get(), frame.width, 0, 0};
}

uint32_t* rowAt(const Rows& rows, int32_t x, int32_t y)
{
    return rows.pixels + static_cast<size_t>(y - rows.top) * rows.stride + (x - rows.left);
}

// What a frame is drawn from.
struct Scene {
    const TablePuzzle& puzzle;
    const std::vector<PieceArt>& art;
    const Camera& camera;
    const TableLook& look;
    const TablePictures* pictures;
};

bool groupShown(const Scene& scene, uint32_t group)
{
    if (scene.look.shown == nullptr)
        return true;
    const std::vector<uint32_t>& pieces = scene.puzzle.groups[group].pieces;
    return std::any_of(pieces.begin(), pieces.end(), [&scene](uint32_t piece) { return scene.look.shown[piece] != 0; });
}

void fill(const Rows& frame, Area area, uint32_t colour)
{
    if (area.empty())
        return;
    for (int32_t y = area.y0; y < area.y1; ++y)
        std::fill_n(rowAt(frame, area.x0, y), area.x1 - area.x0, colour);
}

// Each pixel written once: the background around the table, the surface on it.
void drawSurface(const Rows& frame, const Scene& scene, Area clip)
{
    const TableBounds& table = scene.puzzle.table;
    const Area surface = intersect(clip, centresIn(scene.camera, table.left, table.top, table.right, table.bottom));
    if (surface.empty()) {
        fill(frame, clip, scene.look.background);
        return;
    }
    fill(frame, {clip.x0, clip.y0, clip.x1, surface.y0}, scene.look.background);
    fill(frame, {clip.x0, surface.y0, surface.x0, surface.y1}, scene.look.background);
    fill(frame, surface, scene.look.surface);
    fill(frame, {surface.x1, surface.y0, clip.x1, surface.y1}, scene.look.background);
    fill(frame, {clip.x0, surface.y1, clip.x1, clip.y1}, scene.look.background);
}

void drawPicture(const Rows& frame, const FullPicture& picture, const Mapping& mapping, Area area)
{
    if (area.empty())
        return;
    const SampleSource source{picture.pixels.get(), static_cast<int32_t>(picture.width),
                              static_cast<int32_t>(picture.height)};
    for (int32_t y = area.y0; y < area.y1; ++y)
        copyPictureRow(rowAt(frame, area.x0, y), area.x1 - area.x0, source, walkOf(mapping, area.x0, y));
}

void drawFaintPicture(const Rows& frame, const Scene& scene, Area clip)
{
    if (!scene.look.faintPicture || scene.pictures == nullptr || scene.pictures->faint.width == 0)
        return;
    const FullPicture& faint = scene.pictures->faint;
    const Camera& camera = scene.camera;
    const double across = static_cast<double>(faint.width) / scene.puzzle.pictureWidth;
    const double down = static_cast<double>(faint.height) / scene.puzzle.pictureHeight;
    const Mapping mapping{across / camera.scale,
                          0.0,
                          (0.5 / camera.scale + camera.left) * across - 0.5,
                          0.0,
                          down / camera.scale,
                          (0.5 / camera.scale + camera.top) * down - 0.5};
    const Area place = centresIn(camera, 0.0, 0.0, scene.puzzle.pictureWidth, scene.puzzle.pictureHeight);
    drawPicture(frame, faint, mapping, intersect(clip, place));
}

void drawPiece(const Rows& frame, const Placement& placed, Area clip)
{
    const Area area = intersect(placed.area, clip);
    if (area.empty())
        return;
    for (int32_t y = area.y0; y < area.y1; ++y)
        blendArtRow(rowAt(frame, area.x0, y), area.x1 - area.x0, placed.art, walkOf(placed.mapping, area.x0, y));
}

// A group's pieces, `count` placements from `first`, reaching `reach`. Pieces of one group are added up in
// rows kept apart and laid over the table once, so where their soft edges share a pixel the coverages add
// up and no table shows through the seam; a piece alone is laid straight over.
void drawGroupPlacements(const Rows& frame, const Placement* first, size_t count, Area reach, Area clip)
{
    if (count == 1) {
        drawPiece(frame, *first, clip);
        return;
    }
    const Area area = intersect(reach, clip);
    if (area.empty())
        return;
    thread_local std::vector<uint32_t> sum;
    const int32_t width = area.x1 - area.x0;
    sum.resize(static_cast<size_t>(width) * kBandRows);
    for (int32_t y = area.y0; y < area.y1; y += kBandRows) {
        const Area rows{area.x0, y, area.x1, std::min(y + kBandRows, area.y1)};
        const Rows added{sum.data(), static_cast<size_t>(width), area.x0, y};
        std::fill_n(sum.data(), static_cast<size_t>(width) * (rows.y1 - rows.y0), 0u);
        for (size_t i = 0; i < count; ++i) {
            const Area piece = intersect(first[i].area, rows);
            if (piece.empty())
                continue;
            for (int32_t row = piece.y0; row < piece.y1; ++row) {
                addArtRow(rowAt(added, piece.x0, row), piece.x1 - piece.x0, first[i].art,
                          walkOf(first[i].mapping, piece.x0, row));
            }
        }
        for (int32_t row = rows.y0; row < rows.y1; ++row)
            blendPremultipliedRow(rowAt(frame, rows.x0, row), rowAt(added, rows.x0, row), width);
    }
}

// One group's pieces in the window and the pixels they may touch.
struct GroupPlacements {
    std::vector<Placement> pieces;
    Area reach;
};

GroupPlacements placeGroup(const Scene& scene, uint32_t group)
{
    const TableGroup& where = scene.puzzle.groups[group];
    GroupPlacements placed;
    for (uint32_t piece : where.pieces) {
        placed.pieces.push_back(placePiece(scene.puzzle, scene.art, scene.camera, where, piece));
        placed.reach = unite(placed.reach, placed.pieces.back().area);
    }
    return placed;
}

// The hint group's pieces at home, as a line of light pixels just outside their shape and dark ones just
// inside it.
void drawHint(TableFrame& frame, const Scene& scene, Area clip)
{
    const int32_t hint = scene.look.hintGroup;
    if (hint < 0 || static_cast<size_t>(hint) >= scene.puzzle.groups.size())
        return;
    const TableGroup home{.originX = 0, .originY = 0, .rotation = 0};
    std::vector<Placement> placements;
    Area reach;
    for (uint32_t piece : scene.puzzle.groups[hint].pieces) {
        placements.push_back(placePiece(scene.puzzle, scene.art, scene.camera, home, piece));
        reach = unite(reach, placements.back().area);
    }
    // Every pixel of the line needs its four neighbours' coverage.
    const Area lines = intersect(clip, grown(reach, 1));
    const Area covered = intersect(grown(clip, 1), reach);
    if (lines.empty() || covered.empty())
        return;
    const int32_t width = covered.x1 - covered.x0;
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * (covered.y1 - covered.y0), 0);
    for (const Placement& placed : placements) {
        const Area area = intersect(placed.area, covered);
        if (area.empty())
            continue;
        for (int32_t y = area.y0; y < area.y1; ++y) {
            maxArtAlphaRow(&alpha[static_cast<size_t>(y - covered.y0) * width + (area.x0 - covered.x0)],
                           area.x1 - area.x0, placed.art, walkOf(placed.mapping, area.x0, y));
        }
    }
    auto inside = [&](int32_t x, int32_t y) {
        if (x < covered.x0 || y < covered.y0 || x >= covered.x1 || y >= covered.y1)
            return false;
        return alpha[static_cast<size_t>(y - covered.y0) * width + (x - covered.x0)] >= 128;
    };
    for (int32_t y = lines.y0; y < lines.y1; ++y) {
        uint32_t* row = rowAt(rowsOf(frame), 0, y);
        for (int32_t x = lines.x0; x < lines.x1; ++x) {
            const bool in = inside(x, y);
            if (inside(x - 1, y) != in || inside(x + 1, y) != in || inside(x, y - 1) != in || inside(x, y + 1) != in)
                row[x] = in ? kHintDark : kHintLight;
        }
    }
}

// The preview's place in the bottom-right corner, clear of the game menu's bar in the top-right one: its own
// size, or a quarter of the window's width.
Area previewArea(const FullPicture& preview, const TableFrame& frame)
{
    const double fit = std::min({1.0, frame.width / 4.0 / preview.width, frame.height / 2.0 / preview.height});
    const int32_t width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(preview.width * fit)));
    const int32_t height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(preview.height * fit)));
    const int32_t right = static_cast<int32_t>(frame.width) - kPreviewMargin;
    const int32_t bottom = static_cast<int32_t>(frame.height) - kPreviewMargin;
    return {right - width, bottom - height, right, bottom};
}

void drawPreview(TableFrame& frame, const Scene& scene, Area clip)
{
    if (!scene.look.preview || scene.pictures == nullptr || scene.pictures->preview.width == 0)
        return;
    const FullPicture& preview = scene.pictures->preview;
    const Area place = previewArea(preview, frame);
    fill(rowsOf(frame), intersect(clip, grown(place, 1)), kPreviewBorder);
    const double across = static_cast<double>(preview.width) / (place.x1 - place.x0);
    const double down = static_cast<double>(preview.height) / (place.y1 - place.y0);
    const Mapping mapping{across, 0.0, (0.5 - place.x0) * across - 0.5, 0.0, down, (0.5 - place.y0) * down - 0.5};
    drawPicture(rowsOf(frame), preview, mapping, intersect(clip, place));
}

void drawOverlays(TableFrame& frame, const Scene& scene, Area clip)
{
    drawHint(frame, scene, clip);
    drawPreview(frame, scene, clip);
}

// A finished row into the frame without reading the frame's memory first.
void streamRow(uint32_t* to, const uint32_t* from, int32_t count)
{
    int32_t n = 0;
    for (; n < count && (reinterpret_cast<uintptr_t>(to + n) & 15) != 0; ++n)
        to[n] = from[n];
    for (; n + 4 <= count; n += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + n),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n)));
    for (; n < count; ++n)
        to[n] = from[n];
}

// The whole table within the clip, leaving out one group (or none, -1). The layers under the overlays are
// drawn band by band into rows kept apart, which stay in the cache while every piece over them blends, and
// then streamed into the frame.
void drawArea(TableFrame& frame, const Scene& scene, Area clip, int64_t without)
{
    if (clip.empty())
        return;
    // Bottom first; a group's pieces run from its `first` placement to the next group's.
    struct GroupRun {
        size_t first;
        Area reach;
    };
    std::vector<Placement> placements;
    std::vector<GroupRun> runs;
    for (uint32_t group : scene.puzzle.stack) {
        if (group == without || !groupShown(scene, group))
            continue;
        const TableGroup& where = scene.puzzle.groups[group];
        GroupRun run{placements.size(), {}};
        for (uint32_t piece : where.pieces) {
            const Placement placed = placePiece(scene.puzzle, scene.art, scene.camera, where, piece);
            if (!intersect(placed.area, clip).empty()) {
                placements.push_back(placed);
                run.reach = unite(run.reach, placed.area);
            }
        }
        if (placements.size() > run.first)
            runs.push_back(run);
    }
    runs.push_back({placements.size(), {}});
    thread_local std::vector<uint32_t> band;
    const int32_t width = clip.x1 - clip.x0;
    band.resize(static_cast<size_t>(width) * kBandRows);
    for (int32_t y = clip.y0; y < clip.y1; y += kBandRows) {
        const Area rows{clip.x0, y, clip.x1, std::min(y + kBandRows, clip.y1)};
        const Rows kept{band.data(), static_cast<size_t>(width), clip.x0, y};
        drawSurface(kept, scene, rows);
        drawFaintPicture(kept, scene, rows);
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            // The next group's first art is asked for as this group draws, in the band where it begins.
            const size_t next = runs[r + 1].first;
            if (next < placements.size() && placements[next].area.y0 >= rows.y0 && placements[next].area.y0 < rows.y1)
                prefetchArt(placements[next].art);
            drawGroupPlacements(kept, &placements[runs[r].first], next - runs[r].first, runs[r].reach, rows);
        }
        for (int32_t row = rows.y0; row < rows.y1; ++row)
            streamRow(rowAt(rowsOf(frame), clip.x0, row), rowAt(kept, clip.x0, row), width);
    }
    _mm_sfence();
    drawOverlays(frame, scene, clip);
}

void sizeFrame(TableFrame& frame, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (frame.pixels != nullptr && frame.width == static_cast<uint32_t>(width)
        && frame.height == static_cast<uint32_t>(height))
        return;
    frame.width = static_cast<uint32_t>(width);
    frame.height = static_cast<uint32_t>(height);
    frame.pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(width) * height);
}

void copyArea(TableFrame& to, const TableFrame& from, Area area)
{
    if (area.empty())
        return;
    for (int32_t y = area.y0; y < area.y1; ++y) {
        const size_t at = static_cast<size_t>(y) * from.width + area.x0;
        std::memcpy(to.pixels.get() + at, from.pixels.get() + at, sizeof(uint32_t) * (area.x1 - area.x0));
    }
}

// 8-bit RGB, as the area reduction takes it.
struct RgbPicture {
    std::vector<uint8_t> bytes;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Area averaged down to at most `maxSide` pixels on the long side, or kept as it is when it is no longer. The
// source comes a row at a time, as 8-bit RGB from `rowAt(y, row)`, so a large picture is never copied whole.
RgbPicture reducedTo(uint32_t width, uint32_t height, uint32_t maxSide,
                     const std::function<void(uint32_t y, uint8_t* row)>& rowAt)
{
    const uint32_t longSide = std::max(width, height);
    auto side = [&](uint32_t length) {
        if (longSide <= maxSide)
            return length;
        return std::clamp<uint32_t>(
            static_cast<uint32_t>(std::lround(static_cast<double>(length) * maxSide / longSide)), 1, length);
    };
    RgbPicture reduced{{}, side(width), side(height)};
    const size_t rowBytes = static_cast<size_t>(reduced.width) * 3;
    reduced.bytes.resize(rowBytes * reduced.height);
    if (longSide <= maxSide) {
        for (uint32_t y = 0; y < height; ++y)
            rowAt(y, reduced.bytes.data() + y * rowBytes);
        return reduced;
    }
    RowReduction reduction;
    startRowReduction(reduction, width, height, reduced.width, reduced.height);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        rowAt(y, row.data());
        reduceRow(reduction, y, row.data(), [&](uint32_t targetY, const uint8_t* rgb) {
            std::copy_n(rgb, rowBytes, reduced.bytes.data() + targetY * rowBytes);
        });
    }
    return reduced;
}

// Opaque pixels, each channel shifted down by `dim` bits.
FullPicture fullOf(const RgbPicture& rgb, int dim)
{
    FullPicture picture;
    picture.width = rgb.width;
    picture.height = rgb.height;
    picture.pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(rgb.width) * rgb.height);
    for (size_t i = 0; i < static_cast<size_t>(rgb.width) * rgb.height; ++i) {
        picture.pixels[i] = 0xFF000000u | static_cast<uint32_t>(rgb.bytes[i * 3] >> dim) << 16
                            | static_cast<uint32_t>(rgb.bytes[i * 3 + 1] >> dim) << 8 | (rgb.bytes[i * 3 + 2] >> dim);
    }
    return picture;
}

}  // namespace

TablePictures makeTablePictures(const FullPicture& picture)
{
    if (picture.width == 0 || picture.height == 0)
        return {};
    // The preview comes from the faint picture's size: averaging the average is as smooth and far quicker.
    const RgbPicture middle =
        reducedTo(picture.width, picture.height, kFaintMaxSide, [&picture](uint32_t y, uint8_t* row) {
            const uint32_t* pixels = picture.pixels.get() + static_cast<size_t>(y) * picture.width;
            for (uint32_t x = 0; x < picture.width; ++x) {
                row[x * 3] = static_cast<uint8_t>(pixels[x] >> 16);
                row[x * 3 + 1] = static_cast<uint8_t>(pixels[x] >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(pixels[x]);
            }
        });
    const size_t middleRowBytes = static_cast<size_t>(middle.width) * 3;
    TablePictures pictures;
    pictures.faint = fullOf(middle, 2);
    pictures.preview = fullOf(reducedTo(middle.width, middle.height, kPreviewMaxSide,
                                        [&middle, middleRowBytes](uint32_t y, uint8_t* row) {
                                            std::copy_n(middle.bytes.data() + y * middleRowBytes, middleRowBytes, row);
                                        }),
                              0);
    return pictures;
}

void drawTable(TableCanvas& canvas, const TablePuzzle& puzzle, const std::vector<PieceArt>& art,
               const TablePictures& pictures, const Camera& camera, const TableLook& look)
{
    sizeFrame(canvas.frame, camera.windowWidth, camera.windowHeight);
    canvas.look = look;
    canvas.pictures = &pictures;
    canvas.heldGroup = -1;
    canvas.heldRect = {};
    const Area whole = windowArea(canvas.frame);
    drawArea(canvas.frame, {puzzle, art, camera, look, &pictures}, whole, -1);
    canvas.changed = rectOf(whole);
}

void drawHeldGroup(TableCanvas& canvas, const TablePuzzle& puzzle, const std::vector<PieceArt>& art,
                   const Camera& camera, uint32_t group)
{
    const Scene scene{puzzle, art, camera, canvas.look, canvas.pictures};
    TableFrame& frame = canvas.frame;
    const GroupPlacements held = placeGroup(scene, group);
    const Area now = intersect(held.reach, windowArea(frame));
    Area before = areaOf(canvas.heldRect);
    if (canvas.heldGroup != static_cast<int32_t>(group)) {
        // Once per hold: the frame without the group, drawn again only where the group lies.
        sizeFrame(canvas.under, static_cast<int32_t>(frame.width), static_cast<int32_t>(frame.height));
        std::memcpy(canvas.under.pixels.get(), frame.pixels.get(), sizeof(uint32_t) * frame.width * frame.height);
        drawArea(canvas.under, scene, now, group);
        canvas.heldGroup = static_cast<int32_t>(group);
        before = now;
    }
    copyArea(frame, canvas.under, before);
    copyArea(frame, canvas.under, now);
    if (groupShown(scene, group))
        drawGroupPlacements(rowsOf(frame), held.pieces.data(), held.pieces.size(), held.reach, now);
    drawOverlays(frame, scene, now);
    canvas.heldRect = rectOf(now);
    canvas.changed = rectOf(unite(before, now));
}
