// The files of the fancy style's figures and their parts, in table order.
#pragma once

#include <array>
#include <cstdint>

// One figure's mask file and its part files; only the first partCount entries of parts are given,
// and the remaining slots are value-initialised to null pointers.
struct FigureFiles {
    const char* mask;
    uint8_t partCount;
    std::array<const char*, 4> parts;
};

// Entry f is figure f, in the order the figure table uses; the part counts add up to 29, one file
// for each part entry that follows the 12 figures.
inline constexpr std::array<FigureFiles, 12> kFigureFiles = {{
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
