// The game's random generator: the classic sequence and its range.
#include <gtest/gtest.h>

#include "geometry/GameRandom.h"

TEST(GameRandom, SeedOneGivesTheClassicSequence)
{
    gameSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(gameRand(), value);
}

TEST(GameRandom, SameSeedRepeatsAndStaysInRange)
{
    gameSrand(123456);
    int first[50];
    for (int& value : first) {
        value = gameRand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
    gameSrand(123456);
    for (int value : first)
        EXPECT_EQ(gameRand(), value);
}

TEST(GameRandom, SeedZeroStartsWithTheIncrementAlone)
{
    gameSrand(0);
    // The state becomes 0 * 214013 + 2531011; its bits 16 and up: 2531011 / 65536 = 38.
    EXPECT_EQ(gameRand(), 38);
}
