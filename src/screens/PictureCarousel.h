// The picture carousel of the main menu: a ring of pictures shown as thumbnails in four sliding slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gfx/Image.h"

struct Display;

// One picture of the ring: a preset or one the player added.
struct CarouselEntry {
    Image picture;                  // holds only the thumbnail
    uint8_t userPicture = 0;        // the player added it, so it may be removed
    CarouselEntry* next = nullptr;  // ring links
    CarouselEntry* prev = nullptr;
    std::string path;          // a preset's name in the program folder, or a full path
    uint8_t loaded = 0;        // the path is stored and the thumbnail was read
    uint8_t absolutePath = 0;  // the path is used as it is, not looked up in the program folder
};

constexpr int kCarouselSlots = 4;
constexpr int kSlotWidth = 212;         // view X between two neighbouring slots
constexpr int kThumbnailColumns = 148;  // thumbnail limits: 200 wide and 148 high in the view
constexpr int kThumbnailRows = 200;
constexpr int kScrollFrames = 13;

struct PictureCarousel {
    Image imageBorder;
    Image leftArrow;
    Image rightArrow;
    std::array<CarouselEntry*, kCarouselSlots> slotEntries{};
    std::array<int16_t, kCarouselSlots> slotX{};  // view X of each slot's left edge
    std::array<int16_t, kCarouselSlots> slotY{};  // view Y of each slot's top edge
    CarouselEntry* ring = nullptr;                // the first preset; the ring owns every entry
    uint32_t scrollStep = 0;                      // frames done of the running scroll
    int8_t scrollDirection = 0;                   // -2 towards the next picture, +2 towards the previous
    uint8_t currentSlot = 0;                      // the slot whose picture is chosen
    uint8_t scrolling = 0;                        // a scroll runs; the main menu takes no input meanwhile

    PictureCarousel() = default;
    PictureCarousel(const PictureCarousel&) = delete;
    PictureCarousel& operator=(const PictureCarousel&) = delete;
    ~PictureCarousel();
};

// Loads the frame and arrows, places the slots and builds the ring of presets with their thumbnails.
void initCarousel(PictureCarousel& carousel);
// Frees every entry of the ring and the carousel's images.
void destroyCarousel(PictureCarousel& carousel);
// Thumbnails (the current one bright, the others at a quarter), their frames and the arrows.
void drawCarousel(PictureCarousel& carousel, Display& d);
// One frame of a running scroll; only the strip of the carousel is presented meanwhile.
void stepCarouselScroll(PictureCarousel& carousel, Display& d);
// Starts a scroll when (x, y) is on an arrow or a neighbouring thumbnail; true then.
bool handleCarouselTap(PictureCarousel& carousel, int x, int y);
bool onCurrentSlot(const PictureCarousel& carousel, int x, int y);
// The slot over the middle of the view becomes the current one.
void pickCurrentSlot(PictureCarousel& carousel);
CarouselEntry& currentEntry(const PictureCarousel& carousel);
// Makes `entry` the current picture, with its neighbours in the ring in the slots beside it.
void showAsCurrent(PictureCarousel& carousel, CarouselEntry& entry);
// Adds the player's picture at `path` in front of the current one and makes it current. A picture whose
// thumbnail cannot be read is not added: false then.
bool insertPicture(PictureCarousel& carousel, const std::string& path);
// Takes the current picture out of the ring; the one that followed it becomes current.
void removeCurrentPicture(PictureCarousel& carousel);
