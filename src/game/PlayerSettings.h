// What the player set, remembered across runs in the data folder's settings file, one "name value" a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Rgb565.h"
#include "platform/KeyCodes.h"

// A picture of the carousel's ring: a preset by its name in the program folder, or the player's own by its
// full path.
struct RingPicture {
    std::string path;
    uint8_t ownPicture = 0;

    bool operator==(const RingPicture&) const = default;
};

// Every field starts as a first run has it.
struct PlayerSettings {
    std::string view;        // the window's view by the platform's name for it; empty: never chosen
    uint16_t volume = 50;    // the volume slider's value, 0..100
    uint8_t flipScreen = 0;  // the view upside down
    uint32_t rotateKey = kKeyCentral;
    Rgb565 background = 0x1111;     // the game screen's colour behind the pieces
    uint8_t smoothDragging = 0;     // a held group follows every move once it has left the dead zone
    int32_t tableBackground = -1;   // the large-puzzle table's colour as 0xRRGGBB; -1: the game screen's
    std::vector<RingPicture> ring;  // the carousel from its first preset on; empty: the presets as shipped
    int32_t currentPicture = -1;    // the ring's chosen picture; -1 when none is named

    bool operator==(const PlayerSettings&) const = default;
};

// The reader takes no more; the writer leaves out the player's last pictures rather than pass it.
constexpr uint32_t kMostSettingsBytes = 256 * 1024;

// A line or value it does not know leaves that setting at its default, so a damaged file never keeps the
// game from starting.
PlayerSettings parsePlayerSettings(std::string_view text);
// The view first, so that a reader of only the file's start still finds it.
std::string playerSettingsText(const PlayerSettings& settings);

// The defaults when the file is missing, too large or unreadable.
PlayerSettings loadPlayerSettings(const std::string& path);
// Written whole through a temporary file, so the old file survives any failure.
bool savePlayerSettings(const std::string& path, const PlayerSettings& settings);
