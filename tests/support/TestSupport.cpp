// Shared test helpers: the fake platform and temporary folders.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

void FakePlatform::screenSize(int& width, int& height)
{
    width = desktopWidth;
    height = desktopHeight;
}

bool FakePlatform::openDisplay()
{
    // displayOk lets a test make opening fail. On success the frame is reset to the device size,
    // all zero.
    if (!displayOk)
        return false;
    frame.assign(kDeviceWidth * kDeviceHeight, 0);
    return true;
}

void FakePlatform::showFrame()
{
    // Counts through frameShown, the same as the window path.
    frameShown();
}

void FakePlatform::windowSize(int& width, int& height)
{
    width = windowWidth;
    height = windowHeight;
}

void FakePlatform::showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY,
                                   int changedWidth, int changedHeight)
{
    // The whole window picture is copied whatever the changed rectangle; the rectangle is only
    // recorded in windowShows.
    windowFrame.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    windowShows.push_back({width, height, changedX, changedY, changedWidth, changedHeight});
    frameShown();
}

void FakePlatform::frameShown()
{
    // Each shown frame advances the fake clock by workPerFrame, so code that times its frames sees
    // time pass without waiting.
    ++framesShown;
    now += workPerFrame;
    // Equality fires once, when the count reaches quitAfterFrames; the queued quit lets a run loop
    // end by itself.
    if (framesShown == quitAfterFrames)
        postQuit(7);
}

bool FakePlatform::peekEvent(PlatformEvent& event)
{
    // Events come out in the order they were queued; an empty queue reports no event.
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

void FakePlatform::postQuit(int exitCode)
{
    // Appended at the back, so events queued earlier are handled first.
    events.push_back({.kind = EventKind::Quit, .exitCode = exitCode});
}

uint32_t FakePlatform::ticks()
{
    return now;
}

void FakePlatform::sleep(uint32_t ms)
{
    // The request is recorded and the fake clock moves forward instead of really sleeping, so
    // ticks sees the wait.
    sleeps.push_back(ms);
    now += ms;
}

void FakePlatform::messageBox(const std::string& text, const std::string& caption)
{
    // Recorded as "caption: text" so a test can check both parts.
    messages.push_back(caption + ": " + text);
}

bool FakePlatform::askYesNo(const std::string& text, const std::string& caption)
{
    messages.push_back(caption + ": " + text);
    // Queued answers are used in order; once they run out the answer is no.
    if (yesNoAnswers.empty())
        return false;
    bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakePlatform::chooseFile(const std::string&, const std::vector<FileFilter>&)
{
    // With no queued answer the result is nullopt, the same as a cancelled dialog.
    if (fileAnswers.empty())
        return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<Rgb8> FakePlatform::chooseColour(const std::string&, Rgb8)
{
    if (colourAnswers.empty())
        return std::nullopt;
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

// The handle is the output's index. Outputs are only ever appended, so each handle stays valid for
// the platform's lifetime.
int FakePlatform::openAudio(const WaveFormat& format)
{
    FakeAudioOutput output;
    output.format = format;
    output.open = true;
    outputs.push_back(output);
    return static_cast<int>(outputs.size()) - 1;
}

bool FakePlatform::queueAudio(int handle, const uint8_t*, uint32_t size, uint32_t volume)
{
    // at() throws on a handle that was never opened.
    FakeAudioOutput& output = outputs.at(handle);
    // playing stays true until a test sets it false; closeAudio does not clear it.
    output.playing = true;
    output.queuedBytes = size;
    output.volume = volume;
    return true;
}

bool FakePlatform::audioPlaying(int handle)
{
    return outputs.at(handle).playing;
}

void FakePlatform::closeAudio(int handle)
{
    outputs.at(handle).open = false;
}

bool FakePlatform::replaceFile(const std::string& temporary, const std::string& target)
{
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

TempDir::TempDir()
{
    std::random_device seed;
    // A random number from random_device names the folder under the system temporary directory.
    path = std::filesystem::temp_directory_path() / ("kestrelon-test-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void TempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    std::ofstream out(path / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> temporariesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing folder gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Any name containing ".tmp-" counts, wherever it appears.
        if (name.find(".tmp-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

bool fileModesApply()
{
    // An effective user id of 0 is root.
    return ::geteuid() != 0;
}
