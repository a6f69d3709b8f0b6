// Adding a picture of the player's own: the size check and the thumbnail when it is added, and the picture
// when PLAY cuts it, for a 48-megapixel photo; and a 12-megapixel photo read whole for a large puzzle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gfx/FullPicture.h"
#include "gfx/Image.h"
#include "gfx/Picture.h"
#include "platform/HeadlessPlatform.h"
#include "support/JpegEncoder.h"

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
    std::filesystem::path path = folder / ("photo_" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return path.string();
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
