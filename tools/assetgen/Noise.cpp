// Deterministic randomness for the generator.
#include "Noise.h"

#include <cmath>

uint32_t Random::next()
{
    // The state is stepped before the output is taken, so even the first call returns a mixed
    // value. The 64-bit product keeps only its high 32 bits through the shift by 32.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

double Random::uniform()
{
    // Dividing by 2^32 maps 0..4294967295 into [0, 1) and never reaches 1. For example, next() =
    // 2147483648 gives exactly 0.5.
    return next() / 4294967296.0;
}

static double lattice(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // h runs from 0 to 4294967295, so dividing by 2147483647.5 gives 0..2, and subtracting 1 gives
    // [-1, 1].
    return h / 2147483647.5 - 1.0;
}

static double smooth(double t)
{
    // smooth(0) = 0, smooth(0.5) = 0.5 and smooth(1) = 1, and the slope is zero at both ends, so
    // the blend between neighbouring cells has no crease at lattice lines.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double valueNoise(double x, double y, uint32_t seed)
{
    // floor, not truncation, keeps negative coordinates in the cell below. For x = -0.25, ix = -1
    // and the fraction is 0.75.
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = smooth(x - fx), ty = smooth(y - fy);
    double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0, weight = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed (seed + 101 * i) and the coordinates grow by 2.03 per
        // octave. Dividing by the summed weights 0.5 + 0.25 + ... keeps the result in [-1, 1].
        sum += valueNoise(x, y, seed + 101u * static_cast<uint32_t>(i)) * weight;
        total += weight;
        x *= 2.03;
        y *= 2.03;
        weight *= 0.5;
    }
    return sum / total;
}
