// The question about a saved puzzle stands over the drawn game screen, never over a black window.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"

namespace {

void noProgress(int) {}

// Notes what the window showed when the question came.
struct Asking : FakePlatform {
    int framesAtQuestion = -1;
    std::vector<uint16_t> frameAtQuestion;
    bool askYesNo(const std::string& text, const std::string& caption) override
    {
        framesAtQuestion = framesShown;
        frameAtQuestion = frame;
        return FakePlatform::askYesNo(text, caption);
    }
};

TEST(ResumeQuestion, IsAskedOverTheEmptyGameScreenAndOnlyWhenThereIsOne)
{
    for (const bool puzzleSaved : {true, false}) {
        SCOPED_TRACE(puzzleSaved);
        TempDir dir;
        Asking asking;
        asking.exePath = std::string(KESTRELON_GAME_DIR) + "/kestrelon";
        asking.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(dir.file("data"));
        setPlatform(&asking);
        if (puzzleSaved) {
            dir.write("picture.bmp", plainBmp(240, 320, 250, 250, 250));
            Board board;
            initBoard(board);
            SetupHooks hooks;
            hooks.progress = noProgress;
            ASSERT_TRUE(newPuzzle(board, dir.file("picture.bmp"), kStyleRectangular, 0, 1, 3, 3, hooks));
            ASSERT_TRUE(saveGame(board));
            destroyBoard(board);
        }
        ASSERT_TRUE(openDisplay(display));
        GameScreen screen;
        initGameScreen(screen);
        loadGameScreen(screen);
        asking.yesNoAnswers.push_back(false);
        EXPECT_FALSE(resumeSavedGame(screen));
        if (puzzleSaved) {
            EXPECT_EQ(asking.framesAtQuestion, 1);
            ASSERT_EQ(asking.frameAtQuestion.size(), size_t{kDeviceWidth * kDeviceHeight});
            // The middle of the view shows the game's background; its top right corner, the closed menu.
            EXPECT_EQ(asking.frameAtQuestion[320 * kDeviceWidth + 240], 0x1111);
            int menuPixels = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    menuPixels += asking.frameAtQuestion[y * kDeviceWidth + x] != 0x1111;
            EXPECT_GT(menuPixels, 0);
        } else {
            EXPECT_EQ(asking.framesAtQuestion, -1) << "nothing asked";
            EXPECT_EQ(asking.framesShown, 0) << "nothing shown before the intro";
        }
        destroyGameScreen(screen);
        closeDisplay(display);
        setPlatform(nullptr);
    }
}

}  // namespace
