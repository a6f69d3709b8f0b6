// The screen tour, every screen of the game and a finished puzzle of every style, is exactly its golden pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Golden.h"
#include "support/HeadlessRun.h"

TEST(GoldenTour, EveryScreenAndFinishedPuzzleIsItsGolden)
{
    TempDir dir;
    const std::string tour = dir.file("tour");
    const std::string command = shellQuoted(KESTRELON_CMAKE) + " -DGAME=" + shellQuoted(KESTRELON_EXE)
                                + " -DPLAY_THROUGH=" + shellQuoted(KESTRELON_SHELL_TESTS)
                                + " -DOUT=" + shellQuoted(tour) + " -P " + shellQuoted(KESTRELON_TOUR_WRITER) + " >"
                                + shellQuoted(dir.file("log.txt")) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir.file("log.txt"));
    EXPECT_TRUE(matchesGoldenFolder(tour, "tour"));
}
