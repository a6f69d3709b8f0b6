// The commands of a headless run script, read whole before the game starts.
#include "platform/HeadlessScript.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/LandscapeView.h"

namespace {

// Pairs a script word with the number it stands for; the key tables are searched by `findByName`.
struct NamedValue {
    std::string_view name;
    int32_t value;
};

// Words accepted in place of a key number, tried before the number itself, so `key center` gives
// kKeyCentral.
constexpr NamedValue kKeyNames[] = {
    {"left", kKeyLeft}, {"up", kKeyUp}, {"right", kKeyRight}, {"down", kKeyDown}, {"center", kKeyCentral},
};

// Words after a key: auto-repeat and the modifiers held with it.
constexpr NamedValue kKeyFlags[] = {
    {"repeat", kKeyRepeatBit},
    {"ctrl", kKeyControlBit},
    {"shift", kKeyShiftBit},
};

// Pairs a command word with its op; each table below groups the commands that share one argument
// shape.
struct SimpleCommand {
    std::string_view name;
    ScriptOp op;
};

// Commands that take no argument.
constexpr SimpleCommand kSimpleCommands[] = {
    {"deactivate", ScriptOp::Deactivate},
    {"activate", ScriptOp::Activate},
    {"quit", ScriptOp::Quit},
};

// Commands with a view point, or a window pixel.
constexpr SimpleCommand kPointCommands[] = {
    {"down", ScriptOp::Down}, {"move", ScriptOp::Move},   {"up", ScriptOp::Up},
    {"tap", ScriptOp::Tap},   {"hover", ScriptOp::Hover},
};

// Commands whose argument is the rest of the line.
constexpr SimpleCommand kPathCommands[] = {
    {"choose-file", ScriptOp::ChooseFile},
    {"drop", ScriptOp::Drop},
    {"screenshot", ScriptOp::Screenshot},
};

// Counting '\r' as blank lets scripts with CRLF line ends strip cleanly.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without its comment and without blanks at either end.
std::string_view stripLine(std::string_view line)
{
    // A '#' starts a comment only at the start of the line or after a blank, so `drop
    // shots/a#1.png` keeps its '#' while `tap 10 20 # corner` loses ` # corner`.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    }
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// Takes the next blank-separated word off the front of `rest`.
std::string_view nextWord(std::string_view& rest)
{
    // Stops at the first blank, then drops the blanks after the word, so the next call starts on a
    // word; an empty `rest` gives an empty word.
    size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    return word;
}

// The input comes from a stripped line and `nextWord` eats the blanks between words, so no word
// pushed here is empty.
std::vector<std::string_view> splitWords(std::string_view rest)
{
    std::vector<std::string_view> words;
    while (!rest.empty())
        words.push_back(nextWord(rest));
    return words;
}

// Reading into 64 bits lets a value just past the int32 range reach the range check instead of
// being cut. The whole word must be digits with an optional '-': "12x", "+5" and "" all fail. Both
// bounds are inclusive.
bool parseNumber(std::string_view word, int32_t low, int32_t high, int32_t& value)
{
    int64_t number = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (ec != std::errc() || end != word.data() + word.size() || number < low || number > high)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

// Linear search; the first entry with the name wins, and nullptr means no entry has it.
template <typename Entry, size_t N>
const Entry* findByName(const Entry (&table)[N], std::string_view name)
{
    for (const Entry& entry : table) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The most notches one `wheel` line turns, either way.
constexpr int32_t kMaxWheelNotches = 1000;

// The window size the lines so far have set: points may lie anywhere in it or in the view.
struct ScriptWindow {
    // Starts at the view size, so before any `window` line points are checked against the view
    // alone.
    int32_t width = kViewWidth;
    int32_t height = kViewHeight;
};

// Parses one non-empty line into `command`; returns the reason when it is not a command.
std::string parseLine(std::string_view line, ScriptWindow& window, ScriptCommand& command)
{
    std::string_view rest = line;
    std::string name(nextWord(rest));
    std::vector<std::string_view> args = splitWords(rest);
    // Returns an empty string when the count is within [low, high], else the reason to report.
    auto argumentCount = [&](size_t low, size_t high) -> std::string {
        if (args.size() < low)
            return "'" + name + "' needs more arguments";
        if (args.size() > high)
            return "'" + name + "' has too many arguments";
        return {};
    };

    if (const SimpleCommand* simple = findByName(kSimpleCommands, name)) {
        command.op = simple->op;
        return argumentCount(0, 0);
    }
    if (const SimpleCommand* point = findByName(kPointCommands, name)) {
        command.op = point->op;
        if (std::string reason = argumentCount(2, 2); !reason.empty())
            return reason;
        // Taking the larger of window and view on each axis means a point is accepted when it fits
        // either: after `window 1 1` the view's range still holds.
        const int32_t maxX = std::max(window.width, kViewWidth) - 1;
        const int32_t maxY = std::max(window.height, kViewHeight) - 1;
        if (!parseNumber(args[0], 0, maxX, command.a))
            return "X must be a number from 0 to " + std::to_string(maxX) + ", not '" + std::string(args[0]) + "'";
        if (!parseNumber(args[1], 0, maxY, command.b))
            return "Y must be a number from 0 to " + std::to_string(maxY) + ", not '" + std::string(args[1]) + "'";
        return {};
    }
    if (name == "window") {
        command.op = ScriptOp::Window;
        if (std::string reason = argumentCount(2, 2); !reason.empty())
            return reason;
        const std::string range = " must be a number from 1 to " + std::to_string(kMaxScriptWindowSide);
        if (!parseNumber(args[0], 1, kMaxScriptWindowSide, command.a))
            return "W" + range + ", not '" + std::string(args[0]) + "'";
        if (!parseNumber(args[1], 1, kMaxScriptWindowSide, command.b))
            return "H" + range + ", not '" + std::string(args[1]) + "'";
        // Updated while parsing, so each later point line is checked against the latest `window`
        // line above it, in line order.
        window = {command.a, command.b};
        return {};
    }
    if (name == "wheel") {
        command.op = ScriptOp::Wheel;
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        if (!parseNumber(args[0], -kMaxWheelNotches, kMaxWheelNotches, command.a))
            return "the notches must be a number from -" + std::to_string(kMaxWheelNotches) + " to "
                   + std::to_string(kMaxWheelNotches) + ", not '" + std::string(args[0]) + "'";
        return {};
    }
    // The path is everything after the command word, inner spaces kept; trailing blanks were
    // removed by `stripLine`.
    if (const SimpleCommand* pathCommand = findByName(kPathCommands, name)) {
        command.op = pathCommand->op;
        if (rest.empty())
            return "'" + name + "' needs a path";
        // Only `choose-file` treats the word `cancel` specially; `drop cancel` keeps "cancel" as
        // its path.
        command.cancel = command.op == ScriptOp::ChooseFile && rest == "cancel";
        if (!command.cancel)
            command.path = std::string(rest);
        return {};
    }
    if (name == "frames") {
        command.op = ScriptOp::Frames;
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        // Zero is a valid count; the top is int32's largest value.
        if (!parseNumber(args[0], 0, std::numeric_limits<int32_t>::max(), command.a))
            return "'" + std::string(args[0]) + "' is not a frame count";
        return {};
    }
    if (name == "key") {
        command.op = ScriptOp::Key;
        if (std::string reason = argumentCount(1, 4); !reason.empty())
            return reason;
        // Up to three flag words may follow the key. Each is ORed into `b`, so naming one twice
        // sets the same bit once.
        if (const NamedValue* key = findByName(kKeyNames, args[0]))
            command.a = key->value;
        else if (!parseNumber(args[0], 0, 255, command.a))
            return "'" + std::string(args[0]) + "' is not a key (0..255, left, up, right, down, center)";
        for (size_t i = 1; i < args.size(); ++i) {
            if (const NamedValue* flag = findByName(kKeyFlags, args[i]))
                command.b |= flag->value;
            else
                return "'" + std::string(args[i]) + "' after the key should be 'repeat', 'ctrl' or 'shift'";
        }
        return {};
    }
    if (name == "answer") {
        command.op = ScriptOp::Answer;
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        if (args[0] != "yes" && args[0] != "no")
            return "the answer must be 'yes' or 'no'";
        // Stored as 1 or 0 so the answer fits the integer field.
        command.a = args[0] == "yes" ? 1 : 0;
        return {};
    }
    if (name == "choose-colour") {
        command.op = ScriptOp::ChooseColour;
        // Checked by hand rather than with `argumentCount`, since the two valid shapes take one
        // and three words.
        if (args.size() == 1 && args[0] == "cancel") {
            command.cancel = true;
            return {};
        }
        if (args.size() != 3)
            return "'choose-colour' needs R G B or 'cancel'";
        int32_t channels[3];
        for (int i = 0; i < 3; ++i) {
            if (!parseNumber(args[i], 0, 255, channels[i]))
                return "colour channel '" + std::string(args[i]) + "' must be 0 to 255";
        }
        // Each channel was checked to be 0..255 above, so the casts keep its value.
        command.colour = {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                          static_cast<uint8_t>(channels[2])};
        return {};
    }
    if (name == "fullscreen") {
        command.op = ScriptOp::FullScreen;
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        if (args[0] != "on" && args[0] != "off")
            return "'fullscreen' takes 'on' or 'off'";
        command.a = args[0] == "on" ? 1 : 0;
        return {};
    }
    // The op is chosen by the argument, so `op` is set only once the word is known.
    if (name == "focus") {
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        if (args[0] == "lost")
            command.op = ScriptOp::FocusLost;
        else if (args[0] == "gained")
            command.op = ScriptOp::FocusGained;
        else
            return "'focus' takes 'lost' or 'gained'";
        return {};
    }
    if (name == "expect-state") {
        command.op = ScriptOp::ExpectState;
        if (std::string reason = argumentCount(1, 1); !reason.empty())
            return reason;
        // The state name rides in `path` and is only stored here; it is compared against the
        // game's state when the command runs.
        command.path = std::string(args[0]);
        return {};
    }
    // Reached only when no table or named branch matched the first word.
    return "unknown command '" + name + "'";
}

}  // namespace

// The list is cleared first, so after a failure it holds the commands read before the bad line.
bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error)
{
    commands.clear();
    int lineNumber = 0;
    ScriptWindow window;
    while (!text.empty()) {
        // Every line is counted, blank and comment lines too, so errors and `command.line` give
        // the line as it stands in the file.
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = stripLine(text.substr(0, end));
        // A last line without '\n' uses up the rest of the text; text ending in '\n' ends the loop
        // with no extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        ScriptCommand command;
        command.line = lineNumber;
        // Parsing stops at the first bad line, reporting its number and reason.
        if (std::string reason = parseLine(line, window, command); !reason.empty()) {
            error = {lineNumber, reason};
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}
