// The generator's parts: each draws one kind of shipped data file into the output folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Files.h"

bool writeArtwork(const OutputFolder& folder);
bool writeFont(const OutputFolder& folder);
bool writeFigures(const OutputFolder& folder);
bool writePictures(const OutputFolder& folder);
bool writeSounds(const OutputFolder& folder);

// The desktop icon as a PNG picture, for the desktop's icon theme outside the program folder.
bool writeIconPng(const std::string& pngPath);

// Reads the files back from `gameFolder` and lays them out on one PNG picture.
bool writeContactSheet(const std::string& pngPath, const OutputFolder& gameFolder);

// The font's character set and the width of each glyph, in glyph order.
constexpr char kFontCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,()! :-'0123456789";
constexpr std::array<uint8_t, 71> kGlyphWidths = {
    26, 24, 21, 26, 25, 24, 22, 32, 15, 19, 27, 20, 31, 32, 21, 22, 27, 26, 19, 24, 25, 27, 34, 27, 27, 24,
    18, 17, 14, 23, 12, 26, 18, 18, 12, 17, 21, 15, 22, 19, 15, 19, 16, 15, 13, 14, 17, 18, 26, 20, 18, 18,
    6,  7,  15, 15, 9,  10, 10, 14, 8,  17, 16, 18, 16, 16, 20, 19, 16, 17, 17};
constexpr int kFontStripWidth = 1374;
constexpr int kFontLineHeight = 36;

// The fancy style's figures in table order, with the files of their parts.
struct FigureFiles {
    const char* mask;
    int partCount;
    std::array<const char*, 4> parts;
};
constexpr std::array<FigureFiles, 12> kFigureFiles = {{
    {"mask_dolphin.bmpa", 3, {"d0.bmpa", "d1.bmpa", "d2.bmpa"}},
    {"mask_car.bmpa", 3, {"car0.bmpa", "car1.bmpa", "car2.bmpa"}},
    {"mask_cat.bmpa", 2, {"cat0.bmpa", "cat1.bmpa"}},
    {"mask_leaf.bmpa", 4, {"leaf0.bmpa", "leaf1.bmpa", "leaf2.bmpa", "leaf3.bmpa"}},
    {"mask_pear.bmpa", 2, {"pear0.bmpa", "pear1.bmpa"}},
    {"mask_woman.bmpa", 2, {"w0.bmpa", "w1.bmpa"}},
    {"mask_moon.bmpa", 2, {"moon0.bmpa", "moon1.bmpa"}},
    {"mask_hat.bmpa", 2, {"hat0.bmpa", "hat1.bmpa"}},
    {"mask_pawn.bmpa", 2, {"pawn0.bmpa", "pawn1.bmpa"}},
    {"mask_jar.bmpa", 2, {"jar0.bmpa", "jar1.bmpa"}},
    {"mask_plane.bmpa", 3, {"p0.bmpa", "p1.bmpa", "p2.bmpa"}},
    {"mask_bottle.bmpa", 2, {"b0.bmpa", "b1.bmpa"}},
}};

// The preset pictures in carousel order.
constexpr std::array<const char*, 8> kPresetPictures = {"cats.bmp",           "house1.bmp",   "classic_car.bmp",
                                                        "field.bmp",          "christmas_toys.bmp", "squirrel.bmp",
                                                        "tower.bmp",          "waterfall1.bmp"};
