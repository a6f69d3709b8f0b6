// The headless platform: a scripted window, a virtual clock and a frame kept in memory.
#include "platform/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/LandscapeView.h"
#include "platform/RgbBmp.h"
#include "platform/SystemPaths.h"

HeadlessPlatform::HeadlessPlatform()
{
    // A new desktop window is shown active and focused; the game learns it from these.
    events_.push_back({.kind = EventKind::Activate, .activation = 1});
    events_.push_back({.kind = EventKind::SetFocus});
    // When KESTRELON_SOUND_LOG names a file, queueAudio appends one line per accepted play to it.
    if (const char* log = std::getenv("KESTRELON_SOUND_LOG"))
        soundLogPath_ = log;
}

bool HeadlessPlatform::loadScript(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // The whole file is read into memory first; a file that cannot be opened or read gives this
    // error and keeps the current script.
    if (!file || !(text << file.rdbuf())) {
        error = path + ": cannot read the script";
        return false;
    }
    std::vector<ScriptCommand> commands;
    ScriptError scriptError;
    // A parse error is reported as path:line: reason, and the script already set stays as it was.
    if (!parseScript(text.str(), commands, scriptError)) {
        error = path + ":" + std::to_string(scriptError.line) + ": " + scriptError.reason;
        return false;
    }
    setScript(commands);
    return true;
}

void HeadlessPlatform::setScript(const std::vector<ScriptCommand>& commands)
{
    commands_ = commands;
    nextCommand_ = 0;
    // Dialog answers are moved out in script order into their own queues, so askYesNo, chooseFile
    // and chooseColour take them whenever the game asks, wherever they stand among the other
    // commands; runNextCommand then passes over them.
    for (const ScriptCommand& command : commands) {
        if (command.op == ScriptOp::Answer) {
            answers_.push_back(command.a != 0);
        } else if (command.op == ScriptOp::ChooseFile) {
            // A cancelled choice queues nullopt, which the dialog returns as a cancel.
            files_.push_back(command.cancel ? std::nullopt : std::optional(command.path));
        } else if (command.op == ScriptOp::ChooseColour) {
            colours_.push_back(command.cancel ? std::nullopt : std::optional(command.colour));
        }
    }
}

void HeadlessPlatform::setStateProbe(std::function<std::string()> probe)
{
    stateProbe_ = std::move(probe);
}

std::optional<int> HeadlessPlatform::exitOverride() const
{
    return exitOverride_;
}

const std::vector<HeadlessPlay>& HeadlessPlatform::plays() const
{
    return plays_;
}

void HeadlessPlatform::screenSize(int& width, int& height)
{
    // The device's size, not the landscape view's.
    width = kDeviceWidth;
    height = kDeviceHeight;
}

bool HeadlessPlatform::createWindow()
{
    return true;
}

void HeadlessPlatform::destroyWindow() {}

// Printed like the messages, once per new text, so a script run can follow the title bar.
void HeadlessPlatform::setWindowTitle(const std::string& title)
{
    // A repeated title prints nothing, so a game that sets its title every frame does not flood
    // the output.
    if (title == title_)
        return;
    title_ = title;
    std::printf("title: %s\n", title.c_str());
    std::fflush(stdout);
}

bool HeadlessPlatform::titleBarShown()
{
    // The script's full-screen command sets fullScreen_; in full screen there is no title bar.
    return !fullScreen_;
}

// The headless window and frame never fail.
std::string HeadlessPlatform::lastError()
{
    // Empty, as nothing here can fail.
    return {};
}

void HeadlessPlatform::minimiseWindow()
{
    // The desktop iconifies the window; the window manager then takes focus and activation.
    events_.push_back({.kind = EventKind::KillFocus});
    events_.push_back({.kind = EventKind::Activate, .activation = 0});
}

bool HeadlessPlatform::openDisplay()
{
    // A zeroed device-sized 16-bit frame; before this call and after closeDisplay, framePointer
    // returns null.
    frame_.assign(kDeviceWidth * kDeviceHeight, 0);
    return true;
}

void HeadlessPlatform::closeDisplay()
{
    frame_ = {};
}

uint16_t* HeadlessPlatform::framePointer()
{
    return frame_.empty() ? nullptr : frame_.data();
}

void HeadlessPlatform::showFrame() {}

void HeadlessPlatform::setWindowMode(bool on)
{
    // windowMode_ decides both how script coordinates are mapped in pointFor and which frame
    // writeScreenshot saves.
    windowMode_ = on;
}

void HeadlessPlatform::windowSize(int& width, int& height)
{
    // Both come from the script's window command; no event tells the game when they change.
    width = windowWidth_;
    height = windowHeight_;
}

void HeadlessPlatform::showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY,
                                       int changedWidth, int changedHeight)
{
    // A null or empty frame is ignored and the kept copy stays as it was.
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    // As the desktop uploads it: only the changed rectangle of a frame the size of the last one, so a
    // rectangle that leaves out a change shows in the screenshot as it would in the window.
    if (width != windowFrameWidth_ || height != windowFrameHeight_) {
        // A frame of a new size replaces the copy whole, whatever rectangle it names.
        windowFrame_.assign(pixels, pixels + static_cast<size_t>(width) * height);
        windowFrameWidth_ = width;
        windowFrameHeight_ = height;
        return;
    }
    // Clamping keeps the copy inside the frame: with width 100, changedX -5 and changedWidth 20,
    // columns 0 to 14 are copied; a rectangle wholly outside gives right equal to left and copies
    // nothing.
    const int left = std::clamp(changedX, 0, width);
    const int top = std::clamp(changedY, 0, height);
    const int right = std::clamp(changedX + changedWidth, left, width);
    const int bottom = std::clamp(changedY + changedHeight, top, height);
    for (int y = top; y < bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        std::copy(pixels + row + left, pixels + row + right, windowFrame_.begin() + static_cast<ptrdiff_t>(row + left));
    }
}

void HeadlessPlatform::suspendDisplay() {}

void HeadlessPlatform::resumeDisplay() {}

bool HeadlessPlatform::peekEvent(PlatformEvent& event)
{
    // Queued events go first; then each call while frames are pending returns false once; only
    // when both are spent does the next command run and the loop repeat, so one call may run
    // several commands until one queues an event or sets frames. After the script ends, calls with
    // nothing queued return false.
    for (;;) {
        if (!events_.empty()) {
            event = std::move(events_.front());
            events_.pop_front();
            return true;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            return false;
        }
        if (scriptDone_)
            return false;
        runNextCommand();
    }
}

void HeadlessPlatform::postQuit(int exitCode)
{
    // The Quit waits behind any events already queued.
    events_.push_back({.kind = EventKind::Quit, .exitCode = exitCode});
}

void HeadlessPlatform::waitWhileInactive() {}

uint32_t HeadlessPlatform::ticks()
{
    // Time moves only through sleep, so runs are repeatable; the clock is cut to 32 bits here.
    return static_cast<uint32_t>(now_);
}

void HeadlessPlatform::sleep(uint32_t ms)
{
    now_ += ms;
}

void HeadlessPlatform::messageBox(const std::string& text, const std::string& caption)
{
    std::printf("message: %s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stdout);
}

bool HeadlessPlatform::askYesNo(const std::string& text, const std::string& caption)
{
    // The question is printed like a message; with no scripted answer left it returns false, the
    // same as no.
    messageBox(text, caption);
    if (answers_.empty())
        return false;
    bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

std::optional<std::string> HeadlessPlatform::chooseFile(const std::string&, const std::vector<FileFilter>&)
{
    // An empty queue reads as a cancelled dialog; the title and filters play no part.
    if (files_.empty())
        return std::nullopt;
    std::optional<std::string> file = std::move(files_.front());
    files_.pop_front();
    return file;
}

std::optional<Rgb8> HeadlessPlatform::chooseColour(const std::string&, Rgb8)
{
    if (colours_.empty())
        return std::nullopt;
    std::optional<Rgb8> colour = colours_.front();
    colours_.pop_front();
    return colour;
}

int HeadlessPlatform::openAudio(const WaveFormat& format)
{
    // The play time comes from the average byte rate, so a format without one cannot be timed.
    if (format.channels == 0 || format.samplesPerSec == 0 || format.bitsPerSample == 0 || format.avgBytesPerSec == 0)
        return -1;
    // Reuses the lowest closed slot, else appends one, so a handle is an index into outputs_; with
    // 0 and 1 open and 0 then closed, the next open returns 0 again.
    auto free = std::find_if(outputs_.begin(), outputs_.end(), [](const AudioOutput& output) { return !output.open; });
    if (free == outputs_.end())
        free = outputs_.insert(outputs_.end(), AudioOutput{});
    *free = {true, format.avgBytesPerSec, 0};
    return static_cast<int>(free - outputs_.begin());
}

bool HeadlessPlatform::queueAudio(int handle, const uint8_t*, uint32_t size, uint32_t volume)
{
    if (handle < 0 || static_cast<size_t>(handle) >= outputs_.size() || !outputs_[handle].open)
        return false;
    AudioOutput& output = outputs_[handle];
    // Whole milliseconds, at least 1: 22050 bytes at 44100 bytes a second give 500 ms, while 10
    // bytes give 0, raised to 1 so even a tiny sample counts as playing.
    uint64_t duration = std::max<uint64_t>(uint64_t{size} * 1000 / output.avgBytesPerSec, 1);
    // Samples queued while earlier ones still play follow them.
    output.endTime = std::max<uint64_t>(output.endTime, now_) + duration;
    // Every accepted play is recorded by size and volume for plays(); the sample bytes themselves
    // are never read.
    plays_.push_back({size, volume});
    if (!soundLogPath_.empty()) {
        // Opened in append mode per play, so lines from earlier runs remain and each line is
        // closed before the next play; a log that cannot be opened is passed over.
        if (std::FILE* log = std::fopen(soundLogPath_.c_str(), "a")) {
            std::fprintf(log, "play %u 0x%08X\n", size, volume);
            std::fclose(log);
        }
    }
    return true;
}

bool HeadlessPlatform::audioPlaying(int handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= outputs_.size() || !outputs_[handle].open)
        return false;
    // Playing while the virtual clock is before the end time, so a script must let time pass
    // through sleep before a sound ends.
    return now_ < outputs_[handle].endTime;
}

void HeadlessPlatform::closeAudio(int handle)
{
    // The slot stays for openAudio to reuse, and audioPlaying reports false for it at once because
    // it checks open.
    if (handle >= 0 && static_cast<size_t>(handle) < outputs_.size())
        outputs_[handle].open = false;
}

std::string HeadlessPlatform::executablePath()
{
    // Paths and file replacement are not scripted: a headless run uses the system helpers and
    // touches real files.
    return executablePathFromProc();
}

std::string HeadlessPlatform::userDataFolder()
{
    return userDataFolderFromEnvironment();
}

bool HeadlessPlatform::replaceFile(const std::string& temporary, const std::string& target)
{
    return replaceFileDurably(temporary, target);
}

void HeadlessPlatform::runNextCommand()
{
    if (nextCommand_ == commands_.size()) {
        // The run ends as a program stopped by its own harness: only `quit` closes the window, which saves.
        events_.push_back({.kind = EventKind::Quit, .exitCode = 0});
        scriptDone_ = true;
        return;
    }
    const ScriptCommand& command = commands_[nextCommand_++];
    switch (command.op) {
    case ScriptOp::Frames:
        // The next command waits until that many peekEvent calls with nothing queued have returned
        // false.
        framesLeft_ = static_cast<uint32_t>(command.a);
        break;
    case ScriptOp::Down:
        pushStylus(EventKind::StylusDown, command);
        break;
    case ScriptOp::Move:
        pushStylus(EventKind::StylusMove, command);
        break;
    case ScriptOp::Up:
        pushStylus(EventKind::StylusUp, command);
        break;
    case ScriptOp::Hover:
        pushStylus(EventKind::Hover, command);
        break;
    case ScriptOp::Tap:
        // Down and up at the same point, delivered on consecutive peekEvent calls with no frame
        // between them.
        pushStylus(EventKind::StylusDown, command);
        pushStylus(EventKind::StylusUp, command);
        break;
    case ScriptOp::Key:
        events_.push_back({.kind = EventKind::KeyDown, .key = command.a, .keyData = command.b});
        break;
    case ScriptOp::Drop:
        events_.push_back({.kind = EventKind::DropFile, .path = command.path});
        break;
    case ScriptOp::FocusLost:
        events_.push_back({.kind = EventKind::KillFocus});
        break;
    case ScriptOp::FocusGained:
        events_.push_back({.kind = EventKind::SetFocus});
        break;
    case ScriptOp::Deactivate:
        events_.push_back({.kind = EventKind::Activate, .activation = 0});
        break;
    case ScriptOp::Activate:
        events_.push_back({.kind = EventKind::Activate, .activation = 1});
        break;
    case ScriptOp::Screenshot:
        // Written at once, so it holds the frame as the game last presented it before this
        // command.
        writeScreenshot(command);
        break;
    case ScriptOp::Window:
        // Changes only what windowSize reports and the size of window-mode screenshots.
        windowWidth_ = command.a;
        windowHeight_ = command.b;
        break;
    case ScriptOp::Wheel:
        pushWheel(command);
        break;
    case ScriptOp::FullScreen:
        fullScreen_ = command.a != 0;
        break;
    case ScriptOp::ExpectState:
        expectState(command);
        break;
    case ScriptOp::Quit:
        // Destroy is delivered as the closing of the window, and no command after this one runs.
        events_.push_back({.kind = EventKind::Destroy});
        scriptDone_ = true;
        break;
    case ScriptOp::Answer:
    case ScriptOp::ChooseFile:
    case ScriptOp::ChooseColour:
        break;  // already queued for the dialogs
    }
}

DevicePoint HeadlessPlatform::pointFor(int x, int y) const
{
    // In window mode script coordinates are window pixels used as they stand; otherwise they are
    // view coordinates turned into device ones by viewToDevice.
    return windowMode_ ? DevicePoint{x, y} : viewToDevice(x, y);
}

void HeadlessPlatform::pushStylus(EventKind kind, const ScriptCommand& command)
{
    // Kept so that a later wheel command lands where the pointer last was.
    pointerX_ = command.a;
    pointerY_ = command.b;
    DevicePoint point = pointFor(command.a, command.b);
    events_.push_back({.kind = kind, .x = point.x, .y = point.y});
}

void HeadlessPlatform::pushWheel(const ScriptCommand& command)
{
    // The wheel carries no position of its own and uses the last stylus point.
    DevicePoint point = pointFor(pointerX_, pointerY_);
    events_.push_back({.kind = EventKind::Wheel, .x = point.x, .y = point.y, .notches = command.a});
}

namespace {

// The frame shown whole in a window of another size, each window pixel taking the frame pixel under its
// centre; black where nothing was presented.
std::vector<uint32_t> windowPixels(const std::vector<uint32_t>& frame, int frameWidth, int frameHeight, int width,
                                   int height)
{
    if (frameWidth == width && frameHeight == height)
        return frame;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    if (frame.empty())
        return pixels;
    for (int y = 0; y < height; ++y) {
        // Sampling at pixel centres, frameY = (2y+1)·frameHeight / (2·height): a 100-row frame in
        // a 50-row window gives window row 0 frame row 1, and row 49 frame row 99; since 2y+1 <
        // 2·height the index stays below frameHeight, and 64-bit products avoid overflow.
        const int64_t frameY = (2 * int64_t{y} + 1) * frameHeight / (2 * int64_t{height});
        for (int x = 0; x < width; ++x) {
            const int64_t frameX = (2 * int64_t{x} + 1) * frameWidth / (2 * int64_t{width});
            pixels[static_cast<size_t>(y) * width + x] = frame[static_cast<size_t>(frameY * frameWidth + frameX)];
        }
    }
    return pixels;
}

}  // namespace

void HeadlessPlatform::writeScreenshot(const ScriptCommand& command)
{
    // Window mode saves the kept window frame scaled to the scripted window size; otherwise the
    // device frame is turned into the landscape view.
    if (windowMode_) {
        std::vector<uint32_t> pixels =
            windowPixels(windowFrame_, windowFrameWidth_, windowFrameHeight_, windowWidth_, windowHeight_);
        if (!writeRgbBmp(command.path, pixels.data(), windowWidth_, windowHeight_))
            std::fprintf(stderr, "screenshot: cannot write %s (line %d)\n", command.path.c_str(), command.line);
        return;
    }
    // Before openDisplay or after closeDisplay the view is saved black.
    std::vector<uint16_t> view(kViewWidth * kViewHeight, 0);
    if (!frame_.empty())
        deviceToLandscape(frame_.data(), view.data());
    if (!writeLandscapeBmp(command.path, view.data()))
        std::fprintf(stderr, "screenshot: cannot write %s (line %d)\n", command.path.c_str(), command.line);
}

void HeadlessPlatform::expectState(const ScriptCommand& command)
{
    // Without a probe the state reads as empty, printed as no state.
    const std::string found = stateProbe_ ? stateProbe_() : std::string();
    if (found == command.path)
        return;
    std::fprintf(stderr, "expect-state: expected %s, found %s (line %d)\n", command.path.c_str(),
                 found.empty() ? "no state" : found.c_str(), command.line);
    // Exit code 3 is kept for exitOverride() and carried by the Quit, which follows any events
    // already queued; scriptDone_ stops the rest of the script.
    exitOverride_ = 3;
    scriptDone_ = true;
    events_.push_back({.kind = EventKind::Quit, .exitCode = 3});
}
