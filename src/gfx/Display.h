// The display: the back buffer every screen draws into, and its presentation on the device frame.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Rgb565.h"

constexpr int kBufferWidth = 480;   // pixels per row: buffer x runs down the landscape view
constexpr int kBufferHeight = 640;  // rows: buffer y runs right to left in the landscape view
constexpr int kBufferPixels = kBufferWidth * kBufferHeight;
constexpr uint32_t kBufferBytes = kBufferPixels * 2;

struct Display {
    uint8_t flip = 0;                  // Flip Screen: present turned by 180 degrees
    uint16_t* framePointer = nullptr;  // the device frame, refreshed every frame
    std::unique_ptr<Rgb565[]> backBuffer;
    uint16_t width = kBufferWidth;
    uint16_t height = kBufferHeight;
    uint16_t bandLeft = 0;
    uint16_t bandTop = 0;
    uint16_t bandBytes = 0;
    uint16_t bandRows = 0;
    uint8_t bandPending = 0;  // the next unflipped presentation copies only the band
    uint8_t drawMode = 0;     // 1 = draw into the back buffer, the only mode the game uses
    uint8_t screenshotRequested = 0;
    int screenshotCounter = 270;  // names screen270.bmp, screen271.bmp, ... in each run
};

// The global display every screen draws into.
extern Display display;

bool openDisplay(Display& d);
void refreshFramePointer(Display& d);
void clearDisplay(Display& d);
void setBand(Display& d, int16_t top, int16_t left, uint16_t bytesPerRow, uint16_t rows);
void setDrawMode(Display& d, uint8_t mode);
void presentDisplay(Display& d);
void closeDisplay(Display& d);

// Writes the back buffer as a 614470-byte bit-field BMP; false when the file cannot be created.
bool writeScreenshot(const Display& d, const char* path);
