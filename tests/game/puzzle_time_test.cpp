// The time played on a puzzle: which frames count, how it reads, and its file tied to one saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/PuzzleTime.h"
#include "game/SavedGame.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// One call to countFrame: the tick in milliseconds and whether that frame counts.
struct Frame {
    uint32_t now;
    bool counting;
};

TEST(PuzzleTime, OnlyTheGapsBetweenCountingFramesCountAndALongOneIsCut)
{
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        uint64_t playedMs;
    };
    // Traced: 0 to 20 adds 20, 40 does not count and ends the run, 60 starts a new one and 80 adds
    // 20, so 40 in all. The stall adds 20 and then only 250 of its 5,000 ms. The wrap from
    // 0xFFFFFFF0 to 0x10 is an unsigned gap of 0x20, 32 ms.
    const Case cases[] = {
        {"the first frame only starts the count", {{100, true}}, 0},
        {"frames 20 ms apart", {{100, true}, {120, true}, {140, true}}, 40},
        {"a frame that does not count ends the run", {{0, true}, {20, true}, {40, false}, {60, true}, {80, true}}, 40},
        {"a stalled frame counts at most 250 ms", {{0, true}, {20, true}, {5020, true}}, 270},
        {"the tick count wrapping round", {{0xFFFFFFF0u, true}, {0x10u, true}}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new PuzzleTime.
        PuzzleTime time;
        for (const Frame& f : c.frames)
            countFrame(time, f.now, f.counting);
        EXPECT_EQ(time.playedMs, c.playedMs);
    }
}

TEST(PuzzleTime, APauseMakesTheNextFrameStartAfresh)
{
    PuzzleTime time;
    // Only 20 ms before the pause and 20 ms after the first frame past it count; the 59,980 ms gap
    // is dropped, not cut to 250.
    countFrame(time, 0, true);
    countFrame(time, 20, true);
    pauseTime(time);
    countFrame(time, 60000, true);
    countFrame(time, 60020, true);
    EXPECT_EQ(time.playedMs, 40u);
}

TEST(PuzzleTime, ReadsAsMinutesAndSecondsThenHours)
{
    struct Case {
        uint64_t ms;
        const char* text;
    };
    // Seconds are truncated, so 999 ms reads 0:00; below an hour, minutes have no leading zero;
    // from an hour on it reads h:mm:ss, and hours are not capped at 99.
    const Case cases[] = {
        {0, "0:00"},        {999, "0:00"},        {59999, "0:59"},      {860000, "14:20"},
        {3599999, "59:59"}, {3600000, "1:00:00"}, {3661000, "1:01:01"}, {360000000, "100:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPlayTime(c.ms), c.text) << c.ms;
}

TEST(PuzzleTime, FileGivesBackTimeAndHintsOnlyForItsOwnSavedGame)
{
    // The saved game's bytes include NULs, so the length of 9 is given explicitly; the time file
    // is tied to every one of them.
    const std::string game = std::string("\x03\x00\x00\x00saved", 9);
    PuzzleTime time;
    time.playedMs = 754321;
    time.hints = 2;
    const std::string text = encodePuzzleTime(time, game);
    // The first line is a header naming version 1.
    EXPECT_EQ(text.substr(0, text.find('\n')), "kestrelon puzzle time 1");

    const PuzzleTime back = parsePuzzleTime(text, game);
    EXPECT_EQ(back.playedMs, 754321u);
    EXPECT_EQ(back.hints, 2u);

    struct Case {
        const char* what;
        std::string text;
        std::string game;
    };
    const std::string rest = text.substr(text.find("played-ms"));
    // Each must give zero time and zero hints: a saved game differing in one byte or in length, a
    // cut or extended file, another version, or a bad or missing number.
    const Case refused[] = {
        {"another saved game", text, std::string("\x03\x00\x00\x00saveD", 9)},
        {"the saved game one byte longer", text, game + '\0'},
        {"cut short", text.substr(0, text.size() - 1), game},
        {"a line more", text + "hints 3\n", game},
        {"another version", "kestrelon puzzle time 2" + text.substr(text.find('\n')), game},
        {"no number", text.substr(0, text.find("played-ms")) + "played-ms x\nhints 2\n", game},
        {"a negative number", text.substr(0, text.find("played-ms")) + "played-ms -5\nhints 2\n", game},
        {"hints missing", text.substr(0, text.find("hints")), game},
        {"empty", "", game},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const PuzzleTime none = parsePuzzleTime(c.text, c.game);
        EXPECT_EQ(none.playedMs, 0u);
        EXPECT_EQ(none.hints, 0u);
    }
}

TEST(PuzzleTime, EachSavedGameOfAPairFindsItsOwnEntryAndALostTimeStaysLost)
{
    const std::string before = std::string("\x02\x00\x00\x00old", 7);
    const std::string after = std::string("\x02\x00\x00\x00new", 7);
    PuzzleTime earlier;
    earlier.playedMs = 61000;
    PuzzleTime later;
    later.playedMs = 95000;
    later.hints = 1;
    const std::string older = encodePuzzleTime(earlier, before);
    // The third argument carries the older saved game's entry into the new file, so the file holds
    // entries for both.
    const std::string text = encodePuzzleTime(later, after, timeEntryFor(older, before));

    // A kill between writing the time file and renaming the saved game leaves the older saved game.
    EXPECT_EQ(parsePuzzleTime(text, before).playedMs, 61000u);
    EXPECT_EQ(parsePuzzleTime(text, after).playedMs, 95000u);
    EXPECT_EQ(parsePuzzleTime(text, after).hints, 1u);
    // A saved game matching neither entry marks the time unknown, and so does a file with three
    // entries.
    EXPECT_TRUE(parsePuzzleTime(text, "other").unknown);
    EXPECT_FALSE(parsePuzzleTime(text, after).unknown);
    EXPECT_TRUE(parsePuzzleTime(text + text.substr(text.find("saved-game")), after).unknown) << "three entries";
    EXPECT_TRUE(timeEntryFor(text, "other").empty());

    PuzzleTime lost;
    lost.playedMs = 4000;
    lost.unknown = 1;
    // The unknown mark survives writing and reading, and the played time comes back with it.
    const PuzzleTime back = parsePuzzleTime(encodePuzzleTime(lost, after), after);
    EXPECT_TRUE(back.unknown) << "a time once lost is never taken for a whole one";
    EXPECT_EQ(back.playedMs, 4000u);
}

TEST(PuzzleTime, LoadedOnlyBesideTheSavedGameItWasWrittenFor)
{
    TempDir dir;
    ScopedFakePlatform platform;
    platform.fake.dataFolder = dir.path.string() + "/";
    const std::vector<unsigned char> game = {1, 0, 0, 0, 9, 9};
    PuzzleTime time;
    time.playedMs = 61000;
    const std::string text = encodePuzzleTime(time, std::string(game.begin(), game.end()));

    // loadPuzzleTime checks the puzzle_time file against puzzle_game in the data folder; with no
    // files, or with no saved game, it gives zero.
    EXPECT_EQ(loadPuzzleTime().playedMs, 0u) << "no files at all";
    dir.write("puzzle_time", std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_EQ(loadPuzzleTime().playedMs, 0u) << "no saved game";
    dir.write("puzzle_game", game);
    EXPECT_EQ(loadPuzzleTime().playedMs, 61000u);
    EXPECT_FALSE(loadPuzzleTime().unknown);
    // One changed byte in the saved game gives zero time, marked unknown.
    dir.write("puzzle_game", {1, 0, 0, 0, 9, 8});
    EXPECT_EQ(loadPuzzleTime().playedMs, 0u) << "a saved game written since";
    EXPECT_TRUE(loadPuzzleTime().unknown);
}

}  // namespace
