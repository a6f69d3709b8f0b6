// The preset pictures that ship with the game, in carousel order, and the same scenes at 2,560 x 1,920 for
// large puzzles.
#pragma once

#include <array>

inline constexpr std::array<const char*, 8> kPresetPictures = {"cats.bmp",  "house1.bmp",         "classic_car.bmp",
                                                               "field.bmp", "christmas_toys.bmp", "squirrel.bmp",
                                                               "tower.bmp", "waterfall1.bmp"};

inline constexpr std::array<const char*, 8> kLargePresetPictures = {
    "large/cats.png",           "large/house1.png",   "large/classic_car.png", "large/field.png",
    "large/christmas_toys.png", "large/squirrel.png", "large/tower.png",       "large/waterfall1.png"};
