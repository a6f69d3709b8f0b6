// Pictures to cut a puzzle from: BMP, JPEG and PNG files turned into upright Rgb565 pixels, and their
// thumbnails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Image.h"
#include "gfx/Rgb565.h"

// A loaded picture, as the board holds it while a puzzle is set up.
struct Picture {
    std::unique_ptr<Rgb565[]> pixels;  // width * height, row-major, row 0 at the top
    std::unique_ptr<Rgb565[]> faint;   // the same with each channel a quarter, shown behind the pieces
    uint16_t width = 0;                // never more than height: wide pictures are turned a quarter
    uint16_t height = 0;
};

// The one conversion from 8-bit channels in the game. Green keeps only its top 5 bits, so bit 5 is always
// 0 and white is 0xFFDF.
constexpr Rgb565 packRgb565(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<Rgb565>((red & 0xF8) << 8 | (green & 0xF8) << 3 | blue >> 3);
}

// A colour of the colour chooser, 0x00BBGGRR.
constexpr Rgb565 colourRefToRgb565(uint32_t colourRef)
{
    return packRgb565(colourRef & 0xFF, colourRef >> 8 & 0xFF, colourRef >> 16 & 0xFF);
}

// The file is read by its kind, told by its first bytes: BMP, JPEG or PNG. `absolute` false opens the name
// in the program folder. Pictures larger than 640 x 480 are reduced to fit 480 x 640 as they are read; one
// wider or taller than 10,000 pixels, or one that must be held whole in more memory than the game allows, is
// too large. Expects an empty picture and leaves it empty on failure.
bool loadPicture(Picture& picture, const std::string& path, bool absolute);
// Leaves the picture's size (after the turn) and a thumbnail of at most maxColumns x maxRows in the image,
// but no pixels. With a limit of 0 no thumbnail is made.
bool loadThumbnail(Image& image, const std::string& path, bool absolute, uint16_t maxRows, uint16_t maxColumns);
// Whether a picture the player adds is one the game reads, of a size it accepts (JPEG pictures have no
// size rule) and not too large; tells the player when not.
bool checkPictureSize(const std::string& path);

// Why a picture that did not load was refused, when it is too large for loadPicture: what the player is told,
// with its size. Empty for a picture that is not too large, or whose headers cannot be read.
std::string pictureProblem(const std::string& path, bool absolute);

// What the player is told of a file that is no picture the game reads.
inline constexpr const char* kUnreadablePicture =
    "The picture could not be read. Please choose a BMP, JPEG or PNG file.";
// What the player is told of a picture too large to read, of the size its headers give.
std::string tooLargePicture(uint64_t width, uint64_t height);
