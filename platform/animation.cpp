/*
 * Turns keyframes into poses and plays them over time. The clip helpers wrap each list of keys in
 * a track function, and sampling a clip runs its tracks on the target object or its children. Both
 * players keep their own clock and hand it to one shared step, which moves the time on, applies
 * the pose and then fires the events passed. An event may stop, switch or destroy its player, so
 * both players check themselves again before touching their state. While a clip goes on, they also
 * ask the engine to wake at its next key or event.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace spider {

// Progress is clamped to 0..1 first, but the result may leave that range: OutBack gives about
// 1.088 at t = 0.5 and InBack about -0.088.
float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
        case Ease::OutSine: return std::sin(t * std::numbers::pi_v<float> / 2);
        case Ease::InOutSine: return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
        // At t = 1 the formula alone gives about 1.0005, so the ends are returned as they are and
        // the curve lands exactly on 1.
        case Ease::OutElastic: {
            // A decaying spring: overshoots, then settles on 1.
            if (t <= 0 || t >= 1) return t;
            const float c4 = 2 * std::numbers::pi_v<float> / 3;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        }
        case Ease::OutBounce: {
            // Four falling arcs, each bounce lower, landing on 1.
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t >= 1) return 1;
            // The first arc reaches 1 at t = 1 / 2.75, since 7.5625 / 2.75² = 1; the second then
            // dips to 0.75 at t = 1.5 / 2.75 and climbs back to 1.
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) return n1 * (t - 1.5f / d1) * (t - 1.5f / d1) + 0.75f;
            if (t < 2.5f / d1) return n1 * (t - 2.25f / d1) * (t - 2.25f / d1) + 0.9375f;
            return n1 * (t - 2.625f / d1) * (t - 2.625f / d1) + 0.984375f;
        }
    }
    return t;
}

namespace {
Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
float Mix(float a, float b, float t) { return Lerp(a, b, t); }

// Keys must be in ascending time order, as the first one at or after t ends the search. The ease
// applies to each interval on its own, not to the whole track: with InQuad, keys 0 at time 0 and
// 10 at time 1 give 0.625 at t = 0.25. Outside the keys the nearest end value holds. Two keys at
// one time make a jump: the earlier value applies at that time, the later one just after.
template <typename T>
T Evaluate(const std::vector<Keyframe<T>>& keys, float t, Ease ease) {
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Mix(keys[i - 1].value, keys[i].value, ApplyEase(ease, u));
        }
    }
    return keys.back().value;
}

// Paths are looked up afresh at each sample. A path that finds no child gives null, and the clip
// skips that track while the others still apply.
GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void AnimationClip::Sample(GameObject& root, float t) const {
    for (auto& track : tracks)
        if (GameObject* g = Resolve(root, track.path)) track.apply(*g, t);
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe<Vec3>> keys) {
    // The key times must be noted before the keys are moved into the track function.
    NoteKeys(keys);
    // The ease is copied into the track, so changing the clip's ease later affects only tracks
    // added after that.
    Ease e = ease;
    tracks.push_back({std::move(path), [keys = std::move(keys), e](GameObject& g, float t) {
                          g.transform().SetLocalScale(Evaluate(keys, t, e));
                      }});
    return *this;
}

AnimationClip& AnimationClip::LocalPosition(std::string path, std::vector<Keyframe<Vec3>> keys) {
    NoteKeys(keys);
    Ease e = ease;
    tracks.push_back({std::move(path), [keys = std::move(keys), e](GameObject& g, float t) {
                          g.transform().SetLocalPosition(Evaluate(keys, t, e));
                      }});
    return *this;
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Keyframe<float>> keys) {
    NoteKeys(keys);
    Ease e = ease;
    tracks.push_back({std::move(path), [keys = std::move(keys), e](GameObject& g, float t) {
                          // Only z is animated; x and y are read back and written unchanged.
                          Vec3 r = g.transform().localEulerAngles();
                          g.transform().SetLocalEulerAngles({r.x, r.y, Evaluate(keys, t, e)});
                      }});
    return *this;
}

AnimationClip& AnimationClip::Alpha(std::string path, std::vector<Keyframe<float>> keys) {
    NoteKeys(keys);
    Ease e = ease;
    tracks.push_back({std::move(path), [keys = std::move(keys), e](GameObject& g, float t) {
                          float a = Evaluate(keys, t, e);
                          if (auto* grp = g.GetComponent<CanvasGroup>())
                              grp->alpha = a;
                          else if (auto* gr = g.GetComponent<Graphic>())
                              gr->color.a = a;
                      }});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> fn) {
    events.push_back({time, std::move(fn)});
    return *this;
}

float AnimationClip::NextChangeAfter(float t) const {
    // Starting from the length makes the clip's end the answer when no key or event is left. Key
    // times come from the track helpers alone, so a track pushed straight into the list adds none.
    float next = length;
    if (loop && length > 0) t = std::fmod(t, length);
    for (float k : keyTimes_)
        if (k > t) next = std::min(next, k);
    for (const auto& ev : events)
        if (ev.time > t) next = std::min(next, ev.time);
    return next;
}

namespace {
// A clip still playing asks the loop to wake where it next changes: a held key (a message
// shown for two seconds, then faded) draws nothing new, and a still screen would sleep
// through the hold. `speed` is the clip's time per second of game time.
void WakeForNextChange(const AnimationClip& clip, float time, float speed) {
    if (speed <= 0) return;
    // Both times are taken within the current turn: in a loop of length 2 with a key at 0.5, time
    // 2.3 folds to 0.3 and leaves 0.2. Dividing by speed turns clip time into game time, so 1.5
    // left at speed 2 wakes after 0.75 seconds.
    const float left = clip.NextChangeAfter(time) - (clip.loop && clip.length > 0 ? std::fmod(time, clip.length) : time);
    Engine::Get().RequestWake(std::max(0.0f, left) / speed);
}

// Advances a clip's time by dt, firing the events passed; returns whether it ended.
bool Advance(const AnimationClip& clip, GameObject& root, float& time, float dt, const std::function<bool()>& stillHere) {
    float before = time;
    time += dt;
    bool ended = false;
    if (!clip.loop && time >= clip.length) {
        // Clamping puts the last sample exactly on the end pose, and an event set at the length
        // still fires in this step.
        time = clip.length;
        ended = true;
    }
    // The pose is applied before the events, so a handler sees the object as it is at the new
    // time.
    clip.Sample(root, clip.loop && clip.length > 0 ? std::fmod(time, clip.length) : time);
    // Events fire once each as time passes them (looping clips fire every turn).
    if (clip.loop && clip.length > 0) {
        // When b is below a the step crossed the turn's end: with length 1, going from 0.9 to 1.1
        // gives a = 0.9 and b = 0.1, so events after 0.9 or up to 0.1 fire.
        float a = std::fmod(before, clip.length), b = std::fmod(time, clip.length);
        for (auto& ev : clip.events) {
            bool passed = b >= a ? (ev.time > a && ev.time <= b) : (ev.time > a || ev.time <= b);
            if (passed && ev.fn) {
                ev.fn();
                // The handler may have destroyed the player that owns the time reference, so
                // nothing more is touched once this check fails.
                if (!stillHere()) return false;
            }
        }
    } else {
        // The first step includes events at time 0; later steps leave out their start time, which
        // the step before already covered.
        bool first = before <= 0;
        for (auto& ev : clip.events)
            if ((first ? ev.time >= 0 : ev.time > before) && ev.time <= time && ev.fn) {
                ev.fn();
                if (!stillHere()) return false;
            }
    }
    return ended;
}
}  // namespace

void Animation::AddClip(AnimationClipRef clip) {
    if (defaultClip.empty()) defaultClip = clip->name;
    clips[clip->name] = std::move(clip);
}

bool Animation::Play() { return Play(defaultClip); }

// An unknown name returns false and leaves the current clip playing. A known one restarts from 0,
// even if it is already playing, and its first pose shows at once.
bool Animation::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) return false;
    // This is a plain pointer; the entry in the clips map keeps the clip alive while it plays.
    current_ = it->second.get();
    time_ = 0;
    current_->Sample(gameObject(), 0);
    return true;
}

// The object keeps its last sampled pose, and the events still to come do not fire.
void Animation::Stop() { current_ = nullptr; }

const std::string& Animation::currentClip() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (!current_) return;
    const AnimationClip* clip = current_;
    Ref<Animation> self(this);
    bool ended = Advance(*clip, gameObject(), time_, Time::deltaTime(),
                         [&] { return self && self->current_ == clip && self->isActiveAndEnabled(); });
    if (!self || current_ != clip) return;
    if (ended) current_ = nullptr;
    else WakeForNextChange(*clip, time_, 1);
}

void Animation::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("playing", currentClip());
}

void Animator::AddState(const std::string& name, AnimationClipRef clip, std::string next) {
    if (defaultState.empty()) defaultState = name;
    states[name] = State{std::move(clip), std::move(next), 1};
}

// An unknown name changes nothing. A state without a clip becomes current but samples nothing, and
// as it has no end it never leads on by itself.
void Animator::Enter(const std::string& name) {
    auto it = states.find(name);
    if (it == states.end()) return;
    current_ = name;
    time_ = 0;
    finished_ = false;
    if (it->second.clip) it->second.clip->Sample(gameObject(), 0);
}

void Animator::Play(const std::string& stateName) { Enter(stateName); }

// A looping clip's time keeps growing, so the result can pass 1: time 5 in a clip of length 2
// gives 2.5. Without a clip or a length it is 1, as if already done.
float Animator::normalizedTime() const {
    auto it = states.find(current_);
    if (it == states.end() || !it->second.clip || it->second.clip->length <= 0) return 1;
    return time_ / it->second.clip->length;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Enter(defaultState);
}

void Animator::Update() {
    auto it = states.find(current_);
    if (it == states.end() || !it->second.clip || finished_) return;
    const AnimationClip* clip = it->second.clip.get();
    // The name is copied because an event handler may change the current state during the step.
    std::string state = current_;
    Ref<Animator> self(this);
    bool ended = Advance(*clip, gameObject(), time_, Time::deltaTime() * it->second.speed,
                         [&] { return self && self->current_ == state && self->isActiveAndEnabled(); });
    if (!self || current_ != state) return;
    if (ended) {
        // Set before entering the next state, which clears it again. With no next state, or an
        // unknown one, it stays set: the state remains current, holds its end pose and is not
        // advanced again until entered anew.
        finished_ = true;
        std::string next = it->second.next;
        if (!next.empty()) Enter(next);
        return;
    }
    WakeForNextChange(*clip, time_, it->second.speed);
}

void Animator::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("state", current_);
}

}  // namespace spider
