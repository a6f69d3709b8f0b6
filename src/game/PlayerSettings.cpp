// What the player set, remembered across runs in the data folder's settings file, one "name value" a line.
#include "game/PlayerSettings.h"

#include <charconv>
#include <optional>

#include "game/SmallFile.h"
#include "gfx/Picture.h"

namespace {

// Only space and tab count as blanks; other whitespace stays in a value.
constexpr std::string_view kBlanks = " \t";
// Escapes are written in upper case; from_chars reads either case back.
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string_view trimmed(std::string_view text)
{
    // An empty or all-blank text gives an empty view; two spaces, "on", a space and a tab give
    // "on".
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole of `text` as a number no larger than `most`.
bool readNumber(std::string_view text, uint32_t most, uint32_t& number)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text with no sign or blank: with most 100, "100" passes while
    // "101", "12a" and an out-of-range value fail and leave `number` untouched.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || value > most)
        return false;
    number = value;
    return true;
}

bool readSwitch(std::string_view text, uint8_t& on)
{
    // Any other word leaves `on` as it was; callers ignore the result, so a bad value keeps the
    // earlier setting.
    if (text != "on" && text != "off")
        return false;
    on = text == "on";
    return true;
}

std::string switchText(uint8_t on)
{
    return on ? "on" : "off";
}

// A path keeps any byte a file name may hold; the line breaks, other control bytes and the backslash are
// written as \xHH so that every path stays on its own line, blanks included.
std::string escapedPath(const std::string& path)
{
    std::string text;
    for (const char c : path) {
        const auto byte = static_cast<uint8_t>(c);
        // Bytes from 0x80 up are kept as they are; a newline becomes \x0A and the backslash itself
        // \x5C, so every backslash in the file starts an escape.
        if (byte >= 0x20 && byte != 0x7F && c != '\\') {
            text += c;
            continue;
        }
        text += "\\x";
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

// Empty for a broken escape: a path that cannot be read back whole is no path at all.
std::string unescapedPath(std::string_view text)
{
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            path += text[i];
            continue;
        }
        uint32_t byte = 0;
        // An escape needs an x and two more characters inside the text, so a trailing backslash or
        // one followed by anything else fails; after a valid escape, i += 3 and the loop step skip
        // all four characters.
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return {};
        const std::string_view digits = text.substr(i + 2, 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, byte, 16);
        if (error != std::errc{} || end != digits.data() + 2)
            return {};
        path += static_cast<char>(byte);
        i += 3;
    }
    return path;
}

// A name the platform gave: printable, without blanks.
bool isViewName(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        // Rejects blanks, control bytes, DEL and, whether char is signed or not, every byte from
        // 0x80 up.
        if (c <= ' ' || c >= 0x7F)
            return false;
    }
    return true;
}

// "R G B", each 0..255, as 0xRRGGBB.
std::optional<uint32_t> readRgb(std::string_view text)
{
    uint32_t rgb = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // Each channel is trimmed and read up to the next blank: " 255 128 0 " gives 0xFF8000,
        // while a fourth number or other trailing text fails.
        text = trimmed(text);
        const std::string_view number = text.substr(0, text.find_first_of(kBlanks));
        uint32_t value = 0;
        if (!readNumber(number, 255, value))
            return std::nullopt;
        rgb = rgb << 8 | value;
        text.remove_prefix(number.size());
    }
    if (!trimmed(text).empty())
        return std::nullopt;
    return rgb;
}

std::string rgbText(uint32_t rgb)
{
    return std::to_string(rgb >> 16 & 0xFF) + " " + std::to_string(rgb >> 8 & 0xFF) + " " + std::to_string(rgb & 0xFF);
}

// Each channel's top bits repeated into its low ones, so that white reads 255 and packs back the same.
std::string backgroundText(Rgb565 colour)
{
    // Red is the top 5 bits, green the top 5 of its 6, blue the low 5; white 0xFFFF gives red 31,
    // and 31 << 3 | 31 >> 2 is 255.
    const uint32_t red = colour >> 11;
    const uint32_t green = colour >> 6 & 0x1F;
    const uint32_t blue = colour & 0x1F;
    return rgbText((red << 3 | red >> 2) << 16 | (green << 3 | green >> 2) << 8 | (blue << 3 | blue >> 2));
}

void readLine(std::string_view name, std::string_view value, PlayerSettings& settings, uint32_t& current)
{
    // Names are matched exactly; unknown names and values failing their checks are skipped,
    // leaving the setting as it was. Path lines use the untrimmed value, so blanks at a path's
    // ends survive.
    const std::string_view word = trimmed(value);
    uint32_t number = 0;
    if (name == "view" && isViewName(word)) {
        settings.view = word;
    } else if (name == "volume" && readNumber(word, 100, number)) {
        settings.volume = static_cast<uint16_t>(number);
    } else if (name == "flip-screen") {
        readSwitch(word, settings.flipScreen);
    } else if (name == "rotate-key" && readNumber(word, 255, number) && number > 0) {
        settings.rotateKey = number;
    } else if (name == "background") {
        if (const std::optional<uint32_t> rgb = readRgb(word))
            settings.background = packRgb565(static_cast<uint8_t>(*rgb >> 16), static_cast<uint8_t>(*rgb >> 8),
                                             static_cast<uint8_t>(*rgb));
    } else if (name == "table-background") {
        if (const std::optional<uint32_t> rgb = readRgb(word))
            settings.tableBackground = static_cast<int32_t>(*rgb);
    } else if (name == "smooth-dragging") {
        readSwitch(word, settings.smoothDragging);
    } else if (name == "current" && readNumber(word, UINT32_MAX, number)) {
        current = number;
    } else if (name == "preset" || name == "picture") {
        // A picture line marks the entry as the player's own; a preset line does not.
        std::string path = unescapedPath(value);
        if (!path.empty())
            settings.ring.push_back({std::move(path), static_cast<uint8_t>(name == "picture")});
    }
}

}  // namespace

PlayerSettings parsePlayerSettings(std::string_view text)
{
    PlayerSettings settings;
    // With no current line, the check below leaves currentPicture as it was.
    uint32_t current = UINT32_MAX;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A trailing carriage return is dropped, so files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The name runs to the first space only; a line without a space is ignored.
        const size_t gap = line.find(' ');
        if (gap != std::string_view::npos)
            readLine(line.substr(0, gap), line.substr(gap + 1), settings, current);
    }
    // The current picture may be named before the ring is complete.
    if (current < settings.ring.size())
        settings.currentPicture = static_cast<int32_t>(current);
    return settings;
}

std::string playerSettingsText(const PlayerSettings& settings)
{
    std::string text;
    // An invalid view is left out rather than written.
    if (isViewName(settings.view))
        text += "view " + settings.view + "\n";
    text += "volume " + std::to_string(settings.volume) + "\n";
    text += "flip-screen " + switchText(settings.flipScreen) + "\n";
    text += "rotate-key " + std::to_string(settings.rotateKey) + "\n";
    text += "background " + backgroundText(settings.background) + "\n";
    text += "smooth-dragging " + switchText(settings.smoothDragging) + "\n";
    if (settings.tableBackground >= 0)
        text += "table-background " + rgbText(static_cast<uint32_t>(settings.tableBackground)) + "\n";
    // Room is kept for the current picture's line.
    constexpr size_t kCurrentLine = 32;
    int32_t current = -1;
    int32_t written = 0;
    for (size_t i = 0; i < settings.ring.size(); ++i) {
        const RingPicture& picture = settings.ring[i];
        const std::string line = (picture.ownPicture ? "picture " : "preset ") + escapedPath(picture.path) + "\n";
        // Empty paths, and lines that would not fit under kMostSettingsBytes with 32 bytes still
        // spare, are dropped.
        if (picture.path.empty() || text.size() + line.size() + kCurrentLine > kMostSettingsBytes)
            continue;
        // The current index counts written lines: with currentPicture 2 and entry 1 dropped, entry
        // 2 is the second line written, so current is 1; if the current entry itself is dropped,
        // no current line is written.
        if (static_cast<int32_t>(i) == settings.currentPicture)
            current = written;
        text += line;
        ++written;
    }
    if (current >= 0)
        text += "current " + std::to_string(current) + "\n";
    return text;
}

PlayerSettings loadPlayerSettings(const std::string& path)
{
    std::string bytes;
    // Any outcome other than SmallRead::Read gives the default settings.
    if (readSmallFile(path, kMostSettingsBytes, bytes) != SmallRead::Read)
        return {};
    return parsePlayerSettings(bytes);
}

bool savePlayerSettings(const std::string& path, const PlayerSettings& settings)
{
    return writeFileSafely(path, playerSettingsText(settings));
}
