#pragma once
// A small synthesis kit for the sound bank: float signals at 44.1 kHz, oscillators, noise,
// filters, envelopes, a short room reverb, and the conversion to 16-bit PCM.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace spider::synth {

inline constexpr double kRate = 44100.0;

using Signal = std::vector<float>;

inline size_t Frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5); }

// sin(2π·cycles) from a table: quick enough to add many partials per sample.
inline constexpr size_t kSineTableSize = 4096;
std::array<float, kSineTableSize + 1> MakeSineTable();
inline const std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();
inline float Sine(double cycles) {
    double whole = static_cast<double>(static_cast<int64_t>(cycles));
    if (whole > cycles) whole -= 1;  // floor, also below zero
    const double x = (cycles - whole) * kSineTableSize;
    const auto i = static_cast<size_t>(x);
    const auto f = static_cast<float>(x - static_cast<double>(i));
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// Deterministic white noise in [-1, 1]: the same clip every run.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    float Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
        return static_cast<float>(static_cast<double>(v >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

private:
    uint64_t state_;
};

// Second-order filter (the audio cookbook forms); the bandpass peaks at 0 dB.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad(Kind kind, double freq, double q) : kind_(kind) { Set(freq, q); }
    void Set(double freq, double q);
    float Process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Rises over `attack` (a smooth curve, no click), then decays with time constant `tau`.
inline double Percussive(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) {
        const double x = t / attack;
        return x * x * (3 - 2 * x);
    }
    return std::exp(-(t - attack) / tau);
}

// 1 until `release` seconds before `end`, then a smooth fall to 0 at `end`.
inline double Release(double t, double end, double release) {
    if (t <= end - release) return 1;
    if (t >= end) return 0;
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - (end - release)) / release);
}

// 0 → 1 → 0 over `length`, peaking at `peakAt` (a fraction of the length).
inline double Hump(double t, double length, double peakAt) {
    if (t <= 0 || t >= length) return 0;
    const double x = t / length;
    const double s = x < peakAt ? 0.5 - 0.5 * std::cos(std::numbers::pi * x / peakAt)
                                : 0.5 + 0.5 * std::cos(std::numbers::pi * (x - peakAt) / (1 - peakAt));
    return s;
}

// Exponential glide from f0 to f1 over `length`, then holding f1.
inline double Glide(double t, double length, double f0, double f1) {
    const double x = std::clamp(t / length, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, x);
}

// A signal of `seconds` with each sample f(t).
template <typename F>
Signal Render(double seconds, F f) {
    Signal s(Frames(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return s;
}

// Adds `src`, scaled by `gain`, starting `at` seconds into `dst`, growing it as needed.
void Mix(Signal& dst, const Signal& src, double at = 0, double gain = 1.0);

// A tone whose frequency follows freq(t), with a sum of harmonic or inharmonic partials,
// each {ratio, amplitude, decay time constant}; amp(t) shapes the whole.
struct Partial {
    double ratio;
    double amp;
    double tau;  // seconds; 0 for no decay of its own
};
template <typename Freq, typename Amp>
Signal Tone(double seconds, Freq freq, Amp amp, const std::vector<Partial>& partials) {
    const size_t n = Frames(seconds);
    std::vector<double> step(n), sum(n, 0.0);  // phase step per sample of the fundamental
    for (size_t i = 0; i < n; ++i) step[i] = freq(static_cast<double>(i) / kRate) / kRate;
    // One partial at a time keeps its state in registers.
    for (const Partial& p : partials) {
        const double fall = p.tau > 0 ? std::exp(-1.0 / (p.tau * kRate)) : 1.0;
        double decay = p.amp, phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const double inc = step[i] * p.ratio;
            if (inc < 0.45) sum[i] += decay * Sine(phase);  // nothing above what 44.1 kHz holds
            decay *= fall;
            phase += inc;
            if (phase >= 1) phase -= 1;
        }
    }
    Signal s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(sum[i] * amp(static_cast<double>(i) / kRate));
    return s;
}

// White noise through a filter whose frequency follows freq(t), shaped by amp(t).
template <typename Freq, typename Amp>
Signal FilteredNoise(double seconds, uint64_t seed, Biquad::Kind kind, double q, Freq freq, Amp amp) {
    Signal s(Frames(seconds));
    Noise noise(seed);
    Biquad filter(kind, freq(0.0), q);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) filter.Set(freq(t), q);
        s[i] = static_cast<float>(filter.Process(noise.Next()) * amp(t));
    }
    return s;
}

// Runs a signal through a fixed filter.
Signal Filter(const Signal& in, Biquad::Kind kind, double freq, double q);

// A small room: the dry signal plus `wet` of a short reverb tail; `side` (0 or 1) picks the
// left or right room so a stereo pair sounds wide. The result is longer by `tail` seconds.
Signal Room(const Signal& dry, double wet, double tail, int side = 0);

// Smooths the first and last moments so a clip starts and ends without a click, and trims
// a tail that has faded below hearing.
void Finish(Signal& s, double fadeIn = 0.001, double fadeOut = 0.004);

// Scales to the given peak (below full scale: no clipping) and converts to 16-bit samples.
std::vector<int16_t> ToPcm(const Signal& mono, double peak);
// Interleaved stereo, both sides scaled together.
std::vector<int16_t> ToPcm(const Signal& left, const Signal& right, double peak);

}  // namespace spider::synth
