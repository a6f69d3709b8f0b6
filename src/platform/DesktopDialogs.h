// The desktop's own file and colour dialogs (zenity, else kdialog), run as child programs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct ProgramRun {
    bool started = false;  // false when the program is not installed or could not start
    int exitCode = -1;     // -1 when it did not exit normally
    std::string output;    // everything it wrote to its standard output
};

// Runs arguments[0], found on PATH, with the arguments as they are (never through a shell), and
// collects its standard output. `whileWaiting` is called about every 50 ms until it ends.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::function<void()>& whileWaiting);

enum class DialogOutcome : uint8_t { Chosen, Cancelled, NoDialogProgram };

struct FileDialogResult {
    DialogOutcome outcome = DialogOutcome::Cancelled;
    std::string path;
};

// Opens in the player's pictures folder.
FileDialogResult runFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::function<void()>& whileWaiting);
struct ColourDialogResult {
    DialogOutcome outcome = DialogOutcome::Cancelled;  // an answer that cannot be read counts as cancelled
    Rgb8 colour;
};

ColourDialogResult runColourDialog(Rgb8 initial, const std::function<void()>& whileWaiting);

// The filters' patterns match in any letter case in both dialogs.
std::vector<std::string> zenityFileArguments(const std::string& title, const std::string& folder,
                                             const std::vector<FileFilter>& filters);
std::vector<std::string> kdialogFileArguments(const std::string& title, const std::string& folder,
                                              const std::vector<FileFilter>& filters);
// The program's output without the one line break it ends with.
std::string withoutLineBreak(const std::string& output);
// Reads "rgb(R,G,B)" (zenity) or "#rrggbb" (kdialog, and zenity on some versions), with an optional
// final line break; anything else is absent.
std::optional<Rgb8> parseColourOutput(const std::string& output);
