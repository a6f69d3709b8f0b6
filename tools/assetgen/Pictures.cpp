// The eight preset pictures: 640 x 480 as the player sees them, stored as BMPs of 24, 16 and 8 bits, and the
// same drawings four times as large for large puzzles, stored as PNGs.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "Assets.h"
#include "Scenes.h"

namespace {

struct Preset {
    const char* name;
    const char* largeName;
    void (*draw)(Canvas&);
    int bits;
};

const Preset kPresets[] = {
    {kPresetPictures[0], kLargePresetPictures[0], drawCats, 24},
    {kPresetPictures[1], kLargePresetPictures[1], drawHouse, 24},
    {kPresetPictures[2], kLargePresetPictures[2], drawClassicCar, 16},
    {kPresetPictures[3], kLargePresetPictures[3], drawField, 24},
    {kPresetPictures[4], kLargePresetPictures[4], drawChristmasToys, 8},
    {kPresetPictures[5], kLargePresetPictures[5], drawSquirrel, 24},
    {kPresetPictures[6], kLargePresetPictures[6], drawTower, 16},
    {kPresetPictures[7], kLargePresetPictures[7], drawWaterfall, 24},
};

constexpr int kLargeScale = 4;

}  // namespace

bool writePictures(const OutputFolder& folder)
{
    for (const Preset& p : kPresets) {
        Canvas canvas(640, 480);
        p.draw(canvas);
        Picture picture = pictureFromCanvas(canvas);
        bool ok = p.bits == 24   ? writePicture24(folder, p.name, picture)
                  : p.bits == 16 ? writePicture16(folder, p.name, picture)
                                 : writePicture8(folder, p.name, picture);
        if (!ok)
            return false;
    }
    return true;
}

bool writeLargePictures(const OutputFolder& folder)
{
    // Each takes seconds at this size, so they are drawn side by side, one at a time per processor; every
    // drawing has its own canvas and randomness, so the files do not depend on the order.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto drawNext = [&]() {
        for (size_t i = next++; i < std::size(kPresets); i = next++) {
            const Preset& p = kPresets[i];
            Canvas canvas(640 * kLargeScale, 480 * kLargeScale, kLargeScale);
            p.draw(canvas);
            if (!writePicturePng(folder, p.largeName, pictureFromCanvas(canvas)))
                ok = false;
        }
    };
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(std::size(kPresets)));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back(drawNext);
    for (std::thread& t : threads)
        t.join();
    return ok;
}
