// The kinds of tween: what each creator reads at the start and writes as it goes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/tween_runner.h"
#include "platform/ui.h"

namespace spider {
namespace {

// Exactly `to` at p == 1, so every tween ends on its target to the bit. Curves that
// overshoot pass p above 1 on the way and are extrapolated.
float Mix(float from, float to, float p) { return p == 1.0f ? to : from + (to - from) * p; }
// Each component goes through the scalar form, so the exact landing at p == 1 holds for every
// axis.
Vec2 Mix(Vec2 from, Vec2 to, float p) { return {Mix(from.x, to.x, p), Mix(from.y, to.y, p)}; }
Vec3 Mix(Vec3 from, Vec3 to, float p) { return {Mix(from.x, to.x, p), Mix(from.y, to.y, p), Mix(from.z, to.z, p)}; }
spider::Color Mix(spider::Color from, spider::Color to, float p) {
    return {Mix(from.r, to.r, p), Mix(from.g, to.g, p), Mix(from.b, to.b, p), Mix(from.a, to.a, p)};
}

// From the value read at the start straight to the target.
template <typename T, typename Get, typename Set>
class LerpBody final : public TweenBody {
public:
    // The getter and setter are kept by their own types, so each call site gets its own class.
    // `to_` is fixed here, but `from_` stays zero until Begin has run, so Apply relies on Begin
    // coming first.
    LerpBody(Get get, Set set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override { from_ = get_(); }
    void Apply(float p) override { set_(Mix(from_, to_, p)); }

private:
    Get get_;
    Set set_;
    T from_{};
    T to_;
};

// T is deduced from `to` alone, so the target's type picks the Mix overload, and the getter and
// setter must deal in that type.
template <typename T, typename Get, typename Set>
std::unique_ptr<TweenBody> Lerp(Get get, Set set, T to) {
    return std::make_unique<LerpBody<T, Get, Set>>(std::move(get), std::move(set), to);
}

// The turn from `from` to `to` that is at most half a turn, ending on `to` itself.
float ShortWayFrom(float from, float to) {
    // fmod keeps the sign of the difference, so d lies within a full turn either way, and the two
    // corrections bring it above -180 and up to 180. From 350 to 10 the difference is -340, which
    // becomes 20, and the start returned is -10. An exact half turn always runs upwards: 180 to 0
    // starts at -180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    // The start is moved by whole turns and the target is left alone. Extra turns in the target
    // are therefore dropped: from 0 to 720 gives d = 0 and a start of 720, with no motion.
    return to - d;
}

template <typename Get, typename Set>
class RotateBody final : public TweenBody {
public:
    RotateBody(Get get, Set set, Vec3 to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override {
        Vec3 f = get_();
        // Each axis picks its short way on its own. The first value written may differ from the
        // one read by whole turns, which is the same orientation.
        from_ = {ShortWayFrom(f.x, to_.x), ShortWayFrom(f.y, to_.y), ShortWayFrom(f.z, to_.z)};
    }
    void Apply(float p) override { set_(Mix(from_, to_, p)); }

private:
    Get get_;
    Set set_;
    Vec3 from_{};
    Vec3 to_;
};

template <typename Get, typename Set>
std::unique_ptr<TweenBody> Turn(Get get, Set set, Vec3 to) {
    return std::make_unique<RotateBody<Get, Set>>(std::move(get), std::move(set), to);
}

// A swing that dies away: `swings` half-waves whose size falls evenly to zero at the end;
// the half-waves on the far side of the start are scaled by the elasticity.
template <typename Get, typename Set>
class PunchBody final : public TweenBody {
public:
    PunchBody(Get get, Set set, Vec3 punch, float swings, float elasticity)
        : get_(std::move(get)), set_(std::move(set)), punch_(punch), swings_(swings), elasticity_(elasticity) {}
    void Begin() override { origin_ = get_(); }
    void Apply(float p) override {
        // A punch has no target of its own: it ends on the value read in Begin, written back
        // untouched by the wave arithmetic.
        if (p == 1.0f) {
            set_(origin_);
            return;
        }
        // With 4 swings, p = 0.125 is the crest of the first half-wave and gives 0.875 of the
        // punch. At p = 0.375 the sine is -1, and an elasticity of 0.5 leaves -0.5 * 0.625, about
        // -0.31 of it. Elasticity 0 flattens the far side altogether.
        float wave = std::sin(std::numbers::pi_v<float> * swings_ * p);
        if (wave < 0) wave *= elasticity_;
        set_(origin_ + punch_ * ((1 - p) * wave));
    }

private:
    Get get_;
    Set set_;
    Vec3 punch_;
    float swings_;
    float elasticity_;
    Vec3 origin_{};
};

// Vibrato counts half-waves per second: 10 over half a second gives 5. A negative vibrato or
// duration counts as zero in that product, and the floor of one half-wave then applies.
template <typename Get, typename Set>
Tween Punch(Transform& t, Get get, Set set, Vec3 punch, float duration, float vibrato, float elasticity) {
    // At least one swing out and back, whatever the vibrato.
    float swings = std::max(1.0f, (vibrato > 0 ? vibrato : 0) * (duration > 0 ? duration : 0));
    // Held to 0..1, so the far side never swings wider than the near side.
    float e = elasticity >= 0 ? std::min(elasticity, 1.0f) : 0;
    // Linear is passed in place of the runner's default ease because the body shapes p itself; a
    // curve on top would bunch up the waves and bend the even decay.
    return TweenRunner::Get().Add(TweenTarget::Of(t), duration,
                                  std::make_unique<PunchBody<Get, Set>>(std::move(get), std::move(set), punch, swings, e),
                                  Ease::Linear);
}

// A straight move with parabolic hops added to the world height. The transform is held by
// reference, so the body may only be applied while that transform exists.
class JumpBody final : public TweenBody {
public:
    JumpBody(Transform& t, Vec3 to, float power, int jumps) : t_(t), to_(to), power_(power), jumps_(jumps) {}
    void Begin() override { from_ = t_.position(); }
    void Apply(float p) override {
        Vec3 at = Mix(from_, to_, p);
        // The factor 4 makes each hop peak exactly `power_` above the straight line. With 2 jumps,
        // p = 0.25 gives s = 0.5 and 4 * 0.5 * 0.5 = 1, the top of the first hop; p = 0.5 gives s
        // = 0, a landing.
        if (p != 1.0f && jumps_ > 0) {
            float hop = p * static_cast<float>(jumps_);
            float s = hop - std::floor(hop);  // progress within this hop
            at.y += power_ * 4 * s * (1 - s);
        }
        t_.SetPosition(at);
    }

private:
    Transform& t_;
    Vec3 to_;
    float power_;
    int jumps_;
    Vec3 from_{};
};

// The limits are tested before the cast because converting an out-of-range double to int is
// undefined. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double v) {
    v = std::round(v);
    return v >= INT_MAX ? INT_MAX : v <= INT_MIN ? INT_MIN : static_cast<int>(v);
}

class IntBody final : public TweenBody {
public:
    IntBody(std::function<int()> get, std::function<void(int)> set, int to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override { from_ = get_ ? get_() : 0; }
    void Apply(float p) override {
        if (!set_) return;
        // `to_` is widened before the subtraction, since the distance between two ints may not fit
        // in an int. From 0 to 10, p = 0.25 gives 2.5 and writes 3. An overshooting curve near the
        // int limits is clamped by RoundToInt.
        set_(p == 1.0f ? to_ : RoundToInt(from_ + (static_cast<double>(to_) - from_) * p));
    }

private:
    std::function<int()> get_;
    std::function<void(int)> set_;
    int to_;
    int from_ = 0;
};

}  // namespace

namespace Tweens {

// The lambdas hold only a reference to the transform. The TweenTarget passed beside them carries
// the life token by which the runner knows the transform is gone; the other creators here pair the
// two in the same way.
Tween Move(Transform& t, Vec3 to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(t), duration,
        Lerp([&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to));
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(t), duration,
        Lerp([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to));
}

// Turn, unlike Lerp, takes the short way on each axis, so the path can leave 0..360 while it runs.
Tween Rotate(Transform& t, Vec3 euler, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(t), duration,
        Turn([&t] { return t.eulerAngles(); }, [&t](Vec3 v) { t.SetEulerAngles(v); }, euler));
}

Tween LocalRotate(Transform& t, Vec3 euler, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(t), duration,
        Turn([&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); }, euler));
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(t), duration,
        Lerp([&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to));
}

Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

// The position read at the start is also the resting place, so `punch` is an offset and not a
// destination.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
    return Punch(
        t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
    return Punch(
        t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, punch, duration, vibrato,
        elasticity);
}

Tween PunchRotation(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
    return Punch(
        t, [&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); }, punch, duration,
        vibrato, elasticity);
}

// A negative count becomes zero, which leaves a plain straight move.
Tween Jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    return TweenRunner::Get().Add(TweenTarget::Of(t), duration,
                                  std::make_unique<JumpBody>(t, to, jumpPower, std::max(0, numJumps)));
}

Tween Float(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration) {
    // Calling an empty std::function throws, so a missing getter reads as 0 and a missing setter
    // drops the writes.
    auto get = [g = std::move(getter)] { return g ? g() : 0.0f; };
    auto set = [s = std::move(setter)](float v) {
        if (s) s(v);
    };
    return TweenRunner::Get().Add(TweenTarget::Of(owner), duration, Lerp(std::move(get), std::move(set), to));
}

// IntBody is used instead of Lerp so that the steps between are rounded and kept within int.
Tween Int(const Object& owner, std::function<int()> getter, std::function<void(int)> setter, int to, float duration) {
    return TweenRunner::Get().Add(TweenTarget::Of(owner), duration,
                                  std::make_unique<IntBody>(std::move(getter), std::move(setter), to));
}

// An overshooting curve can push the field outside 0..1; Image::Draw clamps it when drawing.
Tween Fill(Image& image, float to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(image), duration,
        Lerp([&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, to));
}

// Touches only the alpha channel, so red, green and blue can change meanwhile without being
// overwritten.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(graphic), duration,
        Lerp([&graphic] { return graphic.color.a; }, [&graphic](float v) { graphic.color.a = v; }, alpha));
}

// Fades everything below the group, because Graphic::EffectiveColor multiplies in the alpha of
// each enabled group above it.
Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(group), duration,
        Lerp([&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, alpha));
}

// The type is written spider::Color because this function's own name hides it inside Tweens.
Tween Color(Graphic& graphic, spider::Color to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(graphic), duration,
        Lerp([&graphic] { return graphic.color; }, [&graphic](spider::Color c) { graphic.color = c; }, to));
}

// The getter and setter convert through the anchors on each call, so the motion stays relative to
// them even if the parent is resized on the way.
Tween AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return TweenRunner::Get().Add(
        TweenTarget::Of(rect), duration,
        Lerp([&rect] { return rect.anchoredPosition(); }, [&rect](Vec2 v) { rect.SetAnchoredPosition(v); }, to));
}

}  // namespace Tweens
}  // namespace spider
