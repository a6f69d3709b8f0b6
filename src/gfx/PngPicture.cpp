// PNG pictures of the player's own, read into a FilePicture without letting a damaged file take much memory.
#include "gfx/PngPicture.h"

#include "platform/PngDecoder.h"

namespace {

// Deflate packs a plain picture about a thousand to one, so a small file may rightly hold a large PNG. One
// that claims more pixels than a picture's bytes commonly hold is read through once, keeping nothing,
// before memory is taken for its pixels: a small damaged file must not make the game take hundreds of
// megabytes.
constexpr uint64_t kCommonPngPixelsPerByte = 512;

}  // namespace

bool readPngPicture(FileStream& s, const std::string& path, bool absolute, uint32_t maxSide, FilePicture& out)
{
    ByteSource source = [&s](uint8_t* buffer, uint32_t capacity) { return readChunk(s, buffer, capacity); };
    uint64_t fileBytes = s.bytesLeft;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!readPngSize(source, width, height))
        return false;
    auto reopen = [&]() {
        closeStream(s);
        return openRead(s, path, absolute);
    };
    if (static_cast<uint64_t>(width) * height > fileBytes * kCommonPngPixelsPerByte
        && !(reopen() && checkPngData(source, maxSide)))
        return false;
    RgbPicture decoded;
    if (!reopen() || !decodePng(source, maxSide, decoded))
        return false;
    out.rgb = std::move(decoded.rgb);
    out.width = out.fullWidth = decoded.width;
    out.height = out.fullHeight = decoded.height;
    return true;
}
