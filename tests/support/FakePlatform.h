// A platform for unit tests: a settable clock, recorded sleeps, plays and messages, a plain event queue.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct FakeAudioOutput {
    WaveFormat format;
    bool open = false;
    bool playing = false;
    uint32_t queuedBytes = 0;
    uint32_t volume = 0;
};

// One window frame presented: the frame's size and the rectangle said to have changed.
struct FakeWindowShow {
    int width = 0;
    int height = 0;
    int changedX = 0;
    int changedY = 0;
    int changedWidth = 0;
    int changedHeight = 0;
};

class FakePlatform : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    int desktopWidth = 640;
    int desktopHeight = 480;
    bool windowOk = true;
    bool displayOk = true;
    std::string failure;  // what lastError reports
    uint32_t now = 0;
    std::vector<uint32_t> sleeps;
    std::deque<PlatformEvent> events;
    std::vector<std::string> messages;  // "CAPTION: TEXT"
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<Rgb8>> colourAnswers;
    std::vector<FakeAudioOutput> outputs;
    std::string exePath = "/opt/kestrelon/kestrelon";
    std::string dataFolder = "/tmp/kestrelon-test-data/";
    std::vector<uint16_t> frame;
    int framesShown = 0;        // device and window frames alike
    uint32_t workPerFrame = 0;  // the clock advances this much at every shown frame
    int quitAfterFrames = -1;   // posts quit with code 7 when this many frames were shown
    int suspends = 0;
    int resumes = 0;
    int minimises = 0;
    std::vector<std::string> titles;  // every title set, in order
    bool titleBar = true;             // what titleBarShown reports: false in full screen
    bool windowMode = false;
    int windowWidth = 640;
    int windowHeight = 480;
    std::vector<uint32_t> windowFrame;        // a copy of the last window frame presented, whole
    std::vector<FakeWindowShow> windowShows;  // every window frame presented, in order

    void screenSize(int& width, int& height) override;
    bool createWindow() override { return windowOk; }
    void destroyWindow() override {}
    void minimiseWindow() override { ++minimises; }
    void setWindowTitle(const std::string& title) override { titles.push_back(title); }
    bool titleBarShown() override { return titleBar; }
    std::string lastError() override { return failure; }
    bool openDisplay() override;
    void closeDisplay() override { frame.clear(); }
    uint16_t* framePointer() override { return frame.empty() ? nullptr : frame.data(); }
    void showFrame() override;
    void setWindowMode(bool on) override { windowMode = on; }
    void windowSize(int& width, int& height) override;
    void showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY, int changedWidth,
                         int changedHeight) override;
    void suspendDisplay() override { ++suspends; }
    void resumeDisplay() override { ++resumes; }
    bool peekEvent(PlatformEvent& event) override;
    void postQuit(int exitCode) override;
    void waitWhileInactive() override {}
    uint32_t ticks() override;
    void sleep(uint32_t ms) override;
    void messageBox(const std::string& text, const std::string& caption) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    std::optional<std::string> chooseFile(const std::string& title, const std::vector<FileFilter>& filters) override;
    std::optional<Rgb8> chooseColour(const std::string& title, Rgb8 initial) override;
    int openAudio(const WaveFormat& format) override;
    bool queueAudio(int handle, const uint8_t* data, uint32_t size, uint32_t volume) override;
    bool audioPlaying(int handle) override;
    void closeAudio(int handle) override;
    std::string executablePath() override { return exePath; }
    std::string userDataFolder() override { return dataFolder; }
    bool replaceFile(const std::string& temporary, const std::string& target) override;

private:
    // Counts a frame of either kind shown, moves the clock on and quits when asked to.
    void frameShown();
};

// Installs a FakePlatform as the game's platform for the lifetime of a test.
struct ScopedFakePlatform {
    FakePlatform fake;
    ScopedFakePlatform() { setPlatform(&fake); }
    ~ScopedFakePlatform() { setPlatform(nullptr); }
};
