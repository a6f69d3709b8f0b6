// A 3 x 3 puzzle of every style, pieces turned, played to the end through the window's input routing:
// the board only tells where the pieces lie. The complete sound is heard once, the game menu's exit
// writes the finished puzzle, and the next start asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/NewPuzzle.h"
#include "game/Play.h"
#include "game/SavedGame.h"
#include "geometry/FigureTable.h"
#include "gfx/Display.h"
#include "platform/LandscapeView.h"
#include "screens/GameScreen.h"
#include "screens/Progress.h"
#include "shell/LoopGlobals.h"
#include "shell/WindowProc.h"
#include "support/PictureFiles.h"
#include "support/PlayedSounds.h"
#include "support/TempDir.h"

namespace {

struct Point {
    int32_t x, y;
};

struct PlayThrough : ::testing::Test {
    TempDir dir;
    PlayedSounds sounds;

    PlayThrough()
    {
        sounds.platform.fake.dataFolder = dir.file("data") + "/";
        std::filesystem::create_directories(dir.file("data"));
        // Half the screen's size: the finished picture leaves room around it for the pieces still apart.
        dir.write("picture.bmp", patternBmp(320, 240));
        openDisplay(display);
        loadFigureTable(figureTable);
        loopGlobals = LoopGlobals{};
        loopGlobals.active = 1;
    }
    ~PlayThrough() override { closeDisplay(display); }

    Board& board() { return gameScreen.board; }

    // The screen tour asks for the finished puzzle as the player sees it.
    void writeTourScreen(uint8_t style)
    {
        const char* folder = std::getenv("KESTRELON_TOUR_DIR");
        if (folder == nullptr)
            return;
        refreshFramePointer(display);
        drawGameFrame(gameScreen, display);
        presentDisplay(display);
        std::vector<uint16_t> view(kViewWidth * kViewHeight);
        deviceToLandscape(display.framePointer, view.data());
        std::string name = std::string(folder) + "/finished-style" + std::to_string(style) + ".bmp";
        EXPECT_TRUE(writeLandscapeBmp(name, view.data()));
    }

    // Every input of the run is one the game screen handles without leaving it.
    void stylus(EventKind kind, Point p)
    {
        EXPECT_EQ(windowProc(StateGame, {.kind = kind, .x = p.x, .y = p.y}), StateStay);
    }
    void tap(Point p)
    {
        stylus(EventKind::StylusDown, p);
        stylus(EventKind::StylusUp, p);
    }

    // The topmost group under the point, as the stylus would pick it.
    const Piece* groupAt(Point p)
    {
        for (uint32_t place = board().pieceCount; place-- > 0;) {
            const Piece* entry = board().drawOrder[place];
            if (entry->place.isHead && hitTest(*entry, p.x, p.y))
                return entry;
        }
        return nullptr;
    }

    // A point of the group that no other group covers, away from the game menu's corner.
    std::optional<Point> grip(const Piece& head)
    {
        for (const Piece* member = &head; member; member = member->next) {
            const int x0 = std::max(static_cast<int>(member->place.x), 0);
            const int y0 = std::max(static_cast<int>(member->place.y), 0);
            const int x1 = std::min(static_cast<int>(member->place.x) + member->width, kBufferWidth);
            const int y1 = std::min(static_cast<int>(member->place.y) + member->height, kBufferHeight);
            for (int y = y0; y < y1; y += 2) {
                for (int x = x0; x < x1; x += 2) {
                    if ((x > 30 || y > 70) && groupAt({x, y}) == &head)
                        return Point{x, y};
                }
            }
        }
        return std::nullopt;
    }

    void drag(Point from, Point to)
    {
        stylus(EventKind::StylusDown, from);
        stylus(EventKind::StylusMove, to);
        stylus(EventKind::StylusUp, to);
    }

    // Where to drag the group held at `q` so that it leaves its place far and stays mostly on the screen.
    Point aside(const Piece& head, Point q)
    {
        static const Point moves[] = {{0, 250}, {0, -250}, {200, 0}, {-200, 0},
                                      {0, 150}, {0, -150}, {120, 0}, {-120, 0}};
        long whole = 0;
        for (const Piece* p = &head; p; p = p->next)
            whole += static_cast<long>(p->width) * p->height;
        Point best = q;
        long bestArea = -1;
        for (const Point& m : moves) {
            const Point to = {q.x + m.x, q.y + m.y};
            if (to.x < 0 || to.x >= kBufferWidth || to.y < 0 || to.y >= kBufferHeight)
                continue;
            long area = 0;
            for (const Piece* p = &head; p; p = p->next) {
                const long w = std::min<long>(static_cast<long>(p->place.x) + m.x + p->width, kBufferWidth)
                               - std::max<long>(static_cast<long>(p->place.x) + m.x, 0);
                const long h = std::min<long>(static_cast<long>(p->place.y) + m.y + p->height, kBufferHeight)
                               - std::max<long>(static_cast<long>(p->place.y) + m.y, 0);
                area += std::max<long>(w, 0) * std::max<long>(h, 0);
            }
            if (area * 5 >= whole * 3)
                return to;
            if (area > bestArea) {
                bestArea = area;
                best = to;
            }
        }
        return best;
    }

    // A point to hold the group by; a group hidden under others is uncovered first by pushing the
    // groups on top of it aside.
    std::optional<Point> reach(const Piece& head)
    {
        for (int pushes = 0; pushes < 16; ++pushes) {
            if (std::optional<Point> p = grip(head))
                return p;
            const Piece* cover = nullptr;
            for (const Piece* m = &head; m && !cover; m = m->next) {
                for (int v = 0; v < m->height && !cover; v += 2) {
                    for (int u = 0; u < m->width && !cover; u += 2) {
                        const Point at = {static_cast<int32_t>(m->place.x) + u, static_cast<int32_t>(m->place.y) + v};
                        if (at.x >= 0 && at.x < kBufferWidth && at.y >= 0 && at.y < kBufferHeight
                            && m->mask[v * m->width + u] != 0)
                            cover = groupAt(at);
                    }
                }
            }
            if (!cover || cover == &head)
                return std::nullopt;
            std::optional<Point> q = grip(*cover);
            if (!q)
                return std::nullopt;
            drag(*q, aside(*cover, *q));
        }
        return std::nullopt;
    }

    // Turns every group upright with the rotate key while holding it.
    void turnAllUpright()
    {
        for (uint32_t i = 0; i < board().pieceCount; ++i) {
            Piece& head = board().pieces[i];
            if (!head.place.isHead || head.place.rotation == 0)
                continue;
            std::optional<Point> p = reach(head);
            ASSERT_TRUE(p) << "piece " << i << " cannot be reached";
            stylus(EventKind::StylusDown, *p);
            for (int turns = (4 - head.place.rotation) % 4; turns > 0; --turns)
                windowProc(StateGame, {.kind = EventKind::KeyDown, .key = static_cast<int32_t>(rotateKey)});
            stylus(EventKind::StylusUp, *p);
        }
    }

    // Drags the group to where its displacement is zero: upright, that is its place in the picture.
    void dragHome(const Piece& head)
    {
        std::optional<Point> p = reach(head);
        ASSERT_TRUE(p) << "piece " << head.index << " cannot be reached";
        drag(*p, {p->x - head.place.displacementX, p->y - head.place.displacementY});
    }
};

}  // namespace

TEST_F(PlayThrough, EveryStyleTurnedIsCompletedAndLeftAsAFinishedPuzzle)
{
    for (uint8_t style : {kStyleRectangular, kStyleClassic, kStyleCurly, kStyleFancy}) {
        SCOPED_TRACE(int(style));
        std::filesystem::remove(savedGamePath());
        sounds.platform.fake.events.clear();
        sounds.platform.fake.messages.clear();
        // Each puzzle in a game screen as a new start sets it up.
        initGameScreen(gameScreen);
        loadGameScreen(gameScreen);
        SetupHooks hooks;
        hooks.progress = showProgress;
        ASSERT_TRUE(newPuzzle(board(), dir.file("picture.bmp"), style, 1, 1, 3, 3, hooks));
        gameScreen.rotationEnabled = 1;
        sounds.take();

        EXPECT_TRUE(std::any_of(&board().pieces[0], &board().pieces[board().pieceCount],
                                [](const Piece& piece) { return piece.place.rotation != 0; }));
        turnAllUpright();
        for (int round = 0; round < 64 && !board().complete; ++round) {
            for (uint32_t i = 0; i < board().pieceCount && !board().complete; ++i) {
                if (board().pieces[i].place.isHead)
                    dragHome(board().pieces[i]);
            }
        }
        ASSERT_TRUE(board().complete);
        const std::vector<int> played = sounds.take();
        EXPECT_EQ(std::count(played.begin(), played.end(), int(SoundComplete)), 1);
        EXPECT_GE(std::count(played.begin(), played.end(), int(SoundGlue)), 1);

        // The picture was cut in the buffer's corner, which the finished puzzle now covers: pushed aside,
        // it uncovers the game menu.
        const Piece* whole = &board().pieces[0];
        while (!whole->place.isHead)
            whole = &board().pieces[whole->place.groupId];
        std::optional<Point> p = grip(*whole);
        ASSERT_TRUE(p);
        drag(*p, {p->x + 60, p->y + 80});
        writeTourScreen(style);
        tap({10, 30});   // opens the game menu
        tap({145, 30});  // exit
        ASSERT_FALSE(sounds.platform.fake.events.empty());
        EXPECT_EQ(sounds.platform.fake.events.back().kind, EventKind::Quit);
        EXPECT_EQ(readFileBytes(savedGamePath()), (std::vector<unsigned char>{0, 0, 0, 0}));

        EXPECT_FALSE(resumeSavedGame(gameScreen));
        EXPECT_TRUE(sounds.platform.fake.messages.empty()) << "no question at the next start";
        destroyGameScreen(gameScreen);
    }
}
