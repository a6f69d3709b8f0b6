// The one interface through which the game reaches the world outside itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"

// A window message, in the terms the game's window procedure understands.
enum class EventKind : uint8_t {
    Activate,  // activation
    SetFocus,
    KillFocus,
    KeyDown,     // key, keyData
    StylusDown,  // x, y
    StylusMove,
    StylusUp,
    DropFile,  // path
    Wheel,     // notches (positive: away from the player), x, y of the pointer
    Destroy,   // the window was closed
    Quit,      // exitCode
    Hover,     // x, y: the pointer moved with no button held
};

// Each kind fills only the fields it names; the others stay 0 or empty.
struct PlatformEvent {
    EventKind kind = EventKind::Quit;
    int32_t activation = 0;  // 0 inactive, 1 active, 2 click-activated
    int32_t key = 0;         // a KeyCode
    int32_t keyData = 0;     // kKeyRepeatBit on auto-repeat, and the modifiers held
    int32_t x = 0;           // the device point (portrait, 0..479 x 0..639); window pixels in window mode
    int32_t y = 0;
    int32_t notches = 0;  // the wheel's turn
    int32_t exitCode = 0;
    std::string path = {};  // a file dropped on the window
};

// The first 16 bytes of a WAV format chunk.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct FileFilter {
    std::string name;                   // "Jpeg Files (*.jpg)"
    std::vector<std::string> patterns;  // "*.jpg", in lower case
};

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

constexpr int kDeviceWidth = 480;
constexpr int kDeviceHeight = 640;

class Platform {
public:
    virtual ~Platform() = default;

    // Desktop size in pixels, as the player's screen reports it.
    virtual void screenSize(int& width, int& height) = 0;
    // False when another instance runs (it has been asked to come forward) or no window can be made.
    virtual bool createWindow() = 0;
    virtual void destroyWindow() = 0;
    virtual void minimiseWindow() = 0;
    // The text of the window's title bar.
    virtual void setWindowTitle(const std::string& title) = 0;
    // False while the player cannot see the title bar: in full screen the window has none.
    virtual bool titleBarShown() = 0;

    // The system's own words for why the last screenSize, createWindow or openDisplay fell short; empty
    // when it did not, or when another instance kept the window from being made.
    virtual std::string lastError() = 0;

    // The device frame: 480 x 640 Rgb565 pixels, rows adjacent, portrait.
    virtual bool openDisplay() = 0;
    virtual void closeDisplay() = 0;
    // Null when there is no frame to draw into.
    virtual uint16_t* framePointer() = 0;
    // Shows the device frame as it now stands.
    virtual void showFrame() = 0;
    virtual void suspendDisplay() = 0;
    virtual void resumeDisplay() = 0;

    // Window mode, for screens drawn at the window's own resolution: stylus and wheel events carry window
    // pixels, the device frame is not shown, and showWindowFrame presents instead. Off at start.
    virtual void setWindowMode(bool on) = 0;
    // The window's drawable size in pixels now.
    virtual void windowSize(int& width, int& height) = 0;
    // Presents a frame of 0x00RRGGBB pixels (rows adjacent) the window's size; only the rectangle given has
    // changed since the last one presented. A frame of another size than the window's is shown whole.
    virtual void showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY,
                                 int changedWidth, int changedHeight) = 0;

    // Takes the next window message; false when the queue is empty.
    virtual bool peekEvent(PlatformEvent& event) = 0;
    virtual void postQuit(int exitCode) = 0;
    // Called by the loop while the window is inactive, so an idle game does not spin.
    virtual void waitWhileInactive() = 0;

    virtual uint32_t ticks() = 0;
    virtual void sleep(uint32_t ms) = 0;

    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;
    // Absent when the player cancels; a message has been shown when no dialog could open. Patterns are
    // matched in any letter case.
    virtual std::optional<std::string> chooseFile(const std::string& title, const std::vector<FileFilter>& filters) = 0;
    // Absent when the player cancels; a message has been shown when no dialog could open. The dialog starts at
    // `initial`.
    virtual std::optional<Rgb8> chooseColour(const std::string& title, Rgb8 initial) = 0;

    // Audio outputs, one per playing effect. A handle is >= 0; -1 means none could be opened.
    virtual int openAudio(const WaveFormat& format) = 0;
    // Queues the samples at the given wave-out volume (left low word, right high word).
    virtual bool queueAudio(int handle, const uint8_t* data, uint32_t size, uint32_t volume) = 0;
    virtual bool audioPlaying(int handle) = 0;
    virtual void closeAudio(int handle) = 0;

    // Full path of the running executable.
    virtual std::string executablePath() = 0;
    // Folder for the player's own files (the saved game), created when needed; ends with '/'.
    virtual std::string userDataFolder() = 0;
    // Atomically replaces `target` with `temporary`.
    virtual bool replaceFile(const std::string& temporary, const std::string& target) = 0;
    // The window's view as the game's settings file names it; empty where the platform offers no choice. The
    // platform reads it from that file, and the game writes it there with the rest of the player's settings.
    virtual std::string viewSetting() { return {}; }
};

// The platform the running game uses; set once by the program's entry.
Platform& platform();
void setPlatform(Platform* platform);
