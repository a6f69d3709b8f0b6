// The time played on the puzzle on screen, its hints, and the file that keeps both beside the saved game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Board;

struct PuzzleTime {
    uint64_t playedMs = 0;  // kept in the time file
    uint32_t hints = 0;     // kept in the time file; a hint shown counts against the finish
    uint32_t lastTick = 0;  // tick count of the last counted frame
    uint8_t running = 0;    // the last frame counted, so the ticks since lastTick were play
    uint8_t finished = 0;   // the board was seen complete
    uint8_t recorded = 0;   // this puzzle's finish is in the records: a finish after an undo counts no more
    uint64_t bestMs = 0;    // the best time for this puzzle's kind, known once recorded
    uint8_t unknown = 0;    // the time kept for the saved game was lost: it counts on but sets no best time
};

// A frame whose gap since the last counted one is longer (a blocking dialog, a stalled system) counts
// only this much.
constexpr uint32_t kMaxCountedFrameMs = 250;

// One frame at tick `now`: while `counting`, the ticks since the last counted frame are added (at most
// kMaxCountedFrameMs); a frame that does not count stops the run, so the next one only starts it again.
void countFrame(PuzzleTime& time, uint32_t now, bool counting);
// No frame runs (the window is inactive): the next frame starts counting afresh.
void pauseTime(PuzzleTime& time);
void countHint(PuzzleTime& time);

// "M:SS", or "H:MM:SS" from an hour up; whole seconds, cut down.
std::string formatPlayTime(uint64_t ms);

// The file beside the saved game.
std::string puzzleTimePath();
// The time file's text: the entry for a saved game of these bytes, then `keptEntry` (one entry taken from an
// older file with timeEntryFor, or empty).
std::string encodePuzzleTime(const PuzzleTime& time, std::string_view savedGameBytes, std::string_view keptEntry = {});
// The entry of a whole time file that names exactly these bytes; empty when there is none.
std::string_view timeEntryFor(std::string_view text, std::string_view savedGameBytes);
// The time and hints of the entry for these bytes; an unknown time of zero when the text is not whole or
// names other bytes.
PuzzleTime parsePuzzleTime(std::string_view text, std::string_view savedGameBytes);
// Saves the board's game and its time. The time file is written first, keeping the entry of the saved game
// still on disk, so that whichever saved game a kill between the two leaves finds its own time. False when
// the saved game was not written.
bool savePuzzleAndTime(const Board& board, const PuzzleTime& time);
// The time kept for the saved game on disk now; an unknown time of zero when the time file is missing,
// damaged or written for another saved game.
PuzzleTime loadPuzzleTime();
