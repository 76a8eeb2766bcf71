#pragma once
// A particle effect drawn inside a UI canvas: bits of paper that burst, fall, spin and flutter,
// for the celebration effects. Positions are the canvas's units, relative to the object's
// pivot; y up. The effect draws nothing and takes no touch until played, and stops itself
// once it has emitted for `duration` seconds and its last particle has died.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/ui.h"

namespace spider {

class UIParticles : public Graphic {
public:
    UIParticles() { raycastTarget = false; }

    float duration = 1;          // seconds of emission
    int burstCount = 0;          // particles made at once when played
    float ratePerSecond = 0;     // particles made each second while emitting
    Vec2 emitterSize{0, 0};      // particles start anywhere in this box around the pivot
    float angle = 90;            // direction of flight in degrees, 90 straight up
    float spread = 30;           // up to this many degrees either side of it
    float speedMin = 400, speedMax = 900;  // units per second
    float gravity = -900;        // units per second squared, along y
    float drag = 0.8f;           // share of the speed lost per second
    float lifeMin = 2, lifeMax = 3;        // seconds
    Vec2 sizeMin{12, 18}, sizeMax{20, 30};  // width, height of a piece
    float spinMax = 360;         // degrees per second either way
    float flutterMin = 1, flutterMax = 3;  // turns per second of the piece about its long axis
    float swayAmplitude = 0;     // units of side-to-side drift, for falling pieces
    std::vector<Color> palette{Color::white()};
    int maxParticles = 0;        // at most this many in the air at once (0: no limit)
    // Steps of the pieces' flight a second (0: every frame). Bits of paper read as smooth well
    // below the frame rate, and each step redraws every piece's old and new place.
    float stepsPerSecond = 0;
    uint32_t seed = 1;           // the same seed plays the same effect

    // Starts the effect; while it still plays, nothing new happens.
    void Play();
    void Stop();  // no more new particles; the flying ones finish
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Draw(DrawList& out) const override;
    void Describe(Dump& out) const override;

protected:
    void Update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0, life = 1;
        float rotation = 0, spin = 0;
        float flutterPhase = 0, flutterRate = 1;
        float swayPhase = 0;
        Vec2 size;
        Color color;
    };
    void Emit();
    float Between(float a, float b);

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool emitting_ = false;
    float elapsed_ = 0;
    float owed_ = 0;  // fractional particles carried to the next frame
    float pending_ = 0;  // seconds not yet stepped
};

}  // namespace spider
