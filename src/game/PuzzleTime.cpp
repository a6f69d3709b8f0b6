// The time played on the puzzle on screen, its hints, and the file that keeps both beside the saved game.
#include "game/PuzzleTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "game/Board.h"
#include "game/SavedGame.h"
#include "game/SavedGameFormat.h"
#include "game/SmallFile.h"
#include "platform/ExitPoint.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kHeader = "kestrelon puzzle time 1\n";
constexpr uint32_t kMaxTimeFileBytes = 4096;
// The saved game is at most 16 MB; a file beyond that is no saved game, and its time is none.
constexpr uint32_t kMaxSavedGameBytes = 16u << 20;
// One entry for the saved game just written and one for the saved game it replaces.
constexpr int kMaxEntries = 2;
constexpr std::string_view kUnknownLine = "time-unknown\n";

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

// "saved-game HASH SIZE\n" at the front of `text`, consumed; the hash is 16 hexadecimal digits.
bool takeTie(std::string_view& text)
{
    constexpr std::string_view name = "saved-game ";
    if (text.substr(0, name.size()) != name)
        return false;
    text.remove_prefix(name.size());
    const std::string_view hash = text.substr(0, 16);
    std::size_t size = 0;
    return hash.size() == 16 && hash.find_first_not_of("0123456789abcdef") == std::string_view::npos
           && takeField(text, hash, size);
}

struct TimeEntry {
    std::string_view text;  // the whole entry, its tie line first
    PuzzleTime time;
};

// "TIE played-ms N\nhints N\n[time-unknown\n]" at the front of `text`, consumed.
std::optional<TimeEntry> takeEntry(std::string_view& text)
{
    const std::string_view start = text;
    TimeEntry entry;
    if (!takeTie(text) || !takeField(text, "played-ms", entry.time.playedMs)
        || !takeField(text, "hints", entry.time.hints))
        return std::nullopt;
    if (text.substr(0, kUnknownLine.size()) == kUnknownLine) {
        entry.time.unknown = 1;
        text.remove_prefix(kUnknownLine.size());
    }
    entry.text = start.substr(0, start.size() - text.size());
    return entry;
}

// The entry naming these bytes, when the whole text is a time file.
std::optional<TimeEntry> entryFor(std::string_view text, std::string_view savedGameBytes)
{
    if (text.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    text.remove_prefix(kHeader.size());
    const std::string tie = savedGameLine(savedGameBytes);
    std::optional<TimeEntry> found;
    for (int count = 0; !text.empty(); ++count) {
        std::optional<TimeEntry> entry = takeEntry(text);
        if (!entry || count == kMaxEntries)
            return std::nullopt;
        if (!found && entry->text.substr(0, tie.size()) == tie)
            found = entry;
    }
    return found;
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

std::string encodePuzzleTime(const PuzzleTime& time, std::string_view savedGameBytes, std::string_view keptEntry)
{
    return std::string(kHeader) + savedGameLine(savedGameBytes) + "played-ms " + std::to_string(time.playedMs)
           + "\nhints " + std::to_string(time.hints) + "\n" + (time.unknown ? std::string(kUnknownLine) : "")
           + std::string(keptEntry);
}

std::string_view timeEntryFor(std::string_view text, std::string_view savedGameBytes)
{
    const std::optional<TimeEntry> entry = entryFor(text, savedGameBytes);
    return entry ? entry->text : std::string_view();
}

PuzzleTime parsePuzzleTime(std::string_view text, std::string_view savedGameBytes)
{
    const std::optional<TimeEntry> entry = entryFor(text, savedGameBytes);
    if (!entry) {
        PuzzleTime unknown;
        unknown.unknown = 1;
        return unknown;
    }
    return entry->time;
}

bool savePuzzleAndTime(const Board& board, const PuzzleTime& time)
{
    if (!board.active || !board.pieces)
        return saveGame(board);
    const std::vector<uint8_t> bytes = encodeSavedGame(board);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string onDisk;
    std::string oldText;
    std::string_view kept;
    if (readSmallFile(savedGamePath(), kMaxSavedGameBytes, onDisk) == SmallRead::Read && onDisk != view
        && readSmallFile(puzzleTimePath(), kMaxTimeFileBytes, oldText) == SmallRead::Read)
        kept = timeEntryFor(oldText, onDisk);
    writeFileSafely(puzzleTimePath(), encodePuzzleTime(time, view, kept));
    exitAtPointWhenAsked("time-file-written");
    return saveGame(board);
}

PuzzleTime loadPuzzleTime()
{
    std::string savedGame;
    std::string text;
    if (readSmallFile(savedGamePath(), kMaxSavedGameBytes, savedGame) != SmallRead::Read)
        return {};
    readSmallFile(puzzleTimePath(), kMaxTimeFileBytes, text);
    return parsePuzzleTime(text, savedGame);
}
