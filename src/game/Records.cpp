// Best times: one per picture, piece style, piece count and rotation, in a small text file of their own.
#include "game/Records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "game/Board.h"
#include "game/SmallFile.h"
#include "platform/Platform.h"
#include "platform/RegularFile.h"

namespace {

constexpr std::string_view kHeader = "kestrelon records 1\n";
// Thousands of records; anything larger is no file of ours.
constexpr uint32_t kMaxRecordsBytes = 1u << 20;
// Names tried for a damaged file set aside, after "records.bad", when something else holds that name.
constexpr int kMaxAsideNames = 100;

const char* const kRecordFailed =
    "This finish could not be kept among the best times: the game cannot write its records file.";

struct StyleName {
    uint8_t style;
    std::string_view name;
};
constexpr std::array<StyleName, 4> kStyleNames = {{{1, "rectangular"}, {2, "classic"}, {4, "curly"}, {8, "fancy"}}};

std::string_view styleName(uint8_t style)
{
    for (const StyleName& s : kStyleNames) {
        if (s.style == style)
            return s.name;
    }
    return "unknown";
}

std::optional<uint8_t> styleNamed(std::string_view name)
{
    for (const StyleName& s : kStyleNames) {
        if (s.name == name)
            return s.style;
    }
    return std::nullopt;
}

// A path keeps one line and stays readable: '%', control bytes and DEL are written as %XX.
std::string escapePath(const std::string& path)
{
    std::string text;
    for (char c : path) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> unescapePath(std::string_view text)
{
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<uint8_t>(text[i]) < 0x20 || text[i] == 0x7F)
            return std::nullopt;
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        uint8_t byte = 0;
        if (i + 2 >= text.size())
            return std::nullopt;
        const auto [stop, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
        if (error != std::errc{} || stop != text.data() + i + 3)
            return std::nullopt;
        path += static_cast<char>(byte);
        i += 2;
    }
    return path;
}

// The next word of `line` and the space after it, consumed.
std::string_view takeWord(std::string_view& line)
{
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    return word;
}

template <typename Number>
bool parseNumber(std::string_view word, Number& value)
{
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc{} && stop == word.data() + word.size();
}

// "STYLE PIECES upright|turned BEST-MS HINTS PATH"
std::optional<Record> parseLine(std::string_view line)
{
    Record record;
    const std::optional<uint8_t> style = styleNamed(takeWord(line));
    const std::string_view pieces = takeWord(line);
    const std::string_view rotation = takeWord(line);
    const std::string_view best = takeWord(line);
    const std::string_view hints = takeWord(line);
    if (!style || !parseNumber(pieces, record.key.pieces) || record.key.pieces == 0
        || (rotation != "upright" && rotation != "turned") || !parseNumber(best, record.bestMs)
        || !parseNumber(hints, record.hints) || line.empty())
        return std::nullopt;
    const std::optional<std::string> path = unescapePath(line);
    if (!path)
        return std::nullopt;
    record.key.style = *style;
    record.key.rotated = rotation == "turned" ? 1 : 0;
    record.key.picturePath = *path;
    return record;
}

// The best time kept for the key, 0 when none.
uint64_t bestIn(const std::vector<Record>& records, const RecordKey& key)
{
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.key == key; });
    return found == records.end() ? 0 : found->bestMs;
}

// Moves a damaged file to "records.bad", or the first free name after it when that is no regular file.
bool setAside(const std::string& path)
{
    std::string aside = path + ".bad";
    for (int n = 1; pathKind(aside) == PathKind::Other && n <= kMaxAsideNames; ++n)
        aside = path + ".bad-" + std::to_string(n);
    return pathKind(aside) != PathKind::Other && platform().replaceFile(path, aside);
}

// The records with the new best time, dropping others until the file fits what parseRecords reads: first
// the records of pictures no longer on disk, oldest first, then the oldest of all.
std::vector<Record> withFinish(std::vector<Record> records, const RecordKey& key, uint64_t ms, uint32_t hints)
{
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.key == key; });
    if (found == records.end())
        records.push_back({key, ms, hints});
    else
        *found = {key, ms, hints};
    std::size_t size = encodeRecords(records).size();
    for (const bool anyPicture : {false, true}) {
        std::vector<Record> left;
        for (Record& r : records) {
            const bool drop = size > kMaxRecordsBytes && !(r.key == key)
                              && (anyPicture || pathKind(r.key.picturePath) != PathKind::RegularFile);
            if (drop)
                size -= encodeRecords({r}).size() - kHeader.size();
            else
                left.push_back(std::move(r));
        }
        records = std::move(left);
    }
    return records;
}

}  // namespace

RecordKey recordKeyOf(const Board& board)
{
    return {board.picturePath, static_cast<uint8_t>(board.styleFlags & ~kStyleRotated), board.pieceCount,
            static_cast<uint8_t>((board.styleFlags & kStyleRotated) ? 1 : 0)};
}

std::string recordsPath()
{
    return platform().userDataFolder() + "records";
}

std::string encodeRecords(const std::vector<Record>& records)
{
    std::string text(kHeader);
    for (const Record& r : records) {
        text += std::string(styleName(r.key.style)) + " " + std::to_string(r.key.pieces) + " "
                + (r.key.rotated ? "turned" : "upright") + " " + std::to_string(r.bestMs) + " "
                + std::to_string(r.hints) + " " + escapePath(r.key.picturePath) + "\n";
    }
    return text;
}

std::optional<std::vector<Record>> parseRecords(std::string_view text)
{
    if (text.substr(0, kHeader.size()) != kHeader)
        return std::nullopt;
    text.remove_prefix(kHeader.size());
    std::vector<Record> records;
    while (!text.empty()) {
        // Every line ends with its newline: a file cut short is damaged, not one record shorter.
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        std::optional<Record> record = parseLine(text.substr(0, end));
        const auto sameKey = [&](const Record& r) { return record && r.key == record->key; };
        if (!record || std::any_of(records.begin(), records.end(), sameKey))
            return std::nullopt;
        records.push_back(std::move(*record));
        text.remove_prefix(end + 1);
    }
    return records;
}

RecordedFinish recordFinish(const RecordKey& key, uint64_t ms, uint32_t hints)
{
    const std::string path = recordsPath();
    std::string text;
    const SmallRead read = readSmallFile(path, kMaxRecordsBytes, text);
    std::optional<std::vector<Record>> records;
    if (read == SmallRead::Read)
        records = parseRecords(text);
    else if (read == SmallRead::Missing)
        records.emplace();
    const uint64_t earlier = records ? bestIn(*records, key) : 0;
    if (earlier != 0 && earlier <= ms)
        return {earlier, true};
    const bool kept =
        read != SmallRead::Unreadable && dataFolderOurs() && (records || setAside(path))
        && writeFileSafely(path, encodeRecords(withFinish(records ? *records : std::vector<Record>(), key, ms, hints)));
    if (!kept)
        platform().messageBox(kRecordFailed, "Error");
    return {ms, kept};
}

uint64_t bestTimeOf(const RecordKey& key)
{
    std::string text;
    if (readSmallFile(recordsPath(), kMaxRecordsBytes, text) != SmallRead::Read)
        return 0;
    const std::optional<std::vector<Record>> records = parseRecords(text);
    return records ? bestIn(*records, key) : 0;
}
