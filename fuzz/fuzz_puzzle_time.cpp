// Fuzz target: the time file beside the saved game. The first byte gives how many of the bytes after it are
// the saved game's; the rest is the time file. A time found is read the same once written again, and its
// entry, kept in a newer file, still gives that saved game its own time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/PuzzleTime.h"

namespace {

void expectSame(const PuzzleTime& a, const PuzzleTime& b)
{
    if (a.playedMs != b.playedMs || a.hints != b.hints || a.unknown != b.unknown)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t gameSize = std::min<std::size_t>(data[0], size - 1);
    const std::string_view game(reinterpret_cast<const char*>(data) + 1, gameSize);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1 + gameSize, size - 1 - gameSize);
    const PuzzleTime time = parsePuzzleTime(text, game);
    const std::string_view entry = timeEntryFor(text, game);
    if (entry.empty()) {
        if (!time.unknown || time.playedMs != 0 || time.hints != 0)
            std::abort();
        return 0;
    }
    expectSame(parsePuzzleTime(encodePuzzleTime(time, game), game), time);
    const std::string newer = std::string(game) + "+";
    const std::string both = encodePuzzleTime(PuzzleTime{}, newer, entry);
    expectSame(parsePuzzleTime(both, game), time);
    expectSame(parsePuzzleTime(both, newer), PuzzleTime{});
    return 0;
}
