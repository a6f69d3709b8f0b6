// The desktop's own settings, remembered across runs in a small text file beside the saved game.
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
std::string settingsText(const DesktopSettings& settings);

// The settings in the file at `path`; the defaults when it is missing, unreadable or no regular file.
DesktopSettings loadSettings(const std::string& path);
// Writes a temporary file beside `path` and renames it over `path`, so the old file survives any failure.
bool saveSettings(const std::string& path, const DesktopSettings& settings);
