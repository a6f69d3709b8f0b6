// A picture as its file holds it, whatever its kind, read a row at a time before it is reduced, packed and
// turned, so that no reader holds more of a large picture than it must.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/PictureKind.h"
#include "gfx/Rgb565.h"
#include "platform/DecodedPicture.h"
#include "platform/JpegDecoder.h"

// The most memory a reader may hold for a whole picture at once, where its kind allows no reading row by row:
// a JPEG stored in several scans (progressive) or an interlaced PNG. Beyond it the picture is too large.
inline constexpr uint64_t kMaxWholeBytes = uint64_t{96} << 20;

// One row of a picture as its file gives it.
struct FileRow {
    uint32_t y = 0;                  // 0 is the top row
    const uint8_t* rgb = nullptr;    // the row's pixels of 8-bit red, green, blue, or
    const Rgb565* rgb565 = nullptr;  // those of a 16-bit BMP, taken as they are
};

struct FileSize {
    uint32_t width = 0;  // of the rows
    uint32_t height = 0;
    uint32_t fullWidth = 0;  // the size the file gives: more than width and height for a JPEG decoded smaller
    uint32_t fullHeight = 0;
};

// Where a picture's rows go as its file is read: the sizes first (false refuses the picture), then every row
// once, in the file's order: top-down, or bottom-up for most BMP files.
struct FileRows {
    std::function<bool(const FileSize& size)> start;
    std::function<void(const FileRow& row)> row;
};

// What a reading may take: BMP and PNG pictures wider or taller than `maxSide` are refused; `jpegPercent`
// chooses the scale a JPEG is decoded at, or refuses it.
struct ReadLimits {
    uint32_t maxSide = 0;
    JpegScale jpegPercent;
};

// Reads the file by its kind; `absolute` false opens the name in the program folder. False for a file that
// is damaged, of a kind not read, or beyond the limits; rows delivered before that showed are to be dropped.
bool readFileRows(const std::string& path, bool absolute, PictureKind kind, const ReadLimits& limits,
                  const FileRows& rows);
// The picture's size as its headers give it, as the readers take it, and the memory it must be held in whole;
// false when they cannot be read.
bool readPictureHeader(const std::string& path, bool absolute, PictureKind kind, PictureHeader& header);

// Passes the rows on to `keep` at the size `sizeFor` chooses from the file's sizes, never larger than the
// rows, reducing them by area averaging on the way when it is smaller; rows reduced come as 8-bit ones.
using SizeFor = std::function<bool(const FileSize& file, uint32_t& width, uint32_t& height)>;
FileRows keptRows(const SizeFor& sizeFor, const std::function<void(const FileRow& row)>& keep);

// A 16-bit BMP's pixels as 8-bit channels: the 5 and 6 bits of each spread over 8 by repeating their top
// bits, so white stays 255 255 255.
void widenRgb565(const Rgb565* pixels, uint32_t count, uint8_t* rgb);
// The row's `width` pixels as 8-bit red, green, blue: its own, or a 16-bit row's widened into `scratch`.
const uint8_t* rgbOf(const FileRow& row, uint32_t width, std::vector<uint8_t>& scratch);
