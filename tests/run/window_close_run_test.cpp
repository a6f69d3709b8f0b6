// Whole runs of the real desktop game in a virtual X server, ended the ways a desktop ends a program, also while
// a dialog is open: the unfinished puzzle is saved and offered again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/StandInDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds a step may take on a loaded machine; a run normally takes two or three in all.
constexpr double kPatience = 30;

// Asks `done` again every 20 ms until it holds or `seconds` have passed.
bool waitFor(const std::function<bool()>& done, double seconds)
{
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (done())
            return true;
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool onPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `arguments` in `folder` with `environment` added, its output into the file `output`; `keptFd` stays
// open in the child.
pid_t start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
            const std::string& folder = "/", const std::string& output = "/dev/null", int keptFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keptFd)
            close(fd);
    }
    if (chdir(folder.c_str()) != 0)
        _exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The exit code, or -1 when the process was still running after `seconds` (it is then killed).
int exitCode(pid_t pid, double seconds)
{
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A started program that a failed step leaves running is stopped with the test.
struct Running {
    pid_t pid = -1;
    Running() = default;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { stop(); }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    // Its exit code as exitCode gives it; the program is gone afterwards.
    int end(double seconds)
    {
        const int code = exitCode(pid, seconds);
        pid = -1;
        return code;
    }
};

// Standard output of a shell command.
std::string shellOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

// An X server of its own, on a free display it chose itself, 800 x 600 so the game's window is 640 x 480.
struct VirtualScreen {
    pid_t pid = -1;
    std::string display;

    VirtualScreen()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                    {}, "/", "/dev/null", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, static_cast<int>(kPatience * 1000)) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display = ":" + number;
    }
    ~VirtualScreen()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            exitCode(pid, 10);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // A busy virtual X server now and then refuses a connection outright: xdotool is then run again.
    std::string xdotool(const std::string& arguments) const
    {
        return shellOutput("for attempt in 1 2 3 4 5 6 7 8 9 10; do refused=$(DISPLAY=" + display
                           + " timeout 10 xdotool " + arguments
                           + " 2>&1 >&3) && break; case \"$refused\" in *\"open display\"*) sleep 0.1 ;; *) break ;;"
                             " esac; done 3>&1");
    }
    // The id of the visible window of the game `pid`, waiting for it; empty when none came.
    std::string gameWindow(pid_t pid) const
    {
        std::string window;
        const std::string search = "search --onlyvisible --pid " + std::to_string(pid);
        waitFor([&] { return !(window = xdotool(search)).empty(); }, kPatience);
        return window.substr(0, window.find('\n'));
    }
    // The test's own X client: `find TITLE` or `close PID`.
    std::string x11Window(const std::string& arguments) const
    {
        return shellOutput("DISPLAY=" + display + " timeout 10 " + KESTRELON_X11_WINDOW + " " + arguments
                           + " 2>/dev/null");
    }
};

// The desktop game's environment for a run in `screen` with its files in `dir`.
std::map<std::string, std::string> desktopEnvironment(const VirtualScreen& screen, const TempDir& dir)
{
    std::filesystem::create_directories(dir.file("run"));
    chmod(dir.file("run").c_str(), 0700);
    return {
        {"DISPLAY", screen.display},
        {"SDL_VIDEODRIVER", "x11"},
        {"SDL_AUDIODRIVER", "dummy"},
        // No window manager gives the game its focus first: SDL would drop a press that comes with the focus.
        {"SDL_MOUSE_FOCUS_CLICKTHROUGH", "1"},
        {"HOME", dir.path.string()},
        {"XDG_DATA_HOME", dir.file("data")},
        {"XDG_RUNTIME_DIR", dir.file("run")},
        // In a sanitizer build, the X and GL libraries' own threads make LeakSanitizer's tracer fail as the game
        // exits; the game's leaks are checked by every headless run.
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
}

std::string savedGamePath(const TempDir& dir)
{
    return dir.file("data") + "/kestrelon/puzzle_game";
}

// A puzzle started and saved by a headless run, with a screenshot of it at the start in start.bmp.
void savePuzzle(const TempDir& dir)
{
    RunResult setUp = runScript(dir,
                                "frames 2\n"
                                "tap 320 240   # ends the intro\n"
                                "frames 2\n"
                                "tap 117 336   # PLAY\n"
                                "frames 2\n"
                                "expect-state game\n"
                                "screenshot start.bmp\n"
                                "tap 637 2     # the game menu\n"
                                "frames 1\n"
                                "tap 637 145   # exit, saving\n"
                                "frames 1\n");
    ASSERT_EQ(setUp.exitCode, 0) << setUp.errors;
}

struct ViewPoint {
    int x = -1;
    int y = -1;
};

// A point deep inside a piece of a 640 x 480 screenshot of the game screen, away from the game menu: the
// centre of a 9 x 9 square without a pixel of the background, the commonest colour.
ViewPoint pieceInside(const std::vector<unsigned char>& bmp)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    constexpr size_t kRow = kWidth * 3;
    if (bmp.size() < 54 + kRow * kHeight)
        return {};
    auto colour = [&](int x, int y) {
        const unsigned char* p = &bmp[54 + kRow * (kHeight - 1 - y) + 3 * x];
        return p[0] | p[1] << 8 | p[2] << 16;
    };
    std::map<int, int> counts;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            ++counts[colour(x, y)];
    int background = 0;
    int most = 0;
    for (const auto& [c, n] : counts) {
        if (n > most) {
            background = c;
            most = n;
        }
    }
    for (int y = 60; y < kHeight - 60; y += 3) {
        for (int x = 80; x < kWidth - 120; x += 3) {
            bool inside = true;
            for (int dy = -4; dy <= 4 && inside; ++dy)
                for (int dx = -4; dx <= 4 && inside; ++dx)
                    inside = colour(x + dx, y + dy) != background;
            if (inside)
                return {x, y};
        }
    }
    return {};
}

// How the running game is asked to end.
struct Closing {
    const char* name;
    int signal;  // 0: the window manager's close message instead
};

void PrintTo(const Closing& closing, std::ostream* out)
{
    *out << closing.name;
}

class WindowClose : public testing::TestWithParam<Closing> {};

TEST_P(WindowClose, SavesTheMovedPuzzleWhichTheNextStartResumes)
{
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (!onPath(program))
            GTEST_SKIP() << program << " is not installed (Debian packages xvfb and xdotool)";
    }
    TempDir dir;
    const std::string saved = savedGamePath(dir);
    savePuzzle(dir);
    const std::vector<unsigned char> before = readFileBytes(saved);
    ASSERT_FALSE(before.empty());
    const ViewPoint piece = pieceInside(readFileBytes(dir.file("start.bmp")));
    ASSERT_GE(piece.x, 0) << "no piece found on the game screen";

    VirtualScreen screen;
    ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start";
    const std::map<std::string, std::string> environment = desktopEnvironment(screen, dir);
    // The resume question, answered with Return as a player would.
    Running game;
    game.pid = start({KESTRELON_EXE}, environment, dir.path.string(), dir.file("game.txt"));
    ASSERT_GT(game.pid, 0);
    std::string question;
    waitFor([&] { return !(question = screen.x11Window("find Info")).empty(); }, kPatience);
    ASSERT_FALSE(question.empty()) << "the resume question did not appear; the game said: "
                                   << readText(dir.file("game.txt"));
    const std::string firstQuestion = question.substr(0, question.find('\n'));
    screen.xdotool("windowfocus --sync " + firstQuestion + " key Return");
    ASSERT_TRUE(waitFor([&] { return screen.x11Window("find Info").empty(); }, kPatience))
        << "the question stayed open";
    const std::string window = screen.gameWindow(game.pid);
    ASSERT_FALSE(window.empty()) << "the game window did not appear; the game said: " << readText(dir.file("game.txt"));

    // A piece dragged to another place, in small steps beyond the game's dead zone.
    const int step = piece.x < 320 ? 12 : -12;
    const std::string to = " mousemove --window " + window + " ";
    std::string drag = to + std::to_string(piece.x) + " " + std::to_string(piece.y) + " mousedown 1";
    for (int i = 1; i <= 5; ++i)
        drag += to + std::to_string(piece.x + i * step) + " " + std::to_string(piece.y);
    // The Left key after the drag writes a screenshot once the game has handled every event before it, so the
    // drag has reached the game before it is closed.
    screen.xdotool("windowfocus --sync " + window + drag + " mouseup 1 key Left");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir.file("screen270.bmp")); }, kPatience))
        << "the drag and the key did not reach the game";

    const Closing closing = GetParam();
    if (closing.signal != 0)
        kill(game.pid, closing.signal);
    else
        EXPECT_EQ(std::system(
                      ("DISPLAY=" + screen.display + " " + KESTRELON_X11_WINDOW + " close " + std::to_string(game.pid))
                          .c_str()),
                  0);
    EXPECT_EQ(game.end(kPatience), 0) << readText(dir.file("game.txt"));
    const std::vector<unsigned char> after = readFileBytes(saved);
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before) << "the moved piece was saved";
    EXPECT_FALSE(std::filesystem::exists(saved + ".new"));

    RunResult resumed = runScript(dir, "answer yes\nframes 2\nexpect-state game\n");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
    // The time played is saved beside the puzzle too; the title shows how long the drag took, seconds at most.
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/kestrelon/puzzle_time")));
    EXPECT_EQ(resumed.output.rfind("message: Info: Would you like to load the current incomplete puzzle?\n"
                                   "title: kestrelon - house1 - 9 groups left - 0:0",
                                   0),
              0u)
        << resumed.output;
}

// The dialog open when the game is asked to end, held open by a stand-in zenity.
struct OpenDialog {
    const char* name;
    const char* waitsOn;                 // the stand-in's first argument for that dialog
    std::vector<ViewPoint> clicks = {};  // in the game window, to open it
};

void PrintTo(const OpenDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

class DialogClose : public testing::TestWithParam<OpenDialog> {};

// The question whether to resume comes before anything changed: the game just ends. Any later dialog ends, and
// the resumed puzzle is saved again.
TEST_P(DialogClose, SignalEndsTheDialogAndTheGameSavesAndEnds)
{
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (!onPath(program))
            GTEST_SKIP() << program << " is not installed (Debian packages xvfb and xdotool)";
    }
    const OpenDialog& dialog = GetParam();
    TempDir dir;
    const std::string saved = savedGamePath(dir);
    const std::string time = dir.file("data") + "/kestrelon/puzzle_time";
    savePuzzle(dir);
    const std::vector<unsigned char> before = readFileBytes(saved);
    const std::vector<unsigned char> timeBefore = readFileBytes(time);
    ASSERT_FALSE(before.empty());
    // The stand-in answers yes to the question and a file that is no picture to the file chooser.
    dir.write("notes.txt", {'n', 'o'});
    StandInDialog standIn("zenity", dialog.waitsOn, dir.file("notes.txt") + "\n");
    VirtualScreen screen;
    ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start";
    Running game;
    game.pid = start({KESTRELON_EXE}, desktopEnvironment(screen, dir), dir.path.string(), dir.file("game.txt"));
    ASSERT_GT(game.pid, 0);
    if (!dialog.clicks.empty()) {
        const std::string window = screen.gameWindow(game.pid);
        ASSERT_FALSE(window.empty()) << "the game window did not appear; the game said: "
                                     << readText(dir.file("game.txt"));
        std::string clicks = "windowfocus --sync " + window;
        for (const ViewPoint& p : dialog.clicks)
            clicks += " mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y)
                      + " click 1 sleep 0.3";
        screen.xdotool(clicks);
    }
    ASSERT_TRUE(waitFor([&] { return standIn.pid() != 0; }, kPatience))
        << "the dialog did not open; the game said: " << readText(dir.file("game.txt"));
    const pid_t dialogPid = standIn.pid();
    if (!dialog.clicks.empty()) {
        // The resumed puzzle is only in the game now: the game must save it again.
        std::filesystem::remove(saved);
        std::filesystem::remove(time);
    }
    kill(game.pid, SIGTERM);
    EXPECT_EQ(game.end(kPatience), 0) << readText(dir.file("game.txt"));
    EXPECT_TRUE(processGone(dialogPid)) << "the dialog outlived the game";
    kill(dialogPid, SIGKILL);
    EXPECT_FALSE(std::filesystem::exists(saved + ".new"));
    if (dialog.clicks.empty()) {
        EXPECT_EQ(readFileBytes(saved), before);
        EXPECT_EQ(readFileBytes(time), timeBefore);
        return;
    }
    EXPECT_FALSE(readFileBytes(saved).empty());
    EXPECT_TRUE(std::filesystem::exists(time));
    RunResult resumed = runScript(dir, "answer yes\nframes 2\nexpect-state game\n");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
}

// The game menu's button, its background colour and main menu buttons, and the main menu's Plus button.
constexpr ViewPoint kGameMenu{637, 2};
constexpr ViewPoint kColourButton{637, 38};
constexpr ViewPoint kMainMenuButton{637, 92};
constexpr ViewPoint kAddPicture{271, 272};

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DialogClose,
    testing::Values(OpenDialog{"ResumeQuestion", "--question"},
                    OpenDialog{"ColourChooser", "--color-selection", {kGameMenu, kColourButton}},
                    OpenDialog{"FileChooser", "--file-selection", {kGameMenu, kMainMenuButton, kAddPicture}},
                    OpenDialog{"MessageBox", "--error", {kGameMenu, kMainMenuButton, kAddPicture}}),
    [](const testing::TestParamInfo<OpenDialog>& info) { return std::string(info.param.name); });

TEST(HeadlessClose, QuitClosesTheWindowAndSavesWhileTheScriptsEndSavesNothing)
{
    struct Case {
        const char* ending;
        bool saved;
    } cases[] = {{"quit\n", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        TempDir dir;
        RunResult run = runScript(dir, std::string("frames 2\n"
                                                   "tap 320 240   # ends the intro\n"
                                                   "frames 2\n"
                                                   "tap 117 336   # PLAY\n"
                                                   "frames 2\n"
                                                   "expect-state game\n")
                                           + c.ending);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(std::filesystem::exists(dir.file("data") + "/kestrelon/puzzle_game"), c.saved);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WindowClose,
                         testing::Values(Closing{"SIGTERM", SIGTERM}, Closing{"WindowManager", 0},
                                         Closing{"SIGHUP", SIGHUP}, Closing{"SIGINT", SIGINT}),
                         [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

}  // namespace
