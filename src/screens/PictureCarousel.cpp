// The picture carousel of the main menu: a ring of pictures shown as thumbnails in four sliding slots.
#include "screens/PictureCarousel.h"

#include <algorithm>

#include "game/PresetPictures.h"
#include "gfx/Display.h"
#include "gfx/ImageDraw.h"
#include "gfx/Picture.h"
#include "screens/Button.h"
#include "sound/SoundEffect.h"

namespace {

// View X moved per frame of a scroll, times the direction 2: eased, 212 in all.
constexpr int8_t kScrollSteps[kScrollFrames] = {2, 2, 4, 8, 14, 15, 16, 15, 14, 8, 4, 2, 2};

constexpr int kViewMiddle = 320;
constexpr int kViewWidth = 640;

// Returns whether the thumbnail was read.
bool storePicture(CarouselEntry& entry, const std::string& path, uint8_t absolutePath)
{
    if (entry.loaded)
        return entry.picture.thumbnail != nullptr;
    entry.absolutePath = absolutePath;
    entry.loaded = 1;
    entry.path = path;
    // A preset that cannot be read leaves its slot empty; it stays in the ring and can still be chosen.
    return loadThumbnail(entry.picture, path, absolutePath != 0, kThumbnailRows, kThumbnailColumns);
}

bool onSlot(const PictureCarousel& carousel, int slot, int x, int y)
{
    int viewX = kViewWidth - y;
    return x >= carousel.slotY[slot] && x <= carousel.slotY[slot] + kThumbnailColumns && viewX >= carousel.slotX[slot]
           && viewX <= carousel.slotX[slot] + kThumbnailRows;
}

void startScroll(PictureCarousel& carousel, int8_t direction)
{
    carousel.scrollDirection = direction;
    carousel.scrollStep = 0;
    carousel.scrolling = 1;
    playSound(soundEffects[SoundSlide]);
}

// Moves every slot by s; the slot that left the view is given the picture beside its new neighbour and
// placed one slot width beyond the outermost visible slot on the other side.
void shiftSlots(PictureCarousel& carousel, int s)
{
    auto& slotX = carousel.slotX;
    auto& entries = carousel.slotEntries;
    for (int16_t& x : slotX)
        x = static_cast<int16_t>(x + s);
    for (int i = 0; i < kCarouselSlots; ++i) {
        if (s > 0 && (slotX[i] >= kViewWidth || slotX[i] < -kSlotWidth)) {
            entries[i] = entries[(i + 1) % kCarouselSlots]->prev;
            break;
        }
        if (s < 0 && slotX[i] < -kSlotWidth) {
            entries[i] = entries[(i + 3) % kCarouselSlots]->next;
            break;
        }
    }
    auto leaving = std::find_if(slotX.begin(), slotX.end(), [s](int16_t x) {
        return (s > 0 && (x > kViewWidth || x < 0)) || (s < 0 && x < -kSlotWidth);
    });
    if (leaving == slotX.end())
        return;
    int edge = s > 0 ? kViewWidth : 0;
    for (int16_t x : slotX) {
        if (x > 0 && x < kViewWidth)
            edge = s > 0 ? std::min<int>(edge, x) : std::max<int>(edge, x);
    }
    *leaving = static_cast<int16_t>(s > 0 ? edge - kSlotWidth : edge + kSlotWidth);
}

}  // namespace

PictureCarousel::~PictureCarousel()
{
    destroyCarousel(*this);
}

void initCarousel(PictureCarousel& carousel)
{
    loadBmp(carousel.leftArrow, "left_arrow.bmp");
    loadBmp(carousel.rightArrow, "right_arrow.bmp");
    loadBmp(carousel.imageBorder, "image_border.bmp");
    for (int i = 0; i < kCarouselSlots; ++i) {
        carousel.slotX[i] = static_cast<int16_t>(6 + i * kSlotWidth);
        carousel.slotY[i] = 68;
    }
    pickCurrentSlot(carousel);
    carousel.leftArrow.originX = 256;
    carousel.leftArrow.originY = static_cast<int16_t>(564 - carousel.leftArrow.height);
    carousel.rightArrow.originX = 256;
    carousel.rightArrow.originY = static_cast<int16_t>(126 - carousel.rightArrow.height);

    CarouselEntry* last = nullptr;
    for (const char* name : kPresetPictures) {
        auto* entry = new CarouselEntry;
        storePicture(*entry, name, 0);
        if (last == nullptr) {
            carousel.ring = entry;
        } else {
            last->next = entry;
            entry->prev = last;
        }
        last = entry;
    }
    last->next = carousel.ring;
    carousel.ring->prev = last;
    CarouselEntry* entry = carousel.ring;
    for (CarouselEntry*& slotEntry : carousel.slotEntries) {
        slotEntry = entry;
        entry = entry->next;
    }
}

void destroyCarousel(PictureCarousel& carousel)
{
    if (carousel.ring != nullptr) {
        CarouselEntry* entry = carousel.ring;
        do {
            CarouselEntry* next = entry->next;
            delete entry;
            entry = next;
        } while (entry != carousel.ring);
        carousel.ring = nullptr;
        carousel.slotEntries.fill(nullptr);
    }
    releaseImage(carousel.leftArrow);
    releaseImage(carousel.rightArrow);
    releaseImage(carousel.imageBorder);
}

void drawCarousel(PictureCarousel& carousel, Display& d)
{
    for (int i = 0; i < kCarouselSlots; ++i) {
        CarouselEntry& entry = *carousel.slotEntries[i];
        if (!entry.loaded)
            continue;
        if (i == carousel.currentSlot)
            drawThumbnail(d, entry.picture, carousel.slotX[i] + 2, carousel.slotY[i] + 2);
        else
            drawThumbnailShaded(d, entry.picture, carousel.slotX[i] + 2, carousel.slotY[i] + 2, 64);
    }
    Image& border = carousel.imageBorder;
    for (int i = 0; i < kCarouselSlots; ++i) {
        border.originX = carousel.slotY[i];
        border.originY = static_cast<int16_t>(kBufferHeight - border.height - carousel.slotX[i]);
        drawKeyed(d, border);
    }
    drawKeyed(d, carousel.leftArrow);
    drawKeyed(d, carousel.rightArrow);
}

void stepCarouselScroll(PictureCarousel& carousel, Display& d)
{
    // Only the strip between the menu's two gradient lines changes while the pictures slide.
    setBand(d, 0, 56, 356, 640);
    int s = kScrollSteps[carousel.scrollStep] * carousel.scrollDirection;
    ++carousel.scrollStep;
    shiftSlots(carousel, s);
    if (carousel.scrollStep == kScrollFrames) {
        carousel.scrolling = 0;
        pickCurrentSlot(carousel);
    }
}

bool handleCarouselTap(PictureCarousel& carousel, int x, int y)
{
    if (imageHit(carousel.rightArrow, x, y) || onSlot(carousel, (carousel.currentSlot + 1) % kCarouselSlots, x, y)) {
        startScroll(carousel, -2);
        return true;
    }
    if (imageHit(carousel.leftArrow, x, y) || onSlot(carousel, (carousel.currentSlot + 3) % kCarouselSlots, x, y)) {
        startScroll(carousel, +2);
        return true;
    }
    return false;
}

bool onCurrentSlot(const PictureCarousel& carousel, int x, int y)
{
    return onSlot(carousel, carousel.currentSlot, x, y);
}

void pickCurrentSlot(PictureCarousel& carousel)
{
    for (int i = 0; i < kCarouselSlots; ++i) {
        if (carousel.slotX[i] <= kViewMiddle && carousel.slotX[i] + kSlotWidth >= kViewMiddle) {
            carousel.currentSlot = static_cast<uint8_t>(i);
            return;
        }
    }
}

CarouselEntry& currentEntry(const PictureCarousel& carousel)
{
    return *carousel.slotEntries[carousel.currentSlot];
}

void showAsCurrent(PictureCarousel& carousel, CarouselEntry& entry)
{
    const int current = carousel.currentSlot;
    carousel.slotEntries[(current + kCarouselSlots - 1) % kCarouselSlots] = entry.prev;
    carousel.slotEntries[current] = &entry;
    carousel.slotEntries[(current + 1) % kCarouselSlots] = entry.next;
    carousel.slotEntries[(current + 2) % kCarouselSlots] = entry.next->next;
}

// kept: insert and remove refill only the current slot and the one after it; the slot waiting off the
// view keeps its picture, so the next scroll may bring in a picture out of ring order.
bool insertPicture(PictureCarousel& carousel, const std::string& path)
{
    auto* entry = new CarouselEntry;
    if (!storePicture(*entry, path, 1)) {
        delete entry;
        return false;
    }
    entry->userPicture = 1;
    CarouselEntry& current = currentEntry(carousel);
    entry->prev = current.prev;
    entry->next = &current;
    current.prev->next = entry;
    current.prev = entry;
    carousel.slotEntries[(carousel.currentSlot + 1) % kCarouselSlots] = &current;
    carousel.slotEntries[carousel.currentSlot] = entry;
    return true;
}

void removeCurrentPicture(PictureCarousel& carousel)
{
    CarouselEntry* removed = &currentEntry(carousel);
    removed->prev->next = removed->next;
    removed->next->prev = removed->prev;
    carousel.slotEntries[carousel.currentSlot] = removed->next;
    carousel.slotEntries[(carousel.currentSlot + 1) % kCarouselSlots] = removed->next->next;
    // Mended: the ring's first entry moves on rather than pointing at a freed picture.
    if (carousel.ring == removed)
        carousel.ring = removed->next;
    delete removed;
}
