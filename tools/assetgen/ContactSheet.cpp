// The contact sheet: every shipped file read back from the program folder and shown on one PNG picture.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Assets.h"
#include "Shapes.h"

namespace {

// A missing or unreadable file gives an empty vector, which the readers below turn into an empty
// picture or mask.
std::vector<uint8_t> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Little-endian value of `bytes` bytes at `at`; bytes past the end count as zero, so short files
// read as zeros. Bytes 0x34, 0x12 give 0x1234.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | (at + i < b.size() ? b[at + i] : 0);
    return v;
}

// An upright picture to paste: straight colours and alpha, 0..1.
struct Sheet {
    int width = 0, height = 0;
    std::vector<Colour> pixels;
};

// The game's 16-bit artwork ("keyed" shows 0x0000 as the menu blue), turned back upright.
Sheet readArtwork(const std::string& path, bool withAlpha, bool keyed)
{
    std::vector<uint8_t> b = readAll(path);
    Sheet s;
    if (b.size() < 54)
        return s;
    // BMP header fields: pixel data offset at 10, width at 18 and height at 22, only the low two
    // bytes of each size being read here.
    int w = static_cast<int>(le(b, 18, 2)), h = static_cast<int>(le(b, 22, 2));
    size_t offset = le(b, 10, 4);
    // Plain BMP rows are padded to a multiple of 4 bytes (width 5 gives 10, padded to 12); the
    // alpha files keep rows unpadded.
    int rowBytes = withAlpha ? w * 2 : (w * 2 + 3) & ~3;
    // The alpha plane follows the pixel data, rounded up to a 4-byte boundary, one byte per pixel
    // in the same row order.
    size_t alphaAt = (offset + static_cast<size_t>(w) * h * 2 + 3) & ~size_t{3};
    s.width = h;
    s.height = w;
    s.pixels.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            uint16_t p = static_cast<uint16_t>(le(b, offset + static_cast<size_t>(r) * rowBytes + 2 * c, 2));
            Colour colour = colourFrom565(p);
            if (withAlpha)
                colour.a = le(b, alphaAt + static_cast<size_t>(r) * w + c, 1) / 255.0;
            // The progress square's alpha is an order of appearance: show it complete.
            if (withAlpha && path.ends_with("progress_bar.bmpa"))
                colour.a = colour.a > 0 ? 1 : 0;
            else if (keyed && p == 0)
                colour.a = 0;
            // The inverse of storedIndex: stored row r, column c is view pixel (h - 1 - r, c),
            // since the stored height is the view width.
            s.pixels[static_cast<size_t>(c) * s.width + (h - 1 - r)] = colour;
        }
    return s;
}

struct MaskFile {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// A 4-byte header of width and height, then row-major coverage; the resize pads a short file with
// zeros or drops extra bytes.
MaskFile readMask(const std::string& path)
{
    std::vector<uint8_t> b = readAll(path);
    MaskFile m;
    if (b.size() < 4)
        return m;
    m.width = static_cast<int>(le(b, 0, 2));
    m.height = static_cast<int>(le(b, 2, 2));
    m.coverage.assign(b.begin() + 4, b.end());
    m.coverage.resize(static_cast<size_t>(m.width) * m.height);
    return m;
}

// A figure with its parts, each mask in its own tint, upright.
Sheet figureSheet(const OutputFolder& folder, const FigureFiles& files)
{
    // Tint 0 is the figure, tints 1..4 its parts, so this covers a figure with at most four parts.
    static const Colour tints[5] = {rgb(250, 220, 70), rgb(70, 150, 240), rgb(230, 90, 80), rgb(90, 200, 120),
                                    rgb(190, 110, 230)};
    MaskFile figure = readMask(folder.path + files.mask);
    Sheet s;
    s.width = figure.height;
    s.height = figure.width;
    // Starts opaque black and adds each mask's tint scaled by its coverage; since writeFigures
    // makes the figure and its parts add up to 255 on every pixel, each pixel ends as a blend of
    // tints.
    s.pixels.assign(static_cast<size_t>(s.width) * s.height, Colour{0, 0, 0, 1});
    for (int k = 0; k <= files.partCount; ++k) {
        MaskFile m = k == 0 ? figure : readMask(folder.path + files.parts[k - 1]);
        // A part whose size differs from the figure's, including a missing part read as 0 x 0, is
        // left out.
        if (m.width != figure.width || m.height != figure.height)
            continue;
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                double v = m.coverage[static_cast<size_t>(r) * m.width + c] / 255.0;
                // The same turn as in readArtwork: the mask's width runs down the view.
                Colour& p = s.pixels[static_cast<size_t>(c) * s.width + (m.height - 1 - r)];
                p.r += tints[k].r * v;
                p.g += tints[k].g * v;
                p.b += tints[k].b * v;
            }
    }
    return s;
}

// A preset picture: a bottom-up BMP of 8, 16 or 24 bits, shown as an ordinary viewer would.
Sheet readPicture(const std::string& path)
{
    std::vector<uint8_t> b = readAll(path);
    Sheet s;
    if (b.size() < 54)
        return s;
    // Width and height are read as 4-byte fields here, and the bit count at 28 picks the pixel
    // format.
    int w = static_cast<int>(le(b, 18, 4)), h = static_cast<int>(le(b, 22, 4)), bits = static_cast<int>(le(b, 28, 2));
    size_t offset = le(b, 10, 4);
    // Rows are padded to 4 bytes: width 3 at 24 bits gives 9 bytes, padded to 12.
    int rowBytes = (w * bits / 8 + 3) & ~3;
    s.width = w;
    s.height = h;
    s.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored bottom-up, so view row y comes from file row h - 1 - y.
            size_t row = offset + static_cast<size_t>(h - 1 - y) * rowBytes;
            Colour c;
            if (bits == 24)
                c = rgb(b[row + 3 * x + 2], b[row + 3 * x + 1], b[row + 3 * x]);
            else if (bits == 16)
                c = colourFrom565(static_cast<uint16_t>(le(b, row + 2 * x, 2)));
            else {
                // Palette entries start right after the 54-byte header, four bytes each in blue,
                // green, red order.
                size_t entry = 54 + 4 * static_cast<size_t>(b[row + x]);
                c = rgb(b[entry + 2], b[entry + 1], b[entry]);
            }
            s.pixels[static_cast<size_t>(y) * w + x] = c;
        }
    return s;
}

// An empty sheet draws nothing. Pixels are composed over `under` into an alpha-free RGB24 surface,
// then painted scaled with the nearest filter so enlarged pixels stay sharp squares; save and
// restore keep the translation and scale off the caller's context.
void paste(cairo_t* cr, const Sheet& s, double x, double y, int scale, Colour under)
{
    if (s.width == 0)
        return;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.width, s.height);
    cairo_surface_flush(img);
    uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img));
    int stride = cairo_image_surface_get_stride(img) / 4;
    for (int j = 0; j < s.height; ++j)
        for (int i = 0; i < s.width; ++i) {
            Colour c = mix(under, s.pixels[static_cast<size_t>(j) * s.width + i],
                           s.pixels[static_cast<size_t>(j) * s.width + i].a);
            // Rounds to the nearest byte: 0.5 gives 0.5 * 255 + 0.5 = 128.
            auto v = [](double t) { return static_cast<uint32_t>(std::clamp(t, 0.0, 1.0) * 255 + 0.5); };
            data[j * stride + i] = v(c.r) << 16 | v(c.g) << 8 | v(c.b);
        }
    cairo_surface_mark_dirty(img);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

// The text as the game sets it: the glyph strip cut at the fixed widths, with the pair spacing.
Sheet textSheet(const MaskFile& strip, const std::string& text, Colour colour)
{
    Sheet s;
    int sum = 0, prev = 0;
    std::vector<std::pair<int, int>> placed;  // left edge, glyph index
    // First pass: `sum` is the right edge after each glyph, widths plus the spacing for each pair;
    // the left edge is that minus the glyph's own width. Characters outside kCharacterSet are
    // skipped, and NUL is tested apart because strchr finds the terminator.
    for (size_t i = 0; i < text.size(); ++i) {
        const char* found = std::strchr(kCharacterSet, text[i]);
        if (found == nullptr || text[i] == 0)
            continue;
        int g = static_cast<int>(found - kCharacterSet), c = text[i];
        sum += glyphWidths[g];
        if (i != 0)
            sum += pairSpacing(static_cast<char>(prev), static_cast<char>(c));
        prev = c;
        placed.push_back({sum - glyphWidths[g], g});
    }
    // Four spare columns, and at least 1 so an empty text still gives a sheet that paste draws;
    // the extra row leaves room for the dropped 'p'.
    s.width = std::max(1, sum + 4);
    s.height = strip.height + 1;
    s.pixels.assign(static_cast<size_t>(s.width) * s.height, Colour{0, 0, 0, 0});
    for (auto [left, g] : placed) {
        // A glyph's columns in the strip start after the widths of all glyphs before it in
        // kCharacterSet.
        int x0 = 0;
        for (int k = 0; k < g; ++k)
            x0 += glyphWidths[k];
        int drop = kCharacterSet[g] == 'p' ? 1 : 0;
        for (int row = 0; row < strip.height; ++row)
            for (int k = 0; k < glyphWidths[g]; ++k) {
                // Strip rows are flipped, so strip row 0 lands on the sheet's bottom row (one
                // lower still for 'p').
                int x = left + k, y = strip.height - 1 - row + drop;
                if (x < 0 || x >= s.width)
                    continue;
                double v = strip.coverage[static_cast<size_t>(row) * strip.width + x0 + k] / 255.0;
                Colour& p = s.pixels[static_cast<size_t>(y) * s.width + x];
                // Coverage adds into alpha up to 1 while the colour stays the text colour, so
                // overlapping glyph columns only grow more opaque; paste does the blending over
                // the background.
                p = mix(p, colour, v);
                p.a = std::min(1.0, p.a + v);
                p.r = colour.r;
                p.g = colour.g;
                p.b = colour.b;
            }
    }
    return s;
}

}  // namespace

bool writeContactSheet(const std::string& pngPath, const OutputFolder& folder)
{
    // Drawn on a tall canvas with `y` moving down section by section, then cut to the final `y` at
    // the end.
    const int width = 1720, height = 5400;
    const Colour blue = colourFrom565(kMenuBackground);
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr;
    setColour(cr, rgb(30, 30, 36));
    cairo_paint(cr);
    TextFace labelFace("DejaVuSans.ttf");
    // Fills the path that textPath builds for the text at (x, y) in light grey.
    auto label = [&](double x, double y, const std::string& text, double size) {
        textPath(cr, labelFace, size, x, y, text);
        setColour(cr, rgb(225, 225, 230));
        cairo_fill(cr);
    };

    // Artwork, at twice its size when small, on the menu blue.
    label(20, 34, "Artwork (as seen, keyed colour 0x0000 shown as the menu blue)", 20);
    struct Art {
        const char* name;
        bool alpha, keyed;
    };
    const Art art[] = {
        {"kestrelon_logo.bmpa", true, false},
        {"gradient_line.bmp", false, false},
        {"image_border.bmp", false, true},
        {"scroll_line.bmp", false, false},
        {"slider_panel.bmp", false, true},
        {"slider_ball.bmpa", true, false},
        {"progress_bar.bmpa", true, false},
        {"popup_menu.bmp", false, true},
        {"popup_menu_closed.bmp", false, true},
        {"left_arrow.bmp", false, true},
        {"right_arrow.bmp", false, true},
        {"plus.bmp", false, true},
        {"disabled_plus.bmp", false, true},
        {"minus.bmp", false, true},
        {"disabled_minus.bmp", false, true},
        {"question.bmp", false, true},
        {"rect_style.bmp", false, true},
        {"classic_style.bmp", false, true},
        {"curl_style.bmp", false, true},
        {"fancy_style.bmp", false, true},
        {"filled_rect_style.bmp", false, true},
        {"filled_classic_style.bmp", false, true},
        {"filled_curl_style.bmp", false, true},
        {"filled_fancy_style.bmp", false, true},
        {"curl.bmp", false, true},
        {"filled_curl.bmp", false, true},
        {"scroll_up.bmp", false, true},
        {"scroll_down.bmp", false, true},
        {"scroller.bmp", false, true},
    };
    // Cards flow left to right and wrap when they would cross the 20-pixel right margin; each row
    // is as tall as its tallest card.
    double x = 20, y = 50, rowHeight = 0;
    for (const Art& a : art) {
        Sheet s = readArtwork(folder.path + a.name, a.alpha, a.keyed);
        // A picture no larger than 200 on either side is doubled: 100 x 40 gives a card 216 wide
        // and 120 tall, the 16 and 40 leaving room for the margin and the label.
        int scale = std::max(s.width, s.height) <= 200 ? 2 : 1;
        double w = std::max(s.width * scale + 16.0, 130.0), h = s.height * scale + 40.0;
        if (x + w > width - 20) {
            x = 20;
            y += rowHeight;
            rowHeight = 0;
        }
        cairo_rectangle(cr, x, y, w - 8, h - 8);
        setColour(cr, blue);
        cairo_fill(cr);
        paste(cr, s, x + 4, y + 4, scale, blue);
        label(x + 4, y + h - 16, std::string(a.name) + " " + std::to_string(s.width) + "x" + std::to_string(s.height),
              11);
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    y += rowHeight + 20;

    // The font.
    label(20, y + 20, "Font strip base_font_mask.bmp in 0xEF07 on 0x1111", 20);
    y += 36;
    MaskFile strip = readMask(folder.path + "base_font_mask.bmp");
    const char* lines[] = {"PLAY   OPTIONS   EXIT   Shape style   Difficulty   Rotation",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                           "0123456789 .,()!:-' Flip Screen, Rotate Key: Return",
                           "If you enable Rotation option, you'll fly by the lazy dog! (256)"};
    // A blue band for the four lines, set 42 pixels apart.
    cairo_rectangle(cr, 20, y, width - 40, 4 * 42 + 16);
    setColour(cr, blue);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k)
        paste(cr, textSheet(strip, lines[k], colourFrom565(kMenuText)), 36, y + 8 + 42 * k, 1, blue);
    y += 4 * 42 + 40;

    // Figures, each with its parts in their own tints.
    label(20, y + 20, "Figures (yellow) and their parts (blue, red, green, violet), at twice their size", 20);
    y += 36;
    x = 20;
    rowHeight = 0;
    // Figures are always doubled, with the same wrapping as the artwork cards.
    for (const FigureFiles& files : kFigureFiles) {
        Sheet s = figureSheet(folder, files);
        double w = s.width * 2 + 16.0, h = s.height * 2 + 36.0;
        if (x + w > width - 20) {
            x = 20;
            y += rowHeight;
            rowHeight = 0;
        }
        paste(cr, s, x, y, 2, blue);
        label(x, y + h - 16, std::string(files.mask) + " " + std::to_string(s.width) + "x" + std::to_string(s.height),
              11);
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    y += rowHeight + 20;

    // The presets.
    label(20, y + 20, "Preset pictures", 20);
    y += 36;
    for (size_t k = 0; k < kPresetPictures.size(); ++k) {
        // Two presets per row, 660 across and 520 down: k = 3 sits at x 680, one row below the
        // first.
        double px = 20 + (k % 2) * 660.0, py = y + (k / 2) * 520.0;
        paste(cr, readPicture(folder.path + kPresetPictures[k]), px, py, 1, blue);
        label(px, py + 500, kPresetPictures[k], 14);
    }
    // The icon goes right of the two preset columns, at twice its size.
    x = 1350;
    paste(cr, readPicture(folder.path + "icon.bmp"), x, y, 2, blue);
    label(x, y + 148, "icon.bmp (desktop window icon)", 12);
    // Four rows of presets are reserved whatever the list's length.
    y += 4 * 520 + 10;

    // The large presets, whose whole look the presets above show: a piece from the middle at full size.
    label(20, y + 20, "Large preset pictures: the middle 400 x 300 at full size", 20);
    y += 36;
    for (size_t k = 0; k < kLargePresetPictures.size(); ++k) {
        // Four per row in 420 x 330 cells; each PNG is clipped to a 400 x 300 rectangle with its
        // centre on the rectangle's centre, so a 1280 x 960 picture is placed at px - 440.
        double px = 20 + (k % 4) * 420.0, py = y + (k / 4) * 330.0;
        cairo_surface_t* large = cairo_image_surface_create_from_png((folder.path + kLargePresetPictures[k]).c_str());
        int w = cairo_image_surface_get_width(large), h = cairo_image_surface_get_height(large);
        cairo_rectangle(cr, px, py, 400, 300);
        cairo_set_source_surface(cr, large, px + 200 - w / 2, py + 150 - h / 2);
        cairo_fill(cr);
        cairo_surface_destroy(large);
        label(px, py + 316, std::string(kLargePresetPictures[k]) + " " + std::to_string(w) + "x" + std::to_string(h),
              12);
    }
    // Two rows of large presets are reserved whatever the list's length.
    y += 2 * 330;
    // Cut to what was drawn.
    Canvas out(width, static_cast<int>(y));
    // Painting the tall canvas onto one only `y` high keeps just its top, cutting off the unused
    // part.
    cairo_set_source_surface(out.cr, sheet.surface, 0, 0);
    cairo_paint(out.cr);
    cairo_surface_flush(out.surface);
    // True only when cairo writes the PNG without error.
    return cairo_surface_write_to_png(out.surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
}
