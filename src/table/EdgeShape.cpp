// The edges between a large puzzle's cells: knobs drawn as cubic Bezier curves and flattened to 1/256 pixel.
// Only IEEE additions, multiplications and divisions, each rounded exactly, decide a point, so a seed cuts the
// same edges on every machine.
#include "table/EdgeShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The cut's own generator: cutting draws nothing from the game's sequence.
struct CutRandom {
    uint64_t state;
    uint32_t next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    double between(double low, double high) { return low + (high - low) * (next() / 2147483648.0); }
    double sign() { return (next() >> 30) & 1 ? 1.0 : -1.0; }
};

// A point of a knob's outline and its two Bezier handles, in thousandths of the edge's scale: u along the
// edge from the knob's centre, v across it towards the knob's head.
struct Anchor {
    double u, v;
    double inU, inV;
    double outU, outV;
};
using KnobOutline = std::array<Anchor, 7>;

// A round head about a fifth of the cell wide on a neck half as wide, a quarter of the cell deep.
constexpr KnobOutline kClassicKnob = {{
    {-200, 0, 0, 0, 80, 0},
    {-55, 75, 0, -50, 0, 40},
    {-115, 150, 0, -40, 0, 60},
    {0, 255, -63, 0, 63, 0},
    {115, 150, 0, 60, 0, -40},
    {55, 75, 0, 40, 0, -50},
    {200, 0, -80, 0, 0, 0},
}};

// A larger, rounder head on a narrow neck, a third of the cell deep.
constexpr KnobOutline kCurlyKnob = {{
    {-240, 0, 0, 0, 90, 0},
    {-60, 90, 0, -60, 0, 45},
    {-150, 190, 0, -55, 0, 80},
    {0, 330, -85, 0, 85, 0},
    {150, 190, 0, 80, 0, -55},
    {60, 90, 0, 45, 0, -60},
    {240, 0, -90, 0, 0, 0},
}};

// One inner edge's draw: which side the knob points to and where along the edge, how large, how slanted,
// and how far the line waves (curly only).
struct KnobDraw {
    double side = 1;    // +1 towards the cell below or to the right
    double centre = 0;  // fraction of the edge's length
    double size = 1;
    double slant = 0;  // u moves by slant * v
    double wave = 0;   // the S-curve's largest swing, as a fraction of the scale
};

KnobDraw drawKnob(CutRandom& random, LargeStyle style)
{
    KnobDraw draw;
    draw.side = random.sign();
    draw.centre = random.between(0.46, 0.54);
    if (style == LargeStyle::Classic) {
        draw.size = random.between(0.88, 1.0);
    } else {
        draw.size = random.between(0.9, 1.0);
        draw.slant = random.between(-0.2, 0.2);
        // One draw per statement: the order of a product's operands is the compiler's choice.
        const double swing = random.sign();
        draw.wave = swing * random.between(0.03, 0.05);
    }
    return draw;
}

struct Local {
    double along, across;  // pixels from the edge's start
};

Local bezier(const Local& p0, const Local& p1, const Local& p2, const Local& p3, double t)
{
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return {a * p0.along + b * p1.along + c * p2.along + d * p3.along,
            a * p0.across + b * p1.across + c * p2.across + d * p3.across};
}

// The edge's outline from (0, 0) to (length, 0), in pixels along and across it; `scale` is the smaller side
// of the cells beside it, so the knob fits both.
std::vector<Local> knobEdge(const KnobOutline& outline, const KnobDraw& draw, double length, double scale)
{
    const int steps = std::clamp(static_cast<int>(scale / 6), 3, 12);
    const double unit = draw.size * scale / 1000;
    const auto place = [&](double u, double v) {
        return Local{draw.centre * length + unit * (u + draw.slant * v), draw.side * unit * v};
    };
    const auto handle = [&](const Local& from, double u, double v) {
        return Local{from.along + unit * (u + draw.slant * v), from.across + draw.side * unit * v};
    };
    std::vector<Local> points;
    const auto straightTo = [&](Local from, Local to) {
        // A waving line needs its straight runs in steps to bend.
        const int parts = draw.wave == 0 ? 1 : steps;
        for (int i = 1; i <= parts; ++i) {
            const double t = static_cast<double>(i) / parts;
            points.push_back({from.along + (to.along - from.along) * t, from.across + (to.across - from.across) * t});
        }
    };
    points.push_back({0, 0});
    straightTo(points.back(), place(outline[0].u, outline[0].v));
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const Anchor& a = outline[i];
        const Anchor& b = outline[i + 1];
        const Local p0 = place(a.u, a.v);
        const Local p3 = place(b.u, b.v);
        const Local p1 = handle(p0, a.outU, a.outV);
        const Local p2 = handle(p3, b.inU, b.inV);
        for (int j = 1; j <= steps; ++j)
            points.push_back(bezier(p0, p1, p2, p3, static_cast<double>(j) / steps));
    }
    straightTo(points.back(), {length, 0});
    if (draw.wave != 0) {
        // t (1 - t) (1 - 2 t) swings to +-0.0962 at t = 0.211 and 0.789: an S across the edge.
        const double amplitude = draw.wave * scale / 0.0962;
        for (Local& p : points) {
            const double t = p.along / length;
            p.across += amplitude * t * (1 - t) * (1 - 2 * t);
        }
    }
    return points;
}

int32_t toFixed(double pixels)
{
    return static_cast<int32_t>(std::lround(pixels * kEdgeUnit));
}

// The outline placed on the picture: along x for a horizontal edge, along y for a vertical one.
EdgeLine placeEdge(const std::vector<Local>& points, uint32_t startX, uint32_t startY, bool horizontal)
{
    EdgeLine line;
    line.reserve(points.size());
    for (const Local& p : points) {
        const EdgePoint q = horizontal ? EdgePoint{toFixed(startX + p.along), toFixed(startY + p.across)}
                                       : EdgePoint{toFixed(startX + p.across), toFixed(startY + p.along)};
        if (line.empty() || !(line.back() == q))
            line.push_back(q);
    }
    return line;
}

EdgeLine straightEdge(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    return {{static_cast<int32_t>(x0) * kEdgeUnit, static_cast<int32_t>(y0) * kEdgeUnit},
            {static_cast<int32_t>(x1) * kEdgeUnit, static_cast<int32_t>(y1) * kEdgeUnit}};
}

}  // namespace

uint32_t gridLine(uint32_t index, uint32_t extent, uint32_t cells)
{
    return static_cast<uint32_t>((2ull * index * extent + cells) / (2ull * cells));
}

CutEdges shapeEdges(uint32_t width, uint32_t height, LargeGrid grid, LargeStyle style, uint32_t seed)
{
    CutEdges edges{width, height, grid, {}, {}};
    std::vector<uint32_t> xs(grid.columns + 1), ys(grid.rows + 1);
    for (uint32_t i = 0; i <= grid.columns; ++i)
        xs[i] = gridLine(i, width, grid.columns);
    for (uint32_t i = 0; i <= grid.rows; ++i)
        ys[i] = gridLine(i, height, grid.rows);
    CutRandom random{seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull};
    const KnobOutline& outline = style == LargeStyle::Curly ? kCurlyKnob : kClassicKnob;

    edges.horizontal.reserve((grid.rows + 1) * grid.columns);
    for (uint32_t line = 0; line <= grid.rows; ++line) {
        for (uint32_t column = 0; column < grid.columns; ++column) {
            const uint32_t x0 = xs[column], x1 = xs[column + 1], y = ys[line];
            if (style == LargeStyle::Rectangular || line == 0 || line == grid.rows) {
                edges.horizontal.push_back(straightEdge(x0, y, x1, y));
                continue;
            }
            const double length = x1 - x0;
            const double scale = std::min({length, double(y - ys[line - 1]), double(ys[line + 1] - y)});
            const KnobDraw draw = drawKnob(random, style);
            edges.horizontal.push_back(placeEdge(knobEdge(outline, draw, length, scale), x0, y, true));
        }
    }
    edges.vertical.reserve(grid.rows * (grid.columns + 1));
    for (uint32_t row = 0; row < grid.rows; ++row) {
        for (uint32_t line = 0; line <= grid.columns; ++line) {
            const uint32_t y0 = ys[row], y1 = ys[row + 1], x = xs[line];
            if (style == LargeStyle::Rectangular || line == 0 || line == grid.columns) {
                edges.vertical.push_back(straightEdge(x, y0, x, y1));
                continue;
            }
            const double length = y1 - y0;
            const double scale = std::min({length, double(x - xs[line - 1]), double(xs[line + 1] - x)});
            const KnobDraw draw = drawKnob(random, style);
            edges.vertical.push_back(placeEdge(knobEdge(outline, draw, length, scale), x, y0, false));
        }
    }
    return edges;
}
