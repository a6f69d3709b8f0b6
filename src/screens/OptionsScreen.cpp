// The options screen: the volume slider, Flip Screen and the rotate key, kept until the program ends.
#include "screens/OptionsScreen.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/Display.h"
#include "gfx/Font.h"
#include "gfx/ImageDraw.h"
#include "platform/KeyCodes.h"
#include "sound/SoundEffect.h"

OptionsScreen optionsScreen;

const std::array<Label, 5> optionsLabels = {{
    {"Options", 264, 20},
    {"Sound", 76, 80},
    {"Flip Screen", 72, 150},
    {"Back", 280, 430},
    {"Rotate Key", 70, 300},
}};
const Label optionsKeyPrompt = {"Press a new key", 270, 300};
const Label optionsRedefineHint = {"Click here to redefine the key", 70, 340};

constexpr Rgb565 kBackground = 0x1111;
constexpr Rgb565 kTextColour = 0xEF07;
constexpr int kBallStep = 4;  // ball travel per frame while an end button is held
constexpr int kBlinkFrames = 20;
constexpr uint16_t kStartValue = 50;

// The value is the ball's centre as a percentage of the track, truncated. For example, with track
// length 200 and ball height 20, ballPos 346 gives (10 + 346 - 256) * 100 / 200 = 50.
uint16_t sliderValue(const Slider& slider)
{
    // Without a panel the track has no length and the value is 0.
    if (slider.trackLength == 0)
        return 0;
    return static_cast<uint16_t>((slider.ball->height / 2 + slider.ballPos - slider.trackStart) * 100
                                 / slider.trackLength);
}

// The ball never covers the end buttons: its travel stops at their inner edges.
static void moveBall(Slider& slider, int delta)
{
    // 2 * endRadius is the diameter of an end button, so the lowest place leaves the decrease end
    // uncovered. The highest place also subtracts the ball's own height, so its far edge stops at
    // the increase end.
    int lowest = slider.trackStart + 2 * slider.endRadius;
    int highest = slider.trackStart + slider.trackLength - 2 * slider.endRadius - slider.ball->height;
    int p = slider.ballPos + delta;
    if (p < lowest)
        p = lowest;
    else if (p > highest)
        p = highest;
    slider.ballPos = static_cast<uint16_t>(p);
}

// Sets the global volume silently; initialisation and setVolumeValue use this directly so they
// make no click.
static void setVolumeFromSlider(const Slider& slider)
{
    soundVolume = volumeFromSlider(sliderValue(slider));
}

// Every change of the ball sets the volume and asks for a click at the new loudness.
static void updateVolume(const Slider& slider)
{
    setVolumeFromSlider(slider);
    playSound(soundEffects[SoundClick]);
}

// The view is the buffer turned, so a larger view X is a smaller buffer row. For example, ballPos
// 346 with ball height 20 gives originY 640 - 20 - 346 = 274.
static void placeBall(Slider& slider)
{
    slider.ball->originX = static_cast<int16_t>(slider.ballColumn);
    slider.ball->originY = static_cast<int16_t>(640 - slider.ball->height - slider.ballPos);
}

// The test is a square of side 2 * endRadius + 1 around the centre, not a circle.
static bool onEndButton(const Slider& slider, int centreX, int centreY, int x, int y)
{
    return std::abs(x - centreX) <= slider.endRadius && std::abs(y - centreY) <= slider.endRadius;
}

// Both check-box looks stand in the same place.
static void placeCheckBox(Image& box)
{
    box.originX = 150;
    box.originY = static_cast<int16_t>(240 - box.height);
}

// Starts as the key that keyName calls "Return", which matches the screen's initial keyName text.
uint32_t rotateKey = kKeyCentral;

namespace {

struct NamedKey {
    int32_t code;
    const char* name;
};

// Every other key the desktop hands the game, by its code; the font has no signs, so signs are spelt out.
constexpr NamedKey kNamedKeys[] = {
    {kKeyBackspace, "Backspace"},
    {kKeyTab, "Tab"},
    {kKeyShift, "Shift"},
    {kKeyControl, "Ctrl"},
    {kKeyPause, "Pause"},
    {kKeyCapsLock, "Caps Lock"},
    {kKeyEscape, "Escape"},
    {kKeyPageUp, "Page Up"},
    {kKeyPageDown, "Page Down"},
    {kKeyEnd, "End"},
    {kKeyHome, "Home"},
    {kKeyLeft, "Left"},
    {kKeyUp, "Up"},
    {kKeyRight, "Right"},
    {kKeyDown, "Down"},
    {kKeyPrintScreen, "Print Screen"},
    {kKeyInsert, "Insert"},
    {kKeyDelete, "Delete"},
    {kKeyLeftMeta, "Left Super"},
    {kKeyRightMeta, "Right Super"},
    {kKeyMenu, "Menu"},
    {kKeyPadMultiply, "Keypad Multiply"},
    {kKeyPadPlus, "Keypad Plus"},
    {kKeyPadMinus, "Keypad Minus"},
    {kKeyPadPeriod, "Keypad Point"},
    {kKeyPadDivide, "Keypad Divide"},
    {kKeyCentral, "Return"},
    {kKeyNumLock, "Num Lock"},
    {kKeyScrollLock, "Scroll Lock"},
    {kKeySemicolon, "Semicolon"},
    {kKeyEquals, "Equals"},
    {kKeyComma, "Comma"},
    {kKeyMinus, "Minus"},
    {kKeyPeriod, "Full Stop"},
    {kKeySlash, "Slash"},
    {kKeyBackquote, "Backquote"},
    {kKeyLeftBracket, "Left Bracket"},
    {kKeyBackslash, "Backslash"},
    {kKeyRightBracket, "Right Bracket"},
    {kKeyQuote, "Apostrophe"},
};

// Appended rather than `literal + std::to_string(n)`, which GCC 12 at -O3 misreads as an overlapping copy.
std::string numberedName(const char* prefix, int32_t number)
{
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

}  // namespace

std::string keyName(int32_t keyCode)
{
    // Letters and digits are named by the single character whose code is the key code.
    if ((keyCode >= kKeyLetterA && keyCode <= kKeyLetterZ) || (keyCode >= kKeyDigit0 && keyCode <= kKeyDigit9))
        return std::string(1, static_cast<char>(keyCode));
    // F-keys are numbered from 1, so kKeyF1 + 4 gives "F5"; keypad digits are numbered from 0.
    if (keyCode >= kKeyF1 && keyCode <= kKeyF12)
        return numberedName("F", keyCode - kKeyF1 + 1);
    if (keyCode >= kKeyPad0 && keyCode <= kKeyPad9)
        return numberedName("Keypad ", keyCode - kKeyPad0);
    // A linear search of the table; a code in none of the ranges or entries falls through to the
    // numeric name.
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == keyCode)
            return key.name;
    }
    // Only a script can send a code that no desktop key has.
    return "Key Code " + std::to_string(keyCode);
}

void initOptionsScreen(OptionsScreen& screen, Image* checkBoxClear, Image* checkBoxSet)
{
    screen.checkBoxClear = checkBoxClear;
    screen.checkBoxSet = checkBoxSet;
    // The slider's track, end buttons and ball place below all come from the panel's and ball's
    // sizes, so both images must be loaded before the Slider fields are set.
    setButton(screen.backButton, 434, 280, 34, 80);
    screen.backButton.id = kOptionsBack;
    setButton(screen.redefineButton, 340, 170, 40, 400);
    screen.redefineButton.id = 20;
    loadBmpa(screen.sliderBall, "slider_ball.bmpa");
    loadBmp(screen.sliderPanel, "slider_panel.bmp");

    Slider& s = screen.volumeSlider;
    s.panel = &screen.sliderPanel;
    s.ball = &screen.sliderBall;
    // The panel is stored turned, so its buffer height is its length along the view's X axis.
    s.trackLength = s.panel->height;
    s.endRadius = static_cast<uint16_t>(s.panel->width / 2);
    s.trackStart = 256;
    s.trackColumn = 76;
    s.ballColumn = static_cast<uint16_t>(s.trackColumn + s.panel->width / 2 - s.ball->height / 2);
    s.decreaseX = static_cast<uint16_t>(s.trackColumn + s.endRadius);
    // Row 384 is 640 - 256, the buffer row of trackStart. The decrease end therefore sits at the
    // track's start, and the increase end sits a panel height further, at the far end.
    s.decreaseY = static_cast<uint16_t>(384 - s.endRadius);
    s.increaseX = static_cast<uint16_t>(s.trackColumn + s.endRadius);
    s.increaseY = static_cast<uint16_t>(384 - s.panel->height + s.endRadius);
    // Puts the ball's centre at 50% of the track. For example, 256 + 50 * 200 / 100 - 10 = 346 for
    // length 200 and ball height 20, which sliderValue reads back as 50.
    s.ballPos = static_cast<uint16_t>(s.trackStart + kStartValue * s.trackLength / 100 - s.ball->height / 2);
    placeBall(s);
    setVolumeFromSlider(s);
}

void setVolumeValue(OptionsScreen& screen, uint16_t value)
{
    Slider& s = screen.volumeSlider;
    // Nothing moves when the value already matches or the track is empty; the ball is still placed
    // and the volume still set.
    if (sliderValue(s) != value && s.trackLength > 0) {
        const int lowest = s.trackStart + 2 * s.endRadius;
        const int highest = s.trackStart + s.trackLength - 2 * s.endRadius - s.ball->height;
        Slider trial = s;
        int best = s.ballPos;
        int bestMiss = std::abs(sliderValue(s) - value);
        // Every place on the ball's travel is tried, because truncation gives several places the
        // same value. Only a strictly nearer miss replaces the best, so on ties the current place,
        // or else the earliest place scanned, is kept.
        for (int p = lowest; p <= highest; ++p) {
            trial.ballPos = static_cast<uint16_t>(p);
            const int miss = std::abs(sliderValue(trial) - value);
            if (miss < bestMiss) {
                best = p;
                bestMiss = miss;
            }
        }
        s.ballPos = static_cast<uint16_t>(best);
    }
    placeBall(s);
    setVolumeFromSlider(s);
}

void setRotateKey(OptionsScreen& screen, uint32_t key)
{
    rotateKey = key;
    screen.keyName = keyName(static_cast<int32_t>(key));
}

void drawOptionsScreen(OptionsScreen& screen, Display& d)
{
    Slider& s = screen.volumeSlider;
    // Drawing is the per-frame tick. While an end button is held, each frame moves the ball
    // kBallStep view pixels toward that end and clicks at the new volume.
    if (const int step = holdStep(s.ends, {})) {
        moveBall(s, step * kBallStep);
        updateVolume(s);
    }
    // kept: the 8-bit counter wraps at 256, so every thirteenth blink comes after 16 frames, not 20.
    ++screen.blinkCounter;
    if (screen.blinkCounter % kBlinkFrames == 0)
        screen.blinkIndex = static_cast<uint16_t>((screen.blinkIndex + 1) % 2);

    // The whole buffer is cleared and everything is redrawn every frame.
    std::fill_n(d.backBuffer.get(), kBufferPixels, kBackground);
    s.panel->originX = static_cast<int16_t>(s.trackColumn);
    s.panel->originY = static_cast<int16_t>(640 - s.panel->height - s.trackStart);
    drawKeyed(d, *s.panel);
    placeBall(s);
    drawBlended(d, *s.ball);

    // The flip setting reaches the display here, so a toggle takes effect on the next draw.
    d.flip = screen.flipScreen;
    Image& box = screen.flipScreen ? *screen.checkBoxSet : *screen.checkBoxClear;
    // The check-box images are shared with the main menu, so they are placed again before each use
    // here.
    placeCheckBox(box);
    drawKeyed(d, box);

    drawLabels(optionsLabels, kTextColour, d);
    Rgb565 blink = screen.blinkColours[screen.blinkIndex];
    // Exactly one of the two texts blinks: the prompt while a key is awaited, otherwise the hint.
    // The key's name stands at the prompt's place when no key is awaited.
    if (screen.waitingForKey) {
        drawLabel(optionsKeyPrompt, blink, d);
        drawLabel(optionsRedefineHint, kTextColour, d);
    } else {
        drawLabel({screen.keyName.c_str(), optionsKeyPrompt.x, optionsKeyPrompt.y}, kTextColour, d);
        drawLabel(optionsRedefineHint, blink, d);
    }
}

// The slider sees every stylus input before the screen's controls do.
static void sliderInput(Slider& s, uint32_t code, int32_t x, int32_t y)
{
    switch (code) {
    case InputStylusDown:
        s.stylusDown = 1;
        // The end buttons are checked before the ball, so a press where they overlap steps the
        // ball rather than dragging it.
        if (onEndButton(s, s.decreaseX, s.decreaseY, x, y)) {
            pressHold(s.ends, -1);
        } else if (onEndButton(s, s.increaseX, s.increaseY, x, y)) {
            pressHold(s.ends, 1);
        } else if (imageHit(*s.ball, x, y)) {
            s.dragging = 1;
            s.lastY = static_cast<int16_t>(y);
        }
        break;
    case InputStylusMove:
        // Towards smaller rows is to the right in the view: louder.
        if (s.stylusDown && s.dragging) {
            // Moving the stylus toward smaller rows moves the ball right. For example, lastY 300
            // and y 290 move it +10.
            moveBall(s, static_cast<int16_t>(s.lastY - y));
            s.lastY = static_cast<int16_t>(y);
            updateVolume(s);
        }
        break;
    case InputStylusUp:
        // Lifting the stylus ends a drag and any end-button hold together.
        s.stylusDown = 0;
        s.dragging = 0;
        releaseHold(s.ends);
        break;
    default:
        break;
    }
}

InputResult handleOptionsInput(OptionsScreen& screen, uint32_t code, int32_t a, int32_t b)
{
    // The slider sees the input even while a key is awaited.
    sliderInput(screen.volumeSlider, code, a, b);
    // Any key code is taken as the new rotate key, and no further control sees that key press.
    if (screen.waitingForKey && code == InputKey) {
        rotateKey = static_cast<uint32_t>(a);
        screen.waitingForKey = 0;
        screen.keyName = keyName(a);
        return {};
    }
    if (code != InputStylusDown)
        return {};
    // The controls are tried in order: redefine, then the check box, then Back. The first hit
    // wins.
    if (buttonHit(screen.redefineButton, code, a, b) >= 0) {
        screen.waitingForKey = 1;
        return {kOptionsRedefineStarted};
    }
    // Both looks share one place, so the clear look's bounds serve as the hit area whichever look
    // is shown.
    placeCheckBox(*screen.checkBoxClear);
    if (imageHit(*screen.checkBoxClear, a, b)) {
        screen.flipScreen = !screen.flipScreen;
        playSound(soundEffects[SoundClick]);
        return {};
    }
    if (buttonHit(screen.backButton, code, a, b) >= 0)
        return pressOptionsBack();
    return {};
}

InputResult pressOptionsBack()
{
    playSound(soundEffects[SoundClick]);
    // Returns the Back id together with the state to return to.
    return {kOptionsBack, StateMainMenu};
}
