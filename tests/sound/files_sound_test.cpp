// The program folder, the file stream and the sound effects' drop and overlap rules.
#include <gtest/gtest.h>

#include "platform/FileStream.h"
#include "sound/SoundEffect.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// The last case shows that an executable at the root keeps the separator, so the folder is "/"
// rather than empty.
TEST(ProgramFolder, IsCutAtTheLastSeparator)
{
    // The fake must be installed before programFolder runs, because the folder is read from the
    // platform's exePath.
    ScopedFakePlatform platform;
    struct Case {
        const char* exe;
        const char* folder;
    } cases[] = {
        {"/opt/kestrelon/kestrelon", "/opt/kestrelon/"},
        {"/home/ann/My Games/jigsaw.bin", "/home/ann/My Games/"},
        {"/a/very/long/path/that/is/well/beyond/thirteen/characters/k",
         "/a/very/long/path/that/is/well/beyond/thirteen/characters/"},
        {"/k", "/"},
    };
    for (const Case& c : cases) {
        platform.fake.exePath = c.exe;
        EXPECT_EQ(programFolder(), c.folder);
        // programFilePath appends the name directly to the folder, so the folder must keep its
        // trailing separator.
        EXPECT_EQ(programFilePath("curl.bmp"), std::string(c.folder) + "curl.bmp");
    }
}

struct FileTest : ::testing::Test {
    ScopedFakePlatform platform;
    TempDir dir;
    // Putting the fake executable inside the temporary folder makes relative names resolve against
    // that folder.
    void SetUp() override { platform.fake.exePath = dir.file("kestrelon"); }
};

TEST_F(FileTest, ReadsRelativeAndAbsoluteNamesAndDeliversChunks)
{
    dir.write("data.bin", std::vector<unsigned char>(1000, 7));
    FileStream s;
    ASSERT_TRUE(openRead(s, "data.bin", false));
    EXPECT_EQ(s.bytesLeft, 1000u);
    std::vector<unsigned char> buffer(4096);
    EXPECT_EQ(readChunk(s, buffer.data(), 4096), 1000u);
    // Once the 1000 bytes have been delivered, a further read returns 0 instead of failing.
    EXPECT_EQ(readChunk(s, buffer.data(), 4096), 0u);
    closeStream(s);
    // A second close of a stream that is already closed still reports success.
    EXPECT_TRUE(closeStream(s));
    FileStream absolute;
    // With the absolute flag set, the name is used as given and is not joined to the program
    // folder.
    EXPECT_TRUE(openRead(absolute, dir.file("data.bin"), true));
}

TEST_F(FileTest, MissingFileLeavesTheStreamClosed)
{
    FileStream s;
    EXPECT_FALSE(openRead(s, "missing.bin", false));
    EXPECT_EQ(s.handle, nullptr);
    EXPECT_EQ(s.bytesLeft, 0u);
}

TEST_F(FileTest, WriteTruncatesAndShortReadsAreReported)
{
    dir.write("save", std::vector<unsigned char>(50, 1));
    {
        FileStream s;
        // Opening for write empties the 50-byte file, so bytesLeft starts at 0 and the read below
        // finds only the 3 new bytes.
        ASSERT_TRUE(openWrite(s, "save", false));
        EXPECT_EQ(s.bytesLeft, 0u);
        const char text[] = "abc";
        EXPECT_TRUE(writeBytes(s, text, 3));
        EXPECT_TRUE(closeStream(s));
    }
    FileStream s;
    ASSERT_TRUE(openRead(s, "save", false));
    EXPECT_EQ(s.bytesLeft, 3u);
    char buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // A read asking for 8 bytes when only 3 remain returns false, keeps the 3 bytes, zeroes the
    // other 5 and leaves bytesLeft at 0.
    EXPECT_FALSE(readBytes(s, buffer, 8));
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(buffer[3], 0) << "the missing bytes are zero";
    EXPECT_EQ(s.bytesLeft, 0u);
}

std::vector<unsigned char> wavFile(uint32_t sampleBytes)
{
    // The file is a 44-byte header followed by sampleBytes samples, all set to 0x80 except the 16
    // format bytes copied in at byte 20.
    std::vector<unsigned char> bytes(44 + sampleBytes, 0x80);
    const unsigned char format[16] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0};
    std::copy(std::begin(format), std::end(format), bytes.begin() + 20);
    return bytes;
}

struct SoundTest : FileTest {
    SoundEffect click, slide;
    void SetUp() override
    {
        FileTest::SetUp();
        dir.write("click.wav", wavFile(100));
        dir.write("slide.wav", wavFile(300));
        ASSERT_TRUE(loadSound(click, "click.wav"));
        ASSERT_TRUE(loadSound(slide, "slide.wav"));
    }
    void TearDown() override
    {
        releaseSound(click);
        releaseSound(slide);
    }
};

TEST_F(SoundTest, ReadsTheFormatAndTheSamplesAfterTheHeader)
{
    // The header's other bytes are all 0x80, so a dataSize of 100 must come from the file length
    // past the 44-byte header.
    EXPECT_EQ(click.dataSize, 100u);
    EXPECT_EQ(click.format.formatTag, 1);
    EXPECT_EQ(click.format.channels, 1);
    EXPECT_EQ(click.format.samplesPerSec, 22050u);
    EXPECT_EQ(click.format.bitsPerSample, 8);
}

TEST_F(SoundTest, APlayWhileTheSameEffectSoundsIsDroppedButOthersOverlap)
{
    FakePlatform& fake = platform.fake;
    // This equals volumeFromSlider(10), which lets the test check that queued outputs carry the
    // global volume.
    soundVolume = 0x19991999;
    playSound(click);
    playSound(click);
    playSound(slide);
    ASSERT_EQ(fake.outputs.size(), 2u) << "the second click is dropped, the slide plays beside the first";
    EXPECT_EQ(fake.outputs[0].queuedBytes, 100u);
    EXPECT_EQ(fake.outputs[1].queuedBytes, 300u);
    EXPECT_EQ(fake.outputs[0].volume, 0x19991999u);

    // Marking the first output as finished is what allows the next click to play rather than be
    // dropped.
    fake.outputs[0].playing = false;
    playSound(click);
    ASSERT_EQ(fake.outputs.size(), 3u) << "a finished click is heard again";
    EXPECT_FALSE(fake.outputs[0].open) << "its earlier output is closed first";
    EXPECT_TRUE(fake.outputs[1].open);
    // soundVolume is global, so it is set back to the slider-50 value for later tests.
    soundVolume = 0x7FFF7FFF;
}

TEST_F(SoundTest, FilesWithoutAWholeHeaderLeaveTheEffectSilent)
{
    // Each size is below the 44-byte header, and playing the failed effect afterwards must open no
    // output.
    for (uint32_t size : {0u, 1u, 43u}) {
        dir.write("short.wav", std::vector<unsigned char>(size, 1));
        SoundEffect effect;
        EXPECT_FALSE(loadSound(effect, "short.wav")) << size << " bytes";
        playSound(effect);
    }
    SoundEffect missing;
    EXPECT_FALSE(loadSound(missing, "nothing.wav"));
    playSound(missing);
    EXPECT_TRUE(platform.fake.outputs.empty());
}

TEST(Volume, FollowsTheSlider)
{
    struct Case {
        uint32_t slider, volume;
    } cases[] = {{50, 0x7FFF7FFF}, {10, 0x19991999}, {0, 0}, {100, 0xFFFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(volumeFromSlider(c.slider), c.volume) << c.slider;
}

}  // namespace
