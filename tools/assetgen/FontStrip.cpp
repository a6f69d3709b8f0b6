// The font strip "base_font_mask.bmp": 71 glyphs of an italic serif face, each fitted to its fixed width.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Assets.h"

namespace {

// An italic face: its "f" and "y" reach under their neighbours, which the text layout's pair spacing expects.
constexpr const char* kFace = KESTRELON_FONT_DIR "/DejaVuSerifCondensed-Italic.ttf";
constexpr int kPixelSize = 30;
constexpr int kBaseline = 28;  // rows from the top of the line
// Pixels the upright strokes are made heavier by, and their width in the face at this size.
constexpr double kBolder = 0.625;
constexpr double kStem = 2.5;
// Coverage from which a pixel counts as ink when the room between glyphs is judged.
constexpr int kInk = 128;
// The empty columns aimed for between the ink of neighbouring letters.
constexpr int kGap = 3;
// Horizontal scales a glyph may be drawn at, in twentieths of its natural width.
constexpr int kFirstScale = 14;
constexpr int kLastScale = 28;
constexpr int kScales = kLastScale - kFirstScale + 1;
constexpr int kNaturalScale = 20 - kFirstScale;
// What distorting a glyph costs against uneven gaps, for every neighbour it is judged with.
constexpr double kDistortionCost = 20;
constexpr int kNoInk = INT_MAX;
// Rows further apart than this do not decide how close two glyphs look.
constexpr int kReach = 8;
constexpr int8_t kApart = INT8_MAX;
constexpr double kFar = 1e9;

// One glyph drawn at one horizontal scale: its ink and, for every row of the line, the ink's first and
// last column counted from the ink's left edge.
struct Shape {
    bool fits = false;  // no wider than the glyph's cell
    int width = 0;
    int top = 0;  // line row of the ink's first row, as the text is seen
    int rows = 0;
    std::vector<uint8_t> ink;
    std::array<int, kFontLineHeight> first{};
    std::array<int, kFontLineHeight> last{};
};

Shape render(FT_Face face, int glyph, int scale)
{
    char c = kCharacterSet[glyph];
    FT_Matrix m{static_cast<FT_Fixed>((kFirstScale + scale) * 65536 / 20), 0, 0, 65536};
    FT_Set_Transform(face, &m, nullptr);
    Shape s;
    s.first.fill(kNoInk);
    s.last.fill(-1);
    s.fits = c == ' ';
    if (c == ' ' || FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return s;
    // A little extra weight keeps the thin italic strokes readable in yellow on blue. The scale has
    // widened or narrowed the upright strokes already, so they get that much less or more, and every
    // glyph keeps the same weight.
    double stretch = (kFirstScale + scale) / 20.0 - 1;
    FT_Outline_EmboldenXY(&face->glyph->outline, static_cast<FT_Pos>(std::lround((kBolder - stretch * kStem) * 64)),
                          kBolder * 32);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return s;
    const FT_Bitmap& b = face->glyph->bitmap;
    s.width = static_cast<int>(b.width);
    s.rows = static_cast<int>(b.rows);
    s.top = kBaseline - face->glyph->bitmap_top;
    s.fits = s.width <= glyphWidths[glyph];
    for (int r = 0; r < s.rows; ++r) {
        for (int k = 0; k < s.width; ++k) {
            uint8_t v = b.buffer[r * b.pitch + k];
            s.ink.push_back(v);
            int row = s.top + r;
            if (v >= kInk && row >= 0 && row < kFontLineHeight) {
                s.first[row] = std::min(s.first[row], k);
                s.last[row] = std::max(s.last[row], k);
            }
        }
    }
    return s;
}

// How close b's ink comes to a's, for each row distance from -kReach to kReach between a row of a and a row
// of b: the least column difference from a's last ink to b's first, with both inks starting in the same
// column. kApart where no such rows have ink.
using Reach = std::array<int8_t, 2 * kReach + 1>;

Reach measureReach(const Shape& a, const Shape& b)
{
    Reach reach;
    reach.fill(kApart);
    for (int r = 0; r < kFontLineHeight; ++r) {
        if (a.last[r] < 0)
            continue;
        for (int q = std::max(0, r - kReach); q <= std::min(kFontLineHeight - 1, r + kReach); ++q) {
            if (b.first[q] == kNoInk)
                continue;
            int8_t& closest = reach[q - r + kReach];
            closest = static_cast<int8_t>(std::min<int>(closest, b.first[q] - a.last[r]));
        }
    }
    return reach;
}

// The empty room between two inks, `shift` columns further apart than in `reach`: the distance between their
// nearest pixels less one, so 0 when they touch and below 0 when they overlap.
double room(const Reach& reach, int shift)
{
    double closest = kFar;
    for (int rows = -kReach; rows <= kReach; ++rows) {
        if (reach[rows + kReach] == kApart)
            continue;
        int columns = reach[rows + kReach] + shift;
        // Ink of b that reaches under or over a's stands one row distance away from it.
        double distance = columns >= 1 ? std::hypot(columns, rows) : rows == 0 ? columns : std::abs(rows);
        closest = std::min(closest, distance - 1);
    }
    return closest;
}

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether text sets b straight after a: within words, and punctuation beside the words it belongs to.
bool standTogether(char a, char b)
{
    bool wordA = isWordCharacter(a), wordB = isWordCharacter(b);
    bool closer = std::strchr(".,)!:", b) != nullptr;
    if (wordA)
        return wordB || closer || b == '-' || b == '\'';
    if (a == '(' || a == '-' || a == '\'')
        return wordB;
    return std::strchr(".,)!:", a) != nullptr && closer;
}

// Where a glyph stands in its cell: the scale it is drawn at and the column of its ink's left edge.
struct Placement {
    int scale = kNaturalScale;
    int offset = 0;
};

// Places every glyph in its cell so that, with the text layout's pair spacing, neighbouring letters are
// kept an even kGap apart, distorting the glyphs as little as that allows.
class Fitter {
public:
    explicit Fitter(FT_Face face)
    {
        for (int g = 0; g < kGlyphCount; ++g)
            for (int s = 0; s < kScales; ++s)
                shapes_[g][s] = render(face, g, s);
        for (int a = 0; a < kGlyphCount; ++a)
            for (int b = 0; b < kGlyphCount; ++b)
                if (standTogether(kCharacterSet[a], kCharacterSet[b]))
                    addPair(a, b);
        for (int g = 0; g < kGlyphCount; ++g) {
            Placement& p = placements_[g];
            while (p.scale > 0 && !shapes_[g][p.scale].fits)
                --p.scale;
            p.offset = std::max(0, (glyphWidths[g] - shapes_[g][p.scale].width) / 2);
        }
    }

    const Shape& shape(int g) const { return shapes_[g][placements_[g].scale]; }
    int offset(int g) const { return placements_[g].offset; }

    void fit()
    {
        for (bool moved = true; moved;) {
            moved = false;
            for (int g = 0; g < kGlyphCount; ++g)
                moved = improve(g) || moved;
        }
    }

private:
    struct Pair {
        int a, b;
        std::vector<Reach> reach;  // by a's scale and b's scale
    };

    void addPair(int a, int b)
    {
        Pair pair{a, b, std::vector<Reach>(kScales * kScales)};
        for (int sa = 0; sa < kScales; ++sa)
            for (int sb = 0; sb < kScales; ++sb)
                pair.reach[sa * kScales + sb] = measureReach(shapes_[a][sa], shapes_[b][sb]);
        pairsOf_[a].push_back(pairs_.size());
        if (b != a)
            pairsOf_[b].push_back(pairs_.size());
        pairs_.push_back(std::move(pair));
    }

    double pairCost(const Pair& pair) const
    {
        const Placement& pa = placements_[pair.a];
        const Placement& pb = placements_[pair.b];
        int shift =
            glyphWidths[pair.a] + pairSpacing(kCharacterSet[pair.a], kCharacterSet[pair.b]) + pb.offset - pa.offset;
        double gap = room(pair.reach[pa.scale * kScales + pb.scale], shift);
        if (gap == kFar)
            return 0;
        // A few large misses show more than many small ones, and touching ink reads as one smudge.
        double miss = gap - kGap;
        double touch = gap < 1 ? 1 - gap : 0;
        return miss * miss * (1 + miss * miss / 4) + 100 * touch * touch;
    }

    double glyphCost(int g) const
    {
        double cost = 0;
        for (size_t i : pairsOf_[g])
            cost += pairCost(pairs_[i]);
        double stretch = std::log((kFirstScale + placements_[g].scale) / 20.0);
        return cost + kDistortionCost * static_cast<double>(pairsOf_[g].size()) * stretch * stretch;
    }

    bool improve(int g)
    {
        Placement& p = placements_[g];
        const Placement was = p;
        Placement best = p;
        double bestCost = glyphCost(g);
        for (int s = 0; s < kScales; ++s) {
            if (!shapes_[g][s].fits)
                continue;
            for (int o = 0; o + shapes_[g][s].width <= glyphWidths[g]; ++o) {
                p = Placement{s, o};
                double cost = glyphCost(g);
                if (cost < bestCost - 1e-9) {
                    bestCost = cost;
                    best = p;
                }
            }
        }
        p = best;
        return best.scale != was.scale || best.offset != was.offset;
    }

    std::vector<std::array<Shape, kScales>> shapes_ = std::vector<std::array<Shape, kScales>>(kGlyphCount);
    std::array<Placement, kGlyphCount> placements_;
    std::vector<Pair> pairs_;
    std::array<std::vector<size_t>, kGlyphCount> pairsOf_;
};

}  // namespace

bool writeFont(const OutputFolder& folder)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    if (FT_New_Face(library, kFace, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    Fitter fitter(face);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    fitter.fit();

    // Upright text line, row 0 at the top; stored later with its bottom row first.
    std::vector<uint8_t> line(static_cast<size_t>(kFontLineHeight) * kFontStripWidth, 0);
    int x = 0;
    for (int g = 0; g < kGlyphCount; ++g) {
        const Shape& s = fitter.shape(g);
        // The game draws "p" one row lower than the other glyphs; the strip holds it one row higher.
        int lift = kCharacterSet[g] == 'p' ? 1 : 0;
        for (int r = 0; r < s.rows; ++r) {
            int row = s.top + r - lift;
            if (row < 0 || row >= kFontLineHeight)
                continue;
            for (int k = 0; k < std::min(s.width, glyphWidths[g] - fitter.offset(g)); ++k)
                line[static_cast<size_t>(row) * kFontStripWidth + x + fitter.offset(g) + k] =
                    s.ink[static_cast<size_t>(r) * s.width + k];
        }
        x += glyphWidths[g];
    }
    std::vector<uint8_t> strip(line.size());
    for (int s = 0; s < kFontLineHeight; ++s)
        std::copy_n(&line[static_cast<size_t>(kFontLineHeight - 1 - s) * kFontStripWidth], kFontStripWidth,
                    &strip[static_cast<size_t>(s) * kFontStripWidth]);
    return writeFontStrip(folder, "base_font_mask.bmp", kFontStripWidth, kFontLineHeight, strip);
}
