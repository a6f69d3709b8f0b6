// Best times: one per picture, piece style, piece count and rotation, in a small text file of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Board;

struct RecordKey {
    std::string picturePath;  // full path
    uint8_t style = 0;        // one style code, without the rotation bit
    uint32_t pieces = 0;
    uint8_t rotated = 0;
    bool operator==(const RecordKey&) const = default;
};

struct Record {
    RecordKey key;
    uint64_t bestMs = 0;
    uint32_t hints = 0;  // hints taken on the way to the best time
};

RecordKey recordKeyOf(const Board& board);

std::string recordsPath();
// The file's text; its lines in the order given.
std::string encodeRecords(const std::vector<Record>& records);
// None when the text is not a whole records file of this version.
std::optional<std::vector<Record>> parseRecords(std::string_view text);
// Notes a finish in the records file and returns the best time for its key, this one included. A damaged
// or foreign file is set aside as "records.bad" (replacing an older one) and a fresh one begun; a file
// that cannot be written costs only the record.
uint64_t recordFinish(const RecordKey& key, uint64_t ms, uint32_t hints);
