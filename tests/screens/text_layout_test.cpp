// Every text the game draws: drawable with the font, inside the view, its letters evenly apart, and the
// help's title clear of its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "platform/DesktopKeys.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "support/FakePlatform.h"
#include "support/SdlKeyCodes.h"

namespace {

// The key codes of every key the desktop hands the game.
std::set<int32_t> desktopKeyCodes()
{
    std::set<int32_t> codes;
    for (int32_t key = 0; key < 128; ++key)
        codes.insert(virtualKeyFor(key));
    for (int32_t usage = 0; usage < 512; ++usage)
        codes.insert(virtualKeyFor(usbKey(usage)));
    codes.erase(-1);
    return codes;
}

struct PlacedText {
    std::string text;
    int x;  // view X of its left end
};

// Every text of every screen, where it stands; the help's lines are centred and checked on their own.
std::vector<PlacedText> screenTexts()
{
    std::vector<PlacedText> texts;
    auto add = [&](const Label& label) { texts.push_back({label.text, label.x}); };
    for (const Label& label : mainMenuLabels)
        add(label);
    for (const Label& label : optionsLabels)
        add(label);
    add(optionsKeyPrompt);
    add(optionsRedefineHint);
    for (const Label& label : helpLabels)
        add(label);
    for (int32_t code : desktopKeyCodes())
        texts.push_back({keyName(code), optionsKeyPrompt.x});
    // The piece count stands furthest left, at 520, when it has three digits.
    for (auto [columns, rows] : difficultyTable)
        texts.push_back({std::to_string(columns * rows), 520});
    return texts;
}

std::vector<std::string> everyText()
{
    std::vector<std::string> texts(helpText.begin(), helpText.end());
    for (const PlacedText& t : screenTexts())
        texts.push_back(t.text);
    return texts;
}

TEST(GameTexts, EveryCharacterHasAGlyph)
{
    for (const std::string& text : everyText()) {
        for (char c : text)
            EXPECT_NE(std::strchr(kCharacterSet, c), nullptr) << "'" << c << "' in \"" << text << "\"";
    }
}

TEST(GameTexts, EveryDesktopKeyHasItsOwnName)
{
    std::set<std::string> names;
    for (int32_t code : desktopKeyCodes()) {
        std::string name = keyName(code);
        EXPECT_EQ(name.find("Key Code"), std::string::npos) << "code " << code;
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
    }
    EXPECT_EQ(keyName(kKeyCentral), "Return");
}

struct ShippedFontTest : ::testing::Test {
    ScopedFakePlatform platform;
    Display d;
    BitmapFont probe;  // every glyph a solid block one pixel high: shows where each glyph's cell ends

    ShippedFontTest()
    {
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        probe.lineHeight = 1;
        for (int i = 0; i < kGlyphCount; ++i) {
            probe.glyphs[i].width = glyphWidths[i];
            probe.glyphs[i].coverage.reset(new uint8_t[glyphWidths[i]]);
            std::fill_n(probe.glyphs[i].coverage.get(), glyphWidths[i], 255);
        }
    }
    void SetUp() override { ASSERT_TRUE(loadFont(gameFont, "base_font_mask.bmp")); }
    void TearDown() override { gameFont = BitmapFont{}; }

    void clear(Rgb565 colour) { std::fill_n(d.backBuffer.get(), kBufferPixels, colour); }
    Rgb565 pixel(int viewX, int viewY) const { return d.backBuffer[(639 - viewX) * kBufferWidth + viewY]; }
};

TEST_F(ShippedFontTest, EveryTextEndsInsideTheView)
{
    for (const PlacedText& t : screenTexts())
        EXPECT_LE(t.x + static_cast<int>(measureText(gameFont, t.text.c_str())), 640) << t.text;
    for (const char* line : helpText)
        EXPECT_LE(measureText(gameFont, line), 612u) << line;
}

// A view point (X, Y) of ink.
struct InkPoint {
    int x, y;
};

// The room between two glyphs: the distance between their nearest inked pixels less one, so 0 when they
// touch and -1 when they share a pixel. Far when either has no ink.
double room(const std::vector<InkPoint>& a, const std::vector<InkPoint>& b)
{
    int nearest = INT32_MAX;
    for (const InkPoint& p : a) {
        for (const InkPoint& q : b)
            nearest = std::min(nearest, (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
    }
    return nearest == INT32_MAX ? 1e9 : std::sqrt(static_cast<double>(nearest)) - 1;
}

struct Gap {
    double room;
    std::string where;
};

TEST_F(ShippedFontTest, LettersStandEvenlyApartAndWordsClearlySo)
{
    constexpr int kLine = 100;  // buffer column of the line's top
    std::vector<Gap> letterGaps, wordGaps;
    for (const std::string& text : everyText()) {
        // Each glyph alone, in its own cell: where the game's layout puts it, as the probe font shows.
        std::vector<std::vector<InkPoint>> glyphs;
        for (size_t k = 0; k < text.size(); ++k) {
            clear(0);
            drawText(probe, text.substr(0, k + 1).c_str(), 0, 0, 0xFFFF, d);
            // The probe's "p" too sits one column lower.
            int cellEnd = 639;
            while (cellEnd >= 0 && pixel(cellEnd, 0) == 0 && pixel(cellEnd, 1) == 0)
                --cellEnd;
            int cellStart = cellEnd + 1 - glyphWidths[std::strchr(kCharacterSet, text[k]) - kCharacterSet];
            clear(0);
            drawText(gameFont, std::string(1, text[k]).c_str(), cellStart, kLine, 0xFFFF, d);
            std::vector<InkPoint> ink;
            for (int x = std::max(0, cellStart - 1); x < std::min(640, cellEnd + 2); ++x) {
                for (int y = kLine; y <= kLine + gameFont.lineHeight; ++y) {
                    // Half a pixel or more of ink: the green channel at least half way up.
                    if ((pixel(x, y) >> 5 & 63) >= 32)
                        ink.push_back({x, y});
                }
            }
            glyphs.push_back(std::move(ink));
        }
        for (size_t k = 0; k + 1 < text.size(); ++k) {
            if (text[k] == ' ')
                continue;
            size_t next = text.find_first_not_of(' ', k + 1);
            if (next == std::string::npos)
                break;
            std::string where = "\"";  // appended: GCC 12 at -O3 misreads `literal + string` as an overlapping copy
            where += text.substr(k, next - k + 1) + "\" in \"" + text + "\"";
            (next == k + 1 ? letterGaps : wordGaps).push_back({room(glyphs[k], glyphs[next]), where});
        }
    }
    auto byRoom = [](const Gap& a, const Gap& b) { return a.room < b.room; };
    std::sort(letterGaps.begin(), letterGaps.end(), byRoom);
    std::sort(wordGaps.begin(), wordGaps.end(), byRoom);
    ASSERT_FALSE(letterGaps.empty());
    ASSERT_FALSE(wordGaps.empty());
    // Letters never touch, never stand so far apart that a word falls in two, and every space between
    // words is wider than any gap within one.
    EXPECT_GE(letterGaps.front().room, 1) << letterGaps.front().where;
    EXPECT_LE(letterGaps.back().room, 8) << letterGaps.back().where;
    EXPECT_GE(wordGaps.front().room, 9) << wordGaps.front().where;
    // Most gaps lie close to the usual one.
    double usual = letterGaps[letterGaps.size() / 2].room;
    auto near = std::count_if(letterGaps.begin(), letterGaps.end(),
                              [&](const Gap& g) { return std::abs(g.room - usual) <= 1.5; });
    EXPECT_GE(near * 10, static_cast<long>(letterGaps.size()) * 8) << "usual gap " << usual;
}

// Runs of view rows with ink left of the scroll bar, top to bottom: the title, the lines shown, Back.
std::vector<std::pair<int, int>> inkedRowRuns(const Display& d)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < kBufferWidth; ++y) {
        bool inked = false;
        for (int x = 0; x < 600 && !inked; ++x)
            inked = d.backBuffer[(639 - x) * kBufferWidth + y] != 0x1111;
        if (!inked)
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

TEST_F(ShippedFontTest, HelpTitleAndBackStandClearOfTheText)
{
    HelpScreen screen;
    initHelpScreen(screen);
    for (uint32_t pos = 0; pos <= kHelpLastScrollPos; ++pos) {
        screen.scrollPos = pos;
        drawHelpScreen(screen, d);
        std::vector<std::pair<int, int>> runs = inkedRowRuns(d);
        ASSERT_GE(runs.size(), 4u) << "at line " << pos;
        int smallestBetweenLines = kBufferWidth;
        for (size_t i = 1; i + 2 < runs.size(); ++i)
            smallestBetweenLines = std::min(smallestBetweenLines, runs[i + 1].first - runs[i].second - 1);
        int belowTitle = runs[1].first - runs[0].second - 1;
        int aboveBack = runs.back().first - runs[runs.size() - 2].second - 1;
        EXPECT_GT(belowTitle, smallestBetweenLines) << "at line " << pos;
        EXPECT_GE(aboveBack, 12) << "at line " << pos;
    }
}

}  // namespace
