// The display: the back buffer every screen draws into, and its presentation on the device frame.
#include "gfx/Display.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/Platform.h"

Display display;

bool openDisplay(Display& d)
{
    // Cleared first so that a failed open leaves no stale frame, and `presentDisplay` copies
    // nothing until `refreshFramePointer` has run.
    d.framePointer = nullptr;
    if (!platform().openDisplay())
        return false;
    d.width = kBufferWidth;
    d.height = kBufferHeight;
    // Not cleared: every screen redraws the whole buffer before it is shown.
    d.backBuffer.reset(new (std::nothrow) Rgb565[kBufferPixels]);
    // The nothrow form yields null instead of throwing, so a failed allocation of the 614400-byte
    // buffer shows here as false.
    return d.backBuffer != nullptr;
}

void refreshFramePointer(Display& d)
{
    // `presentDisplay` copies to the device frame and shows it only while this pointer is
    // non-null.
    d.framePointer = platform().framePointer();
}

void clearDisplay(Display& d)
{
    // Zeroes all 614400 bytes, which are black in RGB565, and needs the buffer that `openDisplay`
    // allocated.
    std::memset(d.backBuffer.get(), 0, kBufferBytes);
}

void setBand(Display& d, int16_t top, int16_t left, uint16_t bytesPerRow, uint16_t rows)
{
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    if (top > kBufferHeight - 1)
        top = kBufferHeight - 1;
    if (left > kBufferWidth - 1)
        left = kBufferWidth - 1;
    // `left` counts pixels and `bytesPerRow` counts bytes. With left 470 and 40 bytes, 940 + 40 =
    // 980 passes the row's 960 bytes, so the band keeps 20 bytes, or 10 pixels.
    d.bandBytes = 2 * left + bytesPerRow <= 2 * kBufferWidth ? bytesPerRow : 2 * kBufferWidth - 2 * left;
    // A negative `top` is clamped to 0 without shortening `rows`. For example, top 630 with 20
    // rows keeps 10 rows.
    d.bandRows = top + rows <= kBufferHeight ? rows : kBufferHeight - top;
    d.bandTop = static_cast<uint16_t>(top);
    d.bandLeft = static_cast<uint16_t>(left);
    d.bandPending = 1;
}

void setDrawMode(Display& d, uint8_t mode)
{
    d.drawMode = mode;
}

void presentDisplay(Display& d)
{
    const Rgb565* source = d.backBuffer.get();
    if (d.flip && d.framePointer != nullptr) {
        // A pending band stays pending: a flipped presentation always copies everything.
        for (int i = 0; i < kBufferPixels; ++i)
            d.framePointer[i] = source[kBufferPixels - 1 - i];
    } else if (d.framePointer != nullptr) {
        if (d.bandPending) {
            // A band is used for one presentation only, and later ones copy the whole buffer
            // again.
            d.bandPending = 0;
            for (int r = d.bandTop; r < d.bandTop + d.bandRows; ++r) {
                // `o` is a pixel offset on the `uint16_t` frame pointer, while `memcpy` takes
                // `bandBytes` in bytes.
                int o = kBufferWidth * r + d.bandLeft;
                std::memcpy(d.framePointer + o, source + o, d.bandBytes);
            }
        } else {
            std::memcpy(d.framePointer, source, kBufferBytes);
        }
    }
    if (d.framePointer != nullptr)
        platform().showFrame();
    if (d.screenshotRequested) {
        d.screenshotRequested = 0;
        // The counter advances even when the write fails, so the next request takes a new name.
        std::string name = "screen" + std::to_string(d.screenshotCounter++) + ".bmp";
        writeScreenshot(d, name.c_str());
    }
}

void closeDisplay(Display& d)
{
    platform().closeDisplay();
    d.framePointer = nullptr;
    d.backBuffer.reset();
}

// BMP fields are little-endian, so the low byte is written first.
static void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

static void put32(unsigned char* p, uint32_t v)
{
    put16(p, static_cast<uint16_t>(v));
    put16(p + 2, static_cast<uint16_t>(v >> 16));
}

bool writeScreenshot(const Display& d, const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    unsigned char header[70] = {'B', 'M'};
    // The 14-byte file header plus a 56-byte info header puts the pixels at offset 70. The size is
    // 70 + 614400 = 614470.
    put32(header + 2, 70 + kBufferBytes);
    put32(header + 10, 70);
    put32(header + 14, 56);
    put32(header + 18, kBufferWidth);
    // A positive height means bottom-up rows, so buffer row 0 becomes the image's bottom row.
    put32(header + 22, kBufferHeight);
    put16(header + 26, 1);
    put16(header + 28, 16);
    // Compression 3 means bit fields: the masks at offsets 54 to 62 give red, green and blue their
    // 5, 6 and 5 bits.
    put32(header + 30, 3);
    put32(header + 34, kBufferBytes);
    put32(header + 38, 2834);
    put32(header + 42, 2834);
    put32(header + 54, 0xF800);
    put32(header + 58, 0x07E0);
    put32(header + 62, 0x001F);
    // 480 pixels take 960 bytes, a multiple of 4, so rows need no padding.
    unsigned char row[2 * kBufferWidth];
    bool ok = std::fwrite(header, sizeof header, 1, file) == 1;
    for (int y = 0; ok && y < kBufferHeight; ++y) {
        for (int x = 0; x < kBufferWidth; ++x)
            put16(row + 2 * x, d.backBuffer[y * kBufferWidth + x]);
        ok = std::fwrite(row, sizeof row, 1, file) == 1;
    }
    // The file is closed even after a failed write, and a failed close also returns false.
    return std::fclose(file) == 0 && ok;
}
