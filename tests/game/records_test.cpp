// Best times: kept per picture, style, piece count and rotation; a damaged file set aside, never in the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Records.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

const RecordKey kHouse = {"/pictures/house 1.jpg", 2, 36, 0};

struct RecordsTest : ::testing::Test {
    TempDir dir;
    ScopedFakePlatform platform;
    RecordsTest() { platform.fake.dataFolder = dir.path.string() + "/"; }

    void put(const std::string& name, const std::string& text) const
    {
        dir.write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    std::string records() const { return readText(dir.file("records")); }
};

TEST_F(RecordsTest, TheFastestTimeIsKeptForEachKindOfPuzzle)
{
    EXPECT_EQ(recordFinish(kHouse, 860000, 2), 860000u) << "the first finish is the best";
    EXPECT_EQ(records(), "kestrelon records 1\nclassic 36 upright 860000 2 /pictures/house 1.jpg\n");
    EXPECT_EQ(recordFinish(kHouse, 900000, 0), 860000u) << "a slower finish leaves the best";
    EXPECT_EQ(recordFinish(kHouse, 662000, 1), 662000u);

    struct Other {
        const char* what;
        RecordKey key;
    };
    const Other others[] = {
        {"another picture", {"/pictures/house2.jpg", 2, 36, 0}},
        {"another style", {"/pictures/house 1.jpg", 4, 36, 0}},
        {"more pieces", {"/pictures/house 1.jpg", 2, 49, 0}},
        {"turned pieces", {"/pictures/house 1.jpg", 2, 36, 1}},
    };
    for (const Other& o : others)
        EXPECT_EQ(recordFinish(o.key, 999000, 0), 999000u) << o.what;
    EXPECT_EQ(records(),
              "kestrelon records 1\n"
              "classic 36 upright 662000 1 /pictures/house 1.jpg\n"
              "classic 36 upright 999000 0 /pictures/house2.jpg\n"
              "curly 36 upright 999000 0 /pictures/house 1.jpg\n"
              "classic 49 upright 999000 0 /pictures/house 1.jpg\n"
              "classic 36 turned 999000 0 /pictures/house 1.jpg\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("records.bad")));
}

TEST_F(RecordsTest, AnyPathStaysOnItsLineAndReadsBack)
{
    const std::vector<Record> written = {{{"/a/100%\nnew\tline\x7F\xC3\xA9.png", 8, 24, 1}, 5, 0},
                                         {{"/b.bmp", 1, 9, 0}, 7, 3}};
    const std::string text = encodeRecords(written);
    EXPECT_EQ(text,
              "kestrelon records 1\n"
              "fancy 24 turned 5 0 /a/100%25%0Anew%09line%7F\xC3\xA9.png\n"
              "rectangular 9 upright 7 3 /b.bmp\n");
    const std::optional<std::vector<Record>> read = parseRecords(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].key, written[0].key);
    EXPECT_EQ((*read)[1].key, written[1].key);
    EXPECT_EQ((*read)[1].hints, 3u);
}

TEST_F(RecordsTest, ADamagedOrForeignFileIsSetAsideAndAFreshOneBegun)
{
    const std::string good = "classic 36 upright 500000 0 /pictures/house 1.jpg\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another program's", "[Records]\nbest=5\n"},
        {"a later version", "kestrelon records 2\n" + good},
        {"cut in its last line", "kestrelon records 1\n" + good.substr(0, 20)},
        {"an unknown style", "kestrelon records 1\nsquare 36 upright 5 0 /p.jpg\n"},
        {"no pieces", "kestrelon records 1\nclassic 0 upright 5 0 /p.jpg\n"},
        {"neither upright nor turned", "kestrelon records 1\nclassic 36 sideways 5 0 /p.jpg\n"},
        {"a time that is no number", "kestrelon records 1\nclassic 36 upright 5s 0 /p.jpg\n"},
        {"a negative time", "kestrelon records 1\nclassic 36 upright -5 0 /p.jpg\n"},
        {"a time beyond 64 bits", "kestrelon records 1\nclassic 36 upright 99999999999999999999 0 /p.jpg\n"},
        {"no picture", "kestrelon records 1\nclassic 36 upright 5 0\n"},
        {"a broken escape", "kestrelon records 1\nclassic 36 upright 5 0 /p%4\n"},
        {"a raw control byte", "kestrelon records 1\nclassic 36 upright 5 0 /p\r\n"},
        {"the same puzzle twice", "kestrelon records 1\n" + good + good},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10)},
        {"larger than any records file", "kestrelon records 1\n" + std::string(1u << 20, '#') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("records.bad", "an older damaged file");
        put("records", c.text);
        EXPECT_EQ(recordFinish(kHouse, 860000, 0), 860000u);
        EXPECT_EQ(readText(dir.file("records.bad")), c.text);
        EXPECT_EQ(records(), "kestrelon records 1\nclassic 36 upright 860000 0 /pictures/house 1.jpg\n");
    }
}

TEST_F(RecordsTest, AFileThatCannotBeWrittenCostsOnlyTheRecord)
{
    std::filesystem::create_directory(dir.file("records"));
    EXPECT_EQ(recordFinish(kHouse, 860000, 0), 860000u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("records")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("records.new")));
}

}  // namespace
