// The options screen: the volume slider, Flip Screen and the rotate key, kept until the program ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gfx/Image.h"
#include "gfx/Rgb565.h"
#include "screens/Button.h"
#include "screens/HoldRepeat.h"
#include "screens/Label.h"
#include "screens/ScreenState.h"

struct Display;

// The volume slider. Its track runs along the view's X axis, that is along buffer rows; positions on the
// track are view X values.
struct Slider {
    Image* panel = nullptr;
    Image* ball = nullptr;
    uint8_t stylusDown = 0;
    uint8_t dragging = 0;      // the stylus went down on the ball and moves it
    HoldRepeat ends;           // an end button held steps the ball every frame: +1 louder, -1 softer
    uint16_t trackStart = 0;   // view X where the track starts
    uint16_t trackColumn = 0;  // buffer column of the panel
    uint16_t ballPos = 0;      // view X of the ball's left edge
    uint16_t ballColumn = 0;
    int16_t lastY = 0;         // buffer row of the stylus at the last drag step
    uint16_t trackLength = 0;  // the panel's extent along the view's X axis
    uint16_t endRadius = 0;    // radius of the round end buttons
    uint16_t decreaseX = 0;    // centre of the decrease end, buffer coordinates
    uint16_t decreaseY = 0;
    uint16_t increaseX = 0;  // centre of the increase end
    uint16_t increaseY = 0;
};

struct OptionsScreen {
    Image* checkBoxClear = nullptr;  // shared with the main menu, owned by start-up
    Image* checkBoxSet = nullptr;
    Image sliderBall;
    Image sliderPanel;
    Slider volumeSlider;
    Button backButton;
    Button redefineButton;
    uint8_t flipScreen = 0;
    uint8_t waitingForKey = 0;  // the next key press becomes the rotate key
    uint8_t blinkCounter = 0;
    std::string keyName = "Return";
    std::array<Rgb565, 2> blinkColours = {0x9505, 0xEF07};
    uint16_t blinkIndex = 0;
};

extern OptionsScreen optionsScreen;

// The screen's title and the names of its settings.
extern const std::array<Label, 5> optionsLabels;
// Stands where the rotate key's name stands while the screen waits for a new key.
extern const Label optionsKeyPrompt;
// The control that starts the wait for a new rotate key.
extern const Label optionsRedefineHint;

// Result of handleOptionsInput when the redefinition of the rotate key starts.
constexpr int kOptionsRedefineStarted = 11;
// Id of the Back button, also handleOptionsInput's result when it was hit.
constexpr int kOptionsBack = 6;

// Places the controls, loads the slider's images and sets the volume for the slider's start value 50,
// without a click. The check-box images stay owned by the caller.
void initOptionsScreen(OptionsScreen& screen, Image* checkBoxClear, Image* checkBoxSet);
// The key's own name, as its key cap or the desktop calls it, for every key the game can be given.
std::string keyName(int32_t keyCode);
// The slider's value, 0..100, from the ball's place.
uint16_t sliderValue(const Slider& slider);
// A remembered volume: the ball goes to the first place on its travel with that value (or the nearest value
// there is), unless it stands on one already, and the volume follows, without a click.
void setVolumeValue(OptionsScreen& screen, uint16_t value);
// A remembered rotate key, named as the screen names a new one.
void setRotateKey(OptionsScreen& screen, uint32_t key);

void drawOptionsScreen(OptionsScreen& screen, Display& d);
// `code` is an input code; for a key press a is the key code and b the key data, otherwise (a, b) is
// the buffer point.
InputResult handleOptionsInput(OptionsScreen& screen, uint32_t code, int32_t a, int32_t b);
// The Back button's tap, also given by Escape.
InputResult pressOptionsBack();
