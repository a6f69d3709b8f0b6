// The puzzle's progress shown to the player: the time played, its finish in the records, and the window title.
#pragma once

#include <cstdint>
#include <string>

struct Board;
struct GameScreen;

// The picture's file name without its folder and extension.
std::string pictureName(const std::string& path);
// "kestrelon - NAME - N groups left - M:SS"
std::string playingTitle(const std::string& picturePath, uint32_t groupsLeft, uint64_t ms);
// "kestrelon - NAME - finished in M:SS, best M:SS", the hints named after the time when there were any.
std::string finishedTitle(const std::string& picturePath, uint64_t ms, uint32_t hints, uint64_t bestMs);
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
    uint32_t lastCheck = 0;
    uint8_t checked = 0;
};

extern WindowTitle windowTitle;

// At most once a second: the title for what is on screen, set only when its text changed.
void followWindowTitle(WindowTitle& title, const GameScreen& screen, bool gameShown, uint32_t now);
// Sets the title when its text changed: every frame, for a screen whose title changes at once with what it
// shows and ticks with its clock.
void showTitleText(WindowTitle& title, const std::string& text);
