// The game's own message box program: the executable started again to show one SDL message box, for desktops
// without zenity or kdialog, so that every box runs in a process that a closing game can end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopDialogs.h"

// The box program's exit codes; any other means no box could be shown.
constexpr int kMessageConfirmed = 0;
constexpr int kMessageDeclined = 1;

// The command line that shows the box: the hidden option, the kind, the caption and the text.
std::vector<std::string> messageBoxProgramArguments(const std::string& executable, MessageKind kind,
                                                    const std::string& text, const std::string& caption);
// Shows the box the program's arguments (without its name) ask for and gives the exit code; absent when they
// ask for no box, and the program is the game.
std::optional<int> showRequestedMessageBox(const std::vector<std::string>& arguments);
