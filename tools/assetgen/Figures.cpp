// The fancy style's twelve figure masks and their 29 part masks.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "Assets.h"

// Each figure is a silhouette inside its box; the rest of the box is cut into the figure's parts by rays
// from a point inside the figure, each cut with a round tab where it is long enough. Coverage is counted
// on 8 x 8 samples per pixel and shared out so that the figure and its parts add up to exactly 255 on
// every pixel of the box: their soft edges complement each other.
//
// Box sizes: the heights (view widths) come in three values and every shelf of the layout holds one group
// of consecutive figures of the order, whose widths add up to 471..479 columns, so that on a 640 x 480
// picture the last figure of each shelf is stretched a few columns to the border, and the five shelves
// (128 + 124 + 128 + 124 + 130 rows) end with the last one stretched to the bottom: no filler rectangles.
namespace {

constexpr int kSamples = 8;

struct FigureShape {
    int viewWidth;                       // the box as the player sees it; the mask's height
    int viewHeight;                      // the mask's width
    std::function<void(cairo_t*)> draw;  // the silhouette, in view pixels, filled or stroked in black
    double cx, cy;                       // where the cuts start, inside the figure
    std::vector<double> cutDegrees;      // one cut per part, clockwise from the view's right
    // Replaces the cuts for shapes that rays cannot share out well: part number of a view point.
    std::function<int(double, double)> partOf;
};

void dolphin(cairo_t* cr)
{
    cairo_move_to(cr, 122, 50);
    cairo_curve_to(cr, 116, 46, 112, 44, 108, 40);
    cairo_curve_to(cr, 100, 30, 86, 26, 74, 27);
    cairo_curve_to(cr, 70, 20, 64, 12, 54, 8);
    cairo_curve_to(cr, 57, 16, 58, 24, 54, 30);
    cairo_curve_to(cr, 42, 34, 30, 42, 22, 49);
    cairo_curve_to(cr, 18, 43, 12, 37, 6, 33);
    cairo_curve_to(cr, 8, 44, 10, 52, 16, 58);
    cairo_curve_to(cr, 10, 64, 8, 72, 7, 80);
    cairo_curve_to(cr, 16, 72, 22, 66, 28, 63);
    cairo_curve_to(cr, 44, 67, 58, 69, 68, 68);
    cairo_curve_to(cr, 70, 76, 68, 83, 63, 89);
    cairo_curve_to(cr, 74, 84, 80, 76, 82, 67);
    cairo_curve_to(cr, 96, 64, 106, 60, 112, 56);
    cairo_curve_to(cr, 116, 54, 120, 53, 122, 50);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void car(cairo_t* cr)
{
    cairo_move_to(cr, 7, 70);
    cairo_line_to(cr, 7, 56);
    cairo_curve_to(cr, 8, 47, 16, 44, 30, 43);
    cairo_curve_to(cr, 36, 31, 44, 24, 58, 24);
    cairo_line_to(cr, 76, 24);
    cairo_curve_to(cr, 84, 25, 89, 33, 94, 41);
    cairo_curve_to(cr, 108, 42, 118, 45, 121, 52);
    cairo_line_to(cr, 121, 66);
    cairo_curve_to(cr, 121, 69, 119, 70, 116, 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {30.0, 96.0}) {
        cairo_arc(cr, x, 71, 14, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void cat(cairo_t* cr)
{
    // Sitting in profile, facing right, the tail curling along the ground behind.
    cairo_save(cr);
    cairo_translate(cr, 64, 62);
    cairo_scale(cr, 26, 25);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 72, 40);
    cairo_curve_to(cr, 84, 50, 90, 66, 88, 87);
    cairo_line_to(cr, 60, 87);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 90, 32, 15, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 79, 24);
    cairo_line_to(cr, 81, 7);
    cairo_line_to(cr, 92, 19);
    cairo_close_path(cr);
    cairo_move_to(cr, 94, 18);
    cairo_line_to(cr, 103, 7);
    cairo_line_to(cr, 105, 25);
    cairo_close_path(cr);
    cairo_move_to(cr, 102, 30);
    cairo_curve_to(cr, 110, 34, 112, 40, 104, 42);
    cairo_line_to(cr, 96, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 44, 80);
    cairo_curve_to(cr, 28, 88, 12, 84, 10, 70);
    cairo_curve_to(cr, 9, 62, 14, 58, 19, 60);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void leaf(cairo_t* cr)
{
    cairo_move_to(cr, 22, 98);
    cairo_curve_to(cr, 12, 66, 40, 22, 112, 9);
    cairo_curve_to(cr, 106, 40, 96, 58, 84, 66);
    cairo_curve_to(cr, 90, 70, 88, 76, 80, 78);
    cairo_curve_to(cr, 64, 92, 44, 100, 22, 98);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 24, 96);
    cairo_curve_to(cr, 18, 102, 14, 106, 9, 110);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void pear(cairo_t* cr)
{
    cairo_move_to(cr, 62, 24);
    cairo_curve_to(cr, 76, 24, 78, 42, 82, 52);
    cairo_curve_to(cr, 100, 64, 100, 112, 62, 112);
    cairo_curve_to(cr, 24, 112, 24, 64, 42, 52);
    cairo_curve_to(cr, 46, 42, 48, 24, 62, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 62, 26);
    cairo_curve_to(cr, 62, 18, 60, 12, 56, 8);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 64, 20);
    cairo_curve_to(cr, 70, 8, 84, 6, 94, 10);
    cairo_curve_to(cr, 88, 22, 74, 24, 64, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void woman(cairo_t* cr)
{
    cairo_arc(cr, 64, 22, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 64, 10, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 59, 32);
    cairo_line_to(cr, 69, 32);
    cairo_line_to(cr, 70, 40);
    cairo_curve_to(cr, 82, 41, 86, 46, 88, 56);
    cairo_line_to(cr, 96, 92);
    cairo_line_to(cr, 89, 94);
    cairo_line_to(cr, 80, 62);
    cairo_line_to(cr, 76, 78);
    cairo_curve_to(cr, 92, 104, 102, 130, 106, 148);
    cairo_curve_to(cr, 90, 154, 38, 154, 22, 148);
    cairo_curve_to(cr, 26, 130, 36, 104, 52, 78);
    cairo_line_to(cr, 48, 62);
    cairo_line_to(cr, 39, 94);
    cairo_line_to(cr, 32, 92);
    cairo_line_to(cr, 40, 56);
    cairo_curve_to(cr, 42, 46, 46, 41, 58, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {54.0, 74.0}) {
        cairo_rectangle(cr, x - 4, 146, 8, 16);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x + (x < 64 ? -2 : 2), 162);
        cairo_scale(cr, 7, 3.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

constexpr double kMoonX = 66, kMoonY = 79, kMoonR = 58;
constexpr double kHollowX = 106, kHollowY = 79, kHollowR = 50;

void moon(cairo_t* cr)
{
    cairo_arc(cr, kMoonX, kMoonY, kMoonR, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, kHollowX, kHollowY, kHollowR, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The hollow of the crescent and everything right of its horns is one part, the rest the other.
int moonPart(double x, double y)
{
    double dx = x - kHollowX, dy = y - kHollowY;
    return dx * dx + dy * dy < kHollowR * kHollowR || x > kHollowX ? 0 : 1;
}

void hat(cairo_t* cr)
{
    cairo_move_to(cr, 34, 28);
    cairo_curve_to(cr, 50, 20, 78, 20, 94, 28);
    cairo_line_to(cr, 90, 112);
    cairo_curve_to(cr, 76, 118, 52, 118, 38, 112);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 120);
    cairo_scale(cr, 57, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 28);
    cairo_scale(cr, 30, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
}

void pawn(cairo_t* cr)
{
    cairo_arc(cr, 62, 25, 15, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, 45);
    cairo_scale(cr, 22, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 52, 45);
    cairo_line_to(cr, 72, 45);
    cairo_curve_to(cr, 74, 64, 82, 80, 92, 92);
    cairo_line_to(cr, 32, 92);
    cairo_curve_to(cr, 42, 80, 50, 64, 52, 45);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, 18, 90, 88, 22, 6);
    cairo_fill(cr);
}

void jar(cairo_t* cr)
{
    cairo_move_to(cr, 40, 34);
    cairo_curve_to(cr, 16, 40, 18, 60, 20, 84);
    cairo_curve_to(cr, 22, 106, 30, 112, 62, 112);
    cairo_curve_to(cr, 94, 112, 102, 106, 104, 84);
    cairo_curve_to(cr, 106, 60, 108, 40, 84, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 24, 44, 12);
    cairo_fill(cr);
    roundedRect(cr, 32, 14, 60, 12, 4);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 62, 13);
    cairo_scale(cr, 9, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
}

void plane(cairo_t* cr)
{
    // Seen from above, flying up the view.
    cairo_move_to(cr, 65, 8);
    cairo_curve_to(cr, 72, 10, 73, 24, 73, 40);
    cairo_line_to(cr, 73, 62);
    cairo_line_to(cr, 124, 92);
    cairo_line_to(cr, 124, 102);
    cairo_line_to(cr, 73, 88);
    cairo_line_to(cr, 72, 134);
    cairo_line_to(cr, 94, 150);
    cairo_line_to(cr, 94, 158);
    cairo_line_to(cr, 67, 152);
    cairo_line_to(cr, 65, 162);
    cairo_line_to(cr, 63, 152);
    cairo_line_to(cr, 36, 158);
    cairo_line_to(cr, 36, 150);
    cairo_line_to(cr, 58, 134);
    cairo_line_to(cr, 57, 88);
    cairo_line_to(cr, 6, 102);
    cairo_line_to(cr, 6, 92);
    cairo_line_to(cr, 57, 62);
    cairo_line_to(cr, 57, 40);
    cairo_curve_to(cr, 57, 24, 58, 10, 65, 8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    for (double x : {38.0, 92.0}) {
        roundedRect(cr, x - 5, 76 + std::abs(x - 65) * 0.1, 10, 20, 4);
        cairo_fill(cr);
    }
}

void bottle(cairo_t* cr)
{
    cairo_move_to(cr, 56, 16);
    cairo_line_to(cr, 56, 50);
    cairo_curve_to(cr, 56, 62, 38, 64, 38, 80);
    cairo_line_to(cr, 38, 138);
    cairo_curve_to(cr, 38, 144, 42, 146, 48, 146);
    cairo_line_to(cr, 82, 146);
    cairo_curve_to(cr, 88, 146, 92, 144, 92, 138);
    cairo_line_to(cr, 92, 80);
    cairo_curve_to(cr, 92, 64, 74, 62, 74, 50);
    cairo_line_to(cr, 74, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, 53, 8, 24, 11, 3);
    cairo_fill(cr);
}

const std::array<FigureShape, 12>& shapes()
{
    static const std::array<FigureShape, 12> table = {{
        {128, 95, dolphin, 70, 48, {-60, 100, 180}, nullptr},
        {128, 95, car, 64, 52, {-90, 90, 180}, nullptr},
        {128, 95, cat, 66, 60, {-90, 90}, nullptr},
        {124, 119, leaf, 62, 56, {-100, -10, 80, 170}, nullptr},
        {124, 119, pear, 62, 70, {-92, 90}, nullptr},
        {128, 170, woman, 64, 90, {-90, 90}, nullptr},
        {128, 158, moon, 0, 0, {}, moonPart},
        {128, 146, hat, 64, 70, {-90, 90}, nullptr},
        {124, 119, pawn, 62, 70, {-90, 90}, nullptr},
        {124, 119, jar, 62, 70, {-90, 90}, nullptr},
        {130, 170, plane, 65, 90, {-90, 30, 150}, nullptr},
        {130, 152, bottle, 65, 100, {-90, 90}, nullptr},
    }};
    return table;
}

struct Tab {
    double x, y, radius;
    int part;
};

// The part number of a sample point outside the figure.
int partAt(const FigureShape& s, const std::vector<Tab>& tabs, double x, double y)
{
    for (const Tab& t : tabs)
        if ((x - t.x) * (x - t.x) + (y - t.y) * (y - t.y) < t.radius * t.radius)
            return t.part;
    if (s.partOf)
        return s.partOf(x, y);
    double angle = std::atan2(y - s.cy, x - s.cx) * 180 / M_PI;
    int n = static_cast<int>(s.cutDegrees.size());
    for (int k = 0; k < n; ++k) {
        double from = s.cutDegrees[k], to = s.cutDegrees[(k + 1) % n];
        double span = std::fmod(to - from + 720, 360), along = std::fmod(angle - from + 720, 360);
        if (along < span)
            return k;
    }
    return 0;
}

}  // namespace

bool writeFigures(const OutputFolder& folder)
{
    for (size_t f = 0; f < kFigureFiles.size(); ++f) {
        const FigureShape& s = shapes()[f];
        const int sw = s.viewWidth * kSamples, sh = s.viewHeight * kSamples;
        cairo_surface_t* samples = cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh);
        cairo_t* cr = cairo_create(samples);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_scale(cr, kSamples, kSamples);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        s.draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(samples);
        const unsigned char* data = cairo_image_surface_get_data(samples);
        const int stride = cairo_image_surface_get_stride(samples);
        auto inside = [&](double x, double y) {
            int sx = static_cast<int>(x * kSamples), sy = static_cast<int>(y * kSamples);
            return sx >= 0 && sy >= 0 && sx < sw && sy < sh && data[sy * stride + sx] != 0;
        };
        // A tab on every cut whose stretch between figure and box edge is long enough, alternating sides.
        std::vector<Tab> tabs;
        const int parts = kFigureFiles[f].partCount;
        for (size_t k = 0; k < s.cutDegrees.size(); ++k) {
            double a = s.cutDegrees[k] * M_PI / 180, dx = std::cos(a), dy = std::sin(a);
            double edge = 1e9;
            if (dx > 1e-9)
                edge = std::min(edge, (s.viewWidth - s.cx) / dx);
            if (dx < -1e-9)
                edge = std::min(edge, -s.cx / dx);
            if (dy > 1e-9)
                edge = std::min(edge, (s.viewHeight - s.cy) / dy);
            if (dy < -1e-9)
                edge = std::min(edge, -s.cy / dy);
            double leave = 0;
            for (double t = 0; t < edge; t += 0.25)
                if (inside(s.cx + dx * t, s.cy + dy * t))
                    leave = t;
            double free = edge - leave;
            if (free < 18)
                continue;
            double radius = std::min(8.0, free * 0.25), mid = leave + free * 0.5;
            int side = k % 2 == 0 ? 1 : -1;
            // The tab belongs to the part on one side of the cut and reaches into the other.
            int owner = side > 0 ? static_cast<int>((k + parts - 1) % parts) : static_cast<int>(k);
            tabs.push_back({s.cx + dx * mid - dy * radius * 0.55 * side, s.cy + dy * mid + dx * radius * 0.55 * side,
                            radius, owner});
        }
        // Planes in view order: plane 0 the figure, plane 1 + k part k.
        const size_t pixels = static_cast<size_t>(s.viewWidth) * s.viewHeight;
        std::vector<std::vector<uint8_t>> planes(1 + parts, std::vector<uint8_t>(pixels, 0));
        for (int vy = 0; vy < s.viewHeight; ++vy)
            for (int vx = 0; vx < s.viewWidth; ++vx) {
                std::array<int, 5> count{};
                for (int j = 0; j < kSamples; ++j)
                    for (int i = 0; i < kSamples; ++i) {
                        int sx = vx * kSamples + i, sy = vy * kSamples + j;
                        if (data[sy * stride + sx] != 0)
                            ++count[0];
                        else
                            ++count[1 + partAt(s, tabs, (sx + 0.5) / kSamples, (sy + 0.5) / kSamples)];
                    }
                // Largest remainders, so that the shares add up to exactly 255.
                constexpr int kTotal = kSamples * kSamples;
                std::array<int, 5> share{}, remainder{};
                int given = 0;
                for (int p = 0; p <= parts; ++p) {
                    share[p] = count[p] * 255 / kTotal;
                    remainder[p] = count[p] * 255 % kTotal;
                    given += share[p];
                }
                while (given < 255) {
                    int best = 0;
                    for (int p = 1; p <= parts; ++p)
                        if (remainder[p] > remainder[best])
                            best = p;
                    ++share[best];
                    remainder[best] = -1;
                    ++given;
                }
                for (int p = 0; p <= parts; ++p)
                    planes[p][static_cast<size_t>(vy) * s.viewWidth + vx] = static_cast<uint8_t>(share[p]);
            }
        cairo_surface_destroy(samples);
        // Stored turned: width along the view's vertical axis.
        const int w = s.viewHeight, h = s.viewWidth;
        if (!writeMask(folder, kFigureFiles[f].mask, w, h, turnPlane(planes[0], s.viewWidth, s.viewHeight)))
            return false;
        for (int p = 0; p < parts; ++p)
            if (!writeMask(folder, kFigureFiles[f].parts[p], w, h, turnPlane(planes[1 + p], s.viewWidth, s.viewHeight)))
                return false;
    }
    return true;
}
