// The preset pictures that ship with the game, in carousel order.
#pragma once

#include <array>

inline constexpr std::array<const char*, 8> kPresetPictures = {"cats.bmp",  "house1.bmp",         "classic_car.bmp",
                                                               "field.bmp", "christmas_toys.bmp", "squirrel.bmp",
                                                               "tower.bmp", "waterfall1.bmp"};
