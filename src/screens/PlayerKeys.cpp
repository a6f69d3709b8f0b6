// The desktop keys beyond the handheld's, and which command a key press gives.
#include "screens/PlayerKeys.h"

#include <array>

#include "platform/KeyCodes.h"

namespace {

// Only the Control and Shift bits of a key press take part in matching; every other bit of
// keyData, such as auto-repeat, is masked away.
constexpr int32_t kModifierBits = kKeyControlBit | kKeyShiftBit;

// A command may have several entries, one per key and modifier set. Each entry is a distinct pair
// of key and modifiers, so the order of the table is the order the help lists them.
constexpr std::array<PlayerKey, 21> kPlayerKeys = {{
    {PlayerCommand::Undo, 'Z', kKeyControlBit, "Ctrl+Z", "undo the last move"},
    {PlayerCommand::Redo, 'Y', kKeyControlBit, "Ctrl+Y", "redo a move undone"},
    {PlayerCommand::Redo, 'Z', kKeyControlBit | kKeyShiftBit, "Ctrl+Shift+Z", "redo a move undone"},
    {PlayerCommand::EdgePieces, 'E', 0, "E", "edge pieces only, or all again"},
    {PlayerCommand::Hint, 'H', 0, "H", "show where the held piece belongs"},
    {PlayerCommand::Escape, kKeyEscape, 0, "Escape", "open or close the game menu; go back"},
    // The plus key is Shift and the equals key on many keyboards.
    {PlayerCommand::ZoomIn, kKeyEquals, 0, "Plus", "zoom in on a large puzzle; more pieces on the menu"},
    {PlayerCommand::ZoomIn, kKeyEquals, kKeyShiftBit, "Shift+Plus",
     "zoom in on a large puzzle; more pieces on the menu"},
    {PlayerCommand::ZoomIn, kKeyPadPlus, 0, "Keypad Plus", "zoom in on a large puzzle; more pieces on the menu"},
    {PlayerCommand::ZoomOut, kKeyMinus, 0, "Minus", "zoom out on a large puzzle; fewer pieces on the menu"},
    {PlayerCommand::ZoomOut, kKeyPadMinus, 0, "Keypad Minus", "zoom out on a large puzzle; fewer pieces on the menu"},
    {PlayerCommand::ZoomFit, kKeyDigit0, kKeyControlBit, "Ctrl+0", "the whole table of a large puzzle"},
    {PlayerCommand::Preview, 'P', 0, "P", "show or hide the picture on a large puzzle"},
    {PlayerCommand::Quit, 'Q', kKeyControlBit, "Ctrl+Q", "save and quit, from any screen"},
    {PlayerCommand::LineUp, kKeyUp, 0, "Up arrow", "scroll the help a line up"},
    {PlayerCommand::LineDown, kKeyDown, 0, "Down arrow", "scroll the help a line down"},
    {PlayerCommand::PageUp, kKeyPageUp, 0, "Page Up", "scroll the help a page up"},
    {PlayerCommand::PageDown, kKeyPageDown, 0, "Page Down", "scroll the help a page down"},
    {PlayerCommand::FirstLine, kKeyHome, 0, "Home", "the top of the help"},
    {PlayerCommand::LastLine, kKeyEnd, 0, "End", "the end of the help"},
    {PlayerCommand::SmoothDrag, 'D', 0, "D", "smooth dragging on or off (off at first)"},
}};

}  // namespace

std::span<const PlayerKey> playerKeys()
{
    // The span views the static table itself, so it stays valid for the whole run.
    return kPlayerKeys;
}

std::optional<PlayerCommand> playerCommandFor(int32_t key, int32_t keyData)
{
    for (const PlayerKey& k : kPlayerKeys) {
        // Modifiers must match exactly. For Ctrl+Shift+Z the masked value is Control|Shift, which
        // matches only the Redo entry and not Ctrl+Z's Undo. Shift+Z alone matches nothing.
        if (k.key == key && k.modifiers == (keyData & kModifierBits))
            return k.command;
    }
    // No command for any other key or modifier set, such as 'E' with Control held.
    return std::nullopt;
}
