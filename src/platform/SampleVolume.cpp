// The wave-out volume word applied to PCM samples, since a desktop audio stream has no volume of its own.
#include "platform/SampleVolume.h"

namespace {

int32_t scaled(int32_t sample, uint32_t gain)
{
    // Truncates toward zero, so full volume (65535) gives every sample back unchanged.
    return static_cast<int32_t>(static_cast<int64_t>(sample) * gain / 65535);
}

}  // namespace

std::vector<uint8_t> samplesAtVolume(const uint8_t* data, uint32_t size, uint16_t bitsPerSample, uint16_t channels,
                                     uint32_t volume)
{
    if ((bitsPerSample != 8 && bitsPerSample != 16) || (channels != 1 && channels != 2))
        return {};
    uint32_t sampleBytes = bitsPerSample / 8;
    uint32_t frameBytes = sampleBytes * channels;
    std::vector<uint8_t> result(data, data + size - size % frameBytes);
    const uint32_t gains[2] = {volume & 0xFFFF, volume >> 16};
    for (uint32_t offset = 0; offset < result.size(); offset += sampleBytes) {
        uint32_t gain = gains[(offset / sampleBytes) % channels];
        uint8_t* sample = &result[offset];
        if (sampleBytes == 1) {
            sample[0] = static_cast<uint8_t>(128 + scaled(sample[0] - 128, gain));
        } else {
            auto value = static_cast<int16_t>(sample[0] | sample[1] << 8);
            auto out = static_cast<uint16_t>(scaled(value, gain));
            sample[0] = static_cast<uint8_t>(out & 0xFF);
            sample[1] = static_cast<uint8_t>(out >> 8);
        }
    }
    return result;
}
