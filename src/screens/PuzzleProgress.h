// The puzzle's progress shown to the player: the time played, its finish in the records, and the window title.
#pragma once

#include <cstdint>
#include <string>

#include "game/PuzzleTime.h"

struct Board;
struct GameScreen;

// The picture's file name without its folder and extension.
std::string pictureName(const std::string& path);
// "kestrelon - NAME - N groups left - M:SS"
std::string playingTitle(const std::string& picturePath, uint32_t groupsLeft, uint64_t ms);
// "kestrelon - NAME - finished in M:SS, best M:SS", the hints named after the time when there were any.
std::string finishedTitle(const std::string& picturePath, uint64_t ms, uint32_t hints, uint64_t bestMs);
// "Finished in M:SS, best M:SS", the finish as the title says it, for where the title cannot be seen.
std::string finishNote(const PuzzleTime& time);
// A puzzle finished after its time was lost: the best time kept, when there is one.
std::string unknownTimeTitle(const std::string& picturePath, uint64_t bestMs);
// Groups on the board: each one head.
uint32_t groupsLeft(const Board& board);

// Once a frame at tick `now`: time counts while the game screen shows, its menu closed, the puzzle not yet
// finished; a finish seen for the first time goes into the records.
void followPlayTime(GameScreen& screen, bool gameShown, uint32_t now);

// The window title as last set, and when it was last looked at.
struct WindowTitle {
    std::string shown = "kestrelon";  // the window is made with this title
};

extern WindowTitle windowTitle;

// Each frame: the title for what is on screen, so it changes in the frame a puzzle starts, joins or finishes,
// and its clock ticks with the time played.
void followWindowTitle(WindowTitle& title, const GameScreen& screen, bool gameShown);
// Sets the title when its text changed.
void showTitleText(WindowTitle& title, const std::string& text);
