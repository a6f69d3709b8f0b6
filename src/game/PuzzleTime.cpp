// The time played on the puzzle on screen, its hints, and the file that keeps both beside the saved game.
#include "game/PuzzleTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "game/Board.h"
#include "game/SavedGame.h"
#include "game/SavedGameFormat.h"
#include "game/SmallFile.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kHeader = "kestrelon puzzle time 1\n";
constexpr uint32_t kMaxTimeFileBytes = 4096;

// FNV-1a: ties the time file to the saved game it was written with.
uint64_t fingerprint(std::string_view bytes)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string savedGameLine(std::string_view savedGameBytes)
{
    char line[64];
    std::snprintf(line, sizeof line, "saved-game %016llx %zu\n",
                  static_cast<unsigned long long>(fingerprint(savedGameBytes)), savedGameBytes.size());
    return line;
}

// "NAME VALUE\n" at the front of `text`, consumed; false when the line is not exactly that.
template <typename Number>
bool takeField(std::string_view& text, std::string_view name, Number& value)
{
    if (text.substr(0, name.size()) != name || text.size() <= name.size() || text[name.size()] != ' ')
        return false;
    text.remove_prefix(name.size() + 1);
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || end == 0)
        return false;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
    if (error != std::errc{} || stop != text.data() + end)
        return false;
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

void countFrame(PuzzleTime& time, uint32_t now, bool counting)
{
    if (counting && time.running)
        time.playedMs += std::min(now - time.lastTick, kMaxCountedFrameMs);
    time.running = counting ? 1 : 0;
    time.lastTick = now;
}

void pauseTime(PuzzleTime& time)
{
    time.running = 0;
}

void countHint(PuzzleTime& time)
{
    ++time.hints;
}

std::string formatPlayTime(uint64_t ms)
{
    const uint64_t seconds = ms / 1000;
    const auto hours = static_cast<unsigned long long>(seconds / 3600);
    const auto minutes = static_cast<unsigned long long>(seconds / 60 % 60);
    const auto rest = static_cast<unsigned long long>(seconds % 60);
    char text[40];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", minutes, rest);
    return text;
}

std::string puzzleTimePath()
{
    return platform().userDataFolder() + "puzzle_time";
}

std::string encodePuzzleTime(const PuzzleTime& time, std::string_view savedGameBytes)
{
    return std::string(kHeader) + savedGameLine(savedGameBytes) + "played-ms " + std::to_string(time.playedMs)
           + "\nhints " + std::to_string(time.hints) + "\n";
}

PuzzleTime parsePuzzleTime(std::string_view text, std::string_view savedGameBytes)
{
    const std::string tie = savedGameLine(savedGameBytes);
    if (text.substr(0, kHeader.size()) != kHeader)
        return {};
    text.remove_prefix(kHeader.size());
    if (text.substr(0, tie.size()) != tie)
        return {};
    text.remove_prefix(tie.size());
    PuzzleTime time;
    if (!takeField(text, "played-ms", time.playedMs) || !takeField(text, "hints", time.hints) || !text.empty())
        return {};
    return time;
}

bool savePuzzleTime(const Board& board, const PuzzleTime& time)
{
    if (!board.active || !board.pieces)
        return false;
    const std::vector<uint8_t> bytes = encodeSavedGame(board);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return writeFileSafely(puzzleTimePath(), encodePuzzleTime(time, view));
}

PuzzleTime loadPuzzleTime()
{
    // The saved game is at most 16 MB; a file beyond that is no saved game, and its time is none.
    std::string savedGame;
    std::string text;
    if (readSmallFile(savedGamePath(), 16u << 20, savedGame) != SmallRead::Read
        || readSmallFile(puzzleTimePath(), kMaxTimeFileBytes, text) != SmallRead::Read)
        return {};
    return parsePuzzleTime(text, savedGame);
}
