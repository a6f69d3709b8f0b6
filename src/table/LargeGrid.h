// Large puzzles: the piece counts offered, the shape styles, and the grid that cuts a picture into about
// that many near-square pieces.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::array<uint32_t, 6> kLargePieceCounts = {300, 500, 750, 1000, 1500, 2000};

enum class LargeStyle : uint8_t { Rectangular = 0, Classic = 1, Curly = 2 };

// "rectangular", "classic", "curly"; the names the command line and the records use.
std::string_view largeStyleName(LargeStyle style);
std::optional<LargeStyle> largeStyleNamed(std::string_view name);

struct LargeGrid {
    uint32_t columns = 0;
    uint32_t rows = 0;
    bool operator==(const LargeGrid&) const = default;
};

// The grid of about `pieces` pieces whose cells are nearest to square on a picture of this size: a 3:2
// picture at 1,000 pieces is 39 x 26. At least 2 x 2.
LargeGrid chooseLargeGrid(uint32_t pieces, uint32_t width, uint32_t height);
