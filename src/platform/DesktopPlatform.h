// The desktop platform: one SDL2 window showing the landscape view or a frame of its own size, the mouse as
// the stylus, SDL audio.
#pragma once

#include <memory>

#include "platform/Platform.h"

// Every public member overrides a Platform member; SDL types stay behind the forward-declared
// State, so files that include this header need no SDL headers.
class DesktopPlatform : public Platform {
public:
    DesktopPlatform();
    // Declared here and defined where State is complete: std::unique_ptr<State> can only destroy a
    // complete type, so a destructor generated in this header would not compile.
    ~DesktopPlatform() override;
    // One object owns its State; std::unique_ptr already forbids copies, and these deletions put
    // that in the class's declared interface.
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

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
    // The view's size while there is no window to measure.
    void windowSize(int& width, int& height) override;
    // The changed rectangle names the pixels that differ from the previous frame of the same width
    // and height; a frame of a new size is taken whole.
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
    std::string viewSetting() override;

private:
    struct State;  // everything SDL, kept out of this header
    std::unique_ptr<State> state_;
};
