// FNV-1a over memory: large contents (pixel blocks, masks, files) compared by one number.
#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over the bytes of `count` values; null values hash as none.
template <typename T>
uint64_t contentHash(const T* values, std::size_t count)
{
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (std::size_t i = 0; values && i < count * sizeof(T); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
