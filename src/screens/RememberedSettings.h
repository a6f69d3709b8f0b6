// The player's settings as the screens hold them: applied at start from the data folder's settings file, and
// written back there whenever one changes, so that a game ended any way keeps them.
#pragma once

#include <string>

#include "game/PlayerSettings.h"

struct PictureCarousel;

// What the screens hold now, the platform's view included.
PlayerSettings settingsInPlay();
// Sets every screen as `settings` say. The carousel gets the player's pictures back in their places among the
// presets; a picture that cannot be read any more is left out without a word, and when it was the current
// one, the picture after it is current.
void applySettings(const PlayerSettings& settings);
// The carousel's ring from its first preset on, and which of them is current.
void readRing(const PictureCarousel& carousel, PlayerSettings& settings);
void restoreRing(PictureCarousel& carousel, const PlayerSettings& settings);

// At start-up, once every screen is set up: the file's settings applied. Without a file nothing changes.
void startRememberingSettings();
// At tear-down: nothing more is written.
void stopRememberingSettings();
// A picture named at start that the carousel holds already as the player's own becomes current rather than
// joining it again, so that a game started with the same picture each time does not fill the carousel with it.
// True then.
bool showOwnPicture(PictureCarousel& carousel, const std::string& path);
// Once a loop turn: the file written again when the settings in play differ from those last written. Not
// while the volume ball is held, so that a slide is written once, when it ends, and not outside a run.
void rememberChangedSettings();
// The file's full path.
std::string settingsPath();
