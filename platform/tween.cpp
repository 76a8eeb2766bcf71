// The tween runner: keeps the tweens in creation order, advances them in the frame hook,
// and kills them by handle or by target. Callbacks may make and kill tweens at any time:
// states are never freed while a pass over them or a callback runs.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine_state.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween_runner.h"

namespace spider {
namespace {

// Game time is summed from frame steps: a tween due at a frame's time must not slip to the
// next frame over rounding.
constexpr double kEpsilon = 1e-5;

// Exceptions stop here, so a failing callback is logged and its tween carries on. One thrown by a
// tween's body reaches Guard instead and ends the tween.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception in a tween callback");
    }
}

// A length of time from outside: negative or not a number reads as none.
double Seconds(float value, const char* what) {
    // Comparisons with NaN are false, so NaN falls through to the warning along with negative
    // values.
    if (value >= 0) return value;
    Debug::LogWarning("Tween " + std::string(what) + " " + std::to_string(value) +
                      " is not a length of time; taken as 0");
    return 0;
}

}  // namespace

TweenTarget TweenTarget::Of(Transform& t) {
    return {&t, &t.gameObject(), t.gameObject().LifeToken()};
}

// The key is the address of the Object part, and kills by component must compare that same
// address. For anything but a game object or component, object stays null, so a kill by game
// object does not match it.
TweenTarget TweenTarget::Of(const Object& o) {
    TweenTarget target{&o, nullptr, o.LifeToken()};
    if (auto* g = dynamic_cast<const GameObject*>(&o))
        target.object = g;
    else if (auto* c = dynamic_cast<const Component*>(&o))
        target.object = &c->gameObject();
    return target;
}

TweenRunner& TweenRunner::Get() { return detail::State().tweens; }

// Ids only grow and new tweens go at the end, which keeps the list sorted by id. Find depends on
// that.
Tween TweenRunner::Add(TweenTarget target, float duration, std::unique_ptr<TweenBody> body, Ease ease) {
    auto s = std::make_unique<State>();
    s->id = nextId_++;
    s->target = std::move(target);
    s->createdAt = Time::timeAsDouble();
    s->duration = Seconds(duration, "duration");
    s->ease = ease;
    s->body = std::move(body);
    Tween handle(s->id);
    tweens_.push_back(std::move(s));
    return handle;
}

// Binary search over the ids. Compact leaves gaps between them but keeps their order, so a handle
// to a removed tween finds a larger id or the end and gives null.
TweenRunner::State* TweenRunner::Find(uint64_t id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<State>& s, uint64_t v) { return s->id < v; });
    return it != tweens_.end() && (*it)->id == id ? it->get() : nullptr;
}

void TweenRunner::SetEase(uint64_t id, Ease ease) {
    if (State* s = Find(id); s && s->Live()) s->ease = ease;
}

void TweenRunner::SetDelay(uint64_t id, float seconds) {
    // Once started, the position has been measured with the old delay, and a new one would make
    // the tween jump.
    if (State* s = Find(id); s && s->Live() && !s->started) s->delay = Seconds(seconds, "delay");
}

void TweenRunner::SetOnUpdate(uint64_t id, std::function<void()> fn) {
    if (State* s = Find(id); s && s->Live()) s->onUpdate = std::move(fn);
}

void TweenRunner::SetOnComplete(uint64_t id, std::function<void()> fn) {
    if (State* s = Find(id); s && s->Live()) s->onComplete = std::move(fn);
}

bool TweenRunner::IsActive(uint64_t id) const {
    const State* s = Find(id);
    return s && s->Live();
}

bool TweenRunner::IsPlaying(uint64_t id) const {
    const State* s = Find(id);
    return s && s->Live() && s->started;
}

// The flag goes up before Begin, so a Kill with completion made from inside Begin does not begin a
// second time. Begin may also end the tween, so callers must stop on false.
bool TweenRunner::Start(State& s) {
    s.started = true;
    s.body->Begin();
    return s.Live();
}

// Apply and the callbacks can kill this tween, so Live is checked again after each. ending is set
// first: a completing Kill from inside the last write then returns from Finish and does not run
// the end twice.
void TweenRunner::Write(State& s, float p, bool last) {
    if (last) s.ending = true;
    s.body->Apply(p);
    if (!s.Live()) return;
    if (s.onUpdate) {
        auto fn = s.onUpdate;  // the callback may replace its own slot
        Call(fn);
    }
    if (!last || !s.Live()) return;
    // Marked dead before the callback, which therefore sees the tween as inactive and cannot
    // complete it again.
    s.dead = true;
    auto fn = std::move(s.onComplete);
    s.onComplete = nullptr;
    Call(fn);
}

void TweenRunner::Step(State& s, double now) {
    const double pos = now - s.createdAt - s.delay;
    if (pos < -kEpsilon) return;
    if (!s.started && !Start(s)) return;
    // A duration of zero is last on its first step, so the division below is not reached with
    // zero.
    const bool last = pos >= s.duration - kEpsilon;
    // The last write passes exactly 1 and skips the ease, so rounding in the curve cannot miss the
    // target.
    Write(s, last ? 1.0f : ApplyEase(s.ease, static_cast<float>(pos / s.duration)), last);
}

void TweenRunner::Finish(State& s) {
    if (s.ending) return;  // already writing its end
    // A tween still in its delay has to begin first, so that its body is set up before the end is
    // applied.
    if (!s.started && !Start(s)) return;
    Write(s, 1.0f, true);
}

template <typename F>
void TweenRunner::Guard(State& s, F&& work) {
    // A counter and not a flag, because a callback inside Update may call Kill and nest another
    // guard. Both handlers swallow the exception, so the decrement below is reached and Compact is
    // not blocked for good.
    ++busy_;
    try {
        work();
    } catch (const std::exception& e) {
        Debug::LogException(e);
        s.dead = true;
    } catch (...) {
        Debug::LogException("unknown exception in a tween");
        s.dead = true;
    }
    --busy_;
}

// The state is only marked here and stays in the list until a Compact that finds no pass running.
void TweenRunner::Kill(uint64_t id, bool complete) {
    State* s = Find(id);
    if (!s || !s->Live()) return;
    if (complete)
        Guard(*s, [this, s] { Finish(*s); });
    else
        s->dead = true;
}

// Holding busy_ over the whole loop keeps a completion that calls KillAll from erasing entries, so
// the indexes below n stay valid.
void TweenRunner::Kill(const Match& match, bool complete) {
    ++busy_;
    // Only the tweens there now: completions may make new ones for the same target.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        State& s = *tweens_[i];
        if (!s.Live() || !match(s.target)) continue;
        if (complete)
            Guard(s, [this, &s] { Finish(s); });
        else
            s.dead = true;
    }
    --busy_;
}

bool TweenRunner::Any(const Match& match) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const std::unique_ptr<State>& s) { return s->Live() && match(s->target); });
}

void TweenRunner::KillAll() {
    for (auto& s : tweens_) s->dead = true;
    // Called from a callback, this removes nothing yet; the marked tweens go when the running
    // Update compacts.
    Compact();
}

// Dead tweens can still be in the list, so its size would count too many.
int TweenRunner::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<State>& s) { return s->Live(); }));
}

void TweenRunner::Update() {
    // Read once, so every tween in the pass is placed at the same time.
    const double now = Time::timeAsDouble();
    ++busy_;
    // By index and up to the current end: tweens made by callbacks join this pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The list holds pointers, so this reference survives the list growing when a callback
        // adds a tween.
        State& s = *tweens_[i];
        if (s.Live()) Guard(s, [this, &s, now] { Step(s, now); });
    }
    --busy_;
    Compact();
}

void TweenRunner::Compact() {
    if (busy_ > 0) return;
    // Live is asked instead of dead alone, so tweens whose target is gone are dropped too, with no
    // callback.
    std::erase_if(tweens_, [](const std::unique_ptr<State>& s) { return !s->Live(); });
}

// ---- the handle ----

Tween Tween::SetEase(Ease ease) const {
    // A handle carries just the id and looks the tween up on each call, so one kept after the end
    // finds nothing to change.
    TweenRunner::Get().SetEase(id_, ease);
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    TweenRunner::Get().SetDelay(id_, seconds);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) const {
    TweenRunner::Get().SetOnUpdate(id_, std::move(fn));
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    TweenRunner::Get().SetOnComplete(id_, std::move(fn));
    return *this;
}
void Tween::Kill(bool complete) const { TweenRunner::Get().Kill(id_, complete); }
bool Tween::IsActive() const { return TweenRunner::Get().IsActive(id_); }
bool Tween::IsPlaying() const { return TweenRunner::Get().IsPlaying(id_); }

// ---- by target ----

namespace Tweens {
namespace {
TweenRunner::Match Keyed(const void* key) {
    return [key](const TweenTarget& t) { return t.key == key; };
}
TweenRunner::Match OfObject(const GameObject* object) {
    return [object](const TweenTarget& t) { return t.object == object; };
}
}  // namespace

void Kill(const Transform& target, bool complete) { TweenRunner::Get().Kill(Keyed(&target), complete); }
void Kill(const Component& target, bool complete) {
    // The cast gives the address that TweenTarget::Of stored for an Object. As untyped pointers,
    // the addresses of a component and of its base part need not be equal.
    TweenRunner::Get().Kill(Keyed(static_cast<const Object*>(&target)), complete);
}
// Matches on the owning object and not the key, so tweens of its transform and components are
// included.
void Kill(const GameObject& target, bool complete) { TweenRunner::Get().Kill(OfObject(&target), complete); }
void KillAll() { TweenRunner::Get().KillAll(); }

bool IsTweening(const Transform& target) { return TweenRunner::Get().Any(Keyed(&target)); }
bool IsTweening(const Component& target) {
    return TweenRunner::Get().Any(Keyed(static_cast<const Object*>(&target)));
}
bool IsTweening(const GameObject& target) { return TweenRunner::Get().Any(OfObject(&target)); }
int ActiveCount() { return TweenRunner::Get().ActiveCount(); }

}  // namespace Tweens
}  // namespace spider
