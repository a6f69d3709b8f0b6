// The process entry: reads the command line, then runs the game on the desktop or the headless platform.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/DesktopPlatform.h"
#include "platform/HeadlessPlatform.h"
#include "platform/MessageBoxProgram.h"
#include "screens/ScreenState.h"
#include "shell/CommandLine.h"
#include "shell/Entry.h"
#include "shell/MainLoop.h"

// The file dialog gives full paths; a picture named on the command line is kept the same way, so a saved
// puzzle still finds it from another folder.
static std::vector<std::string> fullPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> full;
    for (const std::string& path : paths) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(path, error);
        full.push_back(error ? path : absolute.string());
    }
    return full;
}

static int runHeadless(const std::string& scriptPath, const std::vector<std::string>& pictures,
                       const std::optional<LargeChoice>& large)
{
    HeadlessPlatform headless;
    std::string error;
    if (!headless.loadScript(scriptPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    headless.setStateProbe([] { return std::string(screenStateName(currentState())); });
    setPlatform(&headless);
    int exitCode = runGame(pictures, large);
    setPlatform(nullptr);
    return headless.exitOverride().value_or(exitCode);
}

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The desktop game shows its message boxes from a copy of itself when the desktop has no dialog program.
    if (const std::optional<int> answer = showRequestedMessageBox(arguments))
        return *answer;
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandAction::Help:
        std::fputs(helpText().c_str(), stdout);
        return 0;
    case CommandAction::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandAction::Refuse:
        std::fprintf(stderr, "kestrelon: %s\nTry 'kestrelon --help' for more information.\n", line.problem.c_str());
        return 2;
    case CommandAction::Play:
        break;
    }
    std::vector<std::string> pictures = fullPaths(line.pictures);
    std::optional<LargeChoice> large;
    // The large puzzle's picture opens on the table instead of joining the carousel.
    if (line.largePieces != 0) {
        large = LargeChoice{pictures.front(), line.largePieces, line.largeStyle, line.largeRotation};
        pictures.clear();
    }
    if (line.headless)
        return runHeadless(line.script, pictures, large);
    DesktopPlatform desktop;
    setPlatform(&desktop);
    int exitCode = runGame(pictures, large);
    setPlatform(nullptr);
    return exitCode;
}
