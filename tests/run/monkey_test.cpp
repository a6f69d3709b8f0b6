// The monkey: tens of thousands of random but repeatable taps, drags, keys and focus changes over every
// screen of the real program, which must end cleanly (under the sanitizers: without a report or a leak).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "support/HeadlessRun.h"

namespace {

struct Rect {
    int left, top, right, bottom;  // buffer coordinates, inclusive
};

// The two controls that end the program, widened by a margin: the main menu's EXIT and the open game
// menu's exit.
constexpr Rect kEnders[] = {{428, 458, 476, 590}, {125, 0, 166, 66}};

bool ends(int x, int y)
{
    for (const Rect& r : kEnders) {
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return true;
    }
    return false;
}

// A view point whose buffer point misses both enders, with Flip Screen off and on.
struct Monkey {
    std::mt19937 random;
    std::string script;
    int events = 0;

    explicit Monkey(uint32_t seed) : random(seed) {}

    int below(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

    std::string point()
    {
        for (;;) {
            const int x = below(640);
            const int y = below(480);
            if (!ends(y, 639 - x) && !ends(479 - y, x))
                return std::to_string(x) + " " + std::to_string(y);
        }
    }

    void add(const std::string& line, bool input = true)
    {
        script += line + "\n";
        events += input;
    }

    void frames(int n) { add("frames " + std::to_string(n), false); }

    void key()
    {
        static const char* const keys[] = {"center", "center", "center", "up", "down",
                                           "right",  "left",   "65",     "13", "112"};
        const int k = below(10);
        if (k == 6 && below(20) != 0)  // the screenshot key, now and then
            return key();
        add(std::string("key ") + keys[k] + (below(5) == 0 ? " repeat" : ""));
    }

    void drag()
    {
        add("down " + point());
        for (int moves = 1 + below(6); moves > 0; --moves) {
            add("move " + point());
            if (below(2) == 0)
                frames(1);
        }
        add("up " + point());
    }

    void focus()
    {
        add(below(2) == 0 ? "focus lost" : "deactivate");
        frames(1 + below(2));
        add("focus gained");
        add("activate");
    }

    void step()
    {
        const int r = below(100);
        if (r < 38)
            add("tap " + point());
        else if (r < 65)
            drag();
        else if (r < 83)
            key();
        else if (r < 88)
            focus();
        else
            add("tap 637 2");  // the game menu's corner: opens and closes it in the game
        if (below(3) == 0)
            frames(1 + below(3));
        // The game menu's minimise leaves the window inactive until the player comes back.
        if (events % 16 == 0)
            add("activate");
    }
};

struct Start {
    const char* name;
    std::string script;  // how the run begins
};

const std::string kSkipIntro = "tap 320 240\nframes 1\n";
const std::string kRotation = "tap 559 446\n";
const std::string kPlay = "tap 117 336\nframes 2\nexpect-state game\n";

}  // namespace

TEST(Monkey, TwentyThousandRandomEventsOverEveryScreenEndCleanly)
{
    const Start starts[] = {
        {"rectangular turned", kSkipIntro + "tap 462 333\n" + kRotation + kPlay},
        {"classic turned", kSkipIntro + "tap 512 333\n" + kRotation + kPlay},
        {"curly turned", kSkipIntro + kRotation + kPlay},
        {"fancy turned", kSkipIntro + "tap 612 329\n" + kRotation + kPlay},
        {"options", kSkipIntro + "tap 100 390\nframes 1\nexpect-state options\n"},
        {"help", kSkipIntro + "tap 353 270\nframes 1\nexpect-state help\n"},
    };
    const int perRun = 20000 / 6 + 1;
    int total = 0;
    uint32_t seed = 20261215;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        Monkey monkey(seed++);
        while (monkey.events < perRun)
            monkey.step();
        total += monkey.events;
        TempDir dir;
        RunResult run = runScript(dir, start.script + monkey.script);
        EXPECT_EQ(run.exitCode, 0) << run.errors.substr(0, 4000);
        EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors.substr(0, 4000);
    }
    EXPECT_GE(total, 20000);
}
