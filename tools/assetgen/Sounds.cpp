// The four sound effects, synthesised: a soft click, a slide whoosh, a snap for joining pieces and a jingle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Assets.h"
#include "Noise.h"

namespace {

constexpr int kRate = 22050;

std::vector<double> silence(double seconds)
{
    return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0);
}

// Scales the peak to `peak` and fades the last milliseconds so that no effect ends with a step.
std::vector<int16_t> finish(std::vector<double> s, double peak)
{
    double top = 1e-9;
    for (double v : s)
        top = std::max(top, std::abs(v));
    size_t fade = std::min<size_t>(s.size(), kRate / 200);
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= double(i) / fade;
    std::vector<int16_t> out;
    out.reserve(s.size());
    for (double v : s)
        out.push_back(static_cast<int16_t>(std::lround(v / top * peak * 32767)));
    return out;
}

// A bell-like note: a sine with two inharmonic partials and an exponential decay.
void addBell(std::vector<double>& s, double start, double frequency, double decay, double gain)
{
    size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < s.size(); ++i) {
        double t = double(i - first) / kRate;
        double attack = std::min(1.0, t / 0.003);
        double e = attack * std::exp(-t / decay);
        double v = std::sin(2 * M_PI * frequency * t)
                   + 0.35 * std::sin(2 * M_PI * frequency * 2.01 * t) * std::exp(-t / 0.12)
                   + 0.18 * std::sin(2 * M_PI * frequency * 3.0 * t) * std::exp(-t / 0.06);
        s[i] += gain * e * v;
    }
}

std::vector<int16_t> click()
{
    std::vector<double> s = silence(0.035);
    Random random(11);
    double low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        low += (random.range(-1, 1) - low) * 0.35;
        s[i] = std::exp(-t / 0.004) * (std::sin(2 * M_PI * 1900 * t) + 0.5 * std::sin(2 * M_PI * 3100 * t))
               + 0.6 * low * std::exp(-t / 0.0015);
    }
    return finish(s, 0.45);
}

std::vector<int16_t> slide()
{
    std::vector<double> s = silence(0.26);
    Random random(23);
    // A band-pass (state-variable filter) sweeping up and back down through white noise.
    double low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double u = double(i) / s.size();
        double centre = 350 + 2300 * std::sin(M_PI * std::pow(u, 0.8));
        double f = 2 * std::sin(M_PI * centre / kRate);
        double q = 0.55;
        double high = random.range(-1, 1) - low - q * band;
        band += f * high;
        low += f * band;
        double envelope = std::pow(std::sin(M_PI * std::pow(u, 0.7)), 1.6);
        s[i] = band * envelope;
    }
    return finish(s, 0.5);
}

std::vector<int16_t> glue()
{
    std::vector<double> s = silence(0.16);
    Random random(37);
    double low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // A bright snap on top of a short wooden knock whose pitch falls.
        double noise = random.range(-1, 1);
        low += (noise - low) * 0.5;
        double snap = (noise - low) * std::exp(-t / 0.0025);
        double pitch = 140 + 260 * std::exp(-t / 0.012);
        double knock = std::sin(2 * M_PI * pitch * t) * std::exp(-t / 0.035);
        double ring = 0.4 * std::sin(2 * M_PI * 1250 * t) * std::exp(-t / 0.02);
        s[i] = 1.2 * snap + knock + ring;
    }
    return finish(s, 0.6);
}

std::vector<int16_t> complete()
{
    std::vector<double> s = silence(1.3);
    // C6 E6 G6 C7 rising, then the chord again, softer, with the octave on top.
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int k = 0; k < 4; ++k)
        addBell(s, 0.085 * k, notes[k], 0.30, 1.0);
    for (int k = 0; k < 4; ++k)
        addBell(s, 0.42, notes[k], 0.45, 0.45);
    addBell(s, 0.42, 2637.0, 0.35, 0.3);
    return finish(s, 0.55);
}

}  // namespace

bool writeSounds(const OutputFolder& folder)
{
    return writeWav(folder, "click.wav", kRate, click()) && writeWav(folder, "slide.wav", kRate, slide())
           && writeWav(folder, "glue.wav", kRate, glue()) && writeWav(folder, "complete.wav", kRate, complete());
}
