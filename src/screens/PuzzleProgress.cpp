// The puzzle's progress shown to the player: the time played, its finish in the records, and the window title.
#include "screens/PuzzleProgress.h"

#include "game/Board.h"
#include "game/PuzzleTime.h"
#include "game/Records.h"
#include "platform/Platform.h"
#include "screens/GameScreen.h"

WindowTitle windowTitle;

namespace {

constexpr const char* kGameName = "kestrelon";

std::string counted(uint32_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A puzzle set up or resumed, not yet cleared.
bool playingBoard(const Board& board)
{
    return board.active && board.pieces;
}

std::string titleFor(const GameScreen& screen, bool gameShown)
{
    const Board& board = screen.board;
    if (!gameShown || !playingBoard(board))
        return kGameName;
    if (screen.time.finished && screen.time.unknown)
        return unknownTimeTitle(board.picturePath, screen.time.bestMs);
    if (screen.time.finished)
        return finishedTitle(board.picturePath, screen.time.playedMs, screen.time.hints, screen.time.bestMs);
    return playingTitle(board.picturePath, groupsLeft(board), screen.time.playedMs);
}

}  // namespace

std::string pictureName(const std::string& path)
{
    const std::string file = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::string playingTitle(const std::string& picturePath, uint32_t groups, uint64_t ms)
{
    return std::string(kGameName) + " - " + pictureName(picturePath) + " - " + counted(groups, "group", "groups")
           + " left - " + formatPlayTime(ms);
}

namespace {

// "finished in M:SS, best M:SS", the hints named after the time when there were any.
std::string finishText(uint64_t ms, uint32_t hints, uint64_t bestMs)
{
    std::string text = "finished in " + formatPlayTime(ms);
    if (hints > 0)
        text += " with " + counted(hints, "hint", "hints");
    return text + ", best " + formatPlayTime(bestMs);
}

// "finished, time unknown", and the best time kept when there is one.
std::string unknownFinishText(uint64_t bestMs)
{
    const std::string text = "finished, time unknown";
    return bestMs > 0 ? text + ", best " + formatPlayTime(bestMs) : text;
}

}  // namespace

std::string finishedTitle(const std::string& picturePath, uint64_t ms, uint32_t hints, uint64_t bestMs)
{
    return std::string(kGameName) + " - " + pictureName(picturePath) + " - " + finishText(ms, hints, bestMs);
}

std::string finishNote(const PuzzleTime& time)
{
    std::string note =
        time.unknown ? unknownFinishText(time.bestMs) : finishText(time.playedMs, time.hints, time.bestMs);
    note[0] = 'F';
    return note;
}

std::string unknownTimeTitle(const std::string& picturePath, uint64_t bestMs)
{
    return std::string(kGameName) + " - " + pictureName(picturePath) + " - " + unknownFinishText(bestMs);
}

uint32_t groupsLeft(const Board& board)
{
    uint32_t heads = 0;
    for (uint32_t i = 0; board.pieces && i < board.pieceCount; ++i)
        heads += board.pieces[i].place.isHead;
    return heads;
}

void followPlayTime(GameScreen& screen, bool gameShown, uint32_t now)
{
    const Board& board = screen.board;
    PuzzleTime& time = screen.time;
    const bool playing = playingBoard(board) && !board.complete;
    countFrame(time, now, gameShown && !screen.menuOpen && playing);
    // A board cleared by the game menu's exit has lost its picture's path: no finish to record there.
    if (!board.complete || !playingBoard(board)) {
        time.finished = 0;
        return;
    }
    if (time.finished)
        return;
    time.finished = 1;
    screen.finishedAt = now;
    if (!time.recorded) {
        // A time lost with its file could only be too short: it looks up the best time but sets none.
        time.bestMs = time.unknown ? bestTimeOf(recordKeyOf(board))
                                   : recordFinish(recordKeyOf(board), time.playedMs, time.hints).bestMs;
        time.recorded = 1;
    }
}

void followWindowTitle(WindowTitle& title, const GameScreen& screen, bool gameShown)
{
    showTitleText(title, titleFor(screen, gameShown));
}

void showTitleText(WindowTitle& title, const std::string& text)
{
    if (text == title.shown)
        return;
    title.shown = text;
    platform().setWindowTitle(text);
}
