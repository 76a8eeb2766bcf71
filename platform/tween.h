#pragma once
// Tweens: values driven from where they stand to a target over game time.
//
//   Tweens::Move(card.transform(), rest, 0.2f).OnComplete([this] { SetLastGroup(); });
//   Tweens::Int(*this, [this] { return shown; }, [this](int v) { shown = v; Show(v); }, score, 1);
//   Tweens::Kill(holder.transform());  // stop the holder's tweens where they are
//
// A tween reads its start value when it starts, after its delay, and writes its target
// exactly on its last frame. All running tweens advance once per frame, in creation order,
// after the components' Update, routines and delayed calls, so the tween made last wins
// where two drive the same value. A tween made at game time T with delay d and duration s
// ends on the first frame at or after T + d + s, the same rule routines and delayed calls
// follow; one made inside a tween's callback starts in that same pass at no time elapsed.
//
// Every tween belongs to a target: the transform, component or object it drives or that
// owns its getter and setter. When that target is destroyed (with its scene, say), the
// tween dies silently: no callback runs, nothing is written.
#include <cstdint>
#include <functional>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"

namespace spider {

class Image;
class Graphic;
class CanvasGroup;
class RectTransform;

// A handle to one tween. Cheap to copy and safe to keep: once the tween has ended or was
// killed, the handle reads as not active and its setters do nothing.
class Tween {
public:
    Tween() = default;

    // Setters return the handle, for chaining on the creator's result.
    Tween SetEase(Ease ease) const;
    // Seconds to wait before starting; only before it has started.
    Tween SetDelay(float seconds) const;
    // After the value is written, every frame the tween advances (its last one included).
    Tween OnUpdate(std::function<void()> fn) const;
    // Once, after the end value is written; replaces an earlier one.
    Tween OnComplete(std::function<void()> fn) const;

    // Stop it. With `complete`, jump to the end value first and run the callbacks.
    void Kill(bool complete = false) const;
    // Neither ended nor killed, and its target lives.
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenRunner;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;  // ids are never reused
};

namespace Tweens {

// The tweens' default curve, where the game asks for none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Transforms. Move and Jump work in world space, the rest on local values. Rotations take
// Euler angles in degrees and turn each axis the short way round to the exact target.
Tween Move(Transform& t, Vec3 to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween Rotate(Transform& t, Vec3 euler, float duration);
Tween LocalRotate(Transform& t, Vec3 euler, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);

// Punches swing from the start value toward start + punch and back, `vibrato` swings per
// second, shrinking to nothing at the end, so they finish exactly where they began.
// `elasticity` (0 to 1) is how far a swing goes past the start on the other side.
// PunchPosition offsets the world position. Punches default to an even pace (Linear).
Tween PunchPosition(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);

// Goes to `to` along a straight path in world space while hopping `numJumps` times: in the
// middle of each hop the object is `jumpPower` above the path (below it when negative).
Tween Jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);

// Values through a getter and a setter, which belong to `owner` (usually the calling
// component): the tween dies with it, so the getter and setter never outlive what they use.
Tween Float(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration);
// Writes whole numbers: the nearest on the way, exactly `to` at the end.
Tween Int(const Object& owner, std::function<int()> getter, std::function<void(int)> setter, int to, float duration);

// UI.
Tween Fill(Image& image, float to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Color(Graphic& graphic, spider::Color to, float duration);
Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);

// Kill every tween of a target, in creation order; with `complete`, each jumps to its end
// and runs its callbacks (tweens those callbacks make are left running).
// By transform: the tweens of that transform. By component: the tweens of that component
// or owned by it. By object: every tween of the object, its transform and its components.
void Kill(const Transform& target, bool complete = false);
void Kill(const Component& target, bool complete = false);
void Kill(const GameObject& target, bool complete = false);
// Kill every tween, without callbacks.
void KillAll();

// Whether a target has an active tween, by the same rules as Kill.
bool IsTweening(const Transform& target);
bool IsTweening(const Component& target);
bool IsTweening(const GameObject& target);
int ActiveCount();

}  // namespace Tweens
}  // namespace spider
