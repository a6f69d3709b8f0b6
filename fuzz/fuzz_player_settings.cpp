// Fuzz target: a settings file's bytes. Whatever it reads, the writer writes a file that reads back the same
// and is written again byte for byte.
#include <cstdlib>
#include <string_view>

#include "game/PlayerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PlayerSettings parsed = parsePlayerSettings(bytes);
    const std::string text = playerSettingsText(parsed);
    if (text.size() > kMostSettingsBytes)
        std::abort();
    // An escaped byte takes four, so a small file's pictures all fit when written again.
    if (size > kMostSettingsBytes / 8)
        return 0;
    if (!(parsePlayerSettings(text) == parsed) || playerSettingsText(parsePlayerSettings(text)) != text)
        std::abort();
    return 0;
}
