// The headless platform: a scripted window, a virtual clock and a frame kept in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/HeadlessScript.h"
#include "platform/LandscapeView.h"
#include "platform/Platform.h"

// One queued effect play, as a test or the sound log sees it.
struct HeadlessPlay {
    uint32_t size = 0;    // sample bytes
    uint32_t volume = 0;  // wave-out volume word
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();

    // Reads the script; false with "SCRIPT:LINE: reason" in `error` on a script error.
    bool loadScript(const std::string& path, std::string& error);
    // Takes parsed commands: dialog answers are queued now, the rest run from the main loop.
    void setScript(const std::vector<ScriptCommand>& commands);
    // Lets `expect-state` read the name of the game's current screen state.
    void setStateProbe(std::function<std::string()> probe);
    // Set when the script itself ended the run (a failed `expect-state` gives 3).
    std::optional<int> exitOverride() const;
    // Every effect play queued so far, in order.
    const std::vector<HeadlessPlay>& plays() const;

    void screenSize(int& width, int& height) override;
    bool createWindow() override;
    void destroyWindow() override;
    void minimiseWindow() override;
    void setWindowTitle(const std::string& title) override;
    bool titleBarShown() override;
    std::string lastError() override;

    bool openDisplay() override;
    void closeDisplay() override;
    uint16_t* framePointer() override;
    void showFrame() override;
    void setWindowMode(bool on) override;
    void windowSize(int& width, int& height) override;
    void showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY, int changedWidth,
                         int changedHeight) override;
    void suspendDisplay() override;
    void resumeDisplay() override;

    bool peekEvent(PlatformEvent& event) override;
    void postQuit(int exitCode) override;
    void waitWhileInactive() override;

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

    std::string executablePath() override;
    std::string userDataFolder() override;
    bool replaceFile(const std::string& temporary, const std::string& target) override;

private:
    struct AudioOutput {
        bool open = false;
        uint32_t avgBytesPerSec = 0;
        uint64_t endTime = 0;  // virtual time at which the queued samples have played out
    };

    // Runs the next script command, or closes the window when none is left.
    void runNextCommand();
    void pushStylus(EventKind kind, const ScriptCommand& command);
    void pushWheel(const ScriptCommand& command);
    // The point the game is given for the script's (x, y): a window pixel in window mode, else the device
    // point under the view point.
    DevicePoint pointFor(int x, int y) const;
    void writeScreenshot(const ScriptCommand& command);
    void expectState(const ScriptCommand& command);

    std::deque<PlatformEvent> events_;
    std::vector<ScriptCommand> commands_;
    size_t nextCommand_ = 0;
    uint32_t framesLeft_ = 0;  // loop turns still to run for `frames`
    bool scriptDone_ = false;  // the script has ended or closed the window; no more commands run
    std::deque<bool> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<Rgb8>> colours_;
    std::function<std::string()> stateProbe_;
    std::optional<int> exitOverride_;
    std::string title_;

    std::vector<uint16_t> frame_;  // the device frame, empty while the display is closed
    uint64_t now_ = 0;             // the virtual clock in ms; ticks() wraps like the device's

    std::vector<AudioOutput> outputs_;
    std::vector<HeadlessPlay> plays_;
    std::string soundLogPath_;  // from KESTRELON_SOUND_LOG; empty when not logging

    bool windowMode_ = false;
    int windowWidth_ = kViewWidth;  // set by `window`
    int windowHeight_ = kViewHeight;
    int pointerX_ = 0;  // where the last stylus command left the pointer, as the script gave it
    int pointerY_ = 0;
    std::vector<uint32_t> windowFrame_;  // the last window frame presented; empty before the first
    int windowFrameWidth_ = 0;
    int windowFrameHeight_ = 0;
    bool fullScreen_ = false;  // set by `fullscreen`: the window has no title bar
};
