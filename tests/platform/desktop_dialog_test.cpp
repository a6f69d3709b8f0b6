// The desktop's dialogs as the game meets them: picture names in any letter case, the colour dialog's answer,
// cancel or absence, the arguments each dialog program is given, and a closing signal ending any dialog.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/CloseSignals.h"
#include "platform/DesktopDialogs.h"
#include "platform/DesktopPlatform.h"
#include "support/StandInDialog.h"
#include "support/TempDir.h"
#include "support/ZenityFilters.h"

namespace {

TEST(DesktopDialogs, ZenityFilterMatchesPictureNamesInAnyLetterCase)
{
    const std::vector<FileFilter> filters = {{"JPEG", {"*.jpg", "*.jpeg"}}, {"PNG", {"*.png"}}};
    // The result must hold six arguments: program, mode, title and folder, then one argument per
    // filter, which is why filter n sits at index 4 + n.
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
    // PATH is saved here, before the constructor body replaces it, and the destructor puts it
    // back; a process without PATH gets it restored as an empty string.
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    FakeDialogPath(const std::string& program, const std::string& output, int exitCode)
    {
        if (!program.empty()) {
            const std::string file = dir.file(program);
            // printf '%b' turns escapes such as \n in the output into real line breaks. The output
            // is wrapped in single quotes, so it must not itself contain one.
            std::ofstream(file) << "#!/bin/sh\nprintf '%b' '" << output << "'\nexit " << exitCode << "\n";
            // Mode 0755 makes the script executable, as the dialog code needs to start it as a
            // program.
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
    // An answer that is not a colour, even with exit code 0, must come back as Cancelled; the
    // cancel and no-program cases expect an all-zero colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.output);
        FakeDialogPath path(c.program, c.output, c.exitCode);
        const ColourDialogResult result = runColourDialog("Background colour", {1, 2, 3}, {});
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.colour.r, c.colour.r);
        EXPECT_EQ(result.colour.g, c.colour.g);
        EXPECT_EQ(result.colour.b, c.colour.b);
    }
}

TEST(DesktopDialogs, EachProgramIsToldTheTitleTheStartAndTheKind)
{
    // The kdialog start colour is written in hex: 16, 33 and 140 become 10, 21 and 8c, giving
    // #10218c.
    const Rgb8 colour{16, 33, 140};
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> expected;
    } cases[] = {
        {zenityColourArguments("Background colour", colour),
         {"zenity", "--color-selection", "--title=Background colour", "--color=rgb(16,33,140)"}},
        {kdialogColourArguments("Background colour", colour),
         {"kdialog", "--title", "Background colour", "--getcolor", "--default", "#10218c"}},
        {zenityMessageArguments(MessageKind::Information, "<b>a & b</b>", "Info"),
         {"zenity", "--info", "--title=Info", "--text=<b>a & b</b>", "--no-markup"}},
        {zenityMessageArguments(MessageKind::Error, "Failed.", "Error"),
         {"zenity", "--error", "--title=Error", "--text=Failed.", "--no-markup"}},
        {zenityMessageArguments(MessageKind::Question, "Load it?", "Info"),
         {"zenity", "--question", "--title=Info", "--text=Load it?", "--no-markup"}},
        {kdialogMessageArguments(MessageKind::Information, "Done.", "Info"),
         {"kdialog", "--title", "Info", "--msgbox", "Done."}},
        {kdialogMessageArguments(MessageKind::Error, "Failed.", "Error"),
         {"kdialog", "--title", "Error", "--error", "Failed."}},
        {kdialogMessageArguments(MessageKind::Question, "Load it?", "Info"),
         {"kdialog", "--title", "Info", "--yesno", "Load it?"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.arguments, c.expected);
}

// Waits up to `seconds` for `done`, asking every 10 ms.
bool waitUntil(const std::function<bool()>& done, int seconds)
{
    // Checks 100 times per second, so 10 seconds means up to 1000 checks.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check after the last sleep, so a condition met during that sleep is not reported as
    // a timeout.
    return done();
}

TEST(DesktopDialogs, ClosingSignalEndsEachKindOfDialogAndClosesTheWindow)
{
    struct Case {
        const char* name;
        std::function<bool(DesktopPlatform&)> open;  // true when the dialog gave an answer
    } cases[] = {
        {"file chooser", [](DesktopPlatform& p) { return p.chooseFile("Open Image File", {}).has_value(); }},
        {"colour chooser", [](DesktopPlatform& p) { return p.chooseColour("Background colour", {}).has_value(); }},
        {"message box",
         [](DesktopPlatform& p) {
             p.messageBox("The puzzle could not be saved.", "Error");
             return false;
         }},
        {"yes/no question", [](DesktopPlatform& p) { return p.askYesNo("Load it?", "Info"); }},
    };
    // Handlers must be in place before any signal is sent, since a SIGTERM with its default
    // handling would end the whole test process.
    watchCloseSignals();
    for (const bool forks : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (forks ? ", its window in a process of its own" : ""));
            StandInDialog path("zenity", "", "", forks);
            DesktopPlatform desktop;
            // The signal comes once the dialog is open; a dialog still open long after it is ended by the test.
            std::atomic<bool> returned = false;
            std::atomic<pid_t> dialog = 0;
            std::thread closer([&] {
                // The pid is recorded inside the wait, so the checks after join can tell whether a
                // dialog was started at all.
                if (!waitUntil([&] { return (dialog = path.pid()) != 0; }, 10))
                    return;
                // The signal goes to the test process itself, just as a desktop closing the game
                // would send it.
                kill(getpid(), SIGTERM);
                // If the dialog call has not returned 20 seconds after the signal, the dialog is
                // killed outright so the test cannot hang.
                if (!waitUntil([&] { return returned.load(); }, 20))
                    kill(dialog, SIGKILL);
            });
            // Blocks until the dialog ends.
            const bool answered = c.open(desktop);
            // Set only after open returns, so the closer thread can tell a dialog that the signal
            // ended from one still running.
            returned = true;
            closer.join();
            // Checked only after join, when the closer thread has stopped writing dialog.
            ASSERT_NE(dialog, 0) << "the dialog program was not started";
            EXPECT_FALSE(answered);
            EXPECT_TRUE(processGone(dialog)) << "the dialog program is still running";
            PlatformEvent event;
            // The close signal must turn into a Destroy event waiting in the platform's queue.
            ASSERT_TRUE(desktop.peekEvent(event));
            EXPECT_EQ(event.kind, EventKind::Destroy);
            // The signal was already consumed in making that event, so a second reader finds none
            // and the close is not reported twice.
            EXPECT_FALSE(takeCloseSignal());
            // Collects the dialog's exit status if it is a child of this process still waiting to
            // be reaped; WNOHANG keeps this from blocking.
            waitpid(dialog, nullptr, WNOHANG);
        }
    }
    // The default dispositions are restored so that later tests do not run with the close handlers
    // installed.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}

TEST(DesktopDialogs, DialogsWaitingForTheCloseAreAnsweredAtOnce)
{
    StandInDialog path("zenity", "");
    DesktopPlatform desktop;
    // SIGINT is sent in this test, to show it counts as a closing signal just as SIGTERM does.
    watchCloseSignals();
    std::thread closer([&] {
        if (waitUntil([&] { return path.pid() != 0; }, 10))
            kill(getpid(), SIGINT);
    });
    // The dialog that was open when the signal came returns no colour.
    EXPECT_FALSE(desktop.chooseColour("Background colour", {}).has_value());
    closer.join();
    const pid_t first = path.pid();
    ASSERT_NE(first, 0);
    // Deleting the pid file makes path.pid() return 0 again, so any dialog started after this
    // point would show.
    std::remove(path.pidFile.c_str());
    // Until the window has reported the close, no dialog opens: each is answered as cancelled.
    EXPECT_FALSE(desktop.askYesNo("Load it?", "Info"));
    desktop.messageBox("Closing.", "Info");
    EXPECT_FALSE(desktop.chooseFile("Open Image File", {}).has_value());
    EXPECT_EQ(path.pid(), 0) << "a dialog opened while the game was closing";
    PlatformEvent event;
    // The Destroy event is still queued, because none of the calls that answered at once consumed
    // it.
    ASSERT_TRUE(desktop.peekEvent(event));
    EXPECT_EQ(event.kind, EventKind::Destroy);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}

TEST(DesktopDialogs, DialogProgramEndsWithTheGameKilledOutright)
{
    StandInDialog path("zenity", "");
    const pid_t game = fork();
    if (game == 0) {
        runProgram({"zenity"}, {});
        _exit(0);
    }
    ASSERT_GT(game, 0);
    const bool started = waitUntil([&] { return path.pid() != 0; }, 10);
    // SIGKILL cannot be caught, so no code in the game runs before it dies, yet the dialog still
    // has to end.
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    // Checked only after the game is killed and reaped, so a failed start does not leave the
    // forked game running.
    ASSERT_TRUE(started);
    const pid_t dialog = path.pid();
    EXPECT_TRUE(waitUntil([&] { return processGone(dialog); }, 10)) << "the dialog outlived the game";
    // The dialog is killed anyway, so a failing run leaves no stray process behind.
    kill(dialog, SIGKILL);
}

}  // namespace
