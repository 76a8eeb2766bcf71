#pragma once
// Keyframed animation of objects: clips of property tracks and timed events, played by a
// clip player (play, play by name, stop) or by a state player (play a named state; a state
// may lead on to another when its clip ends).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace spider {

// Curves shared by clips and tweens.
enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic, InCubic,
    InOutCubic, InSine, OutSine, InOutSine, OutElastic, OutBounce
};
float ApplyEase(Ease ease, float t);

template <typename T>
struct Keyframe {
    float time;
    T value;
};

// What one track does to the animated object (or a child of it found by path) at time t.
struct AnimationTrack {
    std::string path;  // '/'-separated child path from the animated object; empty for itself
    std::function<void(GameObject& target, float t)> apply;
};

struct AnimationEvent {
    float time;
    std::function<void()> fn;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    Ease ease = Ease::Linear;  // between keyframes
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    void Sample(GameObject& root, float t) const;
    // The first time after `t` where a key or an event falls, or the end: what a still
    // screen must wake for while the clip holds a value (none for a looping clip's turn end).
    float NextChangeAfter(float t) const;

    // Track helpers.
    AnimationClip& Scale(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& LocalPosition(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& Rotation(std::string path, std::vector<Keyframe<float>> keys);  // about z, degrees
    // The alpha of a canvas group on the target, else of its graphic.
    AnimationClip& Alpha(std::string path, std::vector<Keyframe<float>> keys);
    AnimationClip& Event(float time, std::function<void()> fn);

private:
    template <typename T>
    void NoteKeys(const std::vector<Keyframe<T>>& keys) {
        for (const auto& k : keys) keyTimes_.push_back(k.time);
    }
    std::vector<float> keyTimes_;
};
using AnimationClipRef = std::shared_ptr<AnimationClip>;

// Plays clips by name on its object.
class Animation : public Component {
public:
    std::map<std::string, AnimationClipRef> clips;
    std::string defaultClip;
    bool playAutomatically = false;

    void AddClip(AnimationClipRef clip);
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    const std::string& currentClip() const;
    void Describe(Dump& out) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimationClip* current_ = nullptr;
    float time_ = 0;
};

// Plays named states. Enabling the object restarts its default state, as the engine's state
// machines do; a state whose clip ends moves on to its `next` state when one is set.
class Animator : public Component {
public:
    struct State {
        AnimationClipRef clip;
        std::string next;
        float speed = 1;
    };
    std::map<std::string, State> states;
    std::string defaultState;

    void AddState(const std::string& name, AnimationClipRef clip, std::string next = "");
    void Play(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    float normalizedTime() const;
    void Describe(Dump& out) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& name);
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace spider
