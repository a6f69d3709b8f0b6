// A game screen for the tests of the screens and the shell: its menu loaded, its saved games kept in a
// temporary folder, and the same 3 x 3 puzzle at every new game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "geometry/GameRandom.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "support/BmpBuilder.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

// A point on the piece, in the middle of its block.
inline std::pair<int32_t, int32_t> middleOf(const Piece& piece)
{
    return {static_cast<int32_t>(piece.place.x) + piece.width / 2,
            static_cast<int32_t>(piece.place.y) + piece.height / 2};
}

struct PuzzleScreen {
    TempDir dir;
    GameScreen& screen;
    const std::string picture = dir.file("picture.bmp");

    // `platform`, already the game's, reads the built program folder and keeps saved games, times and records
    // in the folder's "data"; `pictureFile`, when given, is the puzzles' picture. `screenUsed` starts empty with
    // its menu loaded, and the display gets a back buffer to draw into when it has none.
    PuzzleScreen(FakePlatform& platform, GameScreen& screenUsed, const Bytes& pictureFile = {}) : screen(screenUsed)
    {
        platform.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        platform.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(dir.file("data"));
        if (!pictureFile.empty())
            dir.write("picture.bmp", pictureFile);
        if (!display.backBuffer)
            display.backBuffer = std::make_unique<Rgb565[]>(kBufferPixels);
        initGameScreen(screen);
        loadGameScreen(screen);
    }
    ~PuzzleScreen() { destroyGameScreen(screen); }
    PuzzleScreen(const PuzzleScreen&) = delete;
    PuzzleScreen& operator=(const PuzzleScreen&) = delete;

    // The puzzle a new game cuts from the picture, the same at every call: the game's random numbers start
    // afresh. The rotate key turns the held group when `rotate`; undo, edge pieces and hint start anew.
    bool newGame(uint8_t style, uint8_t rotate)
    {
        gameSrand(1);
        if (!newPuzzle(screen.board, picture, style, rotate, 1, 3, 3))
            return false;
        screen.rotationEnabled = rotate;
        resetPlayerAids(screen.aids);
        return true;
    }

    // Brings the topmost group clear of the menu and returns a point on it.
    std::pair<int32_t, int32_t> topGroupClearOfMenu()
    {
        Piece& top = *screen.board.drawOrder[screen.board.pieceCount - 1];
        moveGroupBy(top, 300 - static_cast<int32_t>(top.place.x), 400 - static_cast<int32_t>(top.place.y));
        return middleOf(top);
    }
};
