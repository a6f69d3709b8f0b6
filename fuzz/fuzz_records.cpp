// Fuzz target: the records file. Records read are written again no longer than they came and read back the
// same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::optional<std::vector<Record>> records =
        parseRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!records)
        return 0;
    const std::string written = encodeRecords(*records);
    const std::optional<std::vector<Record>> back = parseRecords(written);
    if (written.size() > size || !back || back->size() != records->size())
        std::abort();
    for (std::size_t i = 0; i < back->size(); ++i) {
        const Record& a = (*records)[i];
        const Record& b = (*back)[i];
        if (!(a.key == b.key) || a.bestMs != b.bestMs || a.hints != b.hints)
            std::abort();
    }
    return 0;
}
