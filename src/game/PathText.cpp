// File paths between the program's UTF-8 and the UTF-16 of the saved game, carrying stray bytes losslessly.
#include "game/PathText.h"

#include <cstdint>

namespace {

// The code point of the well-formed UTF-8 sequence at `at`, and its length; 0 when there is none.
uint32_t decodeUtf8(const std::string& text, std::size_t at, char32_t& codePoint)
{
    // Bytes are read as unsigned so the range tests below hold where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    uint32_t length;
    char32_t value;
    char32_t least;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they can only begin overlong two-byte forms; leads above
    // 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as stray bytes.
    if (text.size() - at < length)
        return 0;
    for (uint32_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, which is at
        // least 0x800, so U+20AC with length 3.
        value = value << 6 | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    codePoint = value;
    return length;
}

// Takes a code point up to U+10FFFF and writes one to four bytes, split at the same bounds that
// decodeUtf8 checks.
void appendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string pathToUtf16(const std::string& path)
{
    std::u16string text;
    for (std::size_t at = 0; at < path.size();) {
        char32_t c;
        const uint32_t length = decodeUtf8(path, at, c);
        if (length == 0) {
            // Bytes below 0x80 always decode, so a stray byte is 0x80..0xFF and its unit lands in
            // 0xDC80..0xDCFF, which pathFromUtf16 turns back.
            text += static_cast<char16_t>(0xDC00 + static_cast<uint8_t>(path[at]));
            ++at;
            continue;
        }
        if (c >= 0x10000) {
            // The value above 0x10000 is split into two 10-bit halves: U+1F600 gives 0xF600, so
            // 0xD83D then 0xDE00.
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        at += length;
    }
    return text;
}

std::optional<std::string> pathFromUtf16(const std::u16string& text)
{
    std::string path;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit == 0)
            return std::nullopt;
        // A high surrogate followed by a low one is tested first, so a real pair becomes one code
        // point and not a stray byte.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00
            && text[at + 1] <= 0xDFFF) {
            appendUtf8(path, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            path += static_cast<char>(unit - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return std::nullopt;
        } else {
            appendUtf8(path, unit);
        }
    }
    return path;
}
