#pragma once
// The frame loop that hosts the objects. One per process.
//
// A frame: posted work → input → Start of new components → Update → routines and delayed
// calls that are due → late hooks (tweens) → LateUpdate → end-of-frame routines →
// destroys and scene switch → before-render hooks. Rendering is the host's, after the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object.h"

namespace spider {

enum class FramePhase { AfterInput, AfterUpdate, BeforeRender };

namespace detail {
struct EngineState;
}

class Engine {
public:
    static Engine& Get();
    // Returns the engine and every platform piece to what a new process finds: objects,
    // scenes and builders, frame hooks, time, clock, input, tweens, the UI pointer, the
    // culture cache, service settings, device, log, random source, posted work, the ad network,
    // the main camera in force, the browser call, data folder, resource root and sorting
    // layers. The analytics check and the audio device stop.
    static void Reset();
    ~Engine();

    // Advance one frame by dt seconds.
    void Frame(double dt);
    // The app notices, raised on every live component that has woken.
    void SendPause(bool paused);
    void SendQuit();
    // Destroy everything (end of run or of a test).
    void Shutdown();

    // Hooks of platform services (input, tweens, UI) into each frame, run in the order added.
    using Hook = std::function<void()>;
    void AddFrameHook(FramePhase phase, Hook hook);
    void ClearFrameHooks();

    // Every live object in hierarchy order: the active scene, then the kept objects.
    void ForEachObject(const std::function<void(GameObject&, int depth)>& fn) const;
    // The same order, skipping inactive objects and everything under them.
    void ForEachActiveObject(const std::function<void(GameObject&)>& fn) const;
    Scene* ActiveScene() const { return active_.get(); }
    Scene& KeptScene() { return kept_; }
    const Scene& KeptScene() const { return kept_; }
    // Seconds of game time until the next routine or delayed call is due; nothing when
    // none waits on time. Lets an idle window sleep.
    std::optional<double> NextTimedWake() const;
    bool HasFrameWork() const;  // routines waiting on frames or conditions
    // Routines resumed, delayed calls run and components started so far (only grows): frames
    // that ran none of these ran only Updates.
    uint64_t WorkRun() const;
    // Asks for a frame in `seconds` of game time even when nothing else is due (a clock's
    // next second). Holds for the next wait only: ask again each frame.
    void RequestWake(double seconds);

    // Builds a scene at once (the host's first scene; tests).
    void LoadSceneNow(int buildIndex);

private:
    friend struct detail::EngineState;
    friend struct EngineInternals;  // tests
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend void Destroy(GameObject* obj);
    friend void Destroy(Component* c);
    friend void DontDestroyOnLoad(GameObject* obj);

    Engine();

    // Construction batches: hooks of objects made inside one are deferred until it closes,
    // so every object of a scene exists before any wakes.
    void BeginBatch();
    void EndBatch();

    // Internals used by the object model.
    int64_t LiveComponentCount() const;
    // The component's Update (or LateUpdate) is the empty default: the frame stops calling it.
    void MarkNoUpdate(const Component& c, bool late);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject& obj, bool wasActive);
    void OnEnabledChanged(Component& c);
    void RequestDestroy(GameObject* obj);
    void RequestDestroy(Component* c);
    void RequestSceneLoad(int buildIndex);
    void KeepAcrossLoads(GameObject& obj);
    void RegisterBuilder(int buildIndex, std::string name, SceneManager::Builder builder);
    Scene* SceneForNewObjects();

    Coroutine StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, Coroutine c);
    void StopRoutines(const Component* owner);
    void AddInvoke(Component* owner, std::string key, double delay, double rate, bool repeat, std::function<void()> fn);
    void CancelInvokes(const Component* owner, std::optional<std::string_view> key);
    bool IsInvoking(const Component* owner, std::string_view key) const;

    void Wake(Component& c);
    void TearDown(GameObject& g);
    void TearDown(Component& c);
    void Free(GameObject* g);
    void ProcessDestroys();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Scene> active_;
    Scene kept_{-1, "DontDestroyOnLoad"};
};

}  // namespace spider
