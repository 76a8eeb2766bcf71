/*
 * Runs a burst-and-stream particle effect on the CPU and draws each piece as a rotated quad. Play
 * seeds the generator and emits the burst, Update adds the streamed pieces, moves them all and
 * drops the dead, and Draw turns what is left into quads without changing it. Pieces and emission
 * state are shared by all three, and the effect counts as playing until both have run out.
 */
#include "platform/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "platform/dump.h"
#include "platform/time.h"

namespace spider {
namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kFadeShare = 0.25f;  // the last quarter of a life fades out
}  // namespace

float UIParticles::Between(float a, float b) {
    // The distribution needs its lower bound first, so the ends may be given in either order.
    std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
    return a == b ? a : d(rng_);
}

void UIParticles::Play() {
    if (isPlaying()) return;  // as a particle system does: a playing effect goes on as it is
    rng_.seed(seed);
    particles_.clear();
    emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
    pending_ = 0;
    for (int i = 0; i < burstCount; ++i) Emit();
}

// Pieces in the air keep isPlaying true, so a Play that comes before they die is ignored.
void UIParticles::Stop() { emitting_ = false; }

void UIParticles::Emit() {
    if (maxParticles > 0 && static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = {Between(-emitterSize.x / 2, emitterSize.x / 2), Between(-emitterSize.y / 2, emitterSize.y / 2)};
    // With angle 90 and spread 30 the heading falls between 60 and 120 degrees.
    const float a = (angle + Between(-spread, spread)) * kDegToRad;
    const float speed = Between(speedMin, speedMax);
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.life = Between(lifeMin, lifeMax);
    p.rotation = Between(0, 360);
    p.spin = Between(-spinMax, spinMax);
    p.flutterPhase = Between(0, 6.2831853f);
    p.flutterRate = Between(flutterMin, flutterMax) * 6.2831853f;
    p.swayPhase = Between(0, 6.2831853f);
    p.size = {Between(sizeMin.x, sizeMax.x), Between(sizeMin.y, sizeMax.y)};
    p.color = palette.empty() ? Color::white()
                              : palette[static_cast<size_t>(Between(0, static_cast<float>(palette.size()) - 0.001f))];
    particles_.push_back(p);
}

void UIParticles::Update() {
    if (!isPlaying()) return;
    pending_ += Time::deltaTime();
    // At 30 steps a second a 0.02 s frame only adds to the wait; the next one steps the whole 0.04
    // s.
    if (stepsPerSecond > 0 && pending_ < 1 / stepsPerSecond) return;  // drawn as it was
    const float dt = pending_;
    pending_ = 0;
    if (emitting_) {
        elapsed_ += dt;
        owed_ += ratePerSecond * dt;
        // A piece refused at maxParticles is still paid off here, so it is not made up later.
        for (; owed_ >= 1; owed_ -= 1) Emit();
        if (elapsed_ >= duration) emitting_ = false;
    }
    // The floor at zero keeps a long step from reversing the flight: drag 0.8 over 2 s would give
    // -0.6.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        // This is the slope of swayAmplitude * sin(phase + 2.5 * age), so the summed drift swings
        // by about that amplitude.
        p.position.x += swayAmplitude * std::cos(p.swayPhase + p.age * 2.5f) * dt * 2.5f;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void UIParticles::Draw(DrawList& out) const {
    if (particles_.empty()) return;
    const Color tint = EffectiveColor();
    for (const auto& p : particles_) {
        const float left = p.life - p.age;
        // For a life of 2 s the fade takes the last 0.5 s; at age 1.75 the piece is half faded.
        const float fade = std::clamp(left / (p.life * kFadeShare), 0.0f, 1.0f);
        // Turning about its long axis, a piece shows its width shrinking and growing again.
        const float w = p.size.x * std::max(0.15f, std::abs(std::cos(p.flutterPhase + p.age * p.flutterRate))) / 2;
        const float h = p.size.y / 2;
        const float r = p.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
        // Turns the corner about the piece's own middle first, then moves it to the piece's place.
        auto corner = [&](float x, float y) { return LocalToScreen({p.position.x + x * c - y * s, p.position.y + x * s + y * c}); };
        DrawQuad q;
        q.corners = {corner(-w, h), corner(w, h), corner(w, -h), corner(-w, -h)};
        q.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * fade};
        out.Add(std::move(q));
    }
}

void UIParticles::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("playing", isPlaying());
    out.Set("particles", ParticleCount());
}

}  // namespace spider
