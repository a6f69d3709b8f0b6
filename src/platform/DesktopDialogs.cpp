// The desktop's own file and colour dialogs (zenity, else kdialog), run as child programs.
#include "platform/DesktopDialogs.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string result;
    for (const std::string& part : parts) {
        if (!result.empty())
            result += separator;
        result += part;
    }
    return result;
}

std::string picturesFolder(const std::function<void()>& whileWaiting)
{
    ProgramRun run = runProgram({"xdg-user-dir", "PICTURES"}, whileWaiting);
    std::string folder = withoutLineBreak(run.output);
    if (run.exitCode == 0 && !folder.empty())
        return folder;
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "/";
}

std::string hexColour(Rgb8 colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

// Reads 1 to 3 decimal digits worth at most 255 from `text` at `position`, moving past them.
bool readChannel(const std::string& text, size_t& position, uint8_t& channel)
{
    int value = 0;
    size_t start = position;
    while (position < text.size() && position - start < 3 && text[position] >= '0' && text[position] <= '9')
        value = value * 10 + (text[position++] - '0');
    if (position == start || value > 255)
        return false;
    channel = static_cast<uint8_t>(value);
    return true;
}

bool readCharacter(const std::string& text, size_t& position, char expected)
{
    if (position >= text.size() || text[position] != expected)
        return false;
    ++position;
    return true;
}

// GTK matches a glob in the letter case it is given; each letter becomes a set of both cases.
std::string anyCaseGlob(const std::string& pattern)
{
    std::string glob;
    for (char c : pattern) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == c)
            glob += c;
        else
            glob += std::string("[") + c + upper + "]";
    }
    return glob;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::function<void()>& whileWaiting)
{
    ProgramRun run;
    if (arguments.empty())
        return run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    // The dialogs' toolkit chatter is no business of the player's terminal.
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    run.started = true;
    char buffer[4096];
    for (;;) {
        pollfd waiting{pipeFds[0], POLLIN, 0};
        int ready = ::poll(&waiting, 1, 50);
        if (ready > 0) {
            ssize_t length = ::read(pipeFds[0], buffer, sizeof buffer);
            if (length > 0) {
                run.output.append(buffer, static_cast<size_t>(length));
                continue;
            }
            if (length == 0 || errno != EINTR)
                break;
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
        if (whileWaiting)
            whileWaiting();
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

FileDialogResult runFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::function<void()>& whileWaiting)
{
    std::string folder = picturesFolder(whileWaiting);
    ProgramRun run = runProgram(zenityFileArguments(title, folder, filters), whileWaiting);
    if (!run.started)
        run = runProgram(kdialogFileArguments(title, folder, filters), whileWaiting);
    if (!run.started)
        return {DialogOutcome::NoDialogProgram, {}};
    std::string path = withoutLineBreak(run.output);
    if (run.exitCode != 0 || path.empty())
        return {DialogOutcome::Cancelled, {}};
    return {DialogOutcome::Chosen, path};
}

ColourDialogResult runColourDialog(Rgb8 initial, const std::function<void()>& whileWaiting)
{
    std::string zenityColour = "--color=rgb(" + std::to_string(initial.r) + "," + std::to_string(initial.g) + ","
                               + std::to_string(initial.b) + ")";
    ProgramRun run = runProgram({"zenity", "--color-selection", zenityColour}, whileWaiting);
    if (!run.started)
        run = runProgram({"kdialog", "--getcolor", "--default", hexColour(initial)}, whileWaiting);
    if (!run.started)
        return {DialogOutcome::NoDialogProgram, {}};
    const std::optional<Rgb8> colour = run.exitCode == 0 ? parseColourOutput(run.output) : std::nullopt;
    if (!colour)
        return {DialogOutcome::Cancelled, {}};
    return {DialogOutcome::Chosen, *colour};
}

std::vector<std::string> zenityFileArguments(const std::string& title, const std::string& folder,
                                             const std::vector<FileFilter>& filters)
{
    // A trailing separator makes zenity open the folder instead of proposing it as the file.
    std::string start = folder.empty() || folder.back() != '/' ? folder + "/" : folder;
    std::vector<std::string> arguments{"zenity", "--file-selection", "--title=" + title, "--filename=" + start};
    for (const FileFilter& filter : filters) {
        std::vector<std::string> globs;
        for (const std::string& pattern : filter.patterns)
            globs.push_back(anyCaseGlob(pattern));
        arguments.push_back("--file-filter=" + filter.name + " | " + joined(globs, " "));
    }
    return arguments;
}

std::vector<std::string> kdialogFileArguments(const std::string& title, const std::string& folder,
                                              const std::vector<FileFilter>& filters)
{
    std::vector<std::string> arguments{"kdialog", "--title", title, "--getopenfilename", folder};
    // KDE's dialog matches name patterns without regard to letter case.
    std::vector<std::string> lines;
    for (const FileFilter& filter : filters)
        lines.push_back(joined(filter.patterns, " ") + "|" + filter.name);
    if (!lines.empty())
        arguments.push_back(joined(lines, "\n"));
    return arguments;
}

std::string withoutLineBreak(const std::string& output)
{
    if (!output.empty() && output.back() == '\n')
        return output.substr(0, output.size() - 1);
    return output;
}

std::optional<Rgb8> parseColourOutput(const std::string& output)
{
    std::string text = withoutLineBreak(output);
    Rgb8 colour;
    if (text.size() == 7 && text[0] == '#') {
        uint8_t* channels[3] = {&colour.r, &colour.g, &colour.b};
        for (int i = 0; i < 3; ++i) {
            int high = hexDigit(text[1 + 2 * i]);
            int low = hexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0)
                return std::nullopt;
            *channels[i] = static_cast<uint8_t>(high * 16 + low);
        }
        return colour;
    }
    if (text.compare(0, 4, "rgb(") != 0)
        return std::nullopt;
    size_t position = 4;
    if (readChannel(text, position, colour.r) && readCharacter(text, position, ',')
        && readChannel(text, position, colour.g) && readCharacter(text, position, ',')
        && readChannel(text, position, colour.b) && readCharacter(text, position, ')') && position == text.size())
        return colour;
    return std::nullopt;
}
