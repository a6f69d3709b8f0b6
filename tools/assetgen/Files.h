// Writers of the game's data file formats: bitmaps, masks, the font strip, BMP and PNG pictures and WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

// Files go to one folder; every writer returns false when its file cannot be written.
struct OutputFolder {
    std::string path;  // with a trailing separator
};

bool writeBmp(const OutputFolder& folder, const std::string& name, const StoredImage& image);
bool writeBmpa(const OutputFolder& folder, const std::string& name, const StoredImage& image);
bool writeMask(const OutputFolder& folder, const std::string& name, int width, int height,
               const std::vector<uint8_t>& coverage);
bool writeFontStrip(const OutputFolder& folder, const std::string& name, int width, int height,
                    const std::vector<uint8_t>& strip);

// An upright picture as an ordinary viewer shows it: rows top first, 8-bit red, green, blue.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

Picture pictureFromCanvas(const Canvas& canvas);
bool writePicture24(const OutputFolder& folder, const std::string& name, const Picture& picture);
// 16 bits with the red 5, green 6, blue 5 bit fields.
bool writePicture16(const OutputFolder& folder, const std::string& name, const Picture& picture);
// 8 bits: a palette of 256 colours chosen for the picture, error-diffused.
bool writePicture8(const OutputFolder& folder, const std::string& name, const Picture& picture);
// An 8-bit RGB PNG; a name with a folder in it makes that folder.
bool writePicturePng(const OutputFolder& folder, const std::string& name, const Picture& picture);

// Mono 16-bit PCM behind the canonical 44-byte header.
bool writeWav(const OutputFolder& folder, const std::string& name, int sampleRate, const std::vector<int16_t>& samples);
