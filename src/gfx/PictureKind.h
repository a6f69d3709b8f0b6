// What kind of picture a file holds, told by its first bytes.
#pragma once

#include <cstdint>
#include <string>

enum class PictureKind : uint8_t { Unknown, Bmp, Jpeg, Png };

// Never by the file's name: a photo named "PHOTO.BMP" or a PNG named ".jpg" reads as what it is. `absolute`
// false opens the name in the program folder; a file that cannot be opened is Unknown.
PictureKind pictureKindOf(const std::string& path, bool absolute);
