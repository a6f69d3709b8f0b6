// The grid of a large puzzle.
#include "table/LargeGrid.h"

#include <algorithm>
#include <cmath>

std::string_view largeStyleName(LargeStyle style)
{
    switch (style) {
    case LargeStyle::Rectangular:
        return "rectangular";
    case LargeStyle::Classic:
        return "classic";
    case LargeStyle::Curly:
        return "curly";
    }
    // A value outside the three enumerators gets an empty name, which no real name matches.
    return "";
}

std::optional<LargeStyle> largeStyleNamed(std::string_view name)
{
    // An exact, case-sensitive match against each style's name, so only the three names in
    // largeStyleName are accepted.
    for (LargeStyle style : {LargeStyle::Rectangular, LargeStyle::Classic, LargeStyle::Curly}) {
        if (largeStyleName(style) == name)
            return style;
    }
    return std::nullopt;
}

LargeGrid chooseLargeGrid(uint32_t pieces, uint32_t width, uint32_t height)
{
    // An empty picture gets the smallest grid without dividing by a zero height.
    if (width == 0 || height == 0)
        return {2, 2};
    // Square cells of side s give (width / s) * (height / s) = pieces columns times rows.
    const double columns = std::sqrt(static_cast<double>(pieces) * width / height);
    // For 1,000 pieces on 3000 x 2000: sqrt(1500) = 38.7 rounds to 39 columns, 1000 / 39 = 25.6
    // rounds to 26 rows.
    const auto wide = static_cast<uint32_t>(std::max(2.0, std::round(columns)));
    const auto tall = static_cast<uint32_t>(std::max(2.0, std::round(static_cast<double>(pieces) / wide)));
    // Capped at the picture's size in pixels, so no cell is narrower than one pixel.
    return {std::min(wide, width), std::min(tall, height)};
}
