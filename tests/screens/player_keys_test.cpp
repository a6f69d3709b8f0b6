// Which command a desktop key press gives, modifiers and auto-repeat included.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/KeyCodes.h"
#include "screens/PlayerKeys.h"

namespace {

// Modifier bits of the key-data word that comes with a key code; a combination is their OR, as in
// kCtrl | kShift, and kKeyRepeatBit marks an auto-repeated press.
constexpr int32_t kCtrl = kKeyControlBit;
constexpr int32_t kShift = kKeyShiftBit;

// One expected outcome: a key code, its key-data word with modifier and repeat bits, and the
// command it should give, where std::nullopt means the press gives none.
struct KeyCase {
    const char* what;
    int32_t key;
    int32_t keyData;
    std::optional<PlayerCommand> command;
};

// The cases show that auto-repeat does not stop a command, that modifiers must match exactly
// (Shift+Z, Ctrl+D and Ctrl+E give nothing), and that Ctrl+Shift+Z is a second way to Redo.
const KeyCase kCases[] = {
    {"Ctrl+Z", 'Z', kCtrl, PlayerCommand::Undo},
    {"Ctrl+Z held down", 'Z', kCtrl | kKeyRepeatBit, PlayerCommand::Undo},
    {"Ctrl+Y", 'Y', kCtrl, PlayerCommand::Redo},
    {"Ctrl+Shift+Z", 'Z', kCtrl | kShift, PlayerCommand::Redo},
    {"E", 'E', 0, PlayerCommand::EdgePieces},
    {"H", 'H', 0, PlayerCommand::Hint},
    {"Escape", kKeyEscape, 0, PlayerCommand::Escape},
    {"D", 'D', 0, PlayerCommand::SmoothDrag},
    {"D held down", 'D', kKeyRepeatBit, PlayerCommand::SmoothDrag},
    {"Ctrl+D", 'D', kCtrl, std::nullopt},
    {"Z alone", 'Z', 0, std::nullopt},
    {"Shift+Z", 'Z', kShift, std::nullopt},
    {"Ctrl+Shift+Y", 'Y', kCtrl | kShift, std::nullopt},
    {"Ctrl+E", 'E', kCtrl, std::nullopt},
    {"Shift+H", 'H', kShift, std::nullopt},
    {"Return", kKeyCentral, 0, std::nullopt},
    {"Ctrl alone", kKeyControl, kCtrl, std::nullopt},
};

TEST(PlayerKeys, KeyPressesGiveTheirCommands)
{
    for (const KeyCase& c : kCases) {
        // Labels any failure with the case's description, so a mismatch names the key press.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playerCommandFor(c.key, c.keyData), c.command);
    }
}

TEST(PlayerKeys, EveryKeyHasItsOwnNameAndGivesItsCommand)
{
    std::set<std::string> names;
    for (const PlayerKey& k : playerKeys()) {
        // std::set::insert gives false in .second for a name already present, so a repeated name
        // fails with that name.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        // The entry's modifiers go in as the key-data word, so each listed key must give its
        // listed command through the same lookup as a real press.
        EXPECT_EQ(playerCommandFor(k.key, k.modifiers), k.command) << k.name;
    }
}

}  // namespace
