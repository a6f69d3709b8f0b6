// The desktop's own dialogs (zenity, else kdialog), run as child programs that a closing game can end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct ProgramRun {
    bool started = false;  // false when the program is not installed or could not start
    bool ended = false;    // ended by the game because `keepWaiting` said no
    int exitCode = -1;     // -1 when it did not exit normally
    std::string output;    // everything it wrote to its standard output
};

// Asked about every 50 ms while a program runs, so the window stays alive; false ends the program.
using KeepWaiting = std::function<bool()>;

// Runs arguments[0], found on PATH, with the arguments as they are (never through a shell), and
// collects its standard output. When `keepWaiting` says no, the program is asked to end, killed after a
// short grace, and reaped. The program also ends when the game does, however the game ends.
ProgramRun runProgram(const std::vector<std::string>& arguments, const KeepWaiting& keepWaiting);

// Closing: the game is closing and ended the dialog unanswered.
enum class DialogOutcome : uint8_t { Chosen, Cancelled, NoDialogProgram, Closing };

struct FileDialogResult {
    DialogOutcome outcome = DialogOutcome::Cancelled;
    std::string path;
};

// Opens in the player's pictures folder.
FileDialogResult runFileDialog(const std::string& title, const std::vector<FileFilter>& filters,
                               const KeepWaiting& keepWaiting);
struct ColourDialogResult {
    DialogOutcome outcome = DialogOutcome::Cancelled;  // an answer that cannot be read counts as cancelled
    Rgb8 colour;
};

ColourDialogResult runColourDialog(const std::string& title, Rgb8 initial, const KeepWaiting& keepWaiting);

enum class MessageKind : uint8_t { Information, Error, Question };
// Confirmed: OK or Yes; Declined: No, or the box closed otherwise; NotShown: no box could be shown.
enum class MessageAnswer : uint8_t { Confirmed, Declined, NotShown, Closing };

// Shows the box with zenity, else kdialog, else `ownProgram` (this game's executable, which shows an SDL
// box, see MessageBoxProgram.h), so that a box opens on any desktop and can always be ended.
MessageAnswer runMessageDialog(MessageKind kind, const std::string& text, const std::string& caption,
                               const std::string& ownProgram, const KeepWaiting& keepWaiting);

// The filters' patterns match in any letter case in both dialogs.
std::vector<std::string> zenityFileArguments(const std::string& title, const std::string& folder,
                                             const std::vector<FileFilter>& filters);
std::vector<std::string> kdialogFileArguments(const std::string& title, const std::string& folder,
                                              const std::vector<FileFilter>& filters);
std::vector<std::string> zenityColourArguments(const std::string& title, Rgb8 initial);
std::vector<std::string> kdialogColourArguments(const std::string& title, Rgb8 initial);
// The text is shown as it is, never read as markup.
std::vector<std::string> zenityMessageArguments(MessageKind kind, const std::string& text, const std::string& caption);
std::vector<std::string> kdialogMessageArguments(MessageKind kind, const std::string& text, const std::string& caption);
// The program's output without the one line break it ends with.
std::string withoutLineBreak(const std::string& output);
// Reads "rgb(R,G,B)" (zenity) or "#rrggbb" (kdialog, and zenity on some versions), with an optional
// final line break; anything else is absent.
std::optional<Rgb8> parseColourOutput(const std::string& output);
