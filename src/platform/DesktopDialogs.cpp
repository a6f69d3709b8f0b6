// The desktop's own dialogs (zenity, else kdialog), run as child programs that a closing game can end.
#include "platform/DesktopDialogs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/MessageBoxProgram.h"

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

// The answer of xdg-user-dir, else the home folder.
std::string picturesFolder(const ProgramRun& run)
{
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

constexpr int kPollMs = 50;
// How long a program asked to end may take before it is killed.
constexpr int kGraceMs = 500;

// The child's side of runProgram, between fork and exec: only calls that are safe there. A failure to start
// is told through `failureFd` as the errno.
[[noreturn]] void startChild(char* const* argv, pid_t parent, int outputFd, int failureFd)
{
    // Ends with the game even when the game is killed outright, so no dialog is left on screen. Its own
    // process group lets the game end any process the dialog starts for its window as well.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent || ::setpgid(0, 0) != 0)
        ::_exit(127);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // The dialogs' toolkit chatter is no business of the player's terminal.
    if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(outputFd, 1) < 0 || ::dup2(nothing, 2) < 0)
        ::_exit(127);
    ::execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(failureFd, &error, sizeof error);
    ::_exit(127);
}

// Reads the child's report: the pipe closes without a word when exec succeeded.
bool childFailedToStart(int failureFd)
{
    int error = 0;
    ssize_t length = 0;
    do
        length = ::read(failureFd, &error, sizeof error);
    while (length < 0 && errno == EINTR);
    return length > 0;
}

// A started program that is ended and reaped whenever the wait for it is left early.
struct Child {
    pid_t pid = -1;
    explicit Child(pid_t started) : pid(started) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { end(); }

    void reap()
    {
        while (pid > 0 && ::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    // Asks it to end, and kills it when it has not after the grace.
    void end()
    {
        if (pid <= 0)
            return;
        ::kill(-pid, SIGTERM);
        bool ended = false;
        for (int waited = 0; waited < kGraceMs && !ended; waited += 10) {
            const pid_t result = ::waitpid(pid, nullptr, WNOHANG);
            ended = result == pid || (result < 0 && errno != EINTR);
            if (!ended)
                ::poll(nullptr, 0, 10);
        }
        // The group outlives its first process while any it started runs, so its id still names only them.
        ::kill(-pid, SIGKILL);
        if (ended)
            pid = -1;
        reap();
    }
};

// Runs the first of the programs that is installed.
ProgramRun runFirstFound(const std::vector<std::vector<std::string>>& candidates, const KeepWaiting& keepWaiting)
{
    ProgramRun run;
    for (const std::vector<std::string>& arguments : candidates) {
        run = runProgram(arguments, keepWaiting);
        if (run.started)
            break;
    }
    return run;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, const KeepWaiting& keepWaiting)
{
    ProgramRun run;
    if (arguments.empty())
        return run;
    int outputPipe[2];
    if (::pipe2(outputPipe, O_CLOEXEC) != 0)
        return run;
    int failurePipe[2];
    if (::pipe2(failurePipe, O_CLOEXEC) != 0) {
        ::close(outputPipe[0]);
        ::close(outputPipe[1]);
        return run;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        startChild(argv.data(), parent, outputPipe[1], failurePipe[1]);
    ::close(outputPipe[1]);
    ::close(failurePipe[1]);
    if (pid < 0) {
        ::close(outputPipe[0]);
        ::close(failurePipe[0]);
        return run;
    }
    // Set from both sides, so the group exists before the game may have to end it.
    ::setpgid(pid, pid);
    Child child{pid};
    const bool started = !childFailedToStart(failurePipe[0]);
    ::close(failurePipe[0]);
    if (!started) {
        ::close(outputPipe[0]);
        child.reap();
        return run;
    }
    run.started = true;
    int status = 0;
    bool reading = true;
    char buffer[4096];
    while (child.pid > 0) {
        if (reading) {
            pollfd waiting{outputPipe[0], POLLIN, 0};
            const int ready = ::poll(&waiting, 1, kPollMs);
            if (ready > 0) {
                // A program that keeps writing is still asked about between reads.
                const ssize_t length = ::read(outputPipe[0], buffer, sizeof buffer);
                if (length > 0)
                    run.output.append(buffer, static_cast<size_t>(length));
                else
                    reading = length < 0 && errno == EINTR;
            } else {
                reading = ready == 0 || errno == EINTR;
            }
        } else {
            // The output is closed; the program may still be on screen.
            const pid_t ended = ::waitpid(child.pid, &status, WNOHANG);
            if (ended == child.pid) {
                child.pid = -1;
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (ended < 0 && errno != EINTR) {
                child.pid = -1;
                break;
            }
            ::poll(nullptr, 0, kPollMs);
        }
        if (keepWaiting && !keepWaiting()) {
            run.ended = true;
            child.end();
        }
    }
    ::close(outputPipe[0]);
    return run;
}

FileDialogResult runFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const KeepWaiting& keepWaiting)
{
    const ProgramRun folderRun = runProgram({"xdg-user-dir", "PICTURES"}, keepWaiting);
    if (folderRun.ended)
        return {DialogOutcome::Closing, {}};
    const std::string folder = picturesFolder(folderRun);
    const ProgramRun run = runFirstFound(
        {zenityFileArguments(title, folder, filters), kdialogFileArguments(title, folder, filters)}, keepWaiting);
    if (run.ended)
        return {DialogOutcome::Closing, {}};
    if (!run.started)
        return {DialogOutcome::NoDialogProgram, {}};
    std::string path = withoutLineBreak(run.output);
    if (run.exitCode != 0 || path.empty())
        return {DialogOutcome::Cancelled, {}};
    return {DialogOutcome::Chosen, path};
}

ColourDialogResult runColourDialog(const std::string& title, Rgb8 initial, const KeepWaiting& keepWaiting)
{
    const ProgramRun run =
        runFirstFound({zenityColourArguments(title, initial), kdialogColourArguments(title, initial)}, keepWaiting);
    if (run.ended)
        return {DialogOutcome::Closing, {}};
    if (!run.started)
        return {DialogOutcome::NoDialogProgram, {}};
    const std::optional<Rgb8> colour = run.exitCode == 0 ? parseColourOutput(run.output) : std::nullopt;
    if (!colour)
        return {DialogOutcome::Cancelled, {}};
    return {DialogOutcome::Chosen, *colour};
}

MessageAnswer runMessageDialog(MessageKind kind, const std::string& text, const std::string& caption,
                               const std::string& ownProgram, const KeepWaiting& keepWaiting)
{
    const ProgramRun run =
        runFirstFound({zenityMessageArguments(kind, text, caption), kdialogMessageArguments(kind, text, caption),
                       messageBoxProgramArguments(ownProgram, kind, text, caption)},
                      keepWaiting);
    if (run.ended)
        return MessageAnswer::Closing;
    if (run.exitCode == kMessageConfirmed)
        return MessageAnswer::Confirmed;
    if (run.exitCode == kMessageDeclined)
        return MessageAnswer::Declined;
    return MessageAnswer::NotShown;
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

std::vector<std::string> zenityColourArguments(const std::string& title, Rgb8 initial)
{
    return {"zenity", "--color-selection", "--title=" + title,
            "--color=rgb(" + std::to_string(initial.r) + "," + std::to_string(initial.g) + ","
                + std::to_string(initial.b) + ")"};
}

std::vector<std::string> kdialogColourArguments(const std::string& title, Rgb8 initial)
{
    return {"kdialog", "--title", title, "--getcolor", "--default", hexColour(initial)};
}

std::vector<std::string> zenityMessageArguments(MessageKind kind, const std::string& text, const std::string& caption)
{
    const char* box = kind == MessageKind::Question ? "--question" : kind == MessageKind::Error ? "--error" : "--info";
    return {"zenity", box, "--title=" + caption, "--text=" + text, "--no-markup"};
}

std::vector<std::string> kdialogMessageArguments(MessageKind kind, const std::string& text, const std::string& caption)
{
    const char* box = kind == MessageKind::Question ? "--yesno" : kind == MessageKind::Error ? "--error" : "--msgbox";
    return {"kdialog", "--title", caption, box, text};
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
