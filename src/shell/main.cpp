// The process entry: picks the desktop or the headless platform and runs the game on it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/DesktopPlatform.h"
#include "platform/HeadlessPlatform.h"
#include "shell/Entry.h"
#include "shell/MainLoop.h"

static int usage()
{
    std::fprintf(stderr, "usage: kestrelon [--headless --script FILE]\n");
    return 2;
}

static int runHeadless(const std::string& scriptPath)
{
    HeadlessPlatform headless;
    std::string error;
    if (!headless.loadScript(scriptPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    headless.setStateProbe([] { return currentState; });
    setPlatform(&headless);
    int exitCode = runGame();
    setPlatform(nullptr);
    return headless.exitOverride().value_or(exitCode);
}

int main(int argc, char** argv)
{
    bool headless = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
            script = argv[++i];
        else
            return usage();
    }
    if (headless != !script.empty())
        return usage();
    if (headless)
        return runHeadless(script);
    DesktopPlatform desktop;
    setPlatform(&desktop);
    int exitCode = runGame();
    setPlatform(nullptr);
    return exitCode;
}
