// Adding a picture of the player's own: the size check and the thumbnail when it is added, and the picture
// when PLAY cuts it, for a 48-megapixel photo; a 12-megapixel photo read whole for a large puzzle; and the
// peak memory and time of every way in for pictures that are large, or say they are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChildCost.h"
#include "gfx/FullPicture.h"
#include "gfx/Image.h"
#include "gfx/Picture.h"
#include "platform/HeadlessPlatform.h"
#include "support/JpegEncoder.h"
#include "support/PngEncoder.h"

namespace {

// A folder of its own under the system's temporary folder, removed at exit.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder()
    {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("kestrelon_bench_" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

std::string writeFile(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Smooth colour gradients under a fine grain, so the file is as large as a camera's: about 5 bits a pixel.
std::string writePhoto(const std::filesystem::path& folder, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    std::minstd_rand grain(11);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            int noise = static_cast<int>(grain() % 24) - 12;
            p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(x * 200 / width) + 30 + noise, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(static_cast<int>(y * 180 / height) + 40 + noise, 0, 255));
            p[2] = static_cast<uint8_t>(
                std::clamp(static_cast<int>((x + y) * 120 / (width + height)) + 90 - noise, 0, 255));
        }
    }
    std::vector<uint8_t> file = encodeJpeg(pixels.data(), width, height, JpegColour::Rgb, 90, false);
    return writeFile(folder, "photo_" + std::to_string(width) + "x" + std::to_string(height) + ".jpg", file);
}

void addPicture(benchmark::State& state, uint32_t width, uint32_t height)
{
    static HeadlessPlatform headless;
    static BenchFolder folder;
    // Made once: the benchmark runs its loop several times to settle on a count.
    static const std::string path = writePhoto(folder.path, width, height);
    setPlatform(&headless);
    for (auto _ : state) {
        bool read = checkPictureSize(path);
        Image image;
        read = loadThumbnail(image, path, true, 200, 148) && read;
        Picture picture;
        read = loadPicture(picture, path, true) && read;
        benchmark::DoNotOptimize(picture.pixels.get());
        if (!read)
            state.SkipWithError("the photo was not read");
    }
    setPlatform(nullptr);
}

BENCHMARK_CAPTURE(addPicture, jpeg_8000x6000, 8000, 6000)
    ->Name("AddPicture/jpeg/8000x6000")
    ->Unit(benchmark::kMillisecond);

void loadFull(benchmark::State& state, uint32_t width, uint32_t height)
{
    static BenchFolder folder;
    static const std::string path = writePhoto(folder.path, width, height);
    for (auto _ : state) {
        FullPicture picture;
        std::string problem;
        if (!loadFullPicture(picture, path, true, kFullPictureMaxSide, problem))
            state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(picture.pixels.get());
    }
}

BENCHMARK_CAPTURE(loadFull, jpeg_4000x3000, 4000, 3000)
    ->Name("FullPicture/jpeg/4000x3000")
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The pictures that cost the most to read, each made once, row by row, when first asked for.
BenchFolder& largeFolder()
{
    static BenchFolder folder;
    return folder;
}

// 10,000 x 10,000 pixels of one grey: deflate packs them about a thousand to one, into under 100 KB.
std::string tinyLargePng()
{
    PngFormat format;
    format.colour = PngColour::Grey;
    return writeFile(largeFolder().path, "tiny_10000x10000.png",
                     encodePngRows(10000, 10000, format, [](uint32_t, uint8_t* row) { std::fill_n(row, 10000, 90); }));
}

// 8,000 x 6,000 pixels of 16-bit red, green and blue gradients.
std::string deepPng()
{
    PngFormat format;
    format.bitDepth = 16;
    return writeFile(largeFolder().path, "deep_8000x6000.png",
                     encodePngRows(8000, 6000, format, [](uint32_t y, uint8_t* row) {
                         for (uint32_t x = 0; x < 8000; ++x) {
                             const uint32_t samples[3] = {x * 8, y * 10, (x + y) * 4};
                             for (int c = 0; c < 3; ++c) {
                                 row[(x * 3 + c) * 2] = static_cast<uint8_t>(samples[c] >> 8);
                                 row[(x * 3 + c) * 2 + 1] = static_cast<uint8_t>(samples[c]);
                             }
                         }
                     }));
}

// 8,000 x 6,000 pixels of ink gradients, stored in several scans.
std::string cmykProgressiveJpeg()
{
    return writeFile(largeFolder().path, "cmyk_progressive_8000x6000.jpg",
                     encodeJpegRows(8000, 6000, JpegColour::Cmyk, 90, true, [](uint32_t y, uint8_t* row) {
                         for (uint32_t x = 0; x < 8000; ++x) {
                             row[x * 4] = static_cast<uint8_t>(x / 32);
                             row[x * 4 + 1] = static_cast<uint8_t>(y / 24);
                             row[x * 4 + 2] = static_cast<uint8_t>((x + y) / 56);
                             row[x * 4 + 3] = static_cast<uint8_t>(x * y % 251);
                         }
                     }));
}

// 8,000 x 6,000 pixels of 24 bits, rows bottom-up: a 144 MB file.
std::string largeBmp()
{
    constexpr uint32_t kWidth = 8000;
    constexpr uint32_t kHeight = 6000;
    std::filesystem::path path = largeFolder().path / "large_8000x6000.bmp";
    std::ofstream file(path, std::ios::binary);
    std::vector<uint8_t> header = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    auto put32 = [&header](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put32(kWidth);
    put32(kHeight);
    header.insert(header.end(), {1, 0, 24, 0});
    header.resize(54, 0);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    std::vector<uint8_t> row(kWidth * 3);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            row[x * 3] = static_cast<uint8_t>(x / 32);
            row[x * 3 + 1] = static_cast<uint8_t>(y / 24);
            row[x * 3 + 2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
        file.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    return path.string();
}

std::string photoJpeg()
{
    return writePhoto(largeFolder().path, 4000, 3000);
}

// The ways a picture comes into the game: added to the menu (its size checked and its thumbnail made), cut
// into a puzzle at PLAY, and read whole for a large puzzle.
bool addToMenu(const std::string& path)
{
    Image image;
    return checkPictureSize(path) && loadThumbnail(image, path, true, 200, 148);
}

bool cutAtPlay(const std::string& path)
{
    Picture picture;
    return loadPicture(picture, path, true);
}

bool readForLargePuzzle(const std::string& path)
{
    FullPicture picture;
    std::string problem;
    return loadFullPicture(picture, path, true, kFullPictureMaxSide, problem);
}

// The figure is the child's time; `peakMB` its peak memory, `read` 1 when the picture was taken and 0 when it
// was refused.
void pictureMemory(benchmark::State& state, const std::string& (*file)(), bool (*way)(const std::string&))
{
    static HeadlessPlatform headless;
    setPlatform(&headless);
    const std::string& path = file();
    ChildCost cost;
    for (auto _ : state) {
        cost = costInChild([&] { return way(path); });
        state.SetIterationTime(cost.seconds);
    }
    state.counters["peakMB"] = cost.peakMegabytes;
    state.counters["read"] = cost.done ? 1 : 0;
    setPlatform(nullptr);
}

template <std::string (*make)()>
const std::string& madeOnce()
{
    static const std::string path = make();
    return path;
}

const bool registered = [] {
    struct Kind {
        const char* name;
        const std::string& (*file)();
    };
    const Kind kinds[] = {
        {"png_tiny_10000x10000", madeOnce<tinyLargePng>},
        {"png16_8000x6000", madeOnce<deepPng>},
        {"jpeg_cmyk_progressive_8000x6000", madeOnce<cmykProgressiveJpeg>},
        {"bmp24_8000x6000", madeOnce<largeBmp>},
        {"jpeg_4000x3000", madeOnce<photoJpeg>},
    };
    struct Way {
        const char* name;
        bool (*read)(const std::string&);
    };
    const Way ways[] = {{"add", addToMenu}, {"play", cutAtPlay}, {"large", readForLargePuzzle}};
    for (const Kind& kind : kinds) {
        for (const Way& way : ways) {
            const std::string name = std::string("PictureMemory/") + kind.name + "/" + way.name;
            benchmark::RegisterBenchmark(name.c_str(), pictureMemory, kind.file, way.read)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
