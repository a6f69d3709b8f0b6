// The table of a large puzzle as the window shows it, fitted whole and zoomed in at the pointer, is exactly its
// golden pictures: the same command and script give the same table, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Golden.h"
#include "support/HeadlessRun.h"

TEST(TableGolden, TheTableFittedAndZoomedIsItsGolden)
{
    TempDir dir;
    std::ofstream(dir.file("table.txt")) << "window 1280 720\n"
                                            "key 48 ctrl\n"
                                            "frames 2\n"
                                            "screenshot shots/fitted.bmp\n"
                                            "move 430 250\n"
                                            "wheel 6\n"
                                            "frames 2\n"
                                            "screenshot shots/zoomed.bmp\n";
    std::filesystem::create_directory(dir.file("shots"));
    const std::string picture = std::string(KESTRELON_GAME_DIR) + "/large/cats.png";
    const RunResult run = runProgram(dir, {"--headless", "--script", "table.txt", "--pieces", "300", picture});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_TRUE(matchesGoldenFolder(dir.file("shots"), "table"));
}
