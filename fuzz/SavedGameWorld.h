// The small fixed world a saved game is loaded against, in fuzzing and in making its seeds: a picture in
// the current folder and a figure table of small made-up masks.
#pragma once

#include <filesystem>

#include "geometry/FigureTable.h"

// The picture's name as the saved games store it: relative, so that seeds made in one folder load in
// another.
inline constexpr const char* kWorldPicture = "picture.bmp";

// Makes the folder the current one and writes the picture into it.
void enterWorld(const std::filesystem::path& folder);
// Twelve small figures, each cut into its parts by columns.
void makeWorldFigures(FigureTable& table);
