// A large puzzle played end to end by the real program: opened from the command line, saved on quitting,
// continued, solved by drags from each piece's place on the table to its home, recorded, and its file gone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/PngEncoder.h"
#include "table/GroupTransform.h"
#include "table/LargeCut.h"
#include "table/LargeSave.h"

namespace {

constexpr uint32_t kWidth = 900;
constexpr uint32_t kHeight = 600;
constexpr int32_t kWindowWidth = 1280;
constexpr int32_t kWindowHeight = 960;
// The game menu's bar in the window's top right corner, with room to spare.
constexpr int32_t kMenuCornerWidth = 140;
constexpr int32_t kMenuCornerHeight = 60;

// Smooth colour everywhere with a little detail, so every piece looks like a piece of a photo.
std::vector<uint8_t> photoRows()
{
    std::vector<uint8_t> rows(static_cast<size_t>(kWidth) * kHeight * 3);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &rows[(static_cast<size_t>(y) * kWidth + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    }
    return rows;
}

std::string onlySaveIn(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().string());
    return files.size() == 1 ? files.front() : std::string();
}

struct Covered {
    const std::vector<PieceCoverage>* pieces;
};

bool coverageCovers(const void* context, uint32_t piece, int32_t x, int32_t y)
{
    const PieceCoverage& c = (*static_cast<const Covered*>(context)->pieces)[piece];
    const int32_t u = x - c.left, v = y - c.top;
    if (u < 0 || v < 0 || u >= static_cast<int32_t>(c.width) || v >= static_cast<int32_t>(c.height))
        return false;
    return c.coverage[static_cast<size_t>(v) * c.width + u] >= 128;
}

// A picture point well inside the piece: the middle of its grid cell.
PixelPoint cellMiddle(const TablePuzzle& puzzle, uint32_t piece)
{
    const uint32_t column = piece % puzzle.grid.columns, row = piece / puzzle.grid.columns;
    return {static_cast<int32_t>((2 * column + 1) * puzzle.pictureWidth / (2 * puzzle.grid.columns)),
            static_cast<int32_t>((2 * row + 1) * puzzle.pictureHeight / (2 * puzzle.grid.rows))};
}

PixelPoint windowPixel(const Camera& camera, double x, double y)
{
    const TablePoint w = windowFromTable(camera, x, y);
    return {static_cast<int32_t>(std::floor(w.x)), static_cast<int32_t>(std::floor(w.y))};
}

// Drags each piece's group from where it lies to its home, following the game's own rules on a copy of the
// puzzle so that every press lands where the game will find the piece. The script's lines: a frame after
// each drag, as a player's hand gives the game, so every drag is played before the next.
std::string solvingDrags(TablePuzzle puzzle, const std::vector<PieceCoverage>& coverage, Camera camera)
{
    std::string script;
    const Covered covered{&coverage};
    for (int pass = 0; pass < 3 && !puzzleSolved(puzzle); ++pass) {
        for (uint32_t piece = 0; piece < puzzle.groupOf.size(); ++piece) {
            const uint32_t group = puzzle.groupOf[piece];
            const PixelPoint inside = cellMiddle(puzzle, piece);
            const PixelPoint now = tablePixelOf(puzzle.groups[group], inside.x, inside.y);
            if (now.x == inside.x && now.y == inside.y && puzzle.groups[group].pieces.size() > 1)
                continue;
            // A piece under the game menu's corner is reached by seeing the table a little lower for a while,
            // as the Up arrow key does.
            const PixelPoint seen = windowPixel(camera, now.x + 0.5, now.y + 0.5);
            const bool underMenu = seen.y < kMenuCornerHeight && seen.x >= kWindowWidth - kMenuCornerWidth;
            const double panStep = kWindowWidth / 8.0;
            if (underMenu) {
                panBy(camera, puzzle.table, 0, -panStep);
                script += "key up\n";
            }
            const PixelPoint from = windowPixel(camera, now.x + 0.5, now.y + 0.5);
            const PixelPoint to = windowPixel(camera, inside.x + 0.5, inside.y + 0.5);
            const TablePoint at = tableFromWindow(camera, from.x, from.y);
            const int32_t picked = groupAt(puzzle, at.x, at.y, coverageCovers, &covered, nullptr);
            if (picked != static_cast<int32_t>(group))
                continue;  // another group lies on top; a later pass finds it free
            raiseGroup(puzzle, group);
            const TablePoint target = tableFromWindow(camera, to.x, to.y);
            moveGroup(puzzle, group, static_cast<int32_t>(std::lround(target.x - at.x)),
                      static_cast<int32_t>(std::lround(target.y - at.y)));
            dropGroup(puzzle, group);
            script += "down " + std::to_string(from.x) + " " + std::to_string(from.y) + "\nmove " + std::to_string(to.x)
                      + " " + std::to_string(to.y) + "\nup " + std::to_string(to.x) + " " + std::to_string(to.y)
                      + "\nframes 1\n";
            if (underMenu) {
                panBy(camera, puzzle.table, 0, panStep);
                script += "key down\n";
            }
        }
    }
    EXPECT_TRUE(puzzleSolved(puzzle)) << groupsLeft(puzzle) << " groups left in the plan";
    return script;
}

TEST(LargeRun, APuzzleSavedOnQuittingIsContinuedSolvedAndRecorded)
{
    TempDir dir;
    const std::vector<uint8_t> rows = photoRows();
    const std::vector<uint8_t> png = encodePng(rows.data(), kWidth, kHeight, {});
    dir.write("photo.png", {png.begin(), png.end()});
    const std::string picture = dir.file("photo.png");

    std::ofstream(dir.file("open.txt")) << "window 1280 960\nkey 48 ctrl\nframes 3\nexpect-state table\nquit\n";
    const RunResult opened = runProgram(dir, {"--headless", "--script", "open.txt", "--pieces", "300", picture});
    ASSERT_EQ(opened.exitCode, 0) << opened.output << opened.errors;
    EXPECT_NE(opened.output.find("title: kestrelon - photo - "), std::string::npos) << opened.output;

    const std::string saved = onlySaveIn(dir.file("data") + "/kestrelon/large");
    ASSERT_FALSE(saved.empty());
    const std::vector<unsigned char> bytes = readFileBytes(saved);
    const std::optional<LargeSave> save = parseLargeSave({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(save);
    const TablePuzzle& puzzle = save->puzzle;
    EXPECT_EQ(puzzle.picturePath, picture);
    EXPECT_EQ(puzzle.pieceCount, 300u);
    EXPECT_EQ(opened.output.find("title: kestrelon - photo - " + std::to_string(groupsLeft(puzzle)) + " groups left"),
              opened.output.find("title: kestrelon - photo - "));

    Camera camera{.windowWidth = kWindowWidth, .windowHeight = kWindowHeight};
    fitTable(camera, puzzle.table);
    const std::vector<PieceCoverage> coverage =
        cutLargeCoverage(kWidth, kHeight, puzzle.grid, puzzle.style, puzzle.seed);
    ASSERT_EQ(coverage.size(), puzzle.groupOf.size());
    TablePuzzle planned = puzzle;
    for (uint32_t piece = 0; piece < coverage.size(); ++piece) {
        planned.homeX.push_back(coverage[piece].left);
        planned.homeY.push_back(coverage[piece].top);
        planned.blockWidth.push_back(coverage[piece].width);
        planned.blockHeight.push_back(coverage[piece].height);
    }
    const std::string drags = solvingDrags(planned, coverage, camera);

    std::ofstream(dir.file("solve.txt")) << "window 1280 960\nkey 48 ctrl\nframes 1\n" << drags << "frames 60\nquit\n";
    const RunResult solved = runProgram(dir, {"--headless", "--script", "solve.txt", "--pieces", "300", picture});
    ASSERT_EQ(solved.exitCode, 0) << solved.errors;
    EXPECT_NE(solved.output.find("title: kestrelon - photo - finished in "), std::string::npos) << solved.output;
    EXPECT_FALSE(std::filesystem::exists(saved));
    const std::string records = readText(dir.file("data") + "/kestrelon/records");
    EXPECT_NE(records.find("classic 300 upright"), std::string::npos) << records;
}

}  // namespace
