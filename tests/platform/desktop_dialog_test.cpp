// The desktop's dialogs as the game meets them: picture names in any letter case, and the colour dialog's
// answer, cancel or absence.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DesktopDialogs.h"
#include "support/TempDir.h"

namespace {

// The patterns of a zenity --file-filter argument: what follows " | ", split at spaces.
std::vector<std::string> zenityPatterns(const std::string& argument)
{
    std::vector<std::string> patterns;
    std::string rest = argument.substr(argument.find(" | ") + 3);
    for (size_t space; (space = rest.find(' ')) != std::string::npos; rest = rest.substr(space + 1))
        patterns.push_back(rest.substr(0, space));
    patterns.push_back(rest);
    return patterns;
}

TEST(DesktopDialogs, ZenityFilterMatchesPictureNamesInAnyLetterCase)
{
    const std::vector<FileFilter> filters = {{"JPEG", {"*.jpg", "*.jpeg"}}, {"PNG", {"*.png"}}};
    const std::vector<std::string> arguments = zenityFileArguments("Open", "/p", filters);
    ASSERT_EQ(arguments.size(), 6u);
    struct Case {
        const char* name;
        size_t filter;
        bool shown;
    } cases[] = {
        {"holiday.jpg", 0, true}, {"HOLIDAY.JPG", 0, true}, {"Holiday.Jpeg", 0, true}, {"x.jPeG", 0, true},
        {"scan.PNG", 1, true},    {"scan.png", 1, true},    {"scan.png", 0, false},    {"a.jpg.txt", 0, false},
        {"a.bmp", 1, false},      {"my 2.JPG", 0, true},
    };
    for (const Case& c : cases) {
        bool matched = false;
        for (const std::string& pattern : zenityPatterns(arguments[4 + c.filter]))
            matched = matched || fnmatch(pattern.c_str(), c.name, 0) == 0;
        EXPECT_EQ(matched, c.shown) << c.name << " in filter " << c.filter;
    }
}

// A stand-in dialog program on PATH that answers `output` with `exitCode`.
struct FakeDialogPath {
    TempDir dir;
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    FakeDialogPath(const std::string& program, const std::string& output, int exitCode)
    {
        if (!program.empty()) {
            const std::string file = dir.file(program);
            std::ofstream(file) << "#!/bin/sh\nprintf '%b' '" << output << "'\nexit " << exitCode << "\n";
            chmod(file.c_str(), 0755);
        }
        // Only the stand-in: no real zenity or kdialog is found.
        setenv("PATH", dir.path.string().c_str(), 1);
    }
    ~FakeDialogPath() { setenv("PATH", savedPath.c_str(), 1); }
};

TEST(DesktopDialogs, ColourDialogTellsAnAnswerACancelAndNoDialogApart)
{
    struct Case {
        const char* program;  // empty: neither zenity nor kdialog
        const char* output;
        int exitCode;
        DialogOutcome outcome;
        Rgb8 colour;
    } cases[] = {
        {"zenity", "rgb(10,200,30)\n", 0, DialogOutcome::Chosen, {10, 200, 30}},
        {"kdialog", "#0a0b0c\n", 0, DialogOutcome::Chosen, {10, 11, 12}},
        {"zenity", "", 1, DialogOutcome::Cancelled, {}},
        {"zenity", "not a colour", 0, DialogOutcome::Cancelled, {}},
        {"", "", 0, DialogOutcome::NoDialogProgram, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.output);
        FakeDialogPath path(c.program, c.output, c.exitCode);
        const ColourDialogResult result = runColourDialog({1, 2, 3}, {});
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.colour.r, c.colour.r);
        EXPECT_EQ(result.colour.g, c.colour.g);
        EXPECT_EQ(result.colour.b, c.colour.b);
    }
}

}  // namespace
