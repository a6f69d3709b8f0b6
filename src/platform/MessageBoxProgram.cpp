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
    if (kind != kKindNames[static_cast<int>(MessageKind::Question)]) {
        const bool error = kind == kKindNames[static_cast<int>(MessageKind::Error)];
        const Uint32 icon = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        return SDL_ShowSimpleMessageBox(icon, caption.c_str(), text.c_str(), nullptr) == 0 ? kMessageConfirmed
                                                                                           : kNotShown;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return kNotShown;
    return pressed == 1 ? kMessageConfirmed : kMessageDeclined;
}
