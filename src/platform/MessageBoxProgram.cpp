// The game's own message box program: the executable started again to show one SDL message box, for desktops
// without zenity or kdialog, so that every box runs in a process that a closing game can end.
#include "platform/MessageBoxProgram.h"

#include <SDL.h>
#include <unistd.h>

#include <csignal>

namespace {

constexpr const char* kOption = "--message-box";
constexpr const char* kKindNames[] = {"information", "error", "question"};
constexpr int kNotShown = 2;
constexpr int kShowAttempts = 5;
constexpr Uint32 kShowRetryMs = 100;

// SDL may show the box from a process of its own; asked to end, the box's whole group goes, so no box stays on
// screen after the game that asked for it.
void endGroup(int)
{
    ::kill(0, SIGKILL);
}

}  // namespace

std::vector<std::string> messageBoxProgramArguments(const std::string& executable, MessageKind kind,
                                                    const std::string& text, const std::string& caption)
{
    return {executable, kOption, kKindNames[static_cast<int>(kind)], caption, text};
}

std::optional<int> showRequestedMessageBox(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments[0] != kOption)
        return std::nullopt;
    if (arguments.size() != 4)
        return kNotShown;
    const std::string& kind = arguments[1];
    const std::string& caption = arguments[2];
    const std::string& text = arguments[3];
    // Only in a group of its own, as the game starts it; run from a shell, the group would be the shell's job.
    if (::getpgrp() == ::getpid())
        std::signal(SIGTERM, endGroup);
    const bool question = kind == kKindNames[static_cast<int>(MessageKind::Question)];
    const SDL_MessageBoxButtonData questionButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
    SDL_MessageBoxData box{};
    if (question)
        box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    else
        box.flags = kind == kKindNames[static_cast<int>(MessageKind::Error)] ? SDL_MESSAGEBOX_ERROR
                                                                             : SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = question ? SDL_arraysize(questionButtons) : SDL_arraysize(okButton);
    box.buttons = question ? questionButtons : okButton;
    // An X server busy with other clients now and then refuses a connection outright; a moment later it takes it.
    int pressed = 0;
    bool shown = false;
    for (int attempt = 0; attempt < kShowAttempts && !shown; ++attempt) {
        if (attempt > 0)
            SDL_Delay(kShowRetryMs);
        shown = SDL_ShowMessageBox(&box, &pressed) == 0;
    }
    if (!shown)
        return kNotShown;
    if (!question)
        return kMessageConfirmed;
    return pressed == 1 ? kMessageConfirmed : kMessageDeclined;
}
