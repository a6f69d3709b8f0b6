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
struct RecordedFinish {
    uint64_t bestMs = 0;  // the best time for the key, this finish included
    bool kept = false;    // the records file holds this finish's time, or a better one
};

// Notes a finish in the records file. A damaged or foreign file is set aside as "records.bad" (replacing an
// older file of that name, never anything else: then "records.bad-1" and on) and a fresh one begun. The file
// is kept within what parseRecords reads: the records of pictures no longer on disk go first, then the
// oldest. A file that cannot be read or set aside is left as it is; a finish not kept is told to the player.
RecordedFinish recordFinish(const RecordKey& key, uint64_t ms, uint32_t hints);
// The best time kept for the key, 0 when there is none; for a finish whose time is unknown.
uint64_t bestTimeOf(const RecordKey& key);
