// Adding a picture to the carousel: every kind of picture players have is taken whatever its name, and a
// file that is no picture is refused when the player adds it, by the file dialog or by dropping it; the dialog
// offers every picture at once first.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/Picture.h"
#include "platform/DesktopDialogs.h"
#include "screens/MainMenu.h"
#include "support/FakePlatform.h"
#include "support/JpegEncoder.h"
#include "support/PictureFiles.h"
#include "support/PictureSamples.h"
#include "support/TempDir.h"
#include "support/ZenityFilters.h"

namespace {

// The one message expected for any file that cannot be read as a picture; it is built from
// kUnreadablePicture with the "Error: " prefix, so these cases follow that text if it changes.
const std::string kUnreadableMessage = std::string("Error: ") + kUnreadablePicture;
// The message for a picture that reads but falls outside the size bounds, as the 100 x 100 PNG
// case does.
const std::string kSizeMessage = "Error: Puzzle file should be no more than 640x480 and no less than 200x148";

// The main menu's way in for a picture: the file dialog or a file dropped on the window.
struct AddPictureTest : ::testing::Test {
    // Members are built in declaration order, so the fake platform and the temporary folder exist
    // before the menu is built and are torn down after it.
    ScopedFakePlatform platform;
    TempDir dir;
    MainMenu menu;
    void SetUp() override
    {
        // The program path is set before initCarousel runs, so the carousel is built with the fake
        // already reporting the game folder.
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        initCarousel(menu.carousel);
    }

    // Writes the bytes under the temporary folder and returns the full path that is handed to the
    // menu. A name with a folder in it, such as "dir.bmp/photo.jpg", needs that folder to exist
    // first.
    std::string write(const std::string& name, const Bytes& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }
};

// A short but well-formed RIFF WAVE file: a 24-byte header and fmt chunk, two four-byte fields,
// then 16 more bytes. That makes 48 bytes, and the RIFF size of 40 is the total less the first 8.
// The two putU32 calls fill the sample-rate and byte-rate fields, which are equal for one channel
// of 8 bits. The four samples sit in a data chunk of size 4.
Bytes wavFile()
{
    Bytes bytes = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0};
    putU32(bytes, 11025);
    putU32(bytes, 11025);
    bytes.insert(bytes.end(), {1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128});
    return bytes;
}

TEST_F(AddPictureTest, FilesThatAreNoPictureAreRefusedWhenAdded)
{
    // A folder named like a bitmap, so one case checks that only the extension of the file itself
    // counts. It also lets write() place photo.jpg inside it.
    std::filesystem::create_directories(dir.path / "dir.bmp");
    const uint8_t cmyk[4] = {255, 102, 54, 170};
    // A JPEG of 300 x 200 cut to half its bytes, so it starts like a picture but its data ends
    // early.
    Bytes cutJpeg = plainJpeg(300, 200, 1, 2, 3);
    cutJpeg.resize(cutJpeg.size() / 2);
    // width and height are checked after the turn. A landscape 300 x 200 picture is added as 200
    // wide by 300 tall, and 1600 x 1200 as 1200 x 1600. The portrait 200 x 300 BMP and the square
    // CMYK JPEG keep their sizes.
    struct Case {
        const char* what;
        std::string file;
        std::string message;  // none when the picture is added
        int width = 0;        // of the added picture, after the turn
        int height = 0;
    } cases[] = {
        {"empty file", write("empty.jpg", {}), kUnreadableMessage},
        {"WAV", write("click.wav", wavFile()), kUnreadableMessage},
        {"text", write("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'}), kUnreadableMessage},
        {"text named .png", write("notes.png", {'h', 'e', 'l', 'l', 'o', '\n'}), kUnreadableMessage},
        {"JPEG cut in half", write("cut.jpg", cutJpeg), kUnreadableMessage},
        {"PNG too small", write("small.png", pngOf(makeSample(100, 100, {{1, 2, 3}}), PngColour::Palette, 1, false)),
         kSizeMessage},
        {"PNG named .jpg", write("photo.jpg", pngOf(makeSample(300, 200, colourPalette(4)), PngColour::Rgb, 8, false)),
         "", 200, 300},
        {"top-down BMP", write("top.bmp", bmpOf(makeSample(200, 300, colourPalette(4)), {24, 0, true})), "", 200, 300},
        {"32-bit BMP named in capitals", write("PHOTO.BMP", bmpOf(makeSample(300, 200, colourPalette(4)), {32})), "",
         200, 300},
        {"JPEG in a folder named dir.bmp", write("dir.bmp/photo.jpg", plainJpeg(300, 200, 1, 2, 3)), "", 200, 300},
        {"CMYK JPEG", write("print.jpg", cmykJpeg(JpegColour::Cmyk, cmyk, false)), "", 16, 16},
        {"BMP beyond 640 x 480", write("large.bmp", plainBmp(1600, 1200, 1, 2, 3)), "", 1200, 1600},
        {"OS/2 BMP", write("os2.bmp", coreBmpOf(makeSample(300, 200, colourPalette(16)), 4)), "", 200, 300},
        {"OS/2 BMP of 16 bits, a kind its header never holds",
         write("os2-16.bmp", coreBmpOf(makeSample(300, 200, colourPalette(4)), 16)), kUnreadableMessage},
        {"BMP too large", write("huge.bmp", bmpHeader(20000, 15000, 24)),
         "Error: The picture is too large: 20000 x 15000 pixels."},
    };
    // Every case runs twice, once chosen through the dialog and once dropped. A case added in the
    // first pass is added again in the second as a fresh entry, so the pointer check below still
    // sees a change.
    for (bool dropped : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (dropped ? ", dropped" : ", chosen"));
            // Cleared so that each case sees only the messages it caused itself.
            platform.fake.messages.clear();
            // Compared by address: an added picture becomes a new current entry, while a refused
            // one leaves the same entry current.
            const CarouselEntry* before = &currentEntry(menu.carousel);
            if (dropped) {
                offerPicture(menu, k.file);
            } else {
                // The dialog path takes its answer from the fake's queue, so the file is queued
                // before addPicture opens the dialog.
                platform.fake.fileAnswers.push_back(k.file);
                addPicture(menu);
            }
            const CarouselEntry& now = currentEntry(menu.carousel);
            bool added = k.message.empty();
            EXPECT_EQ(&now != before, added);
            // A refused file gives exactly one message, the case's own, and an added one gives
            // none.
            EXPECT_EQ(platform.fake.messages, added ? std::vector<std::string>{} : std::vector<std::string>{k.message});
            if (added) {
                // The entry keeps the path exactly as it was given.
                EXPECT_EQ(now.path, k.file);
                EXPECT_EQ(now.picture.width, k.width);
                EXPECT_EQ(now.picture.height, k.height);
                EXPECT_NE(now.picture.thumbnail, nullptr);
            }
        }
    }
}

// The picture dialog as zenity shows it: every picture first, then each kind, matched in any letter case.
TEST(PictureDialog, FiltersShowAllPicturesFirstThenEachKind)
{
    // The expected filter names in order: all pictures first, then one filter per kind.
    const std::vector<std::string> names = {"All pictures (*.jpg, *.jpeg, *.png, *.bmp)", "JPEG files (*.jpg, *.jpeg)",
                                            "PNG files (*.png)", "BMP files (*.bmp)"};
    const std::vector<FileFilter>& filters = pictureFilters();
    // Stops here when the counts differ, before the loop indexes past either vector.
    ASSERT_EQ(filters.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(filters[i].name, names[i]);
    // The test expects four leading arguments and then one --file-filter argument per filter, so
    // with four filters the list has 8 entries.
    const std::vector<std::string> arguments = zenityFileArguments("Open Image File", "/p", filters);
    ASSERT_EQ(arguments.size(), 4 + filters.size());
    // fnmatch is called with flags 0, which matches letter case exactly. So "HOLIDAY.JPEG",
    // "scan.Png" and "OLD.BMP" pass only if the patterns themselves spell out each case.
    // "photo.jpg.gz" must fail because a pattern has to match the whole name.
    struct Case {
        const char* file;
        bool shown[4];  // by each filter, in order
    } cases[] = {
        {"holiday.jpg", {true, true, false, false}}, {"HOLIDAY.JPEG", {true, true, false, false}},
        {"scan.Png", {true, false, true, false}},    {"OLD.BMP", {true, false, false, true}},
        {"notes.txt", {false, false, false, false}}, {"photo.jpg.gz", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        for (size_t f = 0; f < filters.size(); ++f) {
            // zenity's argument: "NAME | PATTERN PATTERN ...".
            const std::string& argument = arguments[4 + f];
            // rfind with position 0 can only find the prefix at the start, so a result of 0 means
            // the argument begins with the filter's name and separator.
            EXPECT_EQ(argument.rfind("--file-filter=" + names[f] + " | ", 0), 0u) << argument;
            bool matched = false;
            // A file is shown by a filter when any one of that filter's patterns matches it.
            for (const std::string& pattern : zenityPatterns(argument))
                matched = matched || fnmatch(pattern.c_str(), c.file, 0) == 0;
            EXPECT_EQ(matched, c.shown[f]) << c.file << " in " << names[f];
        }
    }
}

}  // namespace
