// Writers of the game's data file formats.
#include "Files.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Little-endian byte builder: u16 writes the low byte first and u32 writes its low half first, so
// u32(0x12345678) appends 78 56 34 12. text appends the characters without the terminating zero.
struct Bytes {
    std::vector<uint8_t> data;
    void u8(unsigned v) { data.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v)
    {
        u8(v & 255);
        u8(v >> 8 & 255);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void text(const char* s)
    {
        while (*s)
            u8(static_cast<unsigned char>(*s++));
    }
    // Overwrites four bytes in place, low byte first; at + 3 must already lie inside data, so it
    // is only usable after the header has been written.
    void patch32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// The path is folder.path and name simply concatenated, so folder.path needs its trailing
// separator. ok is taken before fclose, so the file is closed even after a short write, and either
// failure gives false.
bool save(const OutputFolder& folder, const std::string& name, const Bytes& bytes)
{
    std::FILE* f = std::fopen((folder.path + name).c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data.data(), 1, bytes.data.size(), f) == bytes.data.size();
    return std::fclose(f) == 0 && ok;
}

// File header and 40-byte information header; the file size is patched in when the file is complete.
void bmpHeaders(Bytes& b, int width, int height, int bits, uint32_t compression, uint32_t pixelOffset,
                uint32_t imageBytes, uint32_t coloursUsed)
{
    b.text("BM");
    // File size placeholder; finish patches it at offset 2 once every byte is in.
    b.u32(0);
    b.u32(0);
    // 54 is the 14-byte file header plus the 40-byte information header; 66 adds the three 4-byte
    // colour masks that follow with bit fields.
    b.u32(pixelOffset);
    b.u32(40);
    b.u32(static_cast<uint32_t>(width));
    // A positive height makes readers take the first stored row as the bottom one.
    b.u32(static_cast<uint32_t>(height));
    b.u16(1);
    b.u16(static_cast<unsigned>(bits));
    b.u32(compression);
    b.u32(imageBytes);
    // 2835 pixels per metre in each direction, about 72 dots per inch.
    b.u32(2835);
    b.u32(2835);
    // 0 means every colour the bit depth allows; only writePicture8 passes 256, for its palette.
    b.u32(coloursUsed);
    b.u32(0);
}

// The BMP compression code meaning the pixels are described by the red, green and blue masks after
// the header.
constexpr uint32_t kBitFields = 3;

void rgb565Masks(Bytes& b)
{
    b.u32(0xF800);
    b.u32(0x07E0);
    b.u32(0x001F);
}

// Only valid on buffers begun by bmpHeaders, since it writes the total length into the size field
// at offset 2.
bool finish(const OutputFolder& folder, const std::string& name, Bytes& b)
{
    b.patch32(2, static_cast<uint32_t>(b.data.size()));
    return save(folder, name, b);
}

}  // namespace

bool writeBmp(const OutputFolder& folder, const std::string& name, const StoredImage& image)
{
    // Rows of an odd width carry two pad bytes, as in any 16-bit BMP.
    int rowBytes = (image.width * 2 + 3) & ~3;
    Bytes b;
    bmpHeaders(b, image.width, image.height, 16, kBitFields, 66, static_cast<uint32_t>(rowBytes * image.height), 0);
    rgb565Masks(b);
    // Rows go out in the order image.pixels holds them, with no flip, unlike the writePicture
    // functions.
    for (int r = 0; r < image.height; ++r) {
        for (int c = 0; c < image.width; ++c)
            b.u16(image.pixels[r * image.width + c]);
        for (int pad = image.width * 2; pad < rowBytes; ++pad)
            b.u8(0);
    }
    return finish(folder, name, b);
}

// Pixels are written with no row padding, so imageBytes is exactly width * height * 2. The file is
// 66 + 2n bytes before the alpha plane, where n is width * height: a 1x1 image reaches 68 and
// needs no pad, while 2x1 reaches 70 and gets two zero bytes.
bool writeBmpa(const OutputFolder& folder, const std::string& name, const StoredImage& image)
{
    Bytes b;
    uint32_t pixelBytes = static_cast<uint32_t>(image.width * image.height * 2);
    bmpHeaders(b, image.width, image.height, 16, kBitFields, 66, pixelBytes, 0);
    rgb565Masks(b);
    for (uint16_t p : image.pixels)
        b.u16(p);
    // The alpha plane starts at the next multiple of 4.
    while (b.data.size() % 4 != 0)
        b.u8(0);
    // The alpha values follow as one byte each, with no header field giving their offset.
    b.data.insert(b.data.end(), image.alpha.begin(), image.alpha.end());
    return finish(folder, name, b);
}

// A bare format despite the file names used: width and height as 16-bit little-endian values, then
// the coverage bytes unchanged. Sizes above 65535 lose their high bits.
bool writeMask(const OutputFolder& folder, const std::string& name, int width, int height,
               const std::vector<uint8_t>& coverage)
{
    Bytes b;
    b.u16(static_cast<unsigned>(width));
    b.u16(static_cast<unsigned>(height));
    b.data.insert(b.data.end(), coverage.begin(), coverage.end());
    return save(folder, name, b);
}

bool writeFontStrip(const OutputFolder& folder, const std::string& name, int width, int height,
                    const std::vector<uint8_t>& strip)
{
    return writeMask(folder, name, width, height, strip);
}

// Each channel is multiplied by alpha, clamped to 0..1 and rounded to 0..255, so r 0.5 at alpha
// 0.5 gives round(63.75) = 64; alpha itself is dropped.
Picture pictureFromCanvas(const Canvas& canvas)
{
    Picture p;
    p.width = canvas.width;
    p.height = canvas.height;
    p.rgb.reserve(static_cast<size_t>(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Colour c = pixelAt(canvas, x, y);
            for (double v : {c.r, c.g, c.b})
                p.rgb.push_back(static_cast<uint8_t>(std::lround(std::clamp(v * c.a, 0.0, 1.0) * 255)));
        }
    return p;
}

// Picture rows are top first and the BMP is bottom-up, so y runs downwards from the last row. Each
// pixel's bytes are swapped to blue, green, red. A width of 3 gives 9 bytes per row, padded to 12.
bool writePicture24(const OutputFolder& folder, const std::string& name, const Picture& picture)
{
    int rowBytes = (picture.width * 3 + 3) & ~3;
    Bytes b;
    bmpHeaders(b, picture.width, picture.height, 24, 0, 54, static_cast<uint32_t>(rowBytes * picture.height), 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* row = &picture.rgb[static_cast<size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x) {
            b.u8(row[3 * x + 2]);
            b.u8(row[3 * x + 1]);
            b.u8(row[3 * x]);
        }
        for (int pad = picture.width * 3; pad < rowBytes; ++pad)
            b.u8(0);
    }
    return finish(folder, name, b);
}

bool writePicture16(const OutputFolder& folder, const std::string& name, const Picture& picture)
{
    int rowBytes = (picture.width * 2 + 3) & ~3;
    Bytes b;
    bmpHeaders(b, picture.width, picture.height, 16, kBitFields, 66, static_cast<uint32_t>(rowBytes * picture.height),
               0);
    rgb565Masks(b);
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* row = &picture.rgb[static_cast<size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x)
            b.u16(pack565(row[3 * x] / 255.0, row[3 * x + 1] / 255.0, row[3 * x + 2] / 255.0));
        for (int pad = picture.width * 2; pad < rowBytes; ++pad)
            b.u8(0);
    }
    return finish(folder, name, b);
}

namespace {

using Rgb = std::array<double, 3>;

// Median cut: split the box with the widest channel range at its median until there are 256 boxes.
std::vector<Rgb> medianCutPalette(const Picture& picture)
{
    // Each box is a contiguous range of this list, which nth_element reorders per box as it
    // splits.
    std::vector<Rgb> colours;
    colours.reserve(picture.rgb.size() / 3);
    for (size_t i = 0; i < picture.rgb.size(); i += 3)
        colours.push_back({double(picture.rgb[i]), double(picture.rgb[i + 1]), double(picture.rgb[i + 2])});
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    // The score is the widest channel range times the square root of the colour count, so big,
    // populous boxes split first. A box of 16 colours with range 100 scores 400 and beats a box of
    // 4 with range 150, which scores 300.
    auto widest = [&](const Box& box, int& axis) {
        double best = -1;
        for (int a = 0; a < 3; ++a) {
            // Starting lo and hi at the far ends lets the first colour set both.
            double lo = 255, hi = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, colours[i][a]);
                hi = std::max(hi, colours[i][a]);
            }
            // Weighted so that green, which the eye follows most, is split first on ties.
            double range = (hi - lo) * (a == 1 ? 1.2 : 1.0);
            if (range > best) {
                best = range;
                axis = a;
            }
        }
        return best * std::sqrt(double(box.end - box.begin));
    };
    while (boxes.size() < 256) {
        size_t pick = 0;
        int axis = 0;
        double best = -1;
        for (size_t k = 0; k < boxes.size(); ++k) {
            int a = 0;
            // Boxes holding one colour score -1 and are never split.
            double score = boxes[k].end - boxes[k].begin > 1 ? widest(boxes[k], a) : -1;
            if (score > best) {
                best = score;
                pick = k;
                axis = a;
            }
        }
        // Stops early when every box is a single colour or has no spread, since a range of 0
        // scores 0.
        if (best <= 0)
            break;
        Box box = boxes[pick];
        // nth_element puts the median along the chosen axis at mid, with lower values before it,
        // so both halves stay contiguous.
        size_t mid = box.begin + (box.end - box.begin) / 2;
        std::nth_element(colours.begin() + static_cast<long>(box.begin), colours.begin() + static_cast<long>(mid),
                         colours.begin() + static_cast<long>(box.end),
                         [axis](const Rgb& p, const Rgb& q) { return p[axis] < q[axis]; });
        // The box is replaced in place and its upper half appended, adding one box per pass until
        // there are 256.
        boxes[pick] = {box.begin, mid};
        boxes.push_back({mid, box.end});
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        Rgb sum{0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i)
            for (int a = 0; a < 3; ++a)
                sum[a] += colours[i][a];
        double n = double(box.end - box.begin);
        palette.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
    }
    // Padding to exactly 256 entries lets writePicture8 scan indices 0 to 255 unchecked.
    while (palette.size() < 256)
        palette.push_back({0, 0, 0});
    return palette;
}

}  // namespace

bool writePicture8(const OutputFolder& folder, const std::string& name, const Picture& picture)
{
    std::vector<Rgb> palette = medianCutPalette(picture);
    // Rounding first means the diffused error is measured against the colours the file actually
    // stores.
    for (Rgb& c : palette)
        for (double& v : c)
            v = std::round(v);
    int w = picture.width;
    int h = picture.height;
    // Floyd-Steinberg error diffusion, rows top first.
    std::vector<Rgb> work(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < work.size(); ++i)
        work[i] = {double(picture.rgb[3 * i]), double(picture.rgb[3 * i + 1]), double(picture.rgb[3 * i + 2])};
    std::vector<uint8_t> index(work.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb& c = work[static_cast<size_t>(y) * w + x];
            for (double& v : c)
                v = std::clamp(v, 0.0, 255.0);
            int best = 0;
            double bestDistance = 1e30;
            for (int k = 0; k < 256; ++k) {
                double dr = c[0] - palette[k][0], dg = c[1] - palette[k][1], db = c[2] - palette[k][2];
                // A weighted squared distance that counts green most, then red, then blue.
                double distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            index[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(best);
            Rgb error{c[0] - palette[best][0], c[1] - palette[best][1], c[2] - palette[best][2]};
            // Error goes only to pixels not yet quantised: right on this row or on the next row.
            // Neighbours outside the picture are skipped, and their share of the error is lost.
            auto spread = [&](int dx, int dy, double f) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || nx >= w || ny >= h)
                    return;
                for (int a = 0; a < 3; ++a)
                    work[static_cast<size_t>(ny) * w + nx][a] += error[a] * f;
            };
            // The weights total 16/16, so away from the edges all the error is passed on.
            spread(1, 0, 7 / 16.0);
            spread(-1, 1, 3 / 16.0);
            spread(0, 1, 5 / 16.0);
            spread(1, 1, 1 / 16.0);
        }
    // One byte per pixel, rounded up to 4: a width of 5 gives 8.
    int rowBytes = (w + 3) & ~3;
    Bytes b;
    // The 256 palette entries of 4 bytes each sit between the headers and the pixels, hence 54 +
    // 1024.
    bmpHeaders(b, w, h, 8, 0, 54 + 1024, static_cast<uint32_t>(rowBytes * h), 256);
    // Palette entries are stored blue, green, red, then a zero byte.
    for (const Rgb& c : palette) {
        b.u8(static_cast<unsigned>(c[2]));
        b.u8(static_cast<unsigned>(c[1]));
        b.u8(static_cast<unsigned>(c[0]));
        b.u8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x)
            b.u8(index[static_cast<size_t>(y) * w + x]);
        for (int pad = w; pad < rowBytes; ++pad)
            b.u8(0);
    }
    return finish(folder, name, b);
}

namespace {

// libpng leaves through longjmp on an error, so nothing here lives across it but the structures.
bool encodePng(png_structp png, png_infop info, std::FILE* f, const Picture& picture)
{
    // libpng jumps back here on an error, and the function then returns false.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_init_io(png, f);
    // The pictures' fine grain leaves little for harder work to find: level 2 writes them several times faster
    // than the default for a few percent more bytes.
    png_set_compression_level(png, 2);
    // 8 bits per channel, three channels, no interlacing.
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores rows top first, as Picture does, so no flip is needed.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, &picture.rgb[static_cast<size_t>(y) * picture.width * 3]);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writePicturePng(const OutputFolder& folder, const std::string& name, const Picture& picture)
{
    std::filesystem::path path(folder.path + name);
    std::error_code error;
    // The error is ignored; if the folder cannot be made, fopen fails and false is returned.
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info structure is only made when the write structure exists; either one missing makes ok
    // false without encoding.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr && encodePng(png, info, f, picture);
    png_destroy_write_struct(&png, &info);
    // The file is closed after libpng is done with it, and a close failure also gives false.
    return std::fclose(f) == 0 && ok;
}

bool writeWav(const OutputFolder& folder, const std::string& name, int sampleRate, const std::vector<int16_t>& samples)
{
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Bytes b;
    b.text("RIFF");
    // 36 covers "WAVE" (4), the fmt chunk's 8-byte header and 16-byte body, and the data chunk's
    // 8-byte header.
    b.u32(36 + dataBytes);
    b.text("WAVE");
    b.text("fmt ");
    b.u32(16);
    // Format 1 is integer PCM; the next value is one channel.
    b.u16(1);
    b.u16(1);
    b.u32(static_cast<uint32_t>(sampleRate));
    // Byte rate for mono 16-bit: 22050 Hz gives 44100.
    b.u32(static_cast<uint32_t>(sampleRate * 2));
    b.u16(2);
    b.u16(16);
    b.text("data");
    b.u32(dataBytes);
    for (int16_t s : samples)
        b.u16(static_cast<uint16_t>(s));
    return save(folder, name, b);
}
