/*
 * Shapes float signals and turns them into 16-bit samples. Signals from the header's templates can
 * be filtered, mixed or given a reverb tail here, then trimmed and faded by Finish, with ToPcm as
 * the last step. Values may pass 1 on the way, because ToPcm scales by the measured peak. Each
 * Filter or Room call builds its own delay lines and filter state, so nothing rings over from one
 * call into the next.
 */
#include "scenes/assets/Synth.h"

#include <array>

namespace spider::synth {
namespace {

double Peak(const Signal& s) {
    double m = 0;
    for (float v : s) m = std::max(m, static_cast<double>(std::fabs(v)));
    return m;
}

// Clamping comes before scaling because a value past full scale would not fit 16 bits; -1 becomes
// -32767, which keeps the range symmetric.
int16_t ToSample(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

// A feedback comb with a softened (damped) loop, the body of the room.
class Comb {
public:
    Comb(size_t delay, double feedback, double damp) : buf_(delay, 0.0f), feedback_(feedback), damp_(damp) {}
    float Process(float x) {
        const float out = buf_[pos_];
        // A one-pole lowpass inside the loop: with damp 0.3 it keeps 0.7 of the new echo and 0.3
        // of the last result, so high frequencies fade faster on each pass.
        store_ = static_cast<float>(out * (1 - damp_) + store_ * damp_);
        buf_[pos_] = static_cast<float>(x + store_ * feedback_);
        if (++pos_ == buf_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<float> buf_;
    double feedback_, damp_;
    float store_ = 0;
    size_t pos_ = 0;
};

// Smears the comb echoes into a smooth tail.
class Allpass {
public:
    explicit Allpass(size_t delay) : buf_(delay, 0.0f) {}
    float Process(float x) {
        const float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        if (++pos_ == buf_.size()) pos_ = 0;
        return b - x;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
};

}  // namespace

std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> t{};
    // The loop includes kSineTableSize itself: Sine reads entry i + 1, so a phase in the last step
    // (i = 4095) needs entry 4096.
    for (size_t i = 0; i <= kSineTableSize; ++i)
        t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / kSineTableSize));
    return t;
}

void Biquad::Set(double freq, double q) {
    // The upper limit is 19845 Hz, below half the sample rate, so w stays under pi and alpha
    // positive for a positive q.
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    const double w = 2 * std::numbers::pi * freq / kRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    switch (kind_) {
        case Kind::Lowpass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
        case Kind::Highpass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
        case Kind::Bandpass:
        default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    // Only the coefficients change; z1_ and z2_ are kept, so FilteredNoise can retune every 16
    // samples without restarting the filter.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

void Mix(Signal& dst, const Signal& src, double at, double gain) {
    const size_t start = Frames(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

Signal Filter(const Signal& in, Biquad::Kind kind, double freq, double q) {
    Biquad f(kind, freq, q);
    Signal out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = f.Process(in[i]);
    return out;
}

Signal Room(const Signal& dry, double wet, double tail, int side) {
    const size_t spread = side ? 23 : 0;  // the two rooms differ a little, as two ears hear
    std::vector<Comb> combs;
    for (size_t d : {1116u, 1188u, 1277u, 1356u}) {
        // Example: for a delay of 1116 and a 1 s tail, g is about 0.84; the echo makes some 39.5
        // passes in that second, and 0.84 to that power is about 0.001, or -60 dB.
        const size_t delay = d + spread;
        // Feedback so each echo path falls by 60 dB over the tail.
        const double g = std::pow(10.0, -3.0 * static_cast<double>(delay) / (kRate * std::max(tail, 0.05)));
        combs.emplace_back(delay, g, 0.3);
    }
    Allpass a1(556 + spread), a2(441 + spread);
    Signal out(dry.size() + Frames(tail), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        // Past the end of the dry signal, silence is fed in so the combs can ring out over the
        // added tail.
        const float x = i < dry.size() ? dry[i] : 0.0f;
        float r = 0;
        for (auto& c : combs) r += c.Process(x * 0.25f);
        r = a2.Process(a1.Process(r));
        out[i] = static_cast<float>(x + r * wet);
    }
    return out;
}

void Finish(Signal& s, double fadeIn, double fadeOut) {
    const double peak = Peak(s);
    if (peak <= 0) return;
    const double floor = peak * 1e-3;  // -60 dB below the loudest moment
    size_t last = s.size();
    while (last > 0 && std::fabs(s[last - 1]) < floor) --last;
    // Keeps up to fadeOut of the quiet part so the fade can fall on it instead of on audible
    // sound; the min stops the resize from lengthening the clip.
    s.resize(std::min(s.size(), last + Frames(fadeOut)));
    const size_t in = std::min(Frames(fadeIn), s.size());
    for (size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    const size_t out = std::min(Frames(fadeOut), s.size());
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
}

std::vector<int16_t> ToPcm(const Signal& mono, double peak) {
    const double m = Peak(mono);
    // A silent or empty signal gets scale 0 instead of a division by zero.
    const double scale = m > 0 ? peak / m : 0;
    std::vector<int16_t> out(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) out[i] = ToSample(mono[i] * scale);
    return out;
}

std::vector<int16_t> ToPcm(const Signal& left, const Signal& right, double peak) {
    // One scale from the louder side preserves the balance between left and right.
    const double m = std::max(Peak(left), Peak(right));
    const double scale = m > 0 ? peak / m : 0;
    const size_t n = std::max(left.size(), right.size());
    std::vector<int16_t> out(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = ToSample((i < left.size() ? left[i] : 0.0f) * scale);
        out[2 * i + 1] = ToSample((i < right.size() ? right[i] : 0.0f) * scale);
    }
    return out;
}

}  // namespace spider::synth
