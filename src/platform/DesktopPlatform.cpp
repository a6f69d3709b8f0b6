// The desktop platform: one SDL2 window showing the landscape view or a frame of its own size, the mouse as
// the stylus, SDL audio.
#include "platform/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>

#include "platform/ChangedRect.h"
#include "platform/CloseSignals.h"
#include "platform/DesktopDialogs.h"
#include "platform/DesktopKeys.h"
#include "platform/DesktopSettings.h"
#include "platform/LandscapeView.h"
#include "platform/RegularFile.h"
#include "platform/SampleVolume.h"
#include "platform/ScaledView.h"
#include "platform/SingleInstance.h"
#include "platform/SystemPaths.h"

namespace {

constexpr int kVideoAttempts = 5;
constexpr uint32_t kVideoRetryMs = 100;

// One playback stream of a sound effect, in the effect's own sample format.
struct AudioOutput {
    SDL_AudioDeviceID device = 0;  // 0 while the slot is free
    uint16_t bitsPerSample = 0;
    uint16_t channels = 0;
    uint64_t bytesPerSecond = 0;  // 64 bits: a damaged file's rate times its frame size may pass 2^32
    uint32_t bufferMs = 0;        // what the device holds beyond the queue, still to be heard
    uint32_t endTicks = 0;        // when the queued samples have been heard
};

int32_t keyData(const SDL_KeyboardEvent& key)
{
    int32_t data = key.repeat ? kKeyRepeatBit : 0;
    if (key.keysym.mod & KMOD_CTRL)
        data |= kKeyControlBit;
    if (key.keysym.mod & KMOD_SHIFT)
        data |= kKeyShiftBit;
    return data;
}

bool drawsNowhere(const char* videoDriver)
{
    return videoDriver != nullptr
           && (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

}  // namespace

struct DesktopPlatform::State {
    bool videoTried = false;
    bool videoReady = false;
    std::string videoFailure;  // SDL's reason, kept for every later request
    bool audioTried = false;
    bool audioReady = false;
    SingleInstance instance;
    SDL_Window* window = nullptr;
    // The window's own pixels, drawn by the game and sent to the screen a changed rectangle at a time. SDL
    // makes a new one when the window's size changes.
    SDL_Surface* surface = nullptr;
    bool surfaceStale = true;       // the next present draws and sends the whole window
    ViewScale scale;                // how the view is spread over its place in the window
    std::vector<uint32_t> staging;  // one area of the window as 0x00RRGGBB, before it takes the window's format
    bool windowMode = false;
    std::vector<uint32_t> windowFrame;  // the last window frame presented, kept for drawing the window again
    int windowFrameWidth = 0;
    int windowFrameHeight = 0;
    std::vector<uint16_t> frame;  // the device frame the game draws into; empty while closed
    std::vector<uint16_t> shown;  // the device frame the window shows; empty until one is shown
    std::vector<uint16_t> view;   // the landscape view of `shown`
    DesktopSettings settings;
    std::deque<PlatformEvent> events;  // taken from SDL or posted, not yet handed to the game
    bool destroySent = false;          // a close reported twice (window and quit, or a second signal) ends once
    // A closing signal ended a dialog: the close is reported at the next look at the queue, and until then every
    // dialog is answered at once, as cancelled.
    bool closePending = false;
    std::string error;  // why the display, the window or its frame could not be had
    std::vector<AudioOutput> outputs;

    ~State();
    bool initVideo();
    bool initAudio();
    // What the game is told of the mouse at (windowX, windowY) in the window's units: the window pixel
    // under it in window mode, else the device point under the view point.
    DevicePoint pointFor(int windowX, int windowY);
    void pushStylus(EventKind kind, int windowX, int windowY);
    void pushWheel(const SDL_MouseWheelEvent& wheel);
    void pushDestroyOnce();
    // True once when a close was asked for by a signal, now or during a dialog.
    bool takeClose();
    void translate(SDL_Event& event);
    void translateWindowEvent(const SDL_WindowEvent& event);
    void redraw();
    SDL_Surface* currentSurface(bool& drewWhole);
    void drawWhole(SDL_Surface* target);
    void drawArea(SDL_Surface* target, const uint32_t* pixels, int pitch, const PixelRect& area);
    void drawViewArea(SDL_Surface* target, const PixelRect& area);
    void presentArea(const PixelRect& area);
    void toggleFullScreen();
    void toggleScaling();
    void comeForward();
    KeepWaiting whileDialogRuns();
    void afterDialog();
    AudioOutput* output(int handle);
};

DesktopPlatform::State::~State()
{
    for (AudioOutput& o : outputs) {
        if (o.device != 0)
            SDL_CloseAudioDevice(o.device);
    }
    if (window != nullptr)
        SDL_DestroyWindow(window);
    if (videoReady || audioReady)
        SDL_Quit();
}

bool DesktopPlatform::State::initVideo()
{
    if (!videoTried) {
        videoTried = true;
        // An X server busy with other clients now and then refuses a connection outright: a few tries a moment
        // apart reach it, while a display that is not there is still told within half a second.
        for (int attempt = 0; attempt < kVideoAttempts && !videoReady; ++attempt) {
            if (attempt > 0)
                SDL_Delay(kVideoRetryMs);
            videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!videoReady) {
            videoFailure = SDL_GetError();
        } else if (std::getenv("SDL_VIDEODRIVER") == nullptr && drawsNowhere(SDL_GetCurrentVideoDriver())) {
            // Without a display SDL falls back to drawing nowhere; unless asked for, that is no display.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoReady = false;
            videoFailure = "No display was found";
        } else if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
            // X11's own shared images send only the rectangles asked for; the texture SDL would put in
            // their place sends the whole window every time.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!videoReady)
        error = videoFailure;
    return videoReady;
}

bool DesktopPlatform::State::initAudio()
{
    // Tried once: without sound output every effect stays silent, and retrying would stall each play.
    if (!audioTried) {
        audioTried = true;
        audioReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return audioReady;
}

DevicePoint DesktopPlatform::State::pointFor(int windowX, int windowY)
{
    // Mouse points are in the window's units, which may differ from its pixels.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (windowMode) {
        int pixelsWide = 0;
        int pixelsHigh = 0;
        SDL_GetWindowSizeInPixels(window, &pixelsWide, &pixelsHigh);
        if (width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0)
            return {windowX, windowY};
        // On a high-density display one unit spans several pixels; a drag beyond the window stays at its edge.
        int x = static_cast<int>(static_cast<int64_t>(windowX) * pixelsWide / width);
        int y = static_cast<int>(static_cast<int64_t>(windowY) * pixelsHigh / height);
        return {std::clamp(x, 0, pixelsWide - 1), std::clamp(y, 0, pixelsHigh - 1)};
    }
    ViewPoint v = windowToView(viewPlaceIn(width, height, settings.scaling), windowX, windowY);
    // A point on a black bar goes to the nearest edge of the view.
    return viewToDevice(v.x, v.y);
}

void DesktopPlatform::State::pushStylus(EventKind kind, int windowX, int windowY)
{
    DevicePoint p = pointFor(windowX, windowY);
    events.push_back({.kind = kind, .x = p.x, .y = p.y});
}

void DesktopPlatform::State::pushWheel(const SDL_MouseWheelEvent& wheel)
{
    // A desktop set to scroll "naturally" flips the numbers; the game wants the wheel's own turn.
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0)
        return;
    DevicePoint p = pointFor(wheel.mouseX, wheel.mouseY);
    events.push_back({.kind = EventKind::Wheel, .x = p.x, .y = p.y, .notches = notches});
}

void DesktopPlatform::State::pushDestroyOnce()
{
    if (!destroySent)
        events.push_back({.kind = EventKind::Destroy});
    destroySent = true;
}

bool DesktopPlatform::State::takeClose()
{
    const bool close = closePending || takeCloseSignal();
    closePending = false;
    return close;
}

void DesktopPlatform::State::translate(SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        pushDestroyOnce();
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        // The window's own keys: the game never sees them.
        if (key == SDLK_F11 || key == SDLK_F9) {
            if (event.key.repeat)
                break;
            if (key == SDLK_F11)
                toggleFullScreen();
            else
                toggleScaling();
            break;
        }
        int32_t virtualKey = virtualKeyFor(key);
        if (virtualKey >= 0)
            events.push_back({.kind = EventKind::KeyDown, .key = virtualKey, .keyData = keyData(event.key)});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            pushStylus(EventKind::StylusDown, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        pushStylus(event.motion.state & SDL_BUTTON_LMASK ? EventKind::StylusMove : EventKind::Hover, event.motion.x,
                   event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            pushStylus(EventKind::StylusUp, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL:
        pushWheel(event.wheel);
        break;
    case SDL_DROPFILE:
        events.push_back({.kind = EventKind::DropFile, .path = event.drop.file});
        SDL_free(event.drop.file);
        break;
    case SDL_DROPTEXT:
        SDL_free(event.drop.file);
        break;
    default:
        break;
    }
}

void DesktopPlatform::State::translateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        events.push_back({.kind = EventKind::Activate, .activation = 1});
        events.push_back({.kind = EventKind::SetFocus});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        events.push_back({.kind = EventKind::KillFocus});
        events.push_back({.kind = EventKind::Activate, .activation = 0});
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        events.push_back({.kind = EventKind::Activate, .activation = 0});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window's pixels are made anew at the new size, so everything is drawn again.
        surfaceStale = true;
        redraw();
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
        // Frames equal to the one shown are not presented again, and an inactive game draws none, so the
        // window sends what it last showed again itself, whole.
        redraw();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        pushDestroyOnce();
        break;
    default:
        break;
    }
}

void DesktopPlatform::State::redraw()
{
    bool drewWhole = false;
    if (window != nullptr && currentSurface(drewWhole) != nullptr)
        SDL_UpdateWindowSurface(window);
}

SDL_Surface* DesktopPlatform::State::currentSurface(bool& drewWhole)
{
    SDL_Surface* now = SDL_GetWindowSurface(window);
    if (now == nullptr)
        return nullptr;
    // A frame of another size than the window's (the window was just resized) is stretched over it whole.
    bool frameFits = !windowMode || (windowFrameWidth == now->w && windowFrameHeight == now->h);
    drewWhole = surfaceStale || now != surface || !frameFits;
    if (drewWhole)
        drawWhole(now);
    surface = now;
    surfaceStale = false;
    return now;
}

void DesktopPlatform::State::drawWhole(SDL_Surface* target)
{
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (windowMode) {
        if (windowFrame.empty())
            return;
        if (windowFrameWidth == target->w && windowFrameHeight == target->h) {
            drawArea(target, windowFrame.data(), windowFrameWidth, PixelRect{0, 0, target->w, target->h});
            return;
        }
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            windowFrame.data(), windowFrameWidth, windowFrameHeight, 32, windowFrameWidth * 4, SDL_PIXELFORMAT_RGB888);
        if (source != nullptr)
            SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        return;
    }
    ViewPlace place = viewPlaceIn(target->w, target->h, settings.scaling);
    if (place.x != scale.place.x || place.y != scale.place.y || place.width != scale.place.width
        || place.height != scale.place.height)
        scale = viewScaleOf(place);
    if (!view.empty())
        drawViewArea(target, PixelRect{place.x, place.y, place.width, place.height});
}

void DesktopPlatform::State::drawArea(SDL_Surface* target, const uint32_t* pixels, int pitch, const PixelRect& area)
{
    uint8_t* first = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(area.y) * target->pitch
                     + static_cast<size_t>(area.x) * target->format->BytesPerPixel;
    SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_RGB888, pixels,
                      pitch * static_cast<int>(sizeof(uint32_t)), target->format->format, first, target->pitch);
}

void DesktopPlatform::State::drawViewArea(SDL_Surface* target, const PixelRect& area)
{
    if (isEmpty(area))
        return;
    staging.resize(static_cast<size_t>(area.width) * area.height);
    drawScaledView(scale, view.data(), area, staging.data(), area.width);
    drawArea(target, staging.data(), area.width, area);
}

void DesktopPlatform::State::presentArea(const PixelRect& area)
{
    bool drewWhole = false;
    SDL_Surface* target = currentSurface(drewWhole);
    if (target == nullptr)
        return;
    if (drewWhole) {
        SDL_UpdateWindowSurface(window);
        return;
    }
    if (isEmpty(area))
        return;
    if (windowMode)
        drawArea(target, windowFrame.data() + static_cast<size_t>(area.y) * windowFrameWidth + area.x, windowFrameWidth,
                 area);
    else
        drawViewArea(target, area);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void DesktopPlatform::State::toggleFullScreen()
{
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopPlatform::State::toggleScaling()
{
    // The game sees the new view in viewSetting and remembers it with the player's other settings.
    settings.scaling = settings.scaling == ViewScaling::Sharp ? ViewScaling::PixelExact : ViewScaling::Sharp;
    surfaceStale = true;
    redraw();
}

void DesktopPlatform::State::comeForward()
{
    if (window == nullptr)
        return;
    // Only a minimised window is restored: restoring a maximised one would shrink it.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

KeepWaiting DesktopPlatform::State::whileDialogRuns()
{
    // Keeps the window answering the desktop (and showing its picture) while a dialog is open; a closing signal
    // ends the dialog, so the game can save and end as it does at any other time.
    return [this] {
        if (videoReady) {
            SDL_PumpEvents();
            redraw();
        }
        closePending = closePending || takeCloseSignal();
        return !closePending;
    };
}

void DesktopPlatform::State::afterDialog()
{
    // The dialog was modal: keys, clicks and drags meant for the window while it was open are dropped.
    // A button release is kept, so the press that opened the dialog still ends.
    if (!videoReady)
        return;
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN);
    SDL_FlushEvent(SDL_MOUSEWHEEL);
}

AudioOutput* DesktopPlatform::State::output(int handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= outputs.size() || outputs[handle].device == 0)
        return nullptr;
    return &outputs[handle];
}

DesktopPlatform::DesktopPlatform() : state_(std::make_unique<State>())
{
    // The name the desktop shows for the game's sound stream and window.
    SDL_SetHint(SDL_HINT_APP_NAME, "kestrelon");
    // A puzzle left open must not keep the player's screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The game takes the ending signals itself, so that SIGHUP closes as SIGTERM and SIGINT do.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::screenSize(int& width, int& height)
{
    width = 0;
    height = 0;
    state_->error.clear();
    if (!state_->initVideo())
        return;
    SDL_Rect usable;
    SDL_DisplayMode mode;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        width = usable.w;
        height = usable.h;
    } else if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        state_->error = SDL_GetError();
    }
}

bool DesktopPlatform::createWindow()
{
    State& s = *state_;
    s.error.clear();
    if (!claimSingleInstance(s.instance, singleInstanceBase()))
        return false;
    if (!s.initVideo())
        return false;
    int areaWidth = 0;
    int areaHeight = 0;
    screenSize(areaWidth, areaHeight);
    int scale = viewScaleFor(areaWidth, areaHeight);
    s.settings = loadSettings(userDataFolderPath() + kSettingsFileName);
    s.window = SDL_CreateWindow("kestrelon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewWidth * scale,
                                kViewHeight * scale, SDL_WINDOW_RESIZABLE);
    if (s.window == nullptr) {
        s.error = SDL_GetError();
        return false;
    }
    std::string icon = (std::filesystem::path(executablePathFromProc()).parent_path() / "icon.bmp").string();
    std::FILE* iconFile = openRegularFile(icon, FileAccess::Read);
    SDL_RWops* iconStream = iconFile != nullptr ? SDL_RWFromFP(iconFile, SDL_TRUE) : nullptr;
    if (iconStream == nullptr && iconFile != nullptr)
        std::fclose(iconFile);
    if (SDL_Surface* surface = iconStream != nullptr ? SDL_LoadBMP_RW(iconStream, 1) : nullptr) {
        SDL_SetWindowIcon(s.window, surface);
        SDL_FreeSurface(surface);
    }
    s.surfaceStale = true;
    if (SDL_GetWindowSurface(s.window) == nullptr) {
        s.error = SDL_GetError();
        destroyWindow();
        return false;
    }
    // A smaller window shows the whole view shrunk; a quarter of its size is still a picture to play on.
    SDL_SetWindowMinimumSize(s.window, kViewWidth / 4, kViewHeight / 4);
    // Keys are read as keys; no text entry or input method is wanted.
    SDL_StopTextInput();
    s.redraw();
    // A new window is active and focused, as the game expects; the window manager may confirm it
    // late or, without one, never.
    s.events.push_back({.kind = EventKind::Activate, .activation = 1});
    s.events.push_back({.kind = EventKind::SetFocus});
    // From now on there is a window whose puzzle an ending signal would lose.
    watchCloseSignals();
    return true;
}

void DesktopPlatform::destroyWindow()
{
    State& s = *state_;
    s.shown = {};
    s.surface = nullptr;
    if (s.window != nullptr)
        SDL_DestroyWindow(s.window);
    s.window = nullptr;
}

void DesktopPlatform::minimiseWindow()
{
    if (state_->window != nullptr)
        SDL_MinimizeWindow(state_->window);
}

void DesktopPlatform::setWindowTitle(const std::string& title)
{
    if (state_->window != nullptr)
        SDL_SetWindowTitle(state_->window, title.c_str());
}

bool DesktopPlatform::titleBarShown()
{
    // A borderless window has no title bar either.
    const Uint32 hidden = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS;
    return state_->window != nullptr && (SDL_GetWindowFlags(state_->window) & hidden) == 0;
}

std::string DesktopPlatform::lastError()
{
    return state_->error;
}

bool DesktopPlatform::openDisplay()
{
    State& s = *state_;
    s.error.clear();
    if (s.window == nullptr) {
        s.error = "There is no window to show the view in";
        return false;
    }
    s.frame.assign(kDeviceWidth * kDeviceHeight, 0);
    s.shown = {};
    s.view.assign(kViewWidth * kViewHeight, 0);
    s.surfaceStale = true;
    return true;
}

void DesktopPlatform::closeDisplay()
{
    State& s = *state_;
    s.frame = {};
    s.shown = {};
    s.view = {};
}

uint16_t* DesktopPlatform::framePointer()
{
    return state_->frame.empty() ? nullptr : state_->frame.data();
}

void DesktopPlatform::showFrame()
{
    State& s = *state_;
    // In window mode the window shows the game's window frames instead.
    if (s.window == nullptr || s.frame.empty() || s.windowMode)
        return;
    // Nothing is presented while nobody can see it: the window is minimised or hidden. Its system cannot
    // tell us when other windows cover it; an unfocused game is inactive and draws no frames anyway.
    if (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    // Only the pixels that changed since the frame the window shows are turned, scaled and sent: an idle
    // screen costs one comparison per frame, a drag the piece's own area.
    PixelRect changed{0, 0, kDeviceWidth, kDeviceHeight};
    if (s.shown.empty()) {
        s.shown = s.frame;
    } else {
        changed = changedRect(s.frame.data(), s.shown.data(), kDeviceWidth, kDeviceHeight);
        if (isEmpty(changed))
            return;
        for (int y = changed.y; y < changed.y + changed.height; ++y) {
            size_t first = static_cast<size_t>(y) * kDeviceWidth + changed.x;
            std::copy_n(s.frame.begin() + first, changed.width, s.shown.begin() + first);
        }
    }
    PixelRect viewArea = viewAreaOf(changed);
    deviceToLandscapeArea(s.frame.data(), s.view.data(), viewArea);
    s.presentArea(windowAreaOf(s.scale, viewArea));
}

void DesktopPlatform::setWindowMode(bool on)
{
    State& s = *state_;
    if (on == s.windowMode)
        return;
    s.windowMode = on;
    s.surfaceStale = true;
    if (on)
        return;
    // The view still holds the view last shown; the window frames' memory goes.
    s.windowFrame = {};
    s.windowFrameWidth = 0;
    s.windowFrameHeight = 0;
    s.redraw();
}

void DesktopPlatform::windowSize(int& width, int& height)
{
    State& s = *state_;
    width = kViewWidth;
    height = kViewHeight;
    if (s.window != nullptr)
        SDL_GetWindowSizeInPixels(s.window, &width, &height);
}

void DesktopPlatform::showWindowFrame(const uint32_t* pixels, int width, int height, int changedX, int changedY,
                                      int changedWidth, int changedHeight)
{
    State& s = *state_;
    if (!s.windowMode || s.window == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return;
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect given{changedX, changedY, changedWidth, changedHeight};
    SDL_Rect changed{};
    if (width != s.windowFrameWidth || height != s.windowFrameHeight) {
        s.windowFrame.assign(pixels, pixels + static_cast<size_t>(width) * height);
        s.windowFrameWidth = width;
        s.windowFrameHeight = height;
        s.surfaceStale = true;
    } else if (SDL_IntersectRect(&given, &whole, &changed)) {
        for (int y = changed.y; y < changed.y + changed.h; ++y) {
            size_t first = static_cast<size_t>(y) * width + changed.x;
            std::copy_n(pixels + first, changed.w, s.windowFrame.begin() + first);
        }
    }
    // Nothing is sent while nobody can see it; the next frame seen goes whole.
    if (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        s.surfaceStale = true;
        return;
    }
    s.presentArea(PixelRect{changed.x, changed.y, changed.w, changed.h});
}

// The window keeps its last frame while the game is in the background; there is no device display to let go.
void DesktopPlatform::suspendDisplay() {}

void DesktopPlatform::resumeDisplay() {}

bool DesktopPlatform::peekEvent(PlatformEvent& event)
{
    State& s = *state_;
    SDL_Event sdlEvent;
    while (s.events.empty() && s.videoReady && SDL_PollEvent(&sdlEvent))
        s.translate(sdlEvent);
    // Taken once the window's own messages are in, so input given before the request still counts.
    if (s.events.empty() && s.takeClose())
        s.pushDestroyOnce();
    if (s.events.empty()) {
        if (takeRaiseRequest(s.instance))
            s.comeForward();
        return false;
    }
    event = std::move(s.events.front());
    s.events.pop_front();
    return true;
}

void DesktopPlatform::postQuit(int exitCode)
{
    state_->events.push_back({.kind = EventKind::Quit, .exitCode = exitCode});
}

void DesktopPlatform::waitWhileInactive()
{
    State& s = *state_;
    if (s.takeClose())
        s.pushDestroyOnce();
    if (!s.events.empty())
        return;
    if (takeRaiseRequest(s.instance))
        s.comeForward();
    // A short wait, so a raise request from a later start is still seen promptly.
    SDL_Event sdlEvent;
    if (s.videoReady && SDL_WaitEventTimeout(&sdlEvent, 100))
        s.translate(sdlEvent);
}

uint32_t DesktopPlatform::ticks()
{
    return SDL_GetTicks();
}

void DesktopPlatform::sleep(uint32_t ms)
{
    SDL_Delay(ms);
}

void DesktopPlatform::messageBox(const std::string& text, const std::string& caption)
{
    State& s = *state_;
    const MessageKind kind = caption == "Error" ? MessageKind::Error : MessageKind::Information;
    MessageAnswer answer = MessageAnswer::Closing;
    if (!s.closePending)
        answer = runMessageDialog(kind, text, caption, executablePath(), s.whileDialogRuns());
    s.afterDialog();
    // Without a display a box may be reported that no one saw, so the terminal gets the text too; and so it does
    // when the game is closing.
    if (answer == MessageAnswer::NotShown || answer == MessageAnswer::Closing || !s.videoReady)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool DesktopPlatform::askYesNo(const std::string& text, const std::string& caption)
{
    State& s = *state_;
    MessageAnswer answer = MessageAnswer::Closing;
    if (!s.closePending)
        answer = runMessageDialog(MessageKind::Question, text, caption, executablePath(), s.whileDialogRuns());
    s.afterDialog();
    if (answer == MessageAnswer::NotShown || answer == MessageAnswer::Closing) {
        // Unasked is answered no, which changes nothing.
        std::fprintf(stderr, "%s: %s (answered no)\n", caption.c_str(), text.c_str());
        return false;
    }
    return answer == MessageAnswer::Confirmed;
}

std::optional<std::string> DesktopPlatform::chooseFile(const std::string& title, const std::vector<FileFilter>& filters)
{
    State& s = *state_;
    if (s.closePending)
        return std::nullopt;
    FileDialogResult result = runFileDialog(title, filters, s.whileDialogRuns());
    s.afterDialog();
    if (result.outcome == DialogOutcome::NoDialogProgram) {
        messageBox("No file dialog (zenity or kdialog) was found. Drop a picture file on the window instead.", "Error");
        return std::nullopt;
    }
    if (result.outcome != DialogOutcome::Chosen)
        return std::nullopt;
    return result.path;
}

std::optional<Rgb8> DesktopPlatform::chooseColour(const std::string& title, Rgb8 initial)
{
    State& s = *state_;
    if (s.closePending)
        return std::nullopt;
    ColourDialogResult result = runColourDialog(title, initial, s.whileDialogRuns());
    s.afterDialog();
    if (result.outcome == DialogOutcome::NoDialogProgram) {
        messageBox(
            "No colour dialog (zenity or kdialog) was found. Install zenity or kdialog to choose a "
            "background colour.",
            "Error");
        return std::nullopt;
    }
    if (result.outcome != DialogOutcome::Chosen)
        return std::nullopt;
    return result.colour;
}

int DesktopPlatform::openAudio(const WaveFormat& format)
{
    State& s = *state_;
    if (format.formatTag != 1 || (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        || (format.channels != 1 && format.channels != 2) || format.samplesPerSec == 0 || format.samplesPerSec > INT_MAX
        || !s.initAudio())
        return -1;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format.samplesPerSec);
    wanted.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(format.channels);
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        return -1;
    SDL_PauseAudioDevice(device, 0);
    AudioOutput output;
    output.device = device;
    output.bitsPerSample = format.bitsPerSample;
    output.channels = format.channels;
    output.bytesPerSecond = static_cast<uint64_t>(format.samplesPerSec) * format.channels * (format.bitsPerSample / 8);
    output.bufferMs = static_cast<uint32_t>(obtained.samples * 1000ull / obtained.freq) + 1;
    output.endTicks = SDL_GetTicks();
    for (size_t i = 0; i < s.outputs.size(); ++i) {
        if (s.outputs[i].device == 0) {
            s.outputs[i] = output;
            return static_cast<int>(i);
        }
    }
    s.outputs.push_back(output);
    return static_cast<int>(s.outputs.size() - 1);
}

bool DesktopPlatform::queueAudio(int handle, const uint8_t* data, uint32_t size, uint32_t volume)
{
    AudioOutput* o = state_->output(handle);
    if (o == nullptr)
        return false;
    std::vector<uint8_t> samples = samplesAtVolume(data, size, o->bitsPerSample, o->channels, volume);
    if (SDL_QueueAudio(o->device, samples.data(), static_cast<Uint32>(samples.size())) != 0)
        return false;
    uint32_t queuedMs = static_cast<uint32_t>(SDL_GetQueuedAudioSize(o->device) * 1000ull / o->bytesPerSecond);
    o->endTicks = SDL_GetTicks() + queuedMs + o->bufferMs;
    return true;
}

bool DesktopPlatform::audioPlaying(int handle)
{
    AudioOutput* o = state_->output(handle);
    // A stopped device (its output went away) will never finish its queue.
    if (o == nullptr || SDL_GetAudioDeviceStatus(o->device) == SDL_AUDIO_STOPPED)
        return false;
    // The queue empties into the device's own buffer, which is heard a little later.
    return SDL_GetQueuedAudioSize(o->device) > 0 || static_cast<int32_t>(o->endTicks - SDL_GetTicks()) > 0;
}

void DesktopPlatform::closeAudio(int handle)
{
    AudioOutput* o = state_->output(handle);
    if (o == nullptr)
        return;
    SDL_CloseAudioDevice(o->device);
    *o = AudioOutput{};
}

std::string DesktopPlatform::executablePath()
{
    return executablePathFromProc();
}

std::string DesktopPlatform::userDataFolder()
{
    return userDataFolderFromEnvironment();
}

bool DesktopPlatform::replaceFile(const std::string& temporary, const std::string& target)
{
    return replaceFileDurably(temporary, target);
}

std::string DesktopPlatform::viewSetting()
{
    return std::string(scalingName(state_->settings.scaling));
}
