// Reading a picture takes memory for what the game keeps of it, never for the whole of a large one: a PNG
// that says it is 10,000 x 10,000 pixels, in a file of a few kilobytes, is read every way the game reads
// pictures with at most 100 MB more than the game already holds.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "gfx/FullPicture.h"
#include "gfx/Image.h"
#include "gfx/Picture.h"
#include "support/FakePlatform.h"
#include "support/PngEncoder.h"
#include "support/TempDir.h"

namespace {

// AddressSanitizer reserves terabytes of address space up front, so no limit on it can be set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressLimitWorks = false;
#else
constexpr bool kAddressLimitWorks = true;
#endif
#else
constexpr bool kAddressLimitWorks = true;
#endif

constexpr uint64_t kAllowedBytes = uint64_t{100} << 20;

// VmSize of /proc/self/status: the address space the process holds now, in bytes.
uint64_t addressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// Runs `read` in a child process whose address space may grow by at most kAllowedBytes, where taking more
// fails; true when it read the picture.
bool readsWithinTheAllowance(const std::function<bool()>& read)
{
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = addressSpaceBytes() + kAllowedBytes;
        bool done = false;
        if (setrlimit(RLIMIT_AS, &limit) == 0) {
            try {
                done = read();
            } catch (const std::bad_alloc&) {
                done = false;
            }
        }
        _exit(done ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PictureMemory, AHugePictureInATinyFileIsReadEveryWayWithinTheAllowance)
{
    if (!kAddressLimitWorks)
        GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
    ScopedFakePlatform platform;
    TempDir dir;
    // One bit a pixel, stripes 8 pixels wide: deflate packs its 12.5 MB of rows into a few kilobytes.
    PngFormat format;
    format.colour = PngColour::Grey;
    format.bitDepth = 1;
    const std::vector<uint8_t> png =
        encodePngRows(10000, 10000, format, [](uint32_t, uint8_t* row) { std::fill_n(row, 1250, 0x0F); });
    ASSERT_LT(png.size(), 100000u);
    dir.write("huge.png", std::vector<unsigned char>(png.begin(), png.end()));
    const std::string path = dir.file("huge.png");

    EXPECT_TRUE(readsWithinTheAllowance([&] {
        Image image;
        return checkPictureSize(path) && loadThumbnail(image, path, true, 200, 148) && image.width == 10000
               && image.thumbnail != nullptr;
    })) << "added to the menu";
    EXPECT_TRUE(readsWithinTheAllowance([&] {
        Picture picture;
        return loadPicture(picture, path, true) && picture.width == 400 && picture.height == 400;
    })) << "cut at PLAY";
    EXPECT_TRUE(readsWithinTheAllowance([&] {
        FullPicture picture;
        std::string problem;
        return loadFullPicture(picture, path, true, 2048, problem) && picture.width == 2048;
    })) << "read for a large puzzle, kept at 2048 x 2048";
}

}  // namespace
