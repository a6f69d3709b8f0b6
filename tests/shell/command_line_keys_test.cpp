// The desktop's own keys, each named in the command line's help with what it does.
#include <gtest/gtest.h>

#include <string>

#include "screens/PlayerKeys.h"
#include "shell/CommandLine.h"

namespace {

TEST(CommandLineKeys, EveryKeyHasALineOfItsOwnUnderMoreKeys)
{
    const std::string help = helpText();
    const std::size_t section = help.find("\nMore keys:\n");
    ASSERT_NE(section, std::string::npos);
    for (const PlayerKey& k : playerKeys()) {
        const std::size_t at = help.find(std::string("\n  ") + k.name + " ", section);
        ASSERT_NE(at, std::string::npos) << k.name;
        const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.find(k.what), 26u) << line;
    }
}

}  // namespace
