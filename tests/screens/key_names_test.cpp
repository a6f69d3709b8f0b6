// The desktop's own keys, each named where a player looks: the help screen and the README's Playing section.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screens/HelpScreen.h"
#include "screens/PlayerKeys.h"
#include "support/HeadlessRun.h"

namespace {

// The help screen's font has no plus sign: "Ctrl and Z".
std::string spokenName(const char* name)
{
    std::string spoken;
    for (const char* c = name; *c; ++c)
        spoken += *c == '+' ? std::string(" and ") : std::string(1, *c);
    return spoken;
}

TEST(KeyNames, EveryKeyIsOnTheHelpScreenBelowItsOwnHeading)
{
    std::string text;
    bool headingSeen = false;
    for (const char* line : helpText) {
        headingSeen = headingSeen || std::string(line) == "More keys:";
        if (headingSeen)
            text += std::string(line) + " ";
    }
    ASSERT_TRUE(headingSeen);
    for (const PlayerKey& k : playerKeys())
        EXPECT_NE(text.find(spokenName(k.name)), std::string::npos) << k.name;
}

TEST(KeyNames, EveryKeyIsInTheReadmesPlayingSection)
{
    // The test data folder lies in the tests folder at the top of the source tree.
    const std::filesystem::path top = std::filesystem::path(KESTRELON_TEST_DATA).parent_path().parent_path();
    const std::string readme = readText((top / "README.md").string());
    const std::size_t start = readme.find("## Playing\n");
    ASSERT_NE(start, std::string::npos);
    const std::string playing = readme.substr(start, readme.find("\n## ", start + 1) - start);
    for (const PlayerKey& k : playerKeys())
        EXPECT_NE(playing.find(std::string("- ") + k.name + ": " + k.what + "\n"), std::string::npos) << k.name;
}

}  // namespace
