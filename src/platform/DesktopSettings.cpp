// The desktop's own settings, read from the game's settings file beside the saved game.
#include "platform/DesktopSettings.h"

#include <cstdio>

#include "platform/RegularFile.h"

namespace {

// Each row pairs a ViewScaling with its word in the file; parseSettings and scalingName both
// search kScalingNames, so a new mode needs only one row here.
struct ScalingName {
    ViewScaling scaling;
    std::string_view name;
};

constexpr ScalingName kScalingNames[] = {
    {ViewScaling::Sharp, "sharp"},
    {ViewScaling::PixelExact, "pixel-exact"},
};

// Far more than any settings file the game writes; a larger file is read no further.
constexpr size_t kMostBytesRead = 4096;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // From the first to the last non-blank character: "  view sharp\r" gives "view sharp", and an
    // all-blank line gives an empty view.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

DesktopSettings parseSettings(std::string_view text)
{
    DesktopSettings settings;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline gives npos, which empties text and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t gap = line.find_first_of(" \t");
        // Only a line whose first word is exactly view counts; a bare view with no value has no
        // gap after trimming and is skipped.
        if (gap == std::string_view::npos || line.substr(0, gap) != "view")
            continue;
        std::string_view value = trimmed(line.substr(gap));
        for (const ScalingName& s : kScalingNames) {
            // An unknown value leaves the scaling as it was, and of several view lines the last
            // known value wins.
            if (value == s.name)
                settings.scaling = s.scaling;
        }
    }
    return settings;
}

std::string_view scalingName(ViewScaling scaling)
{
    for (const ScalingName& s : kScalingNames) {
        if (s.scaling == scaling)
            return s.name;
    }
    return {};
}

DesktopSettings loadSettings(const std::string& path)
{
    std::FILE* file = openRegularFile(path, FileAccess::Read);
    if (file == nullptr)
        return {};
    std::string text(kMostBytesRead, '\0');
    // The string shrinks to the count fread returned, so a longer file is cut at kMostBytesRead,
    // possibly in the middle of a line.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A read error gives the defaults rather than a parse of whatever was read.
    return failed ? DesktopSettings{} : parseSettings(text);
}
