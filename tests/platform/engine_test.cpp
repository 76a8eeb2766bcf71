/*
 * Checks the engine's rules for waking, starting, updating, destroying, loading, routines, timed
 * calls and remembered transforms by building small scenes, stepping frames and comparing exact
 * results. Probe components write each hook into the shared list calls, which the EngineCore
 * fixture empties before each test and several tests empty again once their scene has settled.
 * Waiter and Caller keep their own logs and counters instead, as routines and timed calls are
 * judged by how often and in which frame they ran. Building a scene already wakes its objects,
 * while starts, updates, pending destruction and scene loads need a Step, so the place of each
 * check relative to the steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/main_thread.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Kept outside the components because OnDestroy has to be readable after its Probe is gone.
std::vector<std::string> calls;

// Records every hook it receives as "name:Hook".
class Probe : public Component {
public:
    explicit Probe(std::string n) : label(std::move(n)) {}
    std::string label;
    std::function<void()> onStart;

protected:
    void Awake() override { calls.push_back(label + ":Awake"); }
    void OnEnable() override { calls.push_back(label + ":OnEnable"); }
    void Start() override {
        calls.push_back(label + ":Start");
        // Runs after the entry is written, so hooks set off by onStart come after "Start" in the
        // list.
        if (onStart) onStart();
    }
    void Update() override { calls.push_back(label + ":Update"); }
    void OnDisable() override { calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(label + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { calls.push_back(label + ":Quit"); }
};

class EngineCore : public testing::EngineTest {
protected:
    // Cleared after the base set-up, so entries left by an earlier test or made during that set-up
    // do not count.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    // Gives the first match, or -1 if there is none. As -1 is below every index, a check that one
    // hook came before another shows that the first happened only together with a check against
    // -1.
    static int IndexOf(const std::string& s) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == s) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(EngineCore, SceneObjectsAllWakeBeforeAnyStarts) {
    BuildScene([](Scene&) {
        GameObject::Create("A")->AddComponent<Probe>("A");
        auto* b = GameObject::Create("B");
        b->AddComponent<Probe>("B");
        // Made inactive while the scene is built: it must not wake.
        auto* c = GameObject::Create("C", &b->transform());
        // The Probe is added while C is still active. That it never wakes shows that waking is put
        // off until the builder has returned.
        c->AddComponent<Probe>("C");
        c->SetActive(false);
    });
    // No frame has run yet: waking belongs to the building of the scene, and each object is
    // enabled right after its own Awake, before the next one wakes.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
    Step();
    // Both Starts come before the first Update, so an Update may rely on every component of the
    // scene having started.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start",
                                               "A:Update", "B:Update"}));
}

// A component awake but held back from starting (its object turned inactive, itself
// disabled) starts on the first frame after that ends, however many idle frames passed,
// and also when another component's Start is what lets it go.
TEST_F(EngineCore, AComponentHeldBackStartsOnTheFrameAfterItIsLetGo) {
    GameObject *hidden = nullptr, *freed = nullptr;
    Probe *disabled = nullptr, *opener = nullptr;
    BuildScene([&](Scene&) {
        hidden = GameObject::Create("H");
        hidden->AddComponent<Probe>("H");
        freed = GameObject::Create("F");  // made before its opener, so the frame passes it first
        freed->AddComponent<Probe>("F");
        disabled = GameObject::Create("D")->AddComponent<Probe>("D");
        opener = GameObject::Create("O")->AddComponent<Probe>("O");
    });
    // All four have woken in BuildScene but no frame has run, so turning them off now leaves them
    // awake with their Start still owed.
    hidden->SetActive(false);
    freed->SetActive(false);
    disabled->SetEnabled(false);
    opener->SetEnabled(false);
    opener->onStart = [&] { freed->SetActive(true); };
    // The idle frames must not use up or forget the owed Starts.
    for (int i = 0; i < 5; ++i) Step();
    calls.clear();

    // OnEnable is called at once by these two lines, while Start and Update wait for the step.
    hidden->SetActive(true);
    disabled->SetEnabled(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"H:OnEnable", "D:OnEnable", "H:Start", "D:Start", "H:Update", "D:Update"}));
    calls.clear();
    // Two steps are needed: the first starts O, which activates F after the frame has passed it,
    // and F's own Start may come only in the second.
    opener->SetEnabled(true);
    Step();
    Step();
    EXPECT_LT(IndexOf("O:Start"), IndexOf("F:OnEnable"));
    EXPECT_NE(IndexOf("F:Start"), -1) << "started on the frame after the opener's Start";
    EXPECT_LT(IndexOf("F:Start"), IndexOf("F:Update"));
}

TEST_F(EngineCore, ActiveFlagsCascadeAndWakeLateChildren) {
    GameObject *parent = nullptr, *child = nullptr;
    BuildScene([&](Scene&) {
        parent = GameObject::Create("P");
        parent->AddComponent<Probe>("P");
        child = GameObject::Create("C", &parent->transform());
        // Deactivated before it gets its Probe, so C has never woken when the parent is switched.
        child->SetActive(false);
        child->AddComponent<Probe>("C");
    });
    Step();
    calls.clear();
    parent->SetActive(false);
    // C has not been enabled, so it is owed no OnDisable.
    EXPECT_EQ(calls, (std::vector<std::string>{"P:OnDisable"}));
    // Only the child's own flag changes while its parent is off, so no hook is called.
    child->SetActive(true);  // still inactive in the hierarchy
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(calls.size(), 1u);
    parent->SetActive(true);
    // Reactivating the parent only enables P again, but gives C its first Awake, since this is the
    // first time it is active in the hierarchy.
    EXPECT_EQ(calls, (std::vector<std::string>{"P:OnDisable", "P:OnEnable", "C:Awake", "C:OnEnable"}));
}

TEST_F(EngineCore, DestroyIsDeferredAndHandlesReadAsGone) {
    GameObject* obj = nullptr;
    BuildScene([&](Scene&) {
        obj = GameObject::Create("Doomed");
        obj->AddComponent<Probe>("D");
        GameObject::Create("Kid", &obj->transform())->AddComponent<Probe>("K");
    });
    Step();
    // The raw pointer must not be used once the object is destroyed. A Ref can still be asked and
    // then reads as false.
    Ref<GameObject> ref(obj);
    Ref<Probe> kid(GameObject::Find("Kid")->GetComponent<Probe>());
    // Called between frames, so the object lives through the whole of the next Step and goes at
    // its end, taking Kid with it.
    Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    calls.clear();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kid);
    EXPECT_NE(IndexOf("D:OnDisable"), -1);
    EXPECT_LT(IndexOf("D:OnDisable"), IndexOf("D:OnDestroy"));
    EXPECT_NE(IndexOf("K:OnDestroy"), -1);
    // The list was cleared just before the step, so index 0 means that the update was the first
    // thing to happen in that frame, ahead of the disabling.
    EXPECT_EQ(IndexOf("D:Update"), 0);  // it still updated in the frame it was destroyed
}

TEST_F(EngineCore, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    // Registering only stores the builder under index 101. It runs when the scene is loaded.
    SceneManager::RegisterBuilder(101, "Next", [](Scene&) { GameObject::Create("Fresh")->AddComponent<Probe>("F"); });
    BuildScene([](Scene&) {
        auto* keep = GameObject::Create("Keep");
        keep->AddComponent<Probe>("K");
        DontDestroyOnLoad(keep);
        GameObject::Create("Gone")->AddComponent<Probe>("G");
    });
    Step();
    // Only asks for the load, so Gone can still be found until the step ends.
    SceneManager::LoadScene(101);
    EXPECT_NE(GameObject::Find("Gone"), nullptr);  // loads at the end of the frame
    Step();
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 101);
    EXPECT_LT(IndexOf("G:OnDestroy"), IndexOf("F:Awake"));  // the old scene is gone before the new wakes
    EXPECT_EQ(IndexOf("K:OnDestroy"), -1);
}

class Waiter : public Component {
public:
    std::vector<std::string> log;
    // Goes through each kind of wait in turn and logs the frame number after each, so the log
    // shows exactly when it was resumed.
    Routine Run() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("frame@" + std::to_string(Time::frameCount()));
        co_await Wait(0.5);
        log.push_back("wait@" + std::to_string(Time::frameCount()));
        // Awaiting another routine holds this one until the child has ended, and it then goes on
        // in the same frame.
        co_await Child();
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await WaitUntil([this] { return ready; });
        log.push_back("child@" + std::to_string(Time::frameCount()));
    }
    // Counts once as soon as it is started and once per frame after that, so after n steps it has
    // added n + 1.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // Waits first, so that the exception leaves the routine while a frame runs it and not inside
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    bool ready = false;
    int ticks = 0;
};

TEST_F(EngineCore, RoutinesWaitForFramesTimeConditionsAndChildren) {
    Waiter* w = nullptr;
    BuildScene([&](Scene&) { w = GameObject::Create("W")->AddComponent<Waiter>(); });
    w->StartCoroutine(w->Run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"start@0"}));  // runs at once up to its first wait
    Step();
    EXPECT_EQ(w->log.back(), "frame@1");
    // The wait began in frame 1 and a frame lasts 1/60 s: 29 frames give 0.483 s, too little, and
    // the 30th reaches 0.5 s in frame 31.
    Step(29);  // 0.483 s after the wait began
    EXPECT_EQ(w->log.size(), 2u);
    Step();
    EXPECT_EQ(w->log.back(), "wait@31");
    // Frames 32 to 36 pass with the condition false. It is set between frames and noticed in frame
    // 37, where child and parent both finish.
    Step(5);
    EXPECT_EQ(w->log.size(), 3u);
    w->ready = true;
    Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"start@0", "frame@1", "wait@31", "child@37", "end@37"}));
}

TEST_F(EngineCore, RoutinesEndWithDeactivationStopAndDestruction) {
    Waiter* w = nullptr;
    BuildScene([&](Scene&) { w = GameObject::Create("W")->AddComponent<Waiter>(); });
    Coroutine c = w->StartCoroutine(w->Forever());
    Step(3);
    // One tick at the start and one for each of three frames.
    EXPECT_EQ(w->ticks, 4);
    w->gameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(w->ticks, 4);
    // Turning the object on again does not bring the old routine back. The new one adds 1 + 2
    // ticks to the 4, giving 7, whereas a revived one would add more.
    w->gameObject().SetActive(true);
    c = w->StartCoroutine(w->Forever());
    Step(2);
    EXPECT_EQ(w->ticks, 7);
    w->StopCoroutine(c);
    Step(2);
    EXPECT_EQ(w->ticks, 7);
    w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->Throws());
    // Forever adds 1 + 2 to the 7, giving 10, though the other routine throws in the first of
    // these frames.
    Step(2);  // an exception ends its own routine only
    EXPECT_EQ(w->ticks, 10);
    Destroy(&w->gameObject());
    Step(3);  // no resumption of a destroyed component's routine (ASan would see it)
}

// Routines that stop routines while the frame runs them: a routine that ends another
// component's routines (as a win ends the hint timer's) and one that ends its own component's.
// The routines after them in the frame still run that frame, each once.
class Stopper : public Component {
public:
    Component* victim = nullptr;
    Routine StopVictimNextFrame() {
        co_await NextFrame();
        victim->StopAllCoroutines();
    }
    Routine StopSelfNextFrame() {
        co_await NextFrame();
        // Ends the very routine that makes the call, while its body is still running, along with
        // any others of this component.
        StopAllCoroutines();
    }
};

TEST_F(EngineCore, RoutinesStoppedWhileTheFrameRunsRoutinesLeaveTheOthersRunning) {
    Waiter *first = nullptr, *second = nullptr, *last = nullptr;
    Stopper *stopper = nullptr, *self = nullptr;
    BuildScene([&](Scene&) {
        first = GameObject::Create("First")->AddComponent<Waiter>();
        stopper = GameObject::Create("Stopper")->AddComponent<Stopper>();
        second = GameObject::Create("Second")->AddComponent<Waiter>();
        self = GameObject::Create("Self")->AddComponent<Stopper>();
        last = GameObject::Create("Last")->AddComponent<Waiter>();
    });
    // The victim's routines were started before the stopper's, so they leave the list at places
    // the frame has already passed. Closing those gaps at once would make it skip routines still
    // to come.
    stopper->victim = first;
    first->StartCoroutine(first->Forever());
    first->StartCoroutine(first->Forever());
    stopper->StartCoroutine(stopper->StopVictimNextFrame());
    second->StartCoroutine(second->Forever());
    self->StartCoroutine(self->StopSelfNextFrame());
    // The first of the two to run also ends the second, which is then still waiting for its turn
    // in the same frame.
    self->StartCoroutine(self->StopSelfNextFrame());
    for (int i = 0; i < 3; ++i) last->StartCoroutine(last->Forever());
    Step();  // the stops come in the middle of the list
    // Routines run in the order they were started: both of first's tick once more before the
    // stopper ends them, 2 + 2. Second has 1 + 1 and the three of last have 3 + 3.
    EXPECT_EQ(first->ticks, 4);
    EXPECT_EQ(second->ticks, 2);
    EXPECT_EQ(last->ticks, 6);
    Step(2);
    // Two more frames add nothing to first, 2 to second and 3 x 2 to last.
    EXPECT_EQ(first->ticks, 4);
    EXPECT_EQ(second->ticks, 4);
    EXPECT_EQ(last->ticks, 12);
}

class Caller : public Component {
public:
    int once = 0, repeated = 0;
};

TEST_F(EngineCore, DelayedAndRepeatingCallsCancelByKey) {
    Caller* c = nullptr;
    BuildScene([&](Scene&) { c = GameObject::Create("C")->AddComponent<Caller>(); });
    c->Invoke("Once", 1.0, [c] { ++c->once; });
    // The first call comes after 0.5 s and the next ones every 0.25 s: at 0.5, 0.75 and 1.0.
    c->InvokeRepeating("Tick", 0.5, 0.25, [c] { ++c->repeated; });
    EXPECT_TRUE(c->IsInvoking("Once"));
    StepSeconds(0.99);
    EXPECT_EQ(c->once, 0);
    EXPECT_EQ(c->repeated, 2);  // 0.5 and 0.75
    StepSeconds(0.02);
    EXPECT_EQ(c->once, 1);
    EXPECT_FALSE(c->IsInvoking("Once"));
    // The third repeat, at 1.0 s, has run by now, so the count must stay at 3 from here on.
    c->CancelInvoke("Tick");
    StepSeconds(1);
    EXPECT_EQ(c->repeated, 3);
    c->Invoke("Again", 0.1, [c] { ++c->once; });
    // Without a key it cancels everything pending on the component, so "Again" never raises the
    // count.
    c->CancelInvoke();
    StepSeconds(0.5);
    EXPECT_EQ(c->once, 1);
}

TEST(EventList, ChangesDuringRaiseAreSafe) {
    Event e;
    std::vector<int> seen;
    // Declared ahead of the first listener, which captures it by reference: its real value is
    // known only once the second listener has been added.
    ListenerId second = 0;
    e.AddListener([&] {
        seen.push_back(1);
        e.RemoveListener(second);       // removed during the raise: not called
        e.AddListener([&] { seen.push_back(3); });  // added during the raise: next time
    });
    second = e.AddListener([&] { seen.push_back(2); });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    // The listener added by the first raise runs now, and this raise adds another one that must
    // wait in its turn. Hence {1, 3} and not {1, 3, 3}.
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST_F(EngineCore, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    BuildScene([](Scene&) {});
    int ran = 0;
    // The thread has ended before the count is read, so a zero shows that Post only queues the
    // work. The increment itself happens inside Step, on the test's own thread.
    std::thread([&] { MainThread::Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(EngineCore, ReparentKeepsWorldPosition) {
    GameObject *a = nullptr, *b = nullptr;
    BuildScene([&](Scene&) {
        a = GameObject::Create("A");
        b = GameObject::Create("B");
    });
    a->transform().SetPosition({2, 3, 1});
    a->transform().SetLocalScale({2, 2, 1});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    b->transform().SetPosition({5, 5, 0});
    // By default the world placement is kept: under a parent that is moved, turned by 90 degrees
    // and doubled in size, the local values must be worked out anew for b to stay at (5, 5) with a
    // world scale of 1.
    b->transform().SetParent(&a->transform());
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
    // With false the local values are left as they are. Back at the root, b comes after a, at
    // index 1.
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().Find("B"), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

// Answers the engine remembers between frames must follow every change that affects them.
TEST_F(EngineCore, RememberedAnswersFollowMovesReparentingAndActiveFlags) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    BuildScene([&](Scene&) {
        a = GameObject::Create("A");
        b = GameObject::Create("B", &a->transform());
        c = GameObject::Create("C");
    });
    // Each change is followed by a read, which both checks the new answer and leaves one behind
    // for the next change to make stale.
    b->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(b->transform().TransformPoint({}).x, 1, 1e-5);
    a->transform().SetLocalPosition({10, 0, 0});  // a parent's move reaches the child
    EXPECT_NEAR(b->transform().TransformPoint({}).x, 11, 1e-5);
    c->transform().SetPosition({-5, 0, 0});
    // The parent's scale stretches the child's offset: 10 + 2 x 1 = 12.
    a->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(b->transform().TransformPoint({}).x, 12, 1e-5);
    // The local offset of 1 now counts from c at -5, giving -4.
    b->transform().SetParent(&c->transform(), false);  // a new parent, the same local place
    EXPECT_NEAR(b->transform().TransformPoint({}).x, -4, 1e-5);

    EXPECT_TRUE(b->activeInHierarchy());
    c->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    // Changing parent alone must turn b active again, as no active flag is touched here.
    b->transform().SetParent(&a->transform());
    EXPECT_TRUE(b->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
}

// A component that keeps the default, empty Update is passed by; one that overrides it
// keeps being called, also after the registry is compacted.
class QuietProbe : public Component {};

TEST_F(EngineCore, EmptyUpdatesArePassedByAndRealOnesKeepRunning) {
    std::vector<GameObject*> spares;
    BuildScene([&](Scene&) {
        for (int i = 0; i < 300; ++i) spares.push_back(GameObject::Create("Quiet"));
        for (auto* g : spares) g->AddComponent<QuietProbe>();
        GameObject::Create("Loud")->AddComponent<Probe>("L");
    });
    Step();
    Step();
    // Steps have already run with all 301 components, so Loud's entry must survive the removal of
    // those registered before it.
    for (auto* g : spares) Destroy(g);  // frees most slots: the registry is compacted
    Step();
    calls.clear();
    Step();
    // Exactly one entry: Loud was neither lost nor called twice after the spares went.
    EXPECT_EQ(calls, (std::vector<std::string>{"L:Update"}));
}

TEST_F(EngineCore, TheMainCameraIsTheTaggedOneAmongSeveralAndNoneWhenItIsOff) {
    GameObject *first = nullptr, *tagged = nullptr;
    BuildScene([&](Scene&) {
        first = GameObject::Create("First");
        first->AddComponent<Camera>();
        tagged = GameObject::Create("Tagged");
        tagged->SetTag("MainCamera");
        tagged->AddComponent<Camera>();
    });
    // The tag wins although the other camera was made first.
    EXPECT_EQ(Camera::main(), tagged->GetComponent<Camera>());
    tagged->SetActive(false);
    // With the tagged camera's object inactive, an untagged camera that is on serves as the main
    // one.
    EXPECT_EQ(Camera::main(), first->GetComponent<Camera>());
    first->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Turned on again first, so that the null after the step is due to the destruction and not to
    // the disabled flag.
    first->GetComponent<Camera>()->SetEnabled(true);
    Destroy(first);
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged->GetComponent<Camera>());
}

TEST_F(EngineCore, AppNoticesReachWokenComponents) {
    BuildScene([](Scene&) { GameObject::Create("A")->AddComponent<Probe>("A"); });
    calls.clear();
    // Sent without any Step, so A has woken but not started and must still get the notices.
    Engine::Get().SendPause(true);
    Engine::Get().SendPause(false);
    Engine::Get().SendQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Pause", "A:Resume", "A:Quit"}));
}

}  // namespace
}  // namespace spider
