// The picture carousel: the preset ring, scrolls both ways by arrow and thumbnail, the strip band, hit
// areas of the slots, drawing, and the player's own pictures added and removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/Display.h"
#include "screens/Button.h"
#include "screens/PictureCarousel.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/ScreenPoints.h"
#include "support/TempDir.h"

namespace {

// The presets in ring order, starting from the ring's head.
const std::vector<std::string> kPresets = {"cats.bmp",           "house1.bmp",   "classic_car.bmp", "field.bmp",
                                           "christmas_toys.bmp", "squirrel.bmp", "tower.bmp",       "waterfall1.bmp"};

enum class Tap { RightArrow, LeftArrow, NextThumbnail, PreviousThumbnail };

// The middle of slot i as a buffer point.
Point centreOfSlot(const PictureCarousel& c, int slot)
{
    // The view is turned against the buffer. Buffer x comes from the slot's view Y, and buffer y
    // is the buffer height less the view X. Using the figures of the hit test below, the middle
    // slot at view X 218 and Y 68 gives (68 + 74, 640 - (218 + 100)) = (142, 322).
    return {c.slotY[slot] + kThumbnailColumns / 2, kBufferHeight - (c.slotX[slot] + kThumbnailRows / 2)};
}

class CarouselTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.fake.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        // drawCarousel writes into the back buffer, so it has to exist before any drawing or
        // scrolling.
        d.backBuffer.reset(new Rgb565[kBufferPixels]);
        initCarousel(c);
    }

    // Walks the next pointers from the head until it comes back round. The do-while still yields
    // the name when the ring holds a single entry.
    std::vector<std::string> ringNames() const
    {
        std::vector<std::string> names;
        const CarouselEntry* entry = c.ring;
        do {
            names.push_back(entry->path);
            entry = entry->next;
        } while (entry != c.ring);
        return names;
    }

    // The slot after the current one holds the next thumbnail. The previous one is at currentSlot
    // + 3 modulo 4, which is currentSlot - 1 without going negative: with current slot 0 it is
    // slot 3.
    Point pointOf(Tap tap) const
    {
        switch (tap) {
        case Tap::RightArrow:
            return centreOf(c.rightArrow);
        case Tap::LeftArrow:
            return centreOf(c.leftArrow);
        case Tap::NextThumbnail:
            return centreOfSlot(c, (c.currentSlot + 1) % kCarouselSlots);
        case Tap::PreviousThumbnail:
            return centreOfSlot(c, (c.currentSlot + 3) % kCarouselSlots);
        }
        return {};
    }

    // Taps, then runs the scroll frame by frame: it lasts exactly 13 frames and presents only the strip.
    void scroll(Tap tap)
    {
        Point p = pointOf(tap);
        // The tap has to start a scroll; ASSERT ends the helper at once if it does not.
        ASSERT_TRUE(handleCarouselTap(c, p.x, p.y));
        for (int frame = 1; frame <= kScrollFrames; ++frame) {
            ASSERT_TRUE(c.scrolling) << "frame " << frame;
            // Reset before each step, so the check below counts only the band this frame asked
            // for.
            d.bandPending = 0;
            stepCarouselScroll(c, d);
            EXPECT_EQ(d.bandPending, 1);
            EXPECT_EQ(d.bandLeft, 56);
            EXPECT_EQ(d.bandBytes, 356);
            EXPECT_EQ(d.bandRows, 640);
        }
        EXPECT_FALSE(c.scrolling);
    }

    // Returns the index of the slot standing at the given view X, or -1 when no slot is there.
    int slotAt(int viewX) const
    {
        auto at = std::find(c.slotX.begin(), c.slotX.end(), viewX);
        return at == c.slotX.end() ? -1 : static_cast<int>(at - c.slotX.begin());
    }

    // At rest: three slots 212 apart with the current one in the middle, its ring neighbours beside it,
    // and the fourth slot off one edge holding the next picture on that side.
    void expectAtRest() const
    {
        const int left = slotAt(6);
        const int middle = slotAt(218);
        const int right = slotAt(430);
        ASSERT_NE(left, -1);
        ASSERT_NE(middle, -1);
        ASSERT_NE(right, -1);
        EXPECT_EQ(c.currentSlot, middle);
        const CarouselEntry* current = c.slotEntries[middle];
        EXPECT_EQ(c.slotEntries[left], current->prev);
        EXPECT_EQ(c.slotEntries[right], current->next);
        // The four slot indices add up to 0 + 1 + 2 + 3 = 6, so the one that is left over is the
        // waiting slot. With left 0, middle 1 and right 2 it is 3.
        const int waiting = 0 + 1 + 2 + 3 - left - middle - right;
        // The off-screen positions are one step of 212 beyond the outer slots: 6 - 212 = -206 and
        // 430 + 212 = 642.
        if (c.slotX[waiting] == -206)
            EXPECT_EQ(c.slotEntries[waiting], current->prev->prev);
        else if (c.slotX[waiting] == 642)
            EXPECT_EQ(c.slotEntries[waiting], current->next->next);
        else
            ADD_FAILURE() << "the waiting slot is at view X " << c.slotX[waiting];
    }

    std::string ownPicture(const std::string& name)
    {
        // A 300 x 200 picture, wider than tall, so its thumbnail is turned, as the test of own
        // pictures below shows.
        dir.write(name, plainBmp(300, 200, 200, 40, 40));
        return dir.file(name);
    }

    ScopedFakePlatform platform;
    TempDir dir;
    Display d;
    PictureCarousel c;
};

TEST_F(CarouselTest, StartsWithThePresetsAndTheHouseInTheMiddle)
{
    EXPECT_EQ(ringNames(), kPresets);
    EXPECT_EQ(c.currentSlot, 1);
    EXPECT_EQ(currentEntry(c).path, "house1.bmp");
    EXPECT_EQ(c.slotEntries[0]->path, "cats.bmp");
    EXPECT_EQ(c.slotEntries[2]->path, "classic_car.bmp");
    // At start the waiting slot is off the right edge, holding the picture after classic car.
    EXPECT_EQ(c.slotX[3], 642);
    expectAtRest();
    for (const CarouselEntry* entry = c.ring; entry->next != c.ring; entry = entry->next) {
        EXPECT_TRUE(entry->loaded && !entry->absolutePath && !entry->userPicture) << entry->path;
        EXPECT_NE(entry->picture.thumbnail, nullptr) << entry->path;
        EXPECT_LE(entry->picture.thumbWidth, kThumbnailColumns);
        EXPECT_LE(entry->picture.thumbHeight, kThumbnailRows);
    }
}

TEST_F(CarouselTest, ScrollsBothWaysKeepTheSlotsInStep)
{
    // Short names for the taps so the sequences below read as strings.
    const Tap R = Tap::RightArrow, L = Tap::LeftArrow, N = Tap::NextThumbnail, P = Tap::PreviousThumbnail;
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        const char* current;
    };
    // Each sequence is traced from house1. "there and back" goes: next gives classic car, previous
    // gives house1, left gives cats, right gives house1, right gives classic car. Eight taps in
    // one direction pass all eight presets and come back to house1.
    const Case cases[] = {
        {"classic car by its thumbnail", {N}, "classic_car.bmp"},
        {"two to the next", {R, N}, "field.bmp"},
        {"cats by its thumbnail", {P}, "cats.bmp"},
        {"back past the first preset", {L, P}, "waterfall1.bmp"},
        {"there and back", {N, P, L, R, R}, "classic_car.bmp"},
        {"once round to the next", {R, R, R, R, R, R, R, R}, "house1.bmp"},
        {"once round back", {P, L, P, L, P, L, P, L}, "house1.bmp"},
        {"zigzag", {L, L, N, L, L, L, N, N, P}, "tower.bmp"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The carousel is rebuilt before every case, so no case inherits the position left by the
        // one before it.
        destroyCarousel(c);
        initCarousel(c);
        for (Tap tap : k.taps) {
            scroll(tap);
            expectAtRest();
        }
        EXPECT_EQ(currentEntry(c).path, k.current);
    }
}

TEST_F(CarouselTest, OnlyArrowsAndNeighbouringThumbnailsScroll)
{
    // The current thumbnail is PLAY's; the space around the strip does nothing.
    const Point points[] = {centreOfSlot(c, 1), {10, 10}, {300, 320}, {230, 320}};
    for (Point p : points) {
        EXPECT_FALSE(handleCarouselTap(c, p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(c.scrolling);
    }
}

TEST_F(CarouselTest, SlotsAreHitOnBothEdges)
{
    // The current slot covers buffer columns 68..216 and view X 218..418, that is rows 222..422.
    struct Case {
        int x, y;
        bool on;
    };
    const Case cases[] = {
        {68, 320, true},  {216, 320, true}, {67, 320, false},  {217, 320, false},
        {142, 422, true}, {142, 222, true}, {142, 423, false}, {142, 221, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(onCurrentSlot(c, k.x, k.y), k.on) << k.x << "," << k.y;
}

// A quarter of each channel's value, rounded down.
Rgb565 quarterOf(Rgb565 p)
{
    // Channels are read as 5, 6 and 5 bits: red from the top 5 bits, green as bits 5 to 10, blue
    // as the low 5 bits. A red value of 25 becomes 6, for example.
    return static_cast<Rgb565>((p >> 11) / 4 << 11 | (p >> 5 & 63) / 4 << 5 | (p & 31) / 4);
}

TEST_F(CarouselTest, CurrentThumbnailIsBrightAndTheOthersAQuarter)
{
    // The buffer is cleared first, so every pixel compared below is one the carousel drew.
    std::fill_n(d.backBuffer.get(), kBufferPixels, 0);
    drawCarousel(c, d);
    // The slots at view X 6, 218 and 430 and view Y 68 draw their thumbnails 2 pixels inside: the middle of a
    // 148 x 200 thumbnail (row 100, column 74) lands on buffer column 68 + 2 + 74 = 144 and buffer row
    // 640 - (X + 2) - 200 + 100, that is 532, 320 and 108.
    struct Case {
        int slot, x, y;
    };
    const Case cases[] = {{0, 144, 532}, {1, 144, 320}, {2, 144, 108}};
    for (const Case& k : cases) {
        const Image& picture = c.slotEntries[k.slot]->picture;
        ASSERT_EQ(picture.thumbWidth, 148);
        ASSERT_EQ(picture.thumbHeight, 200);
        // Thumbnails are stored row by row, 148 pixels to a row, so row 100, column 74 is at index
        // 100 * 148 + 74.
        const Rgb565 p = picture.thumbnail[100 * 148 + 74];
        EXPECT_EQ(d.backBuffer[k.y * kBufferWidth + k.x], k.slot == 1 ? p : quarterOf(p)) << "slot " << k.slot;
    }
}

TEST_F(CarouselTest, OwnPicturesGoBeforeTheCurrentOneAndLeaveAgain)
{
    const std::string first = ownPicture("first.bmp");
    const std::string second = ownPicture("second.bmp");
    // insertPicture puts the new entry just before the current one and makes it current. Cats
    // therefore stays on the left, and house1 moves to the right-hand slot.
    insertPicture(c, first);
    CarouselEntry& added = currentEntry(c);
    EXPECT_EQ(added.path, first);
    EXPECT_TRUE(added.userPicture && added.absolutePath && added.loaded);
    EXPECT_EQ(added.picture.thumbWidth, 148);  // 300 x 200 is turned: 200 columns by 300 rows
    EXPECT_EQ(added.picture.thumbHeight, 200);
    EXPECT_EQ(c.slotEntries[0]->path, "cats.bmp");
    EXPECT_EQ(c.slotEntries[2]->path, "house1.bmp");

    insertPicture(c, second);
    std::vector<std::string> expected = kPresets;
    // The second picture goes before the first, and both sit between cats and house1: cats,
    // second, first, house1 and so on.
    expected.insert(expected.begin() + 1, {second, first});
    EXPECT_EQ(ringNames(), expected);
    EXPECT_EQ(c.slotEntries[2]->path, first);

    // Removing the current entry makes the entry after it current: second goes and first takes its
    // place, with house1 again on its right.
    removeCurrentPicture(c);
    EXPECT_EQ(currentEntry(c).path, first);
    EXPECT_EQ(c.slotEntries[2]->path, "house1.bmp");
    removeCurrentPicture(c);
    EXPECT_EQ(ringNames(), kPresets);
    EXPECT_EQ(currentEntry(c).path, "house1.bmp");
    EXPECT_EQ(c.slotEntries[0]->path, "cats.bmp");
    EXPECT_EQ(c.slotEntries[2]->path, "classic_car.bmp");
}

TEST_F(CarouselTest, OwnPictureGoesBeforeWhicheverPictureIsCurrent)
{
    // Two scrolls left from house1 pass cats and land on waterfall1, the last preset. So the own
    // picture goes just before it, between tower and waterfall1.
    scroll(Tap::LeftArrow);
    scroll(Tap::LeftArrow);
    const std::string own = ownPicture("own.bmp");
    insertPicture(c, own);
    std::vector<std::string> expected = kPresets;
    expected.insert(expected.end() - 1, own);
    EXPECT_EQ(ringNames(), expected);
    EXPECT_EQ(c.slotEntries[(c.currentSlot + 1) % kCarouselSlots]->path, "waterfall1.bmp");
    EXPECT_EQ(c.slotEntries[(c.currentSlot + 3) % kCarouselSlots]->path, "tower.bmp");
    // One scroll right from the own picture reaches waterfall1, which confirms the picture sits
    // just before it.
    scroll(Tap::RightArrow);
    EXPECT_EQ(currentEntry(c).path, "waterfall1.bmp");
}

TEST_F(CarouselTest, OwnPictureThatCannotBeReadIsNotAdded)
{
    dir.write("notes.jpg", Bytes{'n', 'o', 't', 'e', 's'});
    // Both a missing file and a file that is not a picture are refused. Neither changes the ring,
    // the current entry or the slots, checked on the same carousel one after the other.
    for (const char* name : {"missing.jpg", "notes.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(insertPicture(c, dir.file(name)));
        EXPECT_EQ(ringNames(), kPresets);
        EXPECT_EQ(currentEntry(c).path, "house1.bmp");
        EXPECT_EQ(c.slotEntries[(c.currentSlot + 1) % kCarouselSlots]->path, "classic_car.bmp");
    }
    // A readable picture is still taken after the two refusals.
    EXPECT_TRUE(insertPicture(c, ownPicture("own.bmp")));
}

TEST_F(CarouselTest, RemovingTheFirstEntryMovesTheRingOn)
{
    // From house1 the previous thumbnail is cats, which is the ring's head. Removing it has to
    // move the head on to house1, or a later walk would start from a removed entry.
    scroll(Tap::PreviousThumbnail);
    ASSERT_EQ(&currentEntry(c), c.ring);
    removeCurrentPicture(c);
    EXPECT_EQ(c.ring->path, "house1.bmp");
    EXPECT_EQ(ringNames().size(), kPresets.size() - 1);
}

}  // namespace
