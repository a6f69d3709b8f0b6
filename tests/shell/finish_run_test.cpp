// A whole 3 x 3 puzzle solved in headless runs of the real program: the window title as play goes on, the time
// kept across a save and resume, the finish in the records file, a slower finish that leaves the best, and a
// finish with undos, redos and a hint on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct BufferPoint {
    int32_t x, y;
};

// The script's view point of a buffer point (Flip Screen off).
std::string viewPoint(BufferPoint p)
{
    return std::to_string(639 - p.y) + " " + std::to_string(p.x);
}

const Piece* topGroupAt(const Board& board, BufferPoint p)
{
    for (uint32_t place = board.pieceCount; place-- > 0;) {
        const Piece* entry = board.drawOrder[place];
        if (entry->place.isHead && hitTest(*entry, p.x, p.y))
            return entry;
    }
    return nullptr;
}

// A point where the group is on top, clear of the game menu's corner.
std::optional<BufferPoint> grip(const Board& board, const Piece& head)
{
    for (const Piece* m = &head; m; m = m->next) {
        const int left = static_cast<int>(m->place.x);
        const int top = static_cast<int>(m->place.y);
        for (int y = std::max(top, 0); y < std::min(top + m->height, 640); y += 3) {
            for (int x = std::max(left, 0); x < std::min(left + m->width, 480); x += 3) {
                if ((x > 40 || y > 80) && topGroupAt(board, {x, y}) == &head)
                    return BufferPoint{x, y};
            }
        }
    }
    return std::nullopt;
}

std::string dragCommands(Board& board, BufferPoint from, BufferPoint to)
{
    pickGroup(board, from.x, from.y);
    dragGroup(board, to.x, to.y);
    releaseGroup(board);
    return "down " + viewPoint(from) + "\nmove " + viewPoint(to) + "\nup " + viewPoint(to) + "\n";
}

// One drag made on `board` as the game would make it, written as script commands: a group taken to its place
// in the picture (where it has moved by nothing since cutting), or, when every group away from its place is
// covered, the group covering one of them pushed down the screen.
std::string nextDrag(Board& board)
{
    const Piece* covered = nullptr;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        const Piece& head = board.pieces[i];
        if (!head.place.isHead || (head.place.displacementX == 0 && head.place.displacementY == 0))
            continue;
        if (const std::optional<BufferPoint> from = grip(board, head))
            return dragCommands(board, *from, {from->x - head.place.displacementX, from->y - head.place.displacementY});
        covered = &head;
    }
    for (int y = static_cast<int>(covered->place.y); y < covered->place.y + covered->height; ++y) {
        const Piece* cover = topGroupAt(board, {static_cast<int32_t>(covered->place.x) + covered->width / 2, y});
        if (cover == nullptr || cover == covered)
            continue;
        const std::optional<BufferPoint> from = grip(board, *cover);
        if (from && from->y + 250 < 640)
            return dragCommands(board, *from, {from->x, from->y + 250});
    }
    return "";
}

TEST(FinishRun, TitleTimeAndRecordsFollowAPuzzleToItsEnd)
{
    TempDir dir;
    dir.write("cells.bmp", plainBmp(300, 210, 40, 160, 90));
    const std::string data = dir.file("data") + "/kestrelon/";
    // Rectangular pieces, 3 x 3; Escape opens the game menu, whose exit saves the puzzle.
    RunResult run = runScript(dir, "frames 2\ntap 320 240\nframes 2\ndrop " + dir.file("cells.bmp")
                                       + "\ntap 462 333\nframes 1\ntap 117 336\nframes 2\nexpect-state game\n"
                                         "key 27\nframes 1\ntap 637 145\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(fs::exists(data + "puzzle_time"));
    fs::copy_file(data + "puzzle_game", dir.file("puzzle_game"));
    fs::copy_file(data + "puzzle_time", dir.file("puzzle_time"));

    // The solution, found on the saved puzzle as the next run will resume it.
    std::string solution;
    std::vector<std::string> solutionDrags;
    int drags = 0;
    {
        ScopedFakePlatform platform;
        platform.fake.dataFolder = data;
        platform.fake.yesNoAnswers.push_back(true);
        Board board;
        initBoard(board);
        ASSERT_TRUE(loadGame(board));
        for (int step = 0; step < 20 && !board.complete; ++step) {
            const std::string drag = nextDrag(board);
            ASSERT_FALSE(drag.empty()) << "no group can be moved";
            solution += drag + "frames 100\n";
            solutionDrags.push_back(drag);
            ++drags;
        }
        ASSERT_TRUE(board.complete);
        destroyBoard(board);
    }

    // Played with the game menu open for a while (it does not count), then finished and saved.
    const std::string menuAWhile = "key 27\nframes 300\nkey 27\n";
    run = runScript(dir, "answer yes\nframes 2\nexpect-state game\n" + menuAWhile + solution
                             + "frames 100\ntap 637 2\nframes 1\ntap 637 145\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string records = readText(dir.file("data") + "/kestrelon/records");
    const std::string header = "kestrelon records 1\nrectangular 9 upright ";
    ASSERT_EQ(records.substr(0, header.size()), header) << records;
    const uint64_t best = std::stoull(records.substr(header.size()));
    EXPECT_EQ(records.substr(records.find(' ', header.size())), " 0 " + dir.file("cells.bmp") + "\n");
    // The drags 100 frames apart, each frame 10 ms on the average, and a little before the first; the time
    // stops at the finish, and the game menu's three seconds count nothing.
    EXPECT_GE(best, (drags - 1) * 1000u) << drags;
    EXPECT_LT(best, drags * 1000u) << drags;
    ASSERT_LT(best, 10000u) << "the titles below are read as 0:0S";

    // Every title the run set: the groups going down to the finish, which shows the time recorded.
    std::vector<std::string> titles;
    for (std::size_t at = run.output.find("title: "); at != std::string::npos; at = run.output.find("title: ", at + 1))
        titles.push_back(run.output.substr(at + 7, run.output.find('\n', at) - at - 7));
    ASSERT_GE(titles.size(), 9u) << run.output;
    EXPECT_EQ(titles.front(), "kestrelon - cells - 9 groups left - 0:00");
    for (int groups = 8; groups >= 2; --groups) {
        const std::string left = "kestrelon - cells - " + std::to_string(groups) + " groups left - ";
        EXPECT_NE(run.output.find(left), std::string::npos) << groups;
    }
    const std::string finished = "kestrelon - cells - finished in 0:0" + std::to_string(best / 1000) + ", best 0:0"
                                 + std::to_string(best / 1000);
    EXPECT_EQ(titles.back(), finished);

    // The same puzzle again from its save, finished more slowly: the best stays.
    fs::copy_file(dir.file("puzzle_game"), data + "puzzle_game", fs::copy_options::overwrite_existing);
    fs::copy_file(dir.file("puzzle_time"), data + "puzzle_time", fs::copy_options::overwrite_existing);
    run = runScript(dir, "answer yes\nframes 2\nexpect-state game\nframes 400\n" + solution + "frames 100\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find(", best 0:0" + std::to_string(best / 1000) + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("finished in 0:0" + std::to_string(best / 1000) + ","), std::string::npos) << run.output;
    EXPECT_EQ(readText(dir.file("data") + "/kestrelon/records"), records);

    // Once more with every drag undone and redone, a hint after the first, and the finishing join undone and
    // redone at the end: the same finish, told with its hint, and still no better time.
    fs::copy_file(dir.file("puzzle_game"), data + "puzzle_game", fs::copy_options::overwrite_existing);
    fs::copy_file(dir.file("puzzle_time"), data + "puzzle_time", fs::copy_options::overwrite_existing);
    std::string undoing = "answer yes\nframes 2\nexpect-state game\nframes 400\n";
    for (std::size_t k = 0; k < solutionDrags.size(); ++k) {
        undoing += solutionDrags[k] + "frames 2\nkey 90 ctrl\nframes 2\nkey 89 ctrl\nframes 100\n";
        if (k == 0)
            undoing += "key 72\nframes 60\n";
    }
    undoing += "key 90 ctrl\nframes 100\nkey 90 ctrl shift\nframes 100\n";
    run = runScript(dir, undoing);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    titles.clear();
    for (std::size_t at = run.output.find("title: "); at != std::string::npos; at = run.output.find("title: ", at + 1))
        titles.push_back(run.output.substr(at + 7, run.output.find('\n', at) - at - 7));
    const auto firstFinish = std::find_if(titles.begin(), titles.end(), [](const std::string& t) {
        return t.find(" - finished in ") != std::string::npos;
    });
    ASSERT_NE(firstFinish, titles.end()) << run.output;
    EXPECT_NE(std::find_if(firstFinish, titles.end(),
                           [](const std::string& t) { return t.find(" - 2 groups left - ") != std::string::npos; }),
              titles.end())
        << "the finishing join undone: " << run.output;
    EXPECT_NE(titles.back().find(" with 1 hint, best 0:0" + std::to_string(best / 1000)), std::string::npos)
        << run.output;
    EXPECT_EQ(readText(dir.file("data") + "/kestrelon/records"), records);
}

}  // namespace
