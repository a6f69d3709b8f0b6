// Masks: the 8-bit coverage planes of the fancy style's figures, read from the program folder.
#include "gfx/Mask.h"

#include "platform/FileStream.h"

bool loadMask(Mask& mask, const std::string& name)
{
    FileStream s;
    uint8_t size[4];
    if (!openRead(s, name, false) || !readBytes(s, size, 4))
        return false;
    uint16_t width = static_cast<uint16_t>(size[0] | size[1] << 8);
    uint16_t height = static_cast<uint16_t>(size[2] | size[3] << 8);
    uint32_t count = static_cast<uint32_t>(width) * height;
    // A size the file cannot hold leaves the mask empty.
    if (count == 0 || count > s.bytesLeft)
        return false;
    mask.coverage = std::make_unique_for_overwrite<uint8_t[]>(count);
    readBytes(s, mask.coverage.get(), count);
    mask.width = width;
    mask.height = height;
    mask.halfWidth = static_cast<int16_t>(width >> 1);
    mask.halfHeight = static_cast<int16_t>(height >> 1);
    return true;
}
