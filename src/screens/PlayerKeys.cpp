// The desktop keys beyond the handheld's, and which command a key press gives.
#include "screens/PlayerKeys.h"

#include <array>

#include "platform/KeyCodes.h"

namespace {

constexpr int32_t kModifierBits = kKeyControlBit | kKeyShiftBit;

constexpr std::array<PlayerKey, 13> kPlayerKeys = {{
    {PlayerCommand::Undo, 'Z', kKeyControlBit, "Ctrl+Z", "undo the last move"},
    {PlayerCommand::Redo, 'Y', kKeyControlBit, "Ctrl+Y", "redo a move undone"},
    {PlayerCommand::Redo, 'Z', kKeyControlBit | kKeyShiftBit, "Ctrl+Shift+Z", "redo a move undone"},
    {PlayerCommand::EdgePieces, 'E', 0, "E", "edge pieces only, or all again"},
    {PlayerCommand::Hint, 'H', 0, "H", "show where the held piece belongs"},
    {PlayerCommand::Escape, kKeyEscape, 0, "Escape", "open or close the game menu; go back"},
    {PlayerCommand::ZoomIn, kKeyEquals, 0, "+", "large puzzles: zoom in"},
    {PlayerCommand::ZoomIn, kKeyEquals, kKeyShiftBit, "Shift+=", "large puzzles: zoom in"},
    {PlayerCommand::ZoomIn, kKeyPadPlus, 0, "Keypad +", "large puzzles: zoom in"},
    {PlayerCommand::ZoomOut, kKeyMinus, 0, "-", "large puzzles: zoom out"},
    {PlayerCommand::ZoomOut, kKeyPadMinus, 0, "Keypad -", "large puzzles: zoom out"},
    {PlayerCommand::ZoomFit, kKeyDigit0, kKeyControlBit, "Ctrl+0", "large puzzles: the whole table"},
    {PlayerCommand::Preview, 'P', 0, "P", "large puzzles: show or hide the picture"},
}};

}  // namespace

std::span<const PlayerKey> playerKeys()
{
    return kPlayerKeys;
}

std::optional<PlayerCommand> playerCommandFor(int32_t key, int32_t keyData)
{
    for (const PlayerKey& k : kPlayerKeys) {
        if (k.key == key && k.modifiers == (keyData & kModifierBits))
            return k.command;
    }
    return std::nullopt;
}
