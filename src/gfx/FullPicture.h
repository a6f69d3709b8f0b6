// Pictures for large puzzles: any picture the game reads, in full 8-bit colour, up to 8,192 pixels on its
// long side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

inline constexpr uint32_t kFullPictureMaxSide = 8192;

struct FullPicture {
    std::unique_ptr<uint32_t[]> pixels;  // width * height of 0xFFRRGGBB, row 0 at the top
    uint32_t width = 0;
    uint32_t height = 0;
};

// Reads a BMP, JPEG or PNG file by its kind, told by its first bytes. A picture longer than `maxSide` on
// its long side is reduced smoothly to it as it is read (a JPEG first by its own scaled decoding), so only
// the kept picture takes memory. `absolute` false opens the name in the program folder. On failure the
// picture is left empty and `problem` says why, for the player: among others, a BMP or PNG beyond 16,384
// pixels on a side, or a picture held whole in more memory than the game allows, is too large.
bool loadFullPicture(FullPicture& picture, const std::string& path, bool absolute, uint32_t maxSide,
                     std::string& problem);
