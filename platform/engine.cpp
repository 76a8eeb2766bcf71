/*
 * Drives the life of components: waking, starting, updating, routines, delayed calls, destruction
 * and scene loads. Frame sets the order: main-thread work and input hooks, Start, Update, waiting
 * routines, delayed calls, LateUpdate, end-of-frame routines, then queued destruction and a
 * pending load, with render hooks last. Destruction and loads are only requested during a frame
 * and carried out near its end, so the loops can go on using component pointers. Impl holds the
 * shared lists; its walks go by index or over copies of references, because component hooks may
 * add, stop or destroy things while a walk is under way.
 */
#include "platform/engine.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>

#include "platform/engine_state.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/time.h"

namespace spider {
namespace {

// Hooks of the system's code must not take the loop down: log and go on, as the engine does.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception");
    }
}

// Owns the root coroutine frame and the state its promise points to. Entries live behind
// unique_ptr, so references to one stay good while the list grows.
struct RoutineEntry {
    uint64_t id = 0;
    Ref<Component> owner;
    // An identity for matching only, never dereferenced; owner is what tells whether the component
    // still lives.
    const Component* ownerRaw = nullptr;
    Routine::Handle root;
    std::unique_ptr<RoutineState> state;
    bool stop = false;
    bool running = false;
    // The body runs before the members are destroyed, so the coroutine frame goes while its
    // RoutineState still exists.
    ~RoutineEntry() {
        if (root) root.destroy();
    }
};

// A delayed or repeating call, with due and rate in seconds of game time. A dead entry stays in
// the list until RunInvokes sweeps it out, so cancelling during that walk moves no indices.
struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string key;
    double due = 0;
    double rate = 0;
    bool repeat = false;
    std::function<void()> fn;
    bool dead = false;
};

}  // namespace

struct Engine::Impl {
    std::vector<Component*> registry;
    // Beside each registry slot, what the frame loops need to pass a component by without
    // reaching into it: most components are asleep, started already, or have no Update.
    enum Mark : uint8_t { kAwoken = 1, kStarted = 2, kNoUpdate = 4, kNoLateUpdate = 8 };
    // Must stay the same length as registry and move with it, since one index serves both.
    std::vector<uint8_t> marks;
    // The slots of started components with an Update (and with a LateUpdate), in registry
    // order: most slots hold components asleep, not started or without one, and a still
    // frame would pass each of them twice. Made again after a component started, marked
    // itself empty, or slots moved.
    std::vector<size_t> updaters, lateUpdaters;
    bool updatersStale = true;
    // Counts the filled slots. The registry's size also includes those emptied by freed
    // components.
    int64_t live = 0;
    // A component awake but not started waits for its object to turn active or itself to be
    // enabled; the frame looks for such components again only after one of those happened
    // (or a component woke). Many panels and popups sit inactive for the whole scene.
    uint64_t mayStart = 0;  // counts the wakes and enabled changes
    std::array<uint64_t, 3> startLookedAt{};  // mayStart, the hierarchy version, the registry size
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::optional<int> pendingLoad;
    std::map<int, std::pair<std::string, SceneManager::Builder>> builders;
    // Batches nest: only the end of the outermost one wakes what was attached.
    int batchDepth = 0;
    std::vector<Ref<Component>> batch;
    std::map<FramePhase, std::vector<Hook>> hooks;
    uint64_t nextRoutineId = 0;
    // Above zero while RunRoutines walks the list: a routine that stops routines there (its
    // own component's, or another's) only marks them, and the walk removes them when it ends.
    int walkingRoutines = 0;
    bool shuttingDown = false;
    std::optional<double> wakeAt;  // game time of a frame asked for by RequestWake
    uint64_t workRun = 0;          // routines resumed, delayed calls run, components started

    // Both lists are rebuilt in one pass and returned by reference. A change during a loop only
    // sets the stale flag, so the list being walked keeps its contents until the next call here.
    const std::vector<size_t>& Updaters(bool late) {
        if (updatersStale) {
            updaters.clear(), lateUpdaters.clear();
            for (size_t i = 0; i < marks.size(); ++i) {
                if (!(marks[i] & kStarted)) continue;
                if (!(marks[i] & kNoUpdate)) updaters.push_back(i);
                if (!(marks[i] & kNoLateUpdate)) lateUpdaters.push_back(i);
            }
            updatersStale = false;
        }
        return late ? lateUpdaters : updaters;
    }

    void RunHooks(FramePhase phase) {
        auto it = hooks.find(phase);
        if (it == hooks.end()) return;
        for (auto& h : it->second) Guarded(h);
    }

    void Resume(RoutineEntry& e) {
        ++workRun;
        // Keeps the entry from being erased while its coroutine is on the call stack. A routine
        // that stops itself is only marked, and a later sweep removes it.
        e.running = true;
        // Cleared before resuming, so the next wait can record its own kind. A routine left at
        // None is not due in any pass.
        e.state->kind = WaitKind::None;
        Guarded([&] { e.state->current.resume(); });
        e.running = false;
    }

    // Removes the stopped routines that are not running, unless a walk of the list is under way.
    void EraseStoppedRoutines() {
        if (walkingRoutines > 0) return;
        std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& e) {
            return !e->running && (e->stop || e->state->finished);
        });
    }

    void RunRoutines(bool endOfFrame) {
        ++walkingRoutines;
        // The count is fixed before the walk. A routine started by another is appended, has
        // already run to its first wait in StartRoutine, and is first looked at in the next pass.
        size_t n = routines.size();
        for (size_t i = 0; i < n; ++i) {
            RoutineEntry& e = *routines[i];
            if (e.stop || e.state->finished) continue;
            if (!e.owner) {
                e.stop = true;
                continue;
            }
            RoutineState& s = *e.state;
            bool due = false;
            int64_t frame = Time::frameCount();
            switch (s.kind) {
                // No frame check here: a wait begun during Update ends in the same frame's late
                // pass. One begun in the late pass lasts until the next frame's, as each entry is
                // visited once a pass.
                case WaitKind::EndOfFrame: due = endOfFrame; break;
                // A wait begun in frame 10 ends in frame 11 at the earliest, even when it began
                // before this pass of frame 10.
                case WaitKind::Frame: due = !endOfFrame && frame > s.suspendFrame; break;
                case WaitKind::Seconds:
                    // The small tolerance absorbs rounding, so a wait until 2.0 ends in a frame
                    // whose time came out as 1.999995 and not one frame later.
                    due = !endOfFrame && frame > s.suspendFrame && Time::timeAsDouble() >= s.wakeTime - 1e-5;
                    break;
                case WaitKind::Until: {
                    if (!endOfFrame && frame > s.suspendFrame) {
                        bool ok = false;
                        // A condition that throws counts as not met, so the routine goes on
                        // waiting and is asked again next frame.
                        Guarded([&] { ok = s.until && s.until(); });
                        due = ok;
                    }
                    break;
                }
                case WaitKind::None: break;
            }
            if (due) Resume(e);
        }
        --walkingRoutines;
        EraseStoppedRoutines();
    }

    void RunInvokes() {
        // Calls added by a running call lie beyond this count and wait for the next frame, even
        // with no delay.
        size_t n = invokes.size();
        double now = Time::timeAsDouble();
        for (size_t i = 0; i < n; ++i) {
            InvokeEntry& e = *invokes[i];
            if (e.dead) continue;
            if (!e.owner) {
                e.dead = true;
                continue;
            }
            if (now + 1e-5 < e.due) continue;  // float durations round up a hair
            // The next time is counted from the due time, not from now, so late frames add no
            // drift: due 1.0, rate 0.5, run at 1.2 gives 1.5. After a long frame the missed calls
            // catch up one per frame. A rate of zero or less runs once every frame. The entry is
            // settled before the call, so a throwing function cannot leave it due again by
            // accident.
            if (e.repeat)
                e.due = e.rate > 0 ? e.due + e.rate : now;
            else
                e.dead = true;
            auto fn = e.fn;  // the call may cancel its own entry
            ++workRun;
            Guarded(fn);
        }
        std::erase_if(invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->dead; });
    }
};

Engine& Engine::Get() { return detail::State().engine; }

Engine::Engine() : impl_(std::make_unique<Impl>()) {}

Engine::~Engine() = default;

void Engine::AddFrameHook(FramePhase phase, Hook hook) { impl_->hooks[phase].push_back(std::move(hook)); }

void Engine::ClearFrameHooks() { impl_->hooks.clear(); }

void Engine::RegisterComponent(Component* c) {
    // The component remembers its slot, so marking and unregistering need no search. Frame renews
    // the index when it closes gaps.
    c->registryIndex_ = impl_->registry.size();
    impl_->registry.push_back(c);
    impl_->marks.push_back(0);
    ++impl_->live;
}

void Engine::UnregisterComponent(Component* c) {
    ++detail::State().structureVersion;
    if (c->registryIndex_ < impl_->registry.size() && impl_->registry[c->registryIndex_] == c) {
        // The slot is emptied, not erased, so a loop walking the registry keeps its place and
        // other components keep their indices.
        impl_->registry[c->registryIndex_] = nullptr;
        impl_->marks[c->registryIndex_] = 0;
        --impl_->live;
    }
}

int64_t Engine::LiveComponentCount() const { return impl_->live; }

void Engine::MarkNoUpdate(const Component& c, bool late) {
    if (c.registryIndex_ < impl_->registry.size() && impl_->registry[c.registryIndex_] == &c) {
        // The frame loops test the mark again before each call, so this takes effect at once
        // although the lists are rebuilt later.
        impl_->marks[c.registryIndex_] |= late ? Impl::kNoLateUpdate : Impl::kNoUpdate;
        impl_->updatersStale = true;
    }
}

// Awake once when the object is first active (even for a disabled component), then
// OnEnable when the component is enabled.
void Engine::Wake(Component& c) {
    if (!c.awoken_) {
        // Set before Awake runs, so a hook that leads back here does not wake the component twice,
        // and one that throws is not called again.
        c.awoken_ = true;
        ++impl_->mayStart;
        if (c.registryIndex_ < impl_->marks.size()) impl_->marks[c.registryIndex_] |= Impl::kAwoken;
        Guarded([&] { c.Awake(); });
    }
    // Looked at after Awake, which may have disabled the component, switched its object off or
    // asked for its destruction. onEnableCalled_ keeps OnEnable and OnDisable strictly in turns.
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyRequested_ && c.gameObject().activeInHierarchy()) {
        c.onEnableCalled_ = true;
        Guarded([&] { c.OnEnable(); });
    }
}

void Engine::OnComponentAttached(Component* c) {
    // Inside a batch waking is put off, so an Awake can find the objects and components that are
    // still being built.
    if (impl_->batchDepth > 0) {
        impl_->batch.emplace_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy())
        Wake(*c);
}

void Engine::BeginBatch() { ++impl_->batchDepth; }

void Engine::EndBatch() {
    if (--impl_->batchDepth > 0) return;
    // Taken out first because an Awake may open a batch of its own and fill the list again.
    // Components attached outside a batch during this loop are woken at once.
    auto pending = std::move(impl_->batch);
    impl_->batch.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        // A component whose object is inactive is dropped from the batch. OnActiveChanged wakes it
        // when the object turns active.
        if (!c || c->destroyRequested_ || !c->gameObject().activeInHierarchy()) continue;
        Wake(*c);
    }
}

void Engine::OnActiveChanged(GameObject& obj, bool wasActive) {
    bool now = obj.activeInHierarchy();
    // Switching an object under an inactive parent changes nothing in the hierarchy, so no hooks
    // run.
    if (now == wasActive) return;
    std::function<void(GameObject&, bool)> visit = [&](GameObject& g, bool top) {
        // A child switched off by itself was inactive before and stays so, and its subtree is
        // passed by. The top is exempt because its own flag is false when it has just been
        // switched off.
        if (!top && !g.activeSelf_) return;
        // Copy: a hook may add components to this object.
        std::vector<Ref<Component>> comps;
        for (auto& c : g.components_) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (now) {
                if (impl_->batchDepth > 0 && !c->awoken_) continue;  // the batch wakes it
                Wake(*c);
            } else {
                if (c->onEnableCalled_) {
                    c->onEnableCalled_ = false;
                    Guarded([c] { c->OnDisable(); });
                }
                // Deactivation ends routines for good; they do not resume when the object comes
                // back. Delayed calls are left alone and go on running.
                StopRoutines(c);
            }
        }
        std::vector<Ref<GameObject>> kids;
        for (auto& ch : g.children_) kids.emplace_back(ch.get());
        for (auto& k : kids)
            if (k) visit(*k, false);
    };
    visit(obj, true);
}

void Engine::OnEnabledChanged(Component& c) {
    ++impl_->mayStart;
    // For a component not yet awake or in an inactive tree the flag alone is enough, since Wake
    // reads it later. Disabling stops neither routines nor delayed calls.
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        Guarded([&] { c.OnEnable(); });
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guarded([&] { c.OnDisable(); });
    }
}

void Engine::RequestDestroy(GameObject* obj) {
    if (obj->destroyRequested_) return;
    // Makes repeated requests harmless. The object itself stays in place until ProcessDestroys.
    obj->destroyRequested_ = true;
    ++detail::State().structureVersion;
    impl_->destroyObjects.emplace_back(obj);
}

void Engine::RequestDestroy(Component* c) {
    if (c->destroyRequested_) return;
    c->destroyRequested_ = true;
    ++detail::State().structureVersion;  // lookups pass a component going away
    impl_->destroyComponents.emplace_back(c);
}

void Engine::KeepAcrossLoads(GameObject& obj) {
    // The whole tree moves, not just the given object, because a scene owns roots only.
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &kept_) return;
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise free the tree.
    std::unique_ptr<GameObject> self = std::move(*it);
    roots.erase(it);
    kept_.roots_.push_back(std::move(self));
    root->SetSceneRecursive(&kept_);
    ++detail::State().structureVersion;  // hierarchy order: the kept objects come last
}

// OnDisable and OnDestroy for a tree about to be freed, with its routines and calls ended.
void Engine::TearDown(GameObject& g) {
    g.destroyRequested_ = true;
    // References are copied because hooks may add or free components and children during the walk.
    // A parent's components are ended before those of its children. Nothing is freed here.
    std::vector<Ref<Component>> comps;
    for (auto& c : g.components_) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get()) TearDown(*c);
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : g.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) TearDown(*k);
}

void Engine::TearDown(Component& c) {
    c.destroyRequested_ = true;
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guarded([&] { c.OnDisable(); });
    }
    // Routines and calls end between the two hooks, so OnDestroy can rely on none being left
    // except one that is running right now. A component never awoken gets no OnDestroy.
    StopRoutines(&c);
    CancelInvokes(&c, std::nullopt);
    if (c.awoken_) Guarded([&] { c.OnDestroy(); });
}

void Engine::Free(GameObject* g) {
    std::unique_ptr<GameObject> owned;
    // An object is owned either by its parent or, as a root, by its scene, so one of these two
    // lists must hold it.
    auto& list = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == g; });
    if (it == list.end()) return;
    owned = std::move(*it);
    list.erase(it);
    // `owned` frees the tree here.
}

void Engine::ProcessDestroys() {
    // Destroy hooks may ask for more destruction: repeat until nothing is left.
    for (int round = 0; round < 64; ++round) {
        // The queues are moved into locals because the hooks called below push new requests onto
        // the same members.
        auto comps = std::move(impl_->destroyComponents);
        impl_->destroyComponents.clear();
        auto objs = std::move(impl_->destroyObjects);
        impl_->destroyObjects.clear();
        if (comps.empty() && objs.empty()) return;
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            TearDown(*c);
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                auto owned = std::move(*it);
                list.erase(it);
            }
        }
        // All queued trees are torn down before any is freed, so an OnDestroy can still reach the
        // other objects of its round. A child freed with its parent reads as null in the second
        // loop.
        for (auto& ref : objs) {
            if (GameObject* g = ref.get()) TearDown(*g);
        }
        for (auto& ref : objs) {
            if (GameObject* g = ref.get()) Free(g);
        }
    }
}

// Carried out near the end of the frame. A later request in the same frame replaces an earlier
// one.
void Engine::RequestSceneLoad(int buildIndex) { impl_->pendingLoad = buildIndex; }

void Engine::RegisterBuilder(int buildIndex, std::string name, SceneManager::Builder builder) {
    impl_->builders[buildIndex] = {std::move(name), std::move(builder)};
}

Scene* Engine::SceneForNewObjects() {
    // Gives objects created before the first load a scene to belong to. The first successful load
    // tears it down like any other.
    if (!active_) active_ = std::make_unique<Scene>(-1, "Untitled");
    return active_.get();
}

void Engine::LoadSceneNow(int buildIndex) {
    auto it = impl_->builders.find(buildIndex);
    // Checked before anything is torn down, so an unknown index leaves the current scene running.
    if (it == impl_->builders.end()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    if (active_) {
        std::vector<Ref<GameObject>> roots;
        for (auto& r : active_->roots_) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) TearDown(*r);
        ProcessDestroys();
        active_.reset();
    }
    // Made active before the builder runs, so new objects asking SceneForNewObjects land in it.
    active_ = std::make_unique<Scene>(buildIndex, it->second.first);
    ++detail::State().structureVersion;
    // Awake runs only after the builder has finished. A builder that throws is caught by Guarded,
    // so EndBatch is still reached and what was built so far wakes.
    BeginBatch();
    Guarded([&] { it->second.second(*active_); });
    EndBatch();
}

Coroutine Engine::StartRoutine(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->id = ++impl_->nextRoutineId;
    e->owner = owner;
    e->ownerRaw = owner;
    e->root = handle;
    e->state = std::make_unique<RoutineState>();
    // Must be set before the first resume: without it a wait cannot record when the routine should
    // go on.
    handle.promise().state = e->state.get();
    e->state->current = handle;
    RoutineEntry* raw = e.get();
    impl_->routines.push_back(std::move(e));
    // Runs at once up to its first wait, like the engine's routines.
    impl_->Resume(*raw);
    return Coroutine{raw->id};
}

void Engine::StopRoutine(Component* owner, Coroutine c) {
    // The owner must match as well as the id, so a component cannot stop another's routine with
    // its handle through this call.
    for (auto& e : impl_->routines)
        if (e->id == c.id && e->ownerRaw == owner) e->stop = true;
    impl_->EraseStoppedRoutines();
}

void Engine::StopRoutines(const Component* owner) {
    for (auto& e : impl_->routines)
        if (e->ownerRaw == owner) e->stop = true;
    impl_->EraseStoppedRoutines();
}

void Engine::AddInvoke(Component* owner, std::string key, double delay, double rate, bool repeat,
                       std::function<void()> fn) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->ownerRaw = owner;
    e->key = std::move(key);
    // A negative delay counts as zero, and the call then runs at the next RunInvokes.
    e->due = Time::timeAsDouble() + std::max(0.0, delay);
    e->rate = rate;
    e->repeat = repeat;
    e->fn = std::move(fn);
    impl_->invokes.push_back(std::move(e));
}

void Engine::CancelInvokes(const Component* owner, std::optional<std::string_view> key) {
    // Without a key all of the owner's calls are cancelled. They are only marked, because
    // RunInvokes may be walking the list.
    for (auto& e : impl_->invokes)
        if (e->ownerRaw == owner && (!key || e->key == *key)) e->dead = true;
}

bool Engine::IsInvoking(const Component* owner, std::string_view key) const {
    for (auto& e : impl_->invokes)
        if (!e->dead && e->ownerRaw == owner && e->key == key) return true;
    return false;
}

std::optional<double> Engine::NextTimedWake() const {
    // The result is seconds from now, not a point in time: at 10.0, with a call due at 12.5 and a
    // routine waking at 11.0, it is 1.0. Something overdue gives 0, and nothing timed gives no
    // value.
    std::optional<double> best;
    double now = Time::timeAsDouble();
    auto consider = [&](double at) {
        double d = std::max(0.0, at - now);
        if (!best || d < *best) best = d;
    };
    for (auto& e : impl_->invokes)
        if (!e->dead) consider(e->due);
    for (auto& e : impl_->routines)
        if (e->state->kind == WaitKind::Seconds) consider(e->state->wakeTime);
    if (impl_->wakeAt) consider(*impl_->wakeAt);
    return best;
}

void Engine::RequestWake(double seconds) {
    double at = Time::timeAsDouble() + std::max(0.0, seconds);
    // The earliest request wins. Frame clears it at its start, so a wake must be asked for again
    // after each frame.
    if (!impl_->wakeAt || at < *impl_->wakeAt) impl_->wakeAt = at;
}

uint64_t Engine::WorkRun() const { return impl_->workRun; }

bool Engine::HasFrameWork() const {
    // These waits need frames to come, whatever the clock says. Timed waits are left to
    // NextTimedWake, so a caller must ask both before idling.
    for (auto& e : impl_->routines)
        if (e->state->kind == WaitKind::Frame || e->state->kind == WaitKind::Until ||
            e->state->kind == WaitKind::EndOfFrame)
            return true;
    return !impl_->destroyObjects.empty() || !impl_->destroyComponents.empty() || impl_->pendingLoad.has_value();
}

void Engine::ForEachObject(const std::function<void(GameObject&, int)>& fn) const {
    auto walk = [&fn](auto& self, GameObject& g, int depth) -> void {
        fn(g, depth);
        for (auto& ch : g.children_) self(self, *ch, depth + 1);
    };
    if (active_)
        for (auto& r : active_->roots_) walk(walk, *r, 0);
    for (auto& r : kept_.roots_) walk(walk, *r, 0);
}

void Engine::ForEachActiveObject(const std::function<void(GameObject&)>& fn) const {
    auto walk = [&fn](auto& self, GameObject& g) -> void {
        // Stopping at the first switched-off object leaves out its whole subtree, so what is
        // visited is active in the hierarchy without a look upwards.
        if (!g.activeSelf_) return;
        fn(g);
        for (auto& ch : g.children_) self(self, *ch);
    };
    if (active_)
        for (auto& r : active_->roots_) walk(walk, *r);
    for (auto& r : kept_.roots_) walk(walk, *r);
}

void Engine::Frame(double dt) {
    Time::BeginFrame(dt);
    // Cleared at the start and not at the end, so a wake requested during this frame survives it.
    impl_->wakeAt.reset();
    if (MainThread::HasPending()) ++impl_->workRun;
    MainThread::RunPending();
    impl_->RunHooks(FramePhase::AfterInput);

    // Start comes before a component's first Update; components made by a Start start too.
    auto& marks = impl_->marks;
    // Taken before the loop: what a Start changes is looked at again next frame.
    const std::array<uint64_t, 3> now{impl_->mayStart, detail::State().hierarchyVersion, impl_->registry.size()};
    const bool look = now != impl_->startLookedAt;
    impl_->startLookedAt = now;
    // The size is read on each turn, so components appended by a Start are reached in this same
    // loop.
    for (size_t i = 0; look && i < impl_->registry.size(); ++i) {
        // Only awake and not started passes: with kAwoken = 1 and kStarted = 2, marks of 1 or 5
        // mask to 1 and go on, while 0 and 3 do not.
        if ((marks[i] & (Impl::kAwoken | Impl::kStarted)) != Impl::kAwoken) continue;
        Component* c = impl_->registry[i];
        if (c && c->awoken_ && !c->started_ && !c->destroyRequested_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            marks[i] |= Impl::kStarted;
            impl_->updatersStale = true;
            ++impl_->workRun;
            Guarded([c] { c->Start(); });
        }
    }
    // Indexed, not walked: an Update may add components, and the list is made again only
    // when the next loop starts.
    const std::vector<size_t>& updaters = impl_->Updaters(false);
    for (size_t k = 0; k < updaters.size(); ++k) {
        const size_t i = updaters[k];
        // Tested again because an earlier Update may have freed this component, which zeroes its
        // mark, or marked it as having no Update.
        if ((marks[i] & (Impl::kStarted | Impl::kNoUpdate)) != Impl::kStarted) continue;
        Component* c = impl_->registry[i];
        if (c && c->isActiveAndEnabled()) Guarded([c] { c->Update(); });
    }
    impl_->RunRoutines(false);
    impl_->RunInvokes();
    impl_->RunHooks(FramePhase::AfterUpdate);
    // Components added during Update have not started yet, so they get no LateUpdate in this
    // frame.
    const std::vector<size_t>& lateUpdaters = impl_->Updaters(true);
    for (size_t k = 0; k < lateUpdaters.size(); ++k) {
        const size_t i = lateUpdaters[k];
        if ((marks[i] & (Impl::kStarted | Impl::kNoLateUpdate)) != Impl::kStarted) continue;
        Component* c = impl_->registry[i];
        if (c && c->isActiveAndEnabled()) Guarded([c] { c->LateUpdate(); });
    }
    impl_->RunRoutines(true);

    ProcessDestroys();
    if (impl_->pendingLoad) {
        int index = *impl_->pendingLoad;
        // Reset before loading, so a load requested by the new scene's own hooks is kept for the
        // next frame.
        impl_->pendingLoad.reset();
        LoadSceneNow(index);
        ProcessDestroys();
    }
    // Drop the empty slots of freed components now and then.
    if (impl_->registry.size() > 256 && impl_->live * 2 < static_cast<int64_t>(impl_->registry.size())) {
        size_t kept = 0;
        for (size_t i = 0; i < impl_->registry.size(); ++i) {
            if (!impl_->registry[i]) continue;
            impl_->registry[kept] = impl_->registry[i];
            marks[kept] = marks[i];
            impl_->registry[kept]->registryIndex_ = kept;
            ++kept;
        }
        impl_->registry.resize(kept);
        marks.resize(kept);
        impl_->updatersStale = true;
    }
    impl_->RunHooks(FramePhase::BeforeRender);
}

void Engine::SendPause(bool paused) {
    // The count is taken first, so components registered by one of these hooks do not receive the
    // message themselves. Components awake but not yet started do.
    size_t n = impl_->registry.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = impl_->registry[i];
        if (c && c->awoken_ && c->isActiveAndEnabled()) Guarded([&] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendQuit() {
    size_t n = impl_->registry.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = impl_->registry[i];
        if (c && c->awoken_ && c->isActiveAndEnabled()) Guarded([&] { c->OnApplicationQuit(); });
    }
}

void Engine::Shutdown() {
    impl_->pendingLoad.reset();
    impl_->wakeAt.reset();
    std::vector<Ref<GameObject>> roots;
    if (active_)
        for (auto& r : active_->roots_) roots.emplace_back(r.get());
    for (auto& r : kept_.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) TearDown(*r);
    // Hooks run and queued objects go while both scenes still stand. Remaining routines are then
    // destroyed before the scenes, and the registry is emptied last. Frame hooks and scene
    // builders are kept.
    ProcessDestroys();
    impl_->routines.clear();
    impl_->invokes.clear();
    active_.reset();
    kept_.roots_.clear();
    impl_->registry.clear();
    impl_->marks.clear();
    impl_->updatersStale = true;
    impl_->live = 0;
    impl_->batch.clear();
    impl_->batchDepth = 0;
}

// ---- routine plumbing ----

void Routine::promise_type::unhandled_exception() {
    // Rethrowing the current exception is the way to learn its type. Being handled here, it does
    // not reach the Guarded call around the resume.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception in a routine");
    }
    // End the whole routine: an awaiting parent is not resumed.
    continuation = {};
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    // With nested routines this is the innermost one, so Resume continues where the wait happened
    // and not at the root.
    s->current = h;
    s->kind = kind;
    s->suspendFrame = Time::frameCount();
    // Filled for each kind of wait, though only Seconds reads it: waiting 0.5 from time 3.0 gives
    // 3.5.
    s->wakeTime = Time::timeAsDouble() + seconds;
    s->until = std::move(until);
}

}  // namespace spider
