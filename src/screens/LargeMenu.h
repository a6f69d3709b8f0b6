// The large-puzzle menu: the piece count for a new large puzzle of the main menu's picture, and the
// unfinished large puzzles to continue or delete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/Button.h"
#include "screens/ScreenState.h"
#include "screens/TableScreen.h"
#include "table/LargeSave.h"

struct Display;
struct MainMenu;

// Unfinished puzzles listed at once; the rest wait until some are finished or deleted.
constexpr uint32_t kLargeMenuRows = 4;

struct LargeMenu {
    uint32_t countIndex = 3;  // into kLargePieceCounts: 1,000 pieces at start
    std::vector<LargeSaveEntry> saves;
};

extern LargeMenu largeMenu;

// The list read afresh; called whenever the menu opens.
void enterLargeMenu(LargeMenu& menu);
void drawLargeMenu(const LargeMenu& menu, const MainMenu& mainMenu, Display& d);
// A stylus-down at buffer point (x, y).
InputResult handleLargeMenuInput(LargeMenu& menu, const MainMenu& mainMenu, uint32_t code, int32_t x, int32_t y);
// The large puzzle of the main menu's current picture, style and rotation at the chosen count.
LargeChoice largeChoiceOf(const LargeMenu& menu, const MainMenu& mainMenu);
// "cats, 1000 pieces, 412 left"
std::string largeSaveLine(const LargeSaveEntry& entry);
