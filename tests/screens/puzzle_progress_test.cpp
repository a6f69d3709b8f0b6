// What the window title says in each state of a puzzle, and the finish going once into the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/PuzzleTime.h"
#include "screens/GameScreen.h"
#include "screens/PuzzleProgress.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/PuzzleScreen.h"

namespace {

TEST(PuzzleTitle, NamesThePictureTheGroupsLeftAndTheTime)
{
    struct Case {
        std::string title;
        const char* expected;
    };
    // Times are in milliseconds: 724000 is 12:04, 3725000 is 1:02:05 with hours only when there
    // are any, and 59999 is cut down to 0:59. The name drops only the last extension, so a.b.c.png
    // gives a.b.c, while ".hidden" and a dot in a folder name are left alone. One group and one
    // hint take the singular, and a best of 0 leaves the best out.
    const Case cases[] = {
        {playingTitle("/usr/lib/kestrelon/house1.jpg", 37, 724000), "kestrelon - house1 - 37 groups left - 12:04"},
        {playingTitle("/p/a.b.c.png", 2, 3725000), "kestrelon - a.b.c - 2 groups left - 1:02:05"},
        {playingTitle("/p.d/noext", 1, 0), "kestrelon - noext - 1 group left - 0:00"},
        {playingTitle("/p/.hidden", 9, 59999), "kestrelon - .hidden - 9 groups left - 0:59"},
        {playingTitle("relative name.bmp", 9, 0), "kestrelon - relative name - 9 groups left - 0:00"},
        {finishedTitle("/p/house1.jpg", 860000, 0, 662000), "kestrelon - house1 - finished in 14:20, best 11:02"},
        {finishedTitle("/p/house1.jpg", 860000, 2, 662000),
         "kestrelon - house1 - finished in 14:20 with 2 hints, best 11:02"},
        {finishedTitle("/p/house1.jpg", 662000, 1, 662000),
         "kestrelon - house1 - finished in 11:02 with 1 hint, best 11:02"},
        {unknownTimeTitle("/p/house1.jpg", 662000), "kestrelon - house1 - finished, time unknown, best 11:02"},
        {unknownTimeTitle("/p/house1.jpg", 0), "kestrelon - house1 - finished, time unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.title, c.expected);
}

// A board of four pieces, two of them joined, as the game screen holds it.
struct PuzzleProgressTest : ::testing::Test {
    ScopedFakePlatform platform;
    GameScreen screen;
    PuzzleScreen puzzle{platform.fake, screen};
    // Carries what was last sent between frames; the test below shows that a title goes to the
    // platform only when its text changes.
    WindowTitle title;

    PuzzleProgressTest()
    {
        Board& board = screen.board;
        board.picturePath = "/pictures/house1.jpg";
        // Four pieces with all four as heads would be four groups; clearing isHead on piece 3
        // below leaves three, as the first title says.
        board.pieceCount = 4;
        board.styleFlags = kStyleClassic | kStyleRotated;
        board.active = 1;
        allocatePieces(board);
        // Piece 3 is no longer the head of its own group, so it counts as joined.
        board.pieces[3].place.isHead = 0;
    }

    // One frame at `now`, as the main loop follows it.
    void frame(uint32_t now, bool gameShown = true)
    {
        // Play time is followed before the title, so the title shows the time counted in that same
        // frame.
        followPlayTime(screen, gameShown, now);
        followWindowTitle(title, screen, gameShown);
    }
};

TEST_F(PuzzleProgressTest, TitleFollowsInTheSameFrameAndChangesOnlyWhenItsTextDoes)
{
    // A frame every 20 ms from 0 to 2500 gives only three titles, 0:00, 0:01 and 0:02, one for
    // each change of text.
    for (uint32_t now = 0; now <= 2500; now += 20)
        frame(now);
    // Joining piece 2 drops the count from three groups to two.
    screen.board.pieces[2].place.isHead = 0;  // a join
    frame(2520);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - 2 groups left - 0:02") << "the join, at once";
    for (uint32_t now = 2540; now <= 3000; now += 20)
        frame(now);
    // While the game is not shown, the title is the bare name and play time stops: it is 0:03 at
    // 3000 and still 0:03 at 5020 after two hidden seconds.
    frame(3020, false);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon") << "the puzzle left, at once";
    for (uint32_t now = 3040; now <= 5000; now += 20)
        frame(now, false);
    frame(5020);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - 2 groups left - 0:03") << "the puzzle shown, at once";
    // Seven titles in all over about 250 frames.
    EXPECT_EQ(platform.fake.titles, (std::vector<std::string>{
                                        "kestrelon - house1 - 3 groups left - 0:00",
                                        "kestrelon - house1 - 3 groups left - 0:01",
                                        "kestrelon - house1 - 3 groups left - 0:02",
                                        "kestrelon - house1 - 2 groups left - 0:02",
                                        "kestrelon - house1 - 2 groups left - 0:03",
                                        "kestrelon",
                                        "kestrelon - house1 - 2 groups left - 0:03",
                                    }));
}

TEST_F(PuzzleProgressTest, AFinishIsRecordedOnceAndShownWithTheBest)
{
    const std::string records = puzzle.dir.file("data/records");
    for (uint32_t now = 0; now <= 2000; now += 20)
        frame(now);
    screen.board.complete = 1;
    // The finish shows in the title in the very frame that first sees it, with the new time as the
    // best.
    frame(2020);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - finished in 0:02, best 0:02") << "at once";
    for (uint32_t now = 2040; now <= 4000; now += 20)
        frame(now);
    // Frames after the finish add nothing to the time.
    EXPECT_EQ(screen.time.playedMs, 2000u) << "the finished puzzle's time stands";
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - finished in 0:02, best 0:02");
    // Kept with the style (classic, turned), the piece count, the time 2000 and the picture path.
    EXPECT_EQ(readText(records), "kestrelon records 1\nclassic 4 turned 2000 0 /pictures/house1.jpg\n");

    // Taken apart and finished again, as an undo and a redo do: the time goes on, the first finish stays
    // the record.
    screen.board.complete = 0;
    // Counted hints show in the finished title, here as "with 1 hint".
    countHint(screen.time);
    for (uint32_t now = 4020; now <= 6000; now += 20)
        frame(now);
    screen.board.complete = 1;
    for (uint32_t now = 6020; now <= 8000; now += 20)
        frame(now);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - finished in 0:03 with 1 hint, best 0:02");
    // The second finish of the same puzzle leaves the records as they were.
    EXPECT_EQ(readText(records), "kestrelon records 1\nclassic 4 turned 2000 0 /pictures/house1.jpg\n");
}

TEST_F(PuzzleProgressTest, AFinishWhoseTimeWasLostSetsNoBestTime)
{
    // Resumed beside a time file of another saved game: only the last few seconds were counted.
    const std::string records = puzzle.dir.file("data/records");
    const std::string kept = "kestrelon records 1\nclassic 4 turned 900000 0 /pictures/house1.jpg\n";
    puzzle.dir.write("data/records", std::vector<unsigned char>(kept.begin(), kept.end()));
    // Marks the counted time as not the whole play, so the finish can't set a best.
    screen.time.unknown = 1;
    for (uint32_t now = 0; now <= 2000; now += 20)
        frame(now);
    screen.board.complete = 1;
    for (uint32_t now = 2020; now <= 4000; now += 20)
        frame(now);
    // The stored best of 900000 ms, shown as 15:00, is neither replaced nor added to.
    EXPECT_EQ(readText(records), kept);
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - finished, time unknown, best 15:00");

    std::filesystem::remove(records);
    screen.board.complete = 0;
    // Clearing recorded lets the next finish be handled afresh, now with no records file at all.
    screen.time.recorded = 0;
    frame(4020);
    screen.board.complete = 1;
    for (uint32_t now = 4040; now <= 6000; now += 20)
        frame(now);
    // Even with no records file, an unknown time creates none.
    EXPECT_FALSE(std::filesystem::exists(records)) << "not even as the first finish of its kind";
    EXPECT_EQ(platform.fake.titles.back(), "kestrelon - house1 - finished, time unknown");
}

TEST_F(PuzzleProgressTest, AFinishLeftByTheGameMenusExitBeforeAFrameSawItIsNotRecorded)
{
    frame(0);
    screen.board.complete = 1;
    // Clearing the board before any frame runs means the following frame never sees it complete,
    // so nothing is recorded.
    clearBoard(screen.board);
    frame(20);
    EXPECT_FALSE(std::filesystem::exists(puzzle.dir.file("data/records")));
}

}  // namespace
