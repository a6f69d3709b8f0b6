// The shipped data files in the build's program folder, read with the game's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/PresetPictures.h"
#include "geometry/FigureLayout.h"
#include "geometry/FigureTable.h"
#include "geometry/GameRandom.h"
#include "gfx/Font.h"
#include "gfx/Image.h"
#include "gfx/Mask.h"
#include "gfx/Picture.h"
#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

const std::string kGameDir = KESTRELON_GAME_DIR;

// Program-folder names resolve to the build's program folder.
struct ShippedFiles : ::testing::Test {
    ScopedFakePlatform platform;
    ShippedFiles() { platform.fake.exePath = kGameDir + "/kestrelon"; }
};

// Artwork with the layout rules its screens rely on; width and height as stored (width runs down the view).
struct ArtworkCase {
    const char* name;
    bool alpha;
    std::function<bool(const Image&)> fits;
};

bool within(const Image& i, int maxWidth, int maxHeight)
{
    return i.width <= maxWidth && i.height <= maxHeight;
}

const std::vector<ArtworkCase>& artwork()
{
    static const std::vector<ArtworkCase> cases = {
        // Drawn full length at columns 56 and 234, between the logo and the carousel frames.
        {"gradient_line.bmp", false, [](const Image& i) { return i.height == 640 && i.width <= 12; }},
        // Surrounds the 148 x 200 thumbnail drawn 2 pixels inside it; slots are 212 apart.
        {"image_border.bmp", false, [](const Image& i) { return i.width == 152 && i.height == 204; }},
        // The carousel arrows, the plus and the question mark stand in the row under the thumbnails.
        {"left_arrow.bmp", false, [](const Image& i) { return within(i, 40, 60); }},
        {"right_arrow.bmp", false, [](const Image& i) { return within(i, 40, 60); }},
        {"plus.bmp", false, [](const Image& i) { return within(i, 40, 40); }},
        {"disabled_plus.bmp", false, [](const Image& i) { return within(i, 40, 40); }},
        // The minus lies inside the fewer-pieces button: 18 columns right of its corner and 22 rows.
        {"minus.bmp", false, [](const Image& i) { return within(i, 18, 22); }},
        {"disabled_minus.bmp", false, [](const Image& i) { return within(i, 18, 22); }},
        {"question.bmp", false, [](const Image& i) { return within(i, 44, 40); }},
        // Style icons stand 50 rows apart.
        {"rect_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"classic_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"curl_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"fancy_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"filled_rect_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"filled_classic_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"filled_curl_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"filled_fancy_style.bmp", false, [](const Image& i) { return within(i, 60, 50); }},
        {"curl.bmp", false, [](const Image& i) { return within(i, 44, 44); }},
        {"filled_curl.bmp", false, [](const Image& i) { return within(i, 44, 44); }},
        // The closed game menu stays in the corner the scatter keeps free.
        {"popup_menu_closed.bmp", false, [](const Image& i) { return within(i, 24, 60); }},
        // The open menu's buttons run to column 160.
        {"popup_menu.bmp", false, [](const Image& i) { return i.width > 160 && i.height <= 80; }},
        // Starts at view X 256 and ends inside the view.
        {"slider_panel.bmp", false, [](const Image& i) { return i.width <= 60 && i.height <= 384; }},
        // The help scroll bar: arrows at view Y 12 and 438, the line from 44, the thumb travelling 44..422.
        {"scroll_up.bmp", false, [](const Image& i) { return i.width <= 44 - 12 && i.height <= 38; }},
        {"scroll_down.bmp", false, [](const Image& i) { return i.width <= 480 - 438 && i.height <= 38; }},
        {"scroll_line.bmp", false, [](const Image& i) { return i.width == 438 - 44 && i.height <= 14; }},
        {"scroller.bmp", false, [](const Image& i) { return i.width <= 438 - 422 && i.height <= 30; }},
        // Between the view's left of 126 and the gradient line at column 56.
        {"kestrelon_logo.bmpa", true, [](const Image& i) { return i.width <= 56 - 4 && i.height <= 514; }},
        {"progress_bar.bmpa", true, [](const Image& i) { return i.width == i.height && i.width <= 300; }},
        {"slider_ball.bmpa", true, [](const Image& i) { return i.width == i.height && i.width <= 40; }},
    };
    return cases;
}

struct FigureCase {
    const char* mask;
    std::vector<const char*> parts;
};

const std::vector<FigureCase> kFigures = {
    {"mask_dolphin.bmpa", {"d0.bmpa", "d1.bmpa", "d2.bmpa"}},
    {"mask_car.bmpa", {"car0.bmpa", "car1.bmpa", "car2.bmpa"}},
    {"mask_cat.bmpa", {"cat0.bmpa", "cat1.bmpa"}},
    {"mask_leaf.bmpa", {"leaf0.bmpa", "leaf1.bmpa", "leaf2.bmpa", "leaf3.bmpa"}},
    {"mask_pear.bmpa", {"pear0.bmpa", "pear1.bmpa"}},
    {"mask_woman.bmpa", {"w0.bmpa", "w1.bmpa"}},
    {"mask_moon.bmpa", {"moon0.bmpa", "moon1.bmpa"}},
    {"mask_hat.bmpa", {"hat0.bmpa", "hat1.bmpa"}},
    {"mask_pawn.bmpa", {"pawn0.bmpa", "pawn1.bmpa"}},
    {"mask_jar.bmpa", {"jar0.bmpa", "jar1.bmpa"}},
    {"mask_plane.bmpa", {"p0.bmpa", "p1.bmpa", "p2.bmpa"}},
    {"mask_bottle.bmpa", {"b0.bmpa", "b1.bmpa"}},
};

const std::vector<const char*> kPresets = {"cats.bmp",           "house1.bmp",   "classic_car.bmp", "field.bmp",
                                           "christmas_toys.bmp", "squirrel.bmp", "tower.bmp",       "waterfall1.bmp"};

const char* const kFontFile = "base_font_mask.bmp";

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
};
const std::vector<SoundCase> kSounds = {
    {"click.wav", 0.01, 0.1}, {"slide.wav", 0.23, 0.29}, {"glue.wav", 0.05, 0.3}, {"complete.wav", 0.4, 1.6}};

std::vector<std::string> inventory()
{
    std::vector<std::string> names;
    for (const ArtworkCase& a : artwork())
        names.push_back(a.name);
    for (const FigureCase& f : kFigures) {
        names.push_back(f.mask);
        names.insert(names.end(), f.parts.begin(), f.parts.end());
    }
    names.push_back(kFontFile);
    names.insert(names.end(), kPresets.begin(), kPresets.end());
    for (const SoundCase& s : kSounds)
        names.push_back(s.name);
    return names;
}

TEST_F(ShippedFiles, HoldsTheWholeInventoryAndNothingElse)
{
    std::vector<std::string> expected = inventory();
    ASSERT_EQ(expected.size(), 26u + 3 + 12 + 29 + 1 + 8 + 4);
    // The executable, the desktop window's icon, and the large presets in their folder.
    expected.push_back("kestrelon");
    expected.push_back("icon.bmp");
    expected.push_back("large");
    expected.insert(expected.end(), kLargePresetPictures.begin(), kLargePresetPictures.end());
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kGameDir))
        found.insert(entry.path().lexically_relative(kGameDir).generic_string());
    EXPECT_EQ(found, std::set<std::string>(expected.begin(), expected.end()));
}

TEST_F(ShippedFiles, ArtworkLoadsAndFitsItsLayout)
{
    for (const ArtworkCase& a : artwork()) {
        SCOPED_TRACE(a.name);
        Image image;
        ASSERT_TRUE(a.alpha ? loadBmpa(image, a.name) : loadBmp(image, a.name));
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        EXPECT_EQ(image.alpha != nullptr, a.alpha);
        EXPECT_TRUE(a.fits(image)) << image.width << " x " << image.height;
    }
}

TEST_F(ShippedFiles, ControlsSwapWithoutMovingAnything)
{
    // Images shown in each other's place share their size.
    const std::pair<const char*, const char*> pairs[] = {
        {"plus.bmp", "disabled_plus.bmp"},
        {"minus.bmp", "disabled_minus.bmp"},
        {"rect_style.bmp", "filled_rect_style.bmp"},
        {"classic_style.bmp", "filled_classic_style.bmp"},
        {"curl_style.bmp", "filled_curl_style.bmp"},
        {"fancy_style.bmp", "filled_fancy_style.bmp"},
        {"curl.bmp", "filled_curl.bmp"},
        {"scroll_up.bmp", "scroll_down.bmp"},
        {"left_arrow.bmp", "right_arrow.bmp"},
    };
    for (auto [first, second] : pairs) {
        SCOPED_TRACE(first);
        Image a, b;
        ASSERT_TRUE(loadBmp(a, first));
        ASSERT_TRUE(loadBmp(b, second));
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
    }
}

TEST_F(ShippedFiles, AlphaArtworkHasSoftEdges)
{
    for (const char* name : {"kestrelon_logo.bmpa", "slider_ball.bmpa"}) {
        SCOPED_TRACE(name);
        Image image;
        ASSERT_TRUE(loadBmpa(image, name));
        int soft = 0;
        for (int i = 0; i < image.width * image.height; ++i)
            soft += image.alpha[i] > 0 && image.alpha[i] < 255;
        EXPECT_GT(soft, image.width + image.height);
    }
}

TEST_F(ShippedFiles, ProgressSquareRevealsStepByStepFrom200To80)
{
    Image image;
    ASSERT_TRUE(loadBmpa(image, "progress_bar.bmpa"));
    int n = image.width * image.height;
    auto shown = [&](int threshold) {
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += image.alpha[i] > threshold;
        return count;
    };
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        drawn += image.alpha[i] != 0;
        // Below 81 a pixel would never be revealed by the falling values.
        EXPECT_TRUE(image.alpha[i] == 0 || image.alpha[i] > 80) << i;
    }
    EXPECT_GT(shown(200), 0) << "a frame to reveal into";
    int previous = shown(200);
    for (int value = 190; value >= 80; value -= 10) {
        EXPECT_GT(shown(value), previous) << "nothing new at " << value;
        previous = shown(value);
    }
    EXPECT_EQ(shown(80), drawn);
}

struct LoadedFigure {
    Mask figure;
    std::vector<Mask> parts;
};

std::vector<LoadedFigure> loadFigures()
{
    std::vector<LoadedFigure> figures(kFigures.size());
    for (size_t f = 0; f < kFigures.size(); ++f) {
        EXPECT_TRUE(loadMask(figures[f].figure, kFigures[f].mask)) << kFigures[f].mask;
        figures[f].parts.resize(kFigures[f].parts.size());
        for (size_t p = 0; p < kFigures[f].parts.size(); ++p)
            EXPECT_TRUE(loadMask(figures[f].parts[p], kFigures[f].parts[p])) << kFigures[f].parts[p];
    }
    return figures;
}

TEST_F(ShippedFiles, FiguresAndTheirPartsShareTheBoxExactly)
{
    // The game's own table loader accepts them: every mask there, every part at its figure's size.
    FigureTable table;
    EXPECT_TRUE(loadFigureTable(table));
    std::vector<LoadedFigure> figures = loadFigures();
    for (size_t f = 0; f < figures.size(); ++f) {
        SCOPED_TRACE(kFigures[f].mask);
        const Mask& m = figures[f].figure;
        ASSERT_GT(m.width * m.height, 0);
        for (const Mask& part : figures[f].parts) {
            ASSERT_EQ(part.width, m.width);
            ASSERT_EQ(part.height, m.height);
        }
        int figurePixels = 0, gaps = 0, unevenEdges = 0;
        std::vector<int> partPixels(figures[f].parts.size());
        for (int i = 0; i < m.width * m.height; ++i) {
            int sum = m.coverage[i];
            figurePixels += m.coverage[i] != 0;
            for (size_t p = 0; p < figures[f].parts.size(); ++p) {
                sum += figures[f].parts[p].coverage[i];
                partPixels[p] += figures[f].parts[p].coverage[i] != 0;
            }
            gaps += sum == 0;
            // Where pieces meet, their soft edges complement each other.
            unevenEdges += sum != 255;
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(unevenEdges, 0);
        EXPECT_GT(figurePixels, m.width * m.height / 4);
        for (int count : partPixels)
            EXPECT_GT(count, m.width * m.height / 20);
    }
}

TEST_F(ShippedFiles, FigureHeightsSuitShelvesAndSmallPictures)
{
    std::vector<LoadedFigure> figures = loadFigures();
    std::set<int> heights;
    int lowest = 640;
    for (const LoadedFigure& f : figures) {
        heights.insert(f.figure.height);
        lowest = std::min<int>(lowest, f.figure.height);
        // Lower than any preset picture (640 rows once turned) and narrower than its 480 columns.
        EXPECT_LT(f.figure.height, 480);
        EXPECT_LT(f.figure.width, 480);
    }
    EXPECT_LE(heights.size(), 4u);
    // The smallest picture a player may add is 148 x 200 once turned.
    EXPECT_LT(lowest, 200);
}

// Seeds whose first four draws give every figure order the layout can draw: positions 8/9, 5/7 and 3/4
// may swap, and one of three swaps among positions 0, 1 and 2 always happens.
std::vector<uint32_t> seedsForEveryFigureOrder()
{
    std::vector<uint32_t> seeds;
    std::set<int> orders;
    for (uint32_t seed = 0; orders.size() < 24 && seed < 10000; ++seed) {
        gameSrand(seed);
        int order = gameRand() % 2;
        order = order * 3 + gameRand() % 3;
        order = order * 2 + gameRand() % 2;
        order = order * 2 + gameRand() % 2;
        if (orders.insert(order).second)
            seeds.push_back(seed);
    }
    EXPECT_EQ(orders.size(), 24u);
    return seeds;
}

int fancyPieceCount(const FigureTable& table, uint32_t seed, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> labels(size_t(width) * height, 0);
    gameSrand(seed);
    return int(placeFigures(table, width, height, labels.data()).size());
}

TEST_F(ShippedFiles, FancyLayoutCutsEveryPresetIntoAPlayableNumberOfPieces)
{
    FigureTable table;
    ASSERT_TRUE(loadFigureTable(table));
    const std::vector<uint32_t> seeds = seedsForEveryFigureOrder();
    for (const char* name : kPresets) {
        SCOPED_TRACE(name);
        Picture picture;
        ASSERT_TRUE(loadPicture(picture, name, false));
        ASSERT_TRUE(figuresFit(table, picture.width, picture.height));
        for (uint32_t seed : seeds) {
            int pieces = fancyPieceCount(table, seed, picture.width, picture.height);
            EXPECT_GE(pieces, 40) << "seed " << seed;
            EXPECT_LE(pieces, 120) << "seed " << seed;
        }
    }
    // The smallest picture a player may add is still cut, into fewer pieces than a label byte can tell apart.
    ASSERT_TRUE(figuresFit(table, 148, 200));
    for (uint32_t seed : seeds) {
        int pieces = fancyPieceCount(table, seed, 148, 200);
        EXPECT_GT(pieces, 0);
        EXPECT_LE(pieces, 255);
    }
}

TEST_F(ShippedFiles, PresetsAreLandscapePicturesOfEveryDepthWithDetailEverywhere)
{
    std::set<int> depths;
    for (const char* name : kPresets) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> file = readFileBytes(kGameDir + "/" + name);
        ASSERT_GT(file.size(), 54u);
        depths.insert(file[28] | file[29] << 8);
        Picture picture;
        ASSERT_TRUE(loadPicture(picture, name, false));
        // 640 x 480 as seen, turned on loading.
        ASSERT_EQ(picture.width, 480);
        ASSERT_EQ(picture.height, 640);
        // Cut 16 x 16, every piece shows texture: the brightness varies inside every cell.
        for (int cy = 0; cy < 16; ++cy)
            for (int cx = 0; cx < 16; ++cx) {
                double sum = 0, squares = 0;
                for (int y = cy * 40; y < cy * 40 + 40; ++y)
                    for (int x = cx * 30; x < cx * 30 + 30; ++x) {
                        Rgb565 p = picture.pixels[y * 480 + x];
                        double luma = 2 * (p >> 11) + 4 * ((p >> 6) & 31) + (p & 31);
                        sum += luma;
                        squares += luma * luma;
                    }
                double mean = sum / 1200, deviation = std::sqrt(squares / 1200 - mean * mean);
                EXPECT_GE(deviation, 2.0) << "cell " << cx << ", " << cy;
            }
        Image thumbnail;
        ASSERT_TRUE(loadThumbnail(thumbnail, name, false, 200, 148));
        EXPECT_EQ(thumbnail.thumbWidth, 148);
        EXPECT_EQ(thumbnail.thumbHeight, 200);
    }
    EXPECT_EQ(depths, (std::set<int>{8, 16, 24}));
}

TEST_F(ShippedFiles, FontLoadsEveryGlyphAtItsWidth)
{
    BitmapFont font;
    ASSERT_TRUE(loadFont(font, kFontFile));
    // Menu lines are 38 to 60 pixels apart.
    EXPECT_GE(font.lineHeight, 24);
    EXPECT_LE(font.lineHeight, 38);
    for (int g = 0; g < kGlyphCount; ++g) {
        SCOPED_TRACE(kCharacterSet[g]);
        ASSERT_EQ(font.glyphs[g].width, glyphWidths[g]);
        int ink = 0;
        for (int i = 0; i < font.lineHeight * font.glyphs[g].width; ++i)
            ink += font.glyphs[g].coverage[i] != 0;
        if (kCharacterSet[g] == ' ')
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 4);
    }
    // The strip holds the glyphs side by side and nothing after them.
    std::vector<unsigned char> file = readFileBytes(kGameDir + "/" + kFontFile);
    ASSERT_GE(file.size(), 4u);
    int total = 0;
    for (uint16_t w : glyphWidths)
        total += w;
    EXPECT_EQ(file[0] | file[1] << 8, total);
}

TEST_F(ShippedFiles, SoundsAreShortMonoPcm)
{
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.name);
        SoundEffect effect;
        ASSERT_TRUE(loadSound(effect, s.name));
        EXPECT_EQ(effect.format.formatTag, 1);
        EXPECT_EQ(effect.format.channels, 1);
        EXPECT_EQ(effect.format.bitsPerSample, 16);
        EXPECT_EQ(effect.format.blockAlign, 2);
        EXPECT_EQ(effect.format.avgBytesPerSec, effect.format.samplesPerSec * 2);
        double seconds = effect.dataSize / double(effect.format.avgBytesPerSec);
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
        // Not silent, not clipped.
        int peak = 0;
        for (uint32_t i = 0; i + 1 < effect.dataSize; i += 2)
            peak = std::max(peak, std::abs(int(int16_t(effect.samples[i] | effect.samples[i + 1] << 8))));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32000);
    }
}

}  // namespace
