// File paths between the program's UTF-8 and the UTF-16 of the saved game, carrying stray bytes losslessly.
#pragma once

#include <optional>
#include <string>

// Each byte that is not part of a valid UTF-8 sequence becomes the lone surrogate U+DC80..U+DCFF.
std::u16string pathToUtf16(const std::string& path);
// The reverse; absent for text no path turns into (another lone surrogate, or a zero unit).
std::optional<std::string> pathFromUtf16(const std::u16string& text);
