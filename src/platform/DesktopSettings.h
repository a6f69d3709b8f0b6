// The desktop's own settings, read from the game's settings file beside the saved game.
#pragma once

#include <string>
#include <string_view>

#include "platform/LandscapeView.h"

struct DesktopSettings {
    ViewScaling scaling = ViewScaling::Sharp;
};

// The file's name in the player's data folder.
constexpr const char* kSettingsFileName = "settings";

// Settings from a file's text, one "name value" a line. A line or value it does not know leaves that
// setting at its default, so a damaged file never keeps the game from starting.
DesktopSettings parseSettings(std::string_view text);
// The value of the file's "view" line for `scaling`.
std::string_view scalingName(ViewScaling scaling);

// The settings in the file at `path`; the defaults when it is missing, unreadable or no regular file. The
// game writes the file, with the view the platform reports.
DesktopSettings loadSettings(const std::string& path);
