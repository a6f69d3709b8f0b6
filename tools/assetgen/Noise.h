// Deterministic randomness for the generator: a fixed-seed generator and smooth value noise.
#pragma once

#include <cstdint>

// xorshift64*: the same sequence on every build.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint32_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

// Smooth noise in [-1, 1] on a unit lattice.
double valueNoise(double x, double y, uint32_t seed);
// Sum of octaves of value noise, each at twice the frequency and half the weight; about [-1, 1].
double fractalNoise(double x, double y, int octaves, uint32_t seed);
