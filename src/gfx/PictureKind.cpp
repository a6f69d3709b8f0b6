// What kind of picture a file holds, told by its first bytes.
#include "gfx/PictureKind.h"

#include <cstring>

#include "platform/FileStream.h"

PictureKind pictureKindOf(const std::string& path, bool absolute)
{
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FileStream s;
    uint8_t head[8];
    if (!openRead(s, path, absolute))
        return PictureKind::Unknown;
    readBytes(s, head, sizeof head);
    if (head[0] == 'B' && head[1] == 'M')
        return PictureKind::Bmp;
    // libjpeg takes any file that starts with the start-of-image marker.
    if (head[0] == 0xFF && head[1] == 0xD8)
        return PictureKind::Jpeg;
    if (std::memcmp(head, kPngSignature, sizeof head) == 0)
        return PictureKind::Png;
    return PictureKind::Unknown;
}
