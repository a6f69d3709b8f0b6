// The question about a saved puzzle stands over the drawn game screen, never over a black window.
#include <gtest/gtest.h>

#include "game/NewPuzzle.h"
#include "game/SavedGame.h"
#include "gfx/Display.h"
#include "screens/GameScreen.h"
#include "support/FakePlatform.h"
#include "support/PictureFiles.h"
#include "support/PuzzleScreen.h"

namespace {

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
        Asking asking;
        setPlatform(&asking);
        GameScreen screen;
        PuzzleScreen puzzle(asking, screen, plainBmp(240, 320, 250, 250, 250));
        if (puzzleSaved) {
            Board board;
            initBoard(board);
            ASSERT_TRUE(newPuzzle(board, puzzle.picture, kStyleRectangular, 0, 1, 3, 3));
            ASSERT_TRUE(saveGame(board));
            destroyBoard(board);
        }
        ASSERT_TRUE(openDisplay(display));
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
        closeDisplay(display);
        setPlatform(nullptr);
    }
}

}  // namespace
