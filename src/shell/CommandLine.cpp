// The program's command line: what it was asked to do, and the texts of --help and --version.
#include "shell/CommandLine.h"

#include <charconv>

#include "screens/PlayerKeys.h"

namespace {

constexpr uint32_t kFewestLargePieces = 300;
constexpr uint32_t kMostLargePieces = 2000;

// A whole number of pieces a large puzzle may have; 0 for any other word.
uint32_t largePiecesIn(const std::string& word)
{
    uint32_t pieces = 0;
    // std::from_chars into an unsigned type takes only digits: a leading '+', '-' or space fails,
    // and a number beyond uint32_t gives result_out_of_range.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), pieces);
    // The end check refuses trailing text. "500x" parses as 500 but stops at 'x', so it gives 0.
    // "2001" parses whole but is above the top, so it also gives 0. A failure can use 0 because 0
    // is never a valid count.
    if (error != std::errc() || end != word.data() + word.size() || pieces < kFewestLargePieces
        || pieces > kMostLargePieces)
        return 0;
    return pieces;
}

}  // namespace

// One line a key, its name in the same column as the keys above.
static std::string playerKeysText()
{
    std::string text;
    for (const PlayerKey& k : playerKeys()) {
        const std::string name = k.name;
        // Each description starts at column 26, two spaces plus 24. A 10-letter name gets 14
        // spaces of padding, which lines it up with the "Keys:" block of helpText. A name of 24
        // letters or more gets a single space and pushes its description right.
        text += "  " + name + std::string(name.size() < 24 ? 24 - name.size() : 1, ' ') + k.what + "\n";
    }
    return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Sets the action and the reason on the shared line and returns a copy of it. Pictures and
    // options read before the refusal stay in that copy, so callers must check the action before
    // using any other field.
    auto refuse = [&line](std::string problem) {
        line.action = CommandAction::Refuse;
        line.problem = std::move(problem);
        return line;
    };
    bool optionsEnded = false;
    bool styleGiven = false;
    // An option that takes a value advances i itself with ++i, so its value is never read again as
    // an argument.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is no option: it names a file as any other word does.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            // An empty argument is shorter than 2 characters, so it lands here as a picture too.
            line.pictures.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Options after this one are never looked at. "--help --bogus" shows help, while
            // "--bogus --help" is refused first.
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
            // The next argument is taken as it is, even when it starts with '-'. "--script
            // --headless" names a script file called "--headless".
            line.script = arguments[++i];
        } else if (argument == "--pieces") {
            if (i + 1 == arguments.size())
                return refuse("option '--pieces' needs a number of pieces");
            const std::string& count = arguments[++i];
            line.largePieces = largePiecesIn(count);
            // Any rejected word shows up as 0, whether it was not a number, had trailing text or
            // was out of range.
            if (line.largePieces == 0)
                return refuse("option '--pieces' needs a whole number from 300 to 2000, not '" + count + "'");
        } else if (argument == "--style") {
            if (i + 1 == arguments.size())
                return refuse("option '--style' needs rectangular, classic or curly");
            const std::string& name = arguments[++i];
            std::optional<LargeStyle> style = largeStyleNamed(name);
            if (!style)
                return refuse("option '--style' needs rectangular, classic or curly, not '" + name + "'");
            line.largeStyle = *style;
            // The flag is needed because largeStyle starts as Classic. Without it, "--style
            // classic" given without --pieces would look the same as no --style at all.
            styleGiven = true;
        } else if (argument == "--rotation") {
            // Repeated options are allowed. A later --pieces, --style or --script overwrites the
            // earlier value, and repeated flags change nothing.
            line.largeRotation = true;
        } else {
            return refuse("unknown option '" + argument + "'");
        }
    }
    // These pairings are checked only after the whole loop, so the order does not matter.
    // "--script f --headless" is accepted.
    if (line.headless && line.script.empty())
        return refuse("option '--headless' needs '--script FILE'");
    if (!line.headless && !line.script.empty())
        return refuse("option '--script' works only with '--headless'");
    if (line.largePieces == 0 && styleGiven)
        return refuse("option '--style' works only with '--pieces N'");
    if (line.largePieces == 0 && line.largeRotation)
        return refuse("option '--rotation' works only with '--pieces N'");
    // Pictures given after "--" count toward this total as well.
    if (line.largePieces != 0 && line.pictures.size() != 1)
        return refuse("option '--pieces' needs exactly one picture");
    return line;
}

std::string helpText()
{
    // The key names in this text are padded to the same 24-character column that playerKeysText
    // produces, so both blocks line up.
    return std::string("Usage: kestrelon [PICTURE...]\n"
           "       kestrelon --pieces N [--style STYLE] [--rotation] PICTURE\n"
           "       kestrelon --headless --script FILE [PICTURE...]\n"
           "\n"
           "A jigsaw puzzle: cut a picture into pieces and put it together again.\n"
           "Each PICTURE (BMP, JPEG or PNG) is added to the menu as if chosen there;\n"
           "the last one is the picture shown.\n"
           "With --pieces, the whole PICTURE becomes a large puzzle on a table the\n"
           "size of the window.\n"
           "\n"
           "Options:\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --headless       run without a window, driven by a script (for tests)\n"
           "  --script FILE    the commands of a headless run\n"
           "  --pieces N       a large puzzle of about N pieces (300 to 2000)\n"
           "  --style STYLE    its pieces' shape: rectangular, classic (the default)\n"
           "                   or curly\n"
           "  --rotation       its pieces come turned and are turned into place\n"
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
    // The build's version is appended after the program's name.
    return std::string("kestrelon ") + KESTRELON_VERSION + "\n";
}
