/*
 * Synthesizes the game's sound effects from tones and filtered noise instead of loading
 * recordings. A recipe mixes building blocks into a Signal, and Mono or Stereo finishes it into a
 * Sound with a target peak. Make picks the recipe for a clip id, and Pcm converts the result to
 * the channel count that IsStereo declares. SoundBankClip serves clips from one shared bank whose
 * entries are rendered through a deferred callback, and the game and menu lists are filled from
 * that bank; SynthesizeSoundClip bypasses it and renders at once. Noise sources get fixed seeds,
 * so a recipe does not vary between renders.
 */
#include "scenes/assets/SoundBank.h"

#include <array>
#include <string>

#include "scenes/assets/Synth.h"

namespace spider {
namespace {

using namespace synth;
using Kind = Biquad::Kind;

constexpr double kPi = std::numbers::pi;

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00;
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, Fs5 = 739.99, G5 = 783.99, A5 = 880.00, B5 = 987.77;
constexpr double C6 = 1046.50, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, A6 = 1760.00, B6 = 1975.53;
constexpr double C7 = 2093.00, D7 = 2349.32, E7 = 2637.02, Fs7 = 2959.96, G7 = 3135.96, A7 = 3520.00;
constexpr double C8 = 4186.01;

// A rendered recipe before conversion to 16-bit samples. Pcm tells mono from stereo by whether
// right is empty, and passes peak on to ToPcm.
struct Sound {
    Signal left;
    Signal right;  // empty: mono
    double peak;   // of full scale; every clip stays well below it
};

// Adds no reverb: recipes that want it call Room on the signal first, so that Finish also sees the
// reverb's tail.
Sound Mono(Signal s, double peak) {
    Finish(s);
    return {std::move(s), {}, peak};
}

// Unlike Mono, this applies Room itself, once per channel with a different last argument, so
// recipes must pass dry signals.
Sound Stereo(Signal l, Signal r, double peak, double wet, double tail) {
    l = Room(l, wet, tail, 0);
    r = Room(r, wet, tail, 1);
    Finish(l);
    Finish(r);
    return {std::move(l), std::move(r), peak};
}

// Wraps a constant as a function of time, the form in which Tone and FilteredNoise take their
// frequency.
auto Fixed(double f) {
    return [f](double) { return f; };
}

// ---- Building blocks ----

// A card leaving the hand: a short slide of paper, the snap of it landing and a soft thud.
Signal CardFlick(uint64_t seed, double bright, double slide, double snapTau, double thud) {
    Signal s;
    // A slide of 0 leaves out the paper noise; at is then 0 too, so only snap and thud remain.
    // Swap uses this for its two landings.
    if (slide > 0)
        Mix(s,
            FilteredNoise(
                slide, seed, Kind::Bandpass, 0.8, [=](double t) { return Glide(t, slide, bright * 0.45, bright); },
                [=](double t) { return 0.35 * Hump(t, slide, 0.6); }),
            0);
    // The card lands before the slide has ended, so the sounds overlap: a slide of 0.07 s puts
    // snap and thud at 0.056 s.
    const double at = slide * 0.8;
    Mix(s,
        FilteredNoise(0.07, seed + 1, Kind::Bandpass, 1.1, Fixed(bright * 1.25),
                      [=](double t) { return Percussive(t, 0.0008, snapTau); }),
        at);
    Mix(s,
        Tone(
            0.06, [](double t) { return Glide(t, 0.03, 150, 90); },
            [=](double t) { return thud * Percussive(t, 0.001, 0.012) * Release(t, 0.06, 0.02); }, {{1, 1, 0}}),
        at);
    return s;
}

// Cards landing one after another at the deal's pace: a soft ripple over a bed of rubbing.
Signal Ripple(uint64_t seed, int cards, double spacing) {
    // One generator supplies brightness, decay, loudness and gap for each card in turn, so adding
    // or reordering a draw changes the cards after it.
    Noise rnd(seed);
    const double total = cards * spacing;
    Signal s;
    double at = 0;
    for (int i = 0; i < cards; ++i) {
        const double x = at / total;
        // Loudness climbs from 0.35 to 1 over the first 15% of the deal, holds, then falls from
        // 70% on. At x = 0.85 it is 1 - 0.6 * 0.15 / 0.3 = 0.7, and at x = 1 it is 0.4.
        const double env = (0.35 + 0.65 * std::min(1.0, x / 0.15)) * (x > 0.7 ? 1 - 0.6 * (x - 0.7) / 0.3 : 1.0);
        const double bright = rnd.Uniform(2600, 4600);
        const double tau = rnd.Uniform(0.005, 0.009);
        Mix(s,
            FilteredNoise(0.045, seed + 100 + static_cast<uint64_t>(i), Kind::Bandpass, 1.4, Fixed(bright),
                          [=](double t) { return Percussive(t, 0.0005, tau); }),
            at, env * rnd.Uniform(0.6, 1.0));
        // With a spacing of 0.02 s the gaps run from 15 to 25 ms, which avoids a mechanical
        // rattle. The last card can therefore land a little before or after its nominal time.
        at += spacing * rnd.Uniform(0.75, 1.25);
    }
    const double bed = total + 0.05;
    Mix(s,
        FilteredNoise(bed, seed + 7, Kind::Lowpass, 0.7, Fixed(1800),
                      [=](double t) { return 0.05 * Hump(t, bed, 0.3); }),
        0);
    return s;
}

// A struck bell or glass: a few partials, the upper ones dying first.
Signal Bell(double f, double seconds, double tau, double bright = 1.0) {
    // The release covers the last 30% of the bell, so a ring that is still sounding fades out
    // rather than stopping with a click. The bright factor scales the upper partials and leaves
    // the fundamental alone.
    return Tone(seconds, Fixed(f),
                [=](double t) { return Percussive(t, 0.002, tau) * Release(t, seconds, seconds * 0.3); },
                {{1, 1, 0},
                 {2.0, 0.3 * bright, 0.2},
                 {3.0, 0.12 * bright, 0.1},
                 {4.16, 0.1 * bright, 0.05},
                 {5.43, 0.05 * bright, 0.03}});
}

// A coin: inharmonic metal partials, a twin a hair higher for the shimmer, and the tick of the strike.
Signal Coin(double f, uint64_t seed) {
    const double len = 0.7;
    const std::vector<Partial> metal{{1.0, 1.0, 0.5},   {1.34, 0.8, 0.3},   {1.87, 0.6, 0.22},
                                     {2.41, 0.5, 0.16}, {2.97, 0.35, 0.11}, {3.82, 0.25, 0.08}};
    // A decay time of 10 s hardly matters within 0.7 s. The ring is shaped by the third value of
    // each partial, which shrinks as the ratio rises, and by the closing release.
    auto amp = [=](double t) { return Percussive(t, 0.0007, 10) * Release(t, len, 0.25); };
    Signal s = Tone(len, Fixed(f), amp, metal);
    // At B6 the twin lies about 6 Hz above the first tone (1975.53 * 0.003), and the two beat
    // against each other at that rate.
    Mix(s, Tone(len, Fixed(f * 1.003), amp, metal), 0, 0.5);
    Mix(s,
        FilteredNoise(0.02, seed, Kind::Highpass, 0.7, Fixed(6000),
                      [](double t) { return Percussive(t, 0.0002, 0.002); }),
        0, 0.5);
    return s;
}

// A brass voice: FM whose brightness follows the loudness, with a late, gentle vibrato.
Signal Brass(double f, double dur) {
    const double release = 0.12;
    // dur is the held part only. The release is added after it, so a note of 0.11 s sounds for
    // 0.23 s and overlaps the next one in a melody.
    const double total = dur + release;
    Signal s(Frames(total));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises to about 1.1 in 35 ms, falls to 0.9 by 90 ms and holds there; halfway through the
        // fall, at 62.5 ms, it is 1.0. The pieces meet at their joins, which avoids clicks.
        double env = t < 0.035 ? 1.1 * Percussive(t, 0.035, 1) : (t < 0.09 ? 1.1 - 0.2 * (t - 0.035) / 0.055 : 0.9);
        env *= Release(t, total, release);
        // Swings the pitch by 0.4% at 5.5 times a second, reaching full depth at 0.25 s, so the
        // short melody notes end before it is fully in.
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25);
        const double index = 0.6 + 2.4 * env;
        // phase counts cycles, not radians, hence the division of the modulation index by 2 pi.
        // Carrier and modulator share the phase, so vibrato bends both together and the overtones
        // stay harmonic.
        s[i] = static_cast<float>(env * Sine(phase + index * Sine(phase) / (2 * kPi)));
        phase += f * vib / kRate;
        // One subtraction is enough because a step is far below one cycle. Wrapping keeps phase
        // small and so precise over long notes.
        if (phase >= 1) phase -= 1;
    }
    return Filter(s, Kind::Lowpass, 5000, 0.707);
}

// A soft button click: the tick of the press over a short body, and an optional pitched tail.
Signal Click(uint64_t seed, double body, double tick, double tone = 0, double toneTau = 0) {
    // tick serves twice: as the cutoff of this noise burst and as the pitch of the short tone
    // mixed in below.
    Signal s = FilteredNoise(0.012, seed, Kind::Highpass, 0.7, Fixed(tick),
                             [](double t) { return Percussive(t, 0.0003, 0.0012); });
    for (float& v : s) v *= 0.6f;
    Mix(s,
        Tone(0.05, Fixed(body), [](double t) { return Percussive(t, 0.0008, 0.008) * Release(t, 0.05, 0.01); },
             {{1, 1, 0}, {2.1, 0.3, 0.004}}),
        0, 0.8);
    Mix(s, Tone(0.03, Fixed(tick), [](double t) { return Percussive(t, 0.0003, 0.0025); }, {{1, 1, 0}}), 0, 0.5);
    if (tone > 0) {
        // Seven decay times let the tail die away almost fully: Select_Tab's 0.04 s gives 0.28 s.
        // With the default tone of 0 this part is skipped and toneTau is not used.
        const double len = toneTau * 7;
        Mix(s,
            Tone(len, Fixed(tone), [=](double t) { return Percussive(t, 0.002, toneTau) * Release(t, len, len * 0.3); },
                 {{1, 1, 0}, {2, 0.15, 0}}),
            0.002, 0.45);
    }
    return s;
}

// Air through a band that sweeps from f0 to f1, swelling to its peak at `peakAt`.
Signal Swish(uint64_t seed, double len, double f0, double f1, double peakAt, double q = 1.0) {
    return FilteredNoise(
        len, seed, Kind::Bandpass, q, [=](double t) { return Glide(t, len, f0, f1); },
        [=](double t) { return Hump(t, len, peakAt); });
}

// A bubble: a sine whose pitch bends quickly and fades.
Signal Bubble(double f0, double f1, double tau) {
    // The pitch bend takes only the first 0.05 s; the rest of the bubble fades at its final pitch
    // f1.
    const double len = 0.13;
    return Tone(
        len, [=](double t) { return Glide(t, 0.05, f0, f1); },
        [=](double t) { return Percussive(t, 0.002, tau) * Release(t, len, 0.03); }, {{1, 1, 0}, {2, 0.15, 0.02}});
}

// ---- The clips ----

// The thud's short glide leaves a little offset; a gentle high-pass takes it out.
Sound CardDraw() { return Mono(Filter(CardFlick(11, 3800, 0.07, 0.016, 0.5), Kind::Highpass, 40, 0.707), 0.5); }
Sound CardDistribute() {
    return Mono(Filter(CardFlick(21, 4400, 0.025, 0.012, 0.35), Kind::Highpass, 40, 0.707), 0.45);
}
// Softened above 7 kHz: a deal is heard for a second and should not hiss.
Sound DealSpider() { return Mono(Filter(Ripple(31, 54, 0.02), Kind::Lowpass, 7000, 0.707), 0.5); }
// 28 cards at 0.02 s make about 0.56 s, against about 1.08 s for the 54 cards of the Spider deal.
Sound DealSpiderette() { return Mono(Filter(Ripple(37, 28, 0.02), Kind::Lowpass, 7000, 0.707), 0.5); }

Sound Hint() {
    Signal s = Bell(A5, 0.8, 0.3);
    Mix(s, Bell(E6, 0.8, 0.32), 0.1, 0.85);
    return Mono(Room(s, 0.25, 0.45), 0.38);
}

// A whoosh played backwards: it grows out of nothing, brightening, and stops short.
Sound Undo() {
    const double len = 0.3;
    // Both branches equal 1 at x = 0.88, so the swell turns into the cut without a jump. The fall
    // is a quarter cosine over the last 12%, 36 ms here, and ends at zero.
    auto env = [=](double t) {
        const double x = t / len;
        return x < 0.88 ? std::pow(x / 0.88, 2.2) : std::cos((x - 0.88) / 0.12 * kPi / 2);
    };
    Signal s = FilteredNoise(
        len, 41, Kind::Bandpass, 1.0, [=](double t) { return Glide(t, len, 700, 3200); }, env);
    Mix(s, Tone(
               len, [=](double t) { return Glide(t, len, 520, 780); }, [=](double t) { return 0.25 * env(t); },
               {{1, 1, 0}, {2, 0.2, 0}}));
    return Mono(Room(s, 0.12, 0.25), 0.45);
}

Sound UiClick() { return Mono(Click(51, 620, 2400), 0.35); }

// Three flicks 50 ms apart, each brighter, quieter and with less thud than the one before, lead
// into two faint bells that start while the reverb-free flicks are barely over.
Sound OpenColumn() {
    Signal s;
    Mix(s, CardFlick(61, 3200, 0.02, 0.012, 0.3), 0);
    Mix(s, CardFlick(62, 3800, 0.02, 0.012, 0.25), 0.05, 0.9);
    Mix(s, CardFlick(63, 4400, 0.02, 0.012, 0.2), 0.10, 0.8);
    Mix(s, Bell(C7, 0.5, 0.18), 0.14, 0.35);
    Mix(s, Bell(E7, 0.5, 0.18), 0.20, 0.3);
    return Mono(Room(s, 0.18, 0.35), 0.45);
}

// The first sweep rises and the second falls, starting 30 ms before the first ends, like two
// things passing each other. The flicks have no slide, so each is heard as a landing.
Sound Swap() {
    Signal s = Swish(71, 0.17, 900, 4200, 0.55);
    Mix(s, Swish(72, 0.18, 4200, 900, 0.45), 0.14);
    Mix(s, CardFlick(73, 3600, 0, 0.01, 0.25), 0.12, 0.5);
    Mix(s, CardFlick(74, 3000, 0, 0.012, 0.35), 0.30, 0.6);
    return Mono(Room(s, 0.1, 0.2), 0.45);
}

// Low and short, with two voices a little apart so it buzzes rather than beeps.
Sound Error() {
    const double len = 0.2;
    // The odd partials are stronger than their even neighbours, which gives the hollow, reedy
    // tone; the low-pass at 1400 Hz then takes the edge off it.
    const std::vector<Partial> reed{{1, 1, 0},   {2, 0.25, 0}, {3, 0.33, 0}, {4, 0.12, 0},
                                    {5, 0.2, 0}, {7, 0.14, 0}, {9, 0.11, 0}};
    auto amp = [=](double t) { return Percussive(t, 0.006, 1) * Release(t, len, 0.06); };
    Signal s = Tone(
        len, [=](double t) { return Glide(t, len, 118, 104); }, amp, reed);
    // The second voice is 1.2% higher. That is only 1.4 Hz at 118 Hz but nearly 13 Hz at the ninth
    // partial, so the upper partials beat faster and roughen the sound.
    Mix(s, Tone(
               len, [=](double t) { return 1.012 * Glide(t, len, 118, 104); }, amp, reed));
    return Mono(Filter(s, Kind::Lowpass, 1400, 0.707), 0.24);
}

Sound Gold() {
    Signal s;
    Mix(s, Coin(B6, 81), 0, 0.75);
    Mix(s, Coin(E7, 83), 0.07);
    return Mono(Room(s, 0.18, 0.4), 0.45);
}

Sound CardComplete() {
    const std::array<double, 4> notes{C6, E6, G6, C7};
    Signal s;
    // Climbs a C major chord in steps of 70 ms with gains 0.8, 0.87, 0.94 and 1.01, and the last
    // note rings longer. The faint C8 afterwards falls on the next step, 4 * 0.07 = 0.28 s.
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Mix(s, Bell(notes[i], last ? 0.9 : 0.6, last ? 0.4 : 0.22, 1.2), 0.07 * static_cast<double>(i),
            0.8 + 0.07 * static_cast<double>(i));
    }
    Mix(s, Bell(C8, 0.4, 0.15), 0.28, 0.15);
    return Mono(Room(s, 0.22, 0.45), 0.45);
}

// The drum under a fanfare's big chord.
Signal Thump() {
    return Tone(
        0.5, [](double t) { return Glide(t, 0.2, 90, 60); },
        [](double t) { return Percussive(t, 0.002, 0.12) * Release(t, 0.5, 0.1); }, {{1, 1, 0}, {2, 0.3, 0.05}});
}

Signal Cymbal(uint64_t seed, double len) {
    return FilteredNoise(len, seed, Kind::Highpass, 0.7, Fixed(6500),
                         [=](double t) { return Percussive(t, 0.003, 0.35) * Release(t, len, 0.3); });
}

// f is in Hz, at and dur in seconds. dur goes to Brass, which adds its release on top.
struct Note {
    double f, at, dur;
};

Sound GameWin() {
    Signal l, r;
    const std::array<Note, 6> melody{
        {{G4, 0, 0.11}, {C5, 0.12, 0.11}, {E5, 0.24, 0.11}, {G5, 0.36, 0.28}, {E5, 0.66, 0.12}, {G5, 0.80, 1.0}}};
    for (const Note& n : melody) {
        Signal b = Brass(n.f, n.dur);
        Mix(l, b, n.at);
        Mix(r, b, n.at);
    }
    // Must equal the start of the melody's last note, since chord, drum, sparkle and cymbals are
    // all placed from it. Moving that note means moving this value.
    const double hit = 0.80;
    const std::array<std::array<double, 3>, 3> chord{{{C4, 0.8, 0.5}, {E4, 0.5, 0.8}, {G4, 0.7, 0.7}}};
    // Each entry is a pitch with its left and right gain. C4 reaches the left at 0.35 * 0.8 = 0.28
    // and the right at 0.175, so the chord spreads while the melody stays centred.
    for (const auto& [f, gl, gr] : chord) {
        Signal b = Brass(f * 1.002, 1.0);
        Mix(l, b, hit, 0.35 * gl);
        Mix(r, b, hit, 0.35 * gr);
    }
    Signal drum = Thump();
    Mix(l, drum, 0, 0.35), Mix(r, drum, 0, 0.35);
    Mix(l, drum, hit, 0.6), Mix(r, drum, hit, 0.6);
    const std::array<double, 4> sparkle{C7, E7, G7, C8};
    for (size_t i = 0; i < sparkle.size(); ++i) Mix(i % 2 ? r : l, Bell(sparkle[i], 0.6, 0.2), hit + 0.08 * i, 0.22);
    // Each side gets its own seed: the same noise on both would sound from the middle instead of
    // filling the width.
    Mix(l, Cymbal(91, 1.2), hit, 0.06);
    Mix(r, Cymbal(92, 1.2), hit, 0.06);
    return Stereo(std::move(l), std::move(r), 0.6, 0.25, 0.7);
}

Sound LevelUpFanfare() {
    Signal l, r;
    const std::array<Note, 4> melody{{{D5, 0, 0.09}, {Fs5, 0.1, 0.09}, {A5, 0.2, 0.09}, {D6, 0.3, 0.55}}};
    for (const Note& n : melody) {
        Signal b = Brass(n.f, n.dur);
        Mix(l, b, n.at);
        Mix(r, b, n.at);
    }
    // Start of the final D6, again shared by harmony, drum and sparkle. The harmony splits by
    // side, A5 slightly sharp on the left and Fs5 slightly flat on the right.
    const double hit = 0.3;
    Mix(l, Brass(A5 * 1.002, 0.55), hit, 0.3);
    Mix(r, Brass(Fs5 * 0.998, 0.55), hit, 0.3);
    Signal drum = Thump();
    Mix(l, drum, hit, 0.45), Mix(r, drum, hit, 0.45);
    const std::array<double, 3> sparkle{D7, Fs7, A7};
    for (size_t i = 0; i < sparkle.size(); ++i) Mix(i % 2 ? r : l, Bell(sparkle[i], 0.5, 0.18), hit + 0.08 * i, 0.2);
    return Stereo(std::move(l), std::move(r), 0.55, 0.22, 0.55);
}

// The count-up of the score: quick ticks, rising a little, thinning out at the end.
Sound Numbers() {
    Signal s;
    const int ticks = 25;
    for (int i = 0; i < ticks; ++i) {
        const double x = static_cast<double>(i) / (ticks - 1);
        const double f = 2400 + 800 * x;
        // The first twenty ticks alternate between 0.8 and 1.0. The last five fade as 0.8, 0.67,
        // 0.53, 0.4 and 0.27, so the count ends softly although the 40 ms pace does not change.
        const double g = i < 20 ? 0.8 + 0.2 * (i % 2) : 0.8 * (1 - (i - 20) / 6.0);
        Signal tick =
            Tone(0.02, Fixed(f), [](double t) { return Percussive(t, 0.0003, 0.0035) * Release(t, 0.02, 0.005); },
                 {{1, 1, 0}, {1.5, 0.3, 0.002}});
        Mix(tick,
            FilteredNoise(0.01, 101 + static_cast<uint64_t>(i), Kind::Bandpass, 2, Fixed(f * 1.6),
                          [](double t) { return Percussive(t, 0.0002, 0.0015); }),
            0, 0.5);
        Mix(s, tick, 0.04 * i, g);
    }
    return Mono(std::move(s), 0.35);
}

Sound ScoreSwoosh() {
    const double len = 0.38;
    Signal s = Swish(111, len, 450, 4200, 0.55, 1.3);
    Mix(s,
        FilteredNoise(len, 112, Kind::Highpass, 0.7, Fixed(5000), [=](double t) { return 0.3 * Hump(t, len, 0.6); }));
    Mix(s, Tone(
               len, [=](double t) { return Glide(t, len, 300, 1100); },
               [=](double t) { return 0.12 * Hump(t, len, 0.55); }, {{1, 1, 0}}));
    // Starts before the 0.38 s swoosh has ended, so the bell grows out of the movement instead of
    // following a gap.
    Mix(s, Bell(E7, 0.35, 0.12), 0.3, 0.18);
    return Mono(Room(s, 0.12, 0.3), 0.45);
}

// The level bar filling: a rising fifth with a light flutter and a sparkle above it.
Sound LevelFill() {
    const double len = 1.0;
    // The huge decay time leaves only the 0.05 s attack of Percussive in effect. The sine then
    // swings the level between 0.5 and 1 thirteen times a second.
    auto env = [=](double t) {
        return Percussive(t, 0.05, 1e9) * (0.75 + 0.25 * std::sin(2 * kPi * 13 * t)) * Release(t, len, 0.08);
    };
    // The glide runs from 392 to 1176 Hz, and the 1.5 partial keeps a fifth sounding above it all
    // the way.
    Signal s = Tone(len, [=](double t) { return Glide(t, len, G4, 3 * G4); }, env,
                    {{1, 1, 0}, {1.5, 0.35, 0}, {2, 0.25, 0}, {3, 0.1, 0}});
    Mix(s, FilteredNoise(
               len, 121, Kind::Bandpass, 4, [=](double t) { return Glide(t, len, 2000, 6000); },
               [=](double t) { return 0.35 * env(t); }));
    return Mono(Room(s, 0.15, 0.35), 0.3);
}

// A soft chord that swells under a reward jingle.
Signal Pad(double root, double len) {
    // The partials themselves form the chord: root, fifth (1.5), octave (2) and the major third
    // above the octave (2.52). One Tone call therefore gives the whole harmony.
    return Tone(len, Fixed(root), [=](double t) { return 0.3 * Hump(t, len, 0.35); },
                {{1, 1, 0}, {1.5, 0.6, 0}, {2, 0.5, 0}, {2.52, 0.3, 0}});
}

Sound LevelUpPanel() {
    Signal l, r;
    const std::array<double, 5> notes{G5, B5, D6, G6, B6};
    // Even notes lean left and odd notes lean right, at 1.0 against 0.6, so the rising notes swing
    // from side to side without leaving either ear.
    for (size_t i = 0; i < notes.size(); ++i) {
        Signal b = Bell(notes[i], 0.7, 0.3);
        Mix(l, b, 0.06 * i, i % 2 ? 0.6 : 1.0);
        Mix(r, b, 0.06 * i, i % 2 ? 1.0 : 0.6);
    }
    Signal pad = Pad(G4, 1.1);
    Mix(l, pad, 0), Mix(r, pad, 0);
    return Stereo(std::move(l), std::move(r), 0.5, 0.25, 0.6);
}

Sound DailyRewardPanel() {
    Signal l, r;
    const std::array<double, 3> notes{E6, G6, C7};
    for (size_t i = 0; i < notes.size(); ++i) {
        Signal b = Bell(notes[i], 0.7, 0.3);
        Mix(l, b, 0.09 * i, i % 2 ? 0.6 : 1.0);
        Mix(r, b, 0.09 * i, i % 2 ? 1.0 : 0.6);
    }
    Signal coin = Coin(G7, 131);
    // The right channel gets the coin 20 ms later at the same gain, which widens it and draws it
    // towards the left.
    Mix(l, coin, 0.28, 0.25), Mix(r, coin, 0.3, 0.25);
    Signal pad = Pad(C5, 0.9);
    Mix(l, pad, 0, 0.8), Mix(r, pad, 0, 0.8);
    Mix(l, FilteredNoise(0.6, 132, Kind::Highpass, 0.7, Fixed(7000), [](double t) { return 0.04 * Hump(t, 0.6, 0.3); }),
        0.2);
    Mix(r, FilteredNoise(0.6, 133, Kind::Highpass, 0.7, Fixed(7000), [](double t) { return 0.04 * Hump(t, 0.6, 0.3); }),
        0.2);
    return Stereo(std::move(l), std::move(r), 0.5, 0.25, 0.6);
}

Sound PopIn() { return Mono(Bubble(300, 1000, 0.03), 0.34); }
Sound PopOut() { return Mono(Bubble(900, 280, 0.035), 0.32); }

// Two pitched ticks: up for on, down for off.
Sound Toggle(double first, double second) {
    // Both clicks derive from their note: A5 gives a body of 440 Hz, a tick of 2200 Hz and a tail
    // of 880 Hz. Swapping the arguments is what turns the on sound into the off sound.
    Signal s = Click(141, first * 0.5, first * 2.5, first, 0.025);
    Mix(s, Click(142, second * 0.5, second * 2.5, second, 0.025), 0.055);
    return Mono(std::move(s), 0.35);
}

Sound SwitchArrow() {
    Signal s = Swish(151, 0.07, 1500, 4500, 0.6);
    for (float& v : s) v *= 0.5f;
    Mix(s, Click(152, 700, 2600), 0.055);
    return Mono(std::move(s), 0.35);
}

Sound MenuIn() {
    Signal s = Swish(161, 0.28, 3000, 700, 0.7);
    // Comes just after the sweep's peak, which lies at 0.7 * 0.28 = 0.196 s, so the menu seems to
    // settle into place.
    Mix(s, Bubble(220, 440, 0.03), 0.22, 0.5);
    return Mono(Room(s, 0.1, 0.2), 0.4);
}

// Similar names lead to different recipes: LevelUpPanel is the bell arpeggio, while
// Level_Up_Win_Panel is the brass fanfare. An id without a case falls through to an empty Sound.
Sound Make(SoundClip id) {
    switch (id) {
        case SoundClip::Card_Distribute: return CardDistribute();
        case SoundClip::Hint: return Hint();
        case SoundClip::Undo: return Undo();
        case SoundClip::Click: return UiClick();
        case SoundClip::OpenColumn: return OpenColumn();
        case SoundClip::Swap: return Swap();
        case SoundClip::Error: return Error();
        case SoundClip::Game_Win: return GameWin();
        case SoundClip::Card_Draw: return CardDraw();
        case SoundClip::Card_Complete: return CardComplete();
        case SoundClip::Distribution_Initial: return DealSpider();
        case SoundClip::Numbers: return Numbers();
        case SoundClip::LevelUpPanel: return LevelUpPanel();
        case SoundClip::DailyRewardPanel: return DailyRewardPanel();
        case SoundClip::Gold: return Gold();
        case SoundClip::Distribution_Spiderette: return DealSpiderette();
        case SoundClip::Pop_In: return PopIn();
        case SoundClip::Pop_Out: return PopOut();
        case SoundClip::Select_Group_Tab: return Mono(Click(171, 520, 2000), 0.33);
        case SoundClip::Select_Tab: return Mono(Click(172, 640, 2600, A6, 0.04), 0.35);
        case SoundClip::Toggle_Selection: return Mono(Click(173, 560, 2200, D6, 0.03), 0.35);
        case SoundClip::Toggle_Bool_On: return Toggle(A5, E6);
        case SoundClip::Toggle_Bool_Off: return Toggle(E6, A5);
        case SoundClip::Tab_General: return Mono(Click(174, 380, 1600), 0.33);
        case SoundClip::Menu_In: return MenuIn();
        case SoundClip::Switch: return SwitchArrow();
        case SoundClip::Tab_Selection_Upper: return Mono(Click(175, 720, 2800, E6, 0.025), 0.35);
        case SoundClip::Score_Swoosh: return ScoreSwoosh();
        case SoundClip::Level_Fill: return LevelFill();
        case SoundClip::Level_Up_Win_Panel: return LevelUpFanfare();
    }
    return {};
}

// Lists the clips whose recipes end in Stereo. The channel count has to be known before rendering,
// because deferred clips declare it up front; a new stereo recipe must be added here or Pcm folds
// it to mono.
bool IsStereo(SoundClip id) {
    return id == SoundClip::Game_Win || id == SoundClip::Level_Up_Win_Panel || id == SoundClip::LevelUpPanel ||
           id == SoundClip::DailyRewardPanel;
}

// The samples in the layout the clip declares, whichever way the recipe made them.
std::vector<int16_t> Pcm(Sound s, bool stereo) {
    // A mono recipe in a stereo clip plays the same signal on both sides.
    if (stereo) return ToPcm(s.left, s.right.empty() ? s.left : s.right, s.peak);
    if (!s.right.empty()) {
        // Left is padded with silence to the longer length, so the averaging loop stays within
        // bounds when right is longer.
        s.left.resize(std::max(s.left.size(), s.right.size()), 0.0f);
        for (size_t i = 0; i < s.right.size(); ++i) s.left[i] = 0.5f * (s.left[i] + s.right[i]);
    }
    return ToPcm(s.left, s.peak);
}

// Rests on SoundClipName giving an empty name for ids it does not know. Both public clip functions
// check this first, which keeps stray values out of Make and out of the bank's index.
bool Known(SoundClip id) { return !SoundClipName(id).empty(); }

// Places each clip in the slot that slotOf names. Clips without a slot, or with one at or past
// slots, are skipped; slots that no clip claims keep a default AudioClip; if two clips name the
// same slot, the higher id wins.
template <typename SlotOf>
std::vector<AudioClip> ListOf(int slots, SlotOf slotOf) {
    std::vector<AudioClip> list(static_cast<size_t>(slots));
    for (int v = 0; v < kSoundClipCount; ++v) {
        const auto id = static_cast<SoundClip>(v);
        if (auto slot = slotOf(id); slot && *slot < slots) list[static_cast<size_t>(*slot)] = SoundBankClip(id);
    }
    return list;
}

}  // namespace

// Renders anew on each call and stores nothing, so repeated use costs the full synthesis every
// time.
AudioClip SynthesizeSoundClip(SoundClip id) {
    if (!Known(id)) return {};
    return AudioClip(std::string(SoundClipName(id)), IsStereo(id) ? 2 : 1, Pcm(Make(id), IsStereo(id)));
}

AudioClip SoundBankClip(SoundClip id) {
    if (!Known(id)) return {};
    // Built once, on the first call with a known id. This creates just names, channel counts and
    // callbacks, so no recipe runs here.
    static const std::array<AudioClip, kSoundClipCount> bank = [] {
        std::array<AudioClip, kSoundClipCount> b;
        for (int v = 0; v < kSoundClipCount; ++v) {
            const auto clip = static_cast<SoundClip>(v);
            // The callback captures clip by value because it outlives this loop. It must return
            // samples for the same channel count as declared beside it, so both ask IsStereo.
            b[static_cast<size_t>(v)] = AudioClip::Deferred(std::string(SoundClipName(clip)), IsStereo(clip) ? 2 : 1,
                                                            [clip] { return Pcm(Make(clip), IsStereo(clip)); });
        }
        return b;
    }();
    return bank[static_cast<size_t>(static_cast<int32_t>(id))];
}

std::vector<AudioClip> GameClipList() { return ListOf(kGameClipSlots, GameClipSlot); }
std::vector<AudioClip> MenuClipList() { return ListOf(kMenuClipSlots, MenuClipSlot); }

}  // namespace spider
