// The program's command line: what it was asked to do, and the texts of --help and --version.
#include "shell/CommandLine.h"

#include "screens/PlayerKeys.h"

// One line a key, its name in the same column as the keys above.
static std::string playerKeysText()
{
    std::string text;
    for (const PlayerKey& k : playerKeys()) {
        const std::string name = k.name;
        text += "  " + name + std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') + k.what + "\n";
    }
    return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    auto refuse = [&line](std::string problem) {
        line.action = CommandAction::Refuse;
        line.problem = std::move(problem);
        return line;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is no option: it names a file as any other word does.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.pictures.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.action = CommandAction::Help;
            return line;
        } else if (argument == "--version") {
            line.action = CommandAction::Version;
            return line;
        } else if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--script") {
            if (i + 1 == arguments.size())
                return refuse("option '--script' needs a file");
            line.script = arguments[++i];
        } else {
            return refuse("unknown option '" + argument + "'");
        }
    }
    if (line.headless && line.script.empty())
        return refuse("option '--headless' needs '--script FILE'");
    if (!line.headless && !line.script.empty())
        return refuse("option '--script' works only with '--headless'");
    return line;
}

std::string helpText()
{
    return std::string("Usage: kestrelon [PICTURE...]\n"
           "       kestrelon --headless --script FILE [PICTURE...]\n"
           "\n"
           "A jigsaw puzzle: cut a picture into pieces and put it together again.\n"
           "Each PICTURE (BMP, JPEG or PNG) is added to the menu as if chosen there;\n"
           "the last one is the picture shown.\n"
           "\n"
           "Options:\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --headless       run without a window, driven by a script (for tests)\n"
           "  --script FILE    the commands of a headless run\n"
           "\n"
           "Keys:\n"
           "  left mouse button       drag a piece; pieces that fit snap together\n"
           "  Return, Enter, Space    turn the held piece (the options choose another key)\n"
           "  Left arrow              save the view as screen270.bmp, screen271.bmp, ...\n"
           "                          in the current folder\n"
           "  F11                     full screen on or off\n"
           "  F9                      sharp view filling the window, or pixel-exact\n"
           "\n"
           "More keys:\n")
           + playerKeysText()
           + "\n"
             "Files:\n"
             "  $XDG_DATA_HOME/kestrelon/puzzle_game\n"
             "      the unfinished puzzle, offered at the next start\n"
             "      (default ~/.local/share/kestrelon/puzzle_game)\n"
             "  $XDG_DATA_HOME/kestrelon/puzzle_time\n"
             "      the time played on that puzzle\n"
             "  $XDG_DATA_HOME/kestrelon/records\n"
             "      the best time for each picture, style, number of pieces and rotation\n"
             "  $XDG_DATA_HOME/kestrelon/settings\n"
             "      the view's scaling chosen with F9\n";
}

std::string versionText()
{
    return std::string("kestrelon ") + KESTRELON_VERSION + "\n";
}
