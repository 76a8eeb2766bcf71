#pragma once
// Inside the tween library: the runner that keeps the tweens and advances them each frame,
// and what a kind of tween tells it. Only the engine's own sources include this.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween.h"

namespace spider {

// What a tween drives, and how the runner knows it is gone.
struct TweenTarget {
    const void* key = nullptr;           // the transform, component or object
    const GameObject* object = nullptr;  // the object it belongs to
    std::weak_ptr<char> life;            // expires with the object or component

    static TweenTarget Of(Transform& t);
    static TweenTarget Of(const Object& o);  // a GameObject or a Component
};

// What one kind of tween does to its value.
class TweenBody {
public:
    virtual ~TweenBody() = default;
    virtual void Begin() = 0;  // read the start value
    // Write the value at eased progress p; p is exactly 1 on the last frame only, and the
    // body then writes its end value exactly.
    virtual void Apply(float p) = 0;
};

class TweenRunner {
public:
    static TweenRunner& Get();

    Tween Add(TweenTarget target, float duration, std::unique_ptr<TweenBody> body, Ease ease = Tweens::kDefaultEase);

    // The handle's operations.
    void SetEase(uint64_t id, Ease ease);
    void SetDelay(uint64_t id, float seconds);
    void SetOnUpdate(uint64_t id, std::function<void()> fn);
    void SetOnComplete(uint64_t id, std::function<void()> fn);
    void Kill(uint64_t id, bool complete);
    bool IsActive(uint64_t id) const;
    bool IsPlaying(uint64_t id) const;

    using Match = std::function<bool(const TweenTarget&)>;
    void Kill(const Match& match, bool complete);
    bool Any(const Match& match) const;
    void KillAll();
    int ActiveCount() const;

    // The frame hook.
    void Update();

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

private:
    struct State {
        uint64_t id = 0;
        TweenTarget target;
        double createdAt = 0;
        double delay = 0;
        double duration = 0;
        Ease ease = Tweens::kDefaultEase;
        std::unique_ptr<TweenBody> body;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        bool started = false;
        bool ending = false;  // writing its end value and callbacks
        bool dead = false;
        bool Live() const { return !dead && !target.life.expired(); }
    };

    State* Find(uint64_t id) const;
    bool Start(State& s);  // false when the start killed it
    void Step(State& s, double now);
    void Write(State& s, float p, bool last);
    void Finish(State& s);  // the end value, then the callbacks
    // Runs work on a tween; an exception kills that tween and is logged.
    template <typename F>
    void Guard(State& s, F&& work);
    void Compact();  // drops ended tweens, unless a pass or a callback is running

    std::vector<std::unique_ptr<State>> tweens_;  // creation order, so ordered by id
    uint64_t nextId_ = 1;
    int busy_ = 0;
};

}  // namespace spider
