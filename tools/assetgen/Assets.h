// The generator's parts: each draws one kind of shipped data file into the output folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Files.h"
#include "game/PresetPictures.h"
#include "geometry/FigureFiles.h"
#include "gfx/Font.h"

bool writeArtwork(const OutputFolder& folder);
bool writeFont(const OutputFolder& folder);
bool writeFigures(const OutputFolder& folder);
bool writePictures(const OutputFolder& folder);
bool writeLargePictures(const OutputFolder& folder);
bool writeSounds(const OutputFolder& folder);

// The desktop icon as a PNG picture, for the desktop's icon theme outside the program folder.
bool writeIconPng(const std::string& pngPath);

// Reads the files back from `gameFolder` and lays them out on one PNG picture.
bool writeContactSheet(const std::string& pngPath, const OutputFolder& gameFolder);

constexpr int kFontStripWidth = 1374;
constexpr int kFontLineHeight = 36;
