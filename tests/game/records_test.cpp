// Best times: kept per picture, style, piece count and rotation; a damaged file set aside, never in the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Records.h"
#include "support/FakePlatform.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

// Path, style, piece count and rotation; style 2 is written as classic and rotation 0 as upright.
const RecordKey kHouse = {"/pictures/house 1.jpg", 2, 36, 0};

struct RecordsTest : ::testing::Test {
    TempDir dir;
    ScopedFakePlatform platform;
    // Points the data folder at the temporary directory, where the records file is read and
    // written.
    RecordsTest() { platform.fake.dataFolder = dir.path.string() + "/"; }

    void put(const std::string& name, const std::string& text) const
    {
        dir.write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    std::string records() const { return readText(dir.file("records")); }
};

TEST_F(RecordsTest, TheFastestTimeIsKeptForEachKindOfPuzzle)
{
    EXPECT_EQ(recordFinish(kHouse, 860000, 2).bestMs, 860000u) << "the first finish is the best";
    // Each line holds style, piece count, upright or turned, best time in ms, hints and lastly the
    // path, so the path may contain spaces.
    EXPECT_EQ(records(), "kestrelon records 1\nclassic 36 upright 860000 2 /pictures/house 1.jpg\n");
    EXPECT_EQ(recordFinish(kHouse, 900000, 0).bestMs, 860000u) << "a slower finish leaves the best";
    // A faster finish replaces both the time and its hint count on the same line.
    EXPECT_EQ(recordFinish(kHouse, 662000, 1).bestMs, 662000u);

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
    // Each differing key part makes a new record, appended in order of first finish.
    for (const Other& o : others)
        EXPECT_EQ(recordFinish(o.key, 999000, 0).bestMs, 999000u) << o.what;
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
    // % and control bytes become %HH with upper-case digits, while spaces and bytes from 0x80 up
    // pass unchanged; style 8 is written as fancy and 1 as rectangular.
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
    // Refused files include any bad field, a last line cut short, the same key twice and anything
    // over 1 MiB.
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
        // A set-aside copy already exists, to show that the newly damaged file replaces it.
        put("records.bad", "an older damaged file");
        put("records", c.text);
        // Recording still succeeds, starting a fresh file that holds only this finish.
        EXPECT_EQ(recordFinish(kHouse, 860000, 0).bestMs, 860000u);
        EXPECT_EQ(readText(dir.file("records.bad")), c.text);
        EXPECT_EQ(records(), "kestrelon records 1\nclassic 36 upright 860000 0 /pictures/house 1.jpg\n");
    }
}

TEST_F(RecordsTest, AFileThatCannotBeWrittenCostsOnlyTheRecord)
{
    // A folder in the records file's place cannot be written.
    std::filesystem::create_directory(dir.file("records"));
    EXPECT_EQ(recordFinish(kHouse, 860000, 0).bestMs, 860000u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("records")));
    // Apart from the folder, only a lock file may be there: nothing is set aside or left
    // half-written.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_TRUE(entry.path().filename() == "records" || entry.path().filename() == "lock") << entry.path();
    EXPECT_EQ(platform.fake.messages.size(), 1u) << "the player hears the finish was not kept";
}

// Records from the front of `make(i)` up to the most the reader takes, 1 MiB.
template <typename Make>
std::vector<Record> recordsUpToTheLimit(Make make)
{
    std::vector<Record> records;
    // Encoding no records gives the header's size, the starting total.
    std::size_t size = encodeRecords({}).size();
    for (uint32_t i = 0;; ++i) {
        const Record next = make(i);
        // A record's line length is its one-record encoding less the header.
        const std::size_t line = encodeRecords({next}).size() - encodeRecords({}).size();
        // Stops before the line that would pass 1 << 20 bytes, so the list encodes to at most 1
        // MiB; make must keep producing records, since the loop has no other exit.
        if (size + line > (1u << 20))
            return records;
        records.push_back(next);
        size += line;
    }
}

TEST_F(RecordsTest, AFileAtTheReadersLimitStaysReadableDroppingGonePicturesFirst)
{
    put("present.jpg", "a picture still on disk");
    const std::string present = dir.file("present.jpg");
    const std::string padding(200, 'p');
    const std::vector<Record> many = recordsUpToTheLimit([&](uint32_t i) {
        // Even indices name a file that exists; odd ones name paths under /gone, each padded by
        // 200 bytes.
        const std::string path = i % 2 == 0 ? present : "/gone/" + padding + std::to_string(i) + ".jpg";
        return Record{{path, 2, 36 + i, 0}, 1000 + i, 0};
    });
    put("records", encodeRecords(many));
    // The new record's 400-byte name forces older records out of a full file.
    const RecordKey fresh = {"/pictures/" + std::string(400, 'f') + ".jpg", 1, 9, 0};

    EXPECT_TRUE(recordFinish(fresh, 5000, 0).kept);
    const std::string text = records();
    EXPECT_LE(text.size(), 1u << 20);
    const std::optional<std::vector<Record>> read = parseRecords(text);
    ASSERT_TRUE(read) << "the reader takes what the writer wrote";
    EXPECT_EQ(read->back().key, fresh);
    const auto kept = [&](const Record& r) {
        return std::any_of(read->begin(), read->end(), [&](const Record& k) { return k.key == r.key; });
    };
    // many[1] is the earliest record for a gone picture.
    EXPECT_FALSE(kept(many[1])) << "the oldest gone picture's record went first";
    // Which of the last two records is the latest gone one depends on whether their count is odd
    // or even.
    EXPECT_TRUE(kept(many[many.size() - 1]) || kept(many[many.size() - 2])) << "the latest gone one stays";
    for (std::size_t i = 0; i < many.size(); i += 2)
        ASSERT_TRUE(kept(many[i])) << "a present picture's record stays while gone ones are left: " << i;
    EXPECT_FALSE(std::filesystem::exists(dir.file("records.bad")));
    EXPECT_EQ(recordFinish(fresh, 4000, 0).bestMs, 4000u) << "and the next finish reads it back";
}

TEST_F(RecordsTest, AFileFullOfPresentPicturesDropsTheOldest)
{
    put("present.jpg", "a picture still on disk");
    put("another-present-picture-of-a-longer-name.jpg", "one more");
    const std::vector<Record> many = recordsUpToTheLimit([&](uint32_t i) {
        return Record{{dir.file("present.jpg"), 2, 1 + i, 0}, 1000 + i, 0};
    });
    put("records", encodeRecords(many));

    // Every record names an existing picture, so the oldest ones must go to make room for the new
    // one.
    EXPECT_TRUE(recordFinish({dir.file("another-present-picture-of-a-longer-name.jpg"), 8, 24, 1}, 5000, 0).kept);
    const std::optional<std::vector<Record>> read = parseRecords(records());
    ASSERT_TRUE(read);
    // One or two of the oldest go, depending on how much room the longer new line needs.
    EXPECT_TRUE(read->front().key == many[1].key || read->front().key == many[2].key) << "the oldest went";
    EXPECT_EQ(read->back().hints, 0u);
}

TEST_F(RecordsTest, AFileThisAccountMayNotReadIsLeftAlone)
{
    // Root reads a file whatever its modes, so the test is skipped there.
    if (!fileModesApply())
        GTEST_SKIP() << "root reads any file";
    const std::string kept = "kestrelon records 1\nclassic 36 upright 500000 0 /pictures/house 1.jpg\n";
    put("records", kept);
    // With no permission bits, the file exists but cannot be read.
    std::filesystem::permissions(dir.file("records"), std::filesystem::perms::none);

    // An unreadable file is not treated as damaged: the finish is not kept, and the file is
    // neither replaced nor set aside.
    EXPECT_FALSE(recordFinish(kHouse, 860000, 0).kept);
    // Read access is given back only so the test can check that the text is unchanged.
    std::filesystem::permissions(dir.file("records"), std::filesystem::perms::owner_read);
    EXPECT_EQ(records(), kept);
    EXPECT_FALSE(std::filesystem::exists(dir.file("records.bad")));
    EXPECT_EQ(platform.fake.messages.size(), 1u);
}

TEST_F(RecordsTest, AFolderNamedLikeTheSetAsideFileIsNeverTouched)
{
    // A folder already holds the set-aside name.
    std::filesystem::create_directory(dir.file("records.bad"));
    put("records.bad/mine", "the player's own");
    put("records", "damaged");

    EXPECT_TRUE(recordFinish(kHouse, 860000, 0).kept);
    EXPECT_EQ(readText(dir.file("records.bad/mine")), "the player's own");
    // The damaged file goes to records.bad-1 instead, leaving the folder and its contents alone.
    EXPECT_EQ(readText(dir.file("records.bad-1")), "damaged");
    EXPECT_EQ(records(), "kestrelon records 1\nclassic 36 upright 860000 0 /pictures/house 1.jpg\n");
}

}  // namespace
