#pragma once
// Everything the engine keeps from frame to frame, in one value: the object model, time,
// the clock, input, the UI pointer, the tweens, the culture cache, the service settings,
// the device, the log, the random source, posted work, the simulated ad network and app store, the main
// camera in force, recent text layouts, the browser call, the data folder, the resource root and the sorting
// layers. `Engine::Reset()` replaces it with a fresh one, so a test starts from what a new
// process sees. Only the engine's own sources include this; the rest of the program reads
// the state through Time, Clock, Input and the other faces.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/app_store.h"
#include "platform/clock.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/tween_runner.h"

namespace spider {
class BackgroundFileWriter;
class Camera;
class DesktopNotifications;
struct TextLayoutMemo;
struct DrawSetMemo;
}

namespace spider::detail {

struct TimeState {
    double time = 0;
    double deltaTime = 0;
    int64_t frameCount = 0;
};

struct ClockState {
    DateTime base{};
    double offset = 0;
    bool followReal = true;
    bool started = false;  // before Clock::Start the clock is the real local time
    bool outOfRangeTold = false;  // a reading past what a date holds is logged once
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
};

struct InputState {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text };
    struct Event {
        Kind kind;
        Vec2 pos;
        std::string text;
    };
    std::deque<Event> queue;
    bool held = false;         // pointer down after this frame's events
    bool touchActive = false;  // a touch is reported this frame
    Touch touch;
    Vec2 mouse;
    bool downThisFrame = false, upThisFrame = false;
    std::set<std::string> keysHeld, keysDown;
    std::string text;
    int keyBlocks = 0;  // while above zero, no key press or typed text reaches the game
};

// The UI's view of the pointer since it went down.
struct PointerState {
    Ref<Component> down, click, drag;
    bool dragging = false;
    Vec2 pressPos;
    Vec2 lastPos;
};

struct CultureCache {
    std::optional<std::string> name;  // the device language it was built for
    Culture culture = Culture::Invariant();
};

struct ServiceSettingsState {
    std::mutex mutex;
    bool loaded = false;
    std::string folder;             // the data folder the file was read from
    std::optional<JsonValue> root;  // the file's top-level object; nothing for defaults
    // Settings changed while the app runs, by section.
    std::map<std::string, std::map<std::string, JsonValue, std::less<>>, std::less<>> changes;
};

struct DeviceState {
    std::optional<std::string> language;  // nothing until set or read from the environment
    int width = 1920, height = 1080;
    SafeRect safe{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    uint64_t screenGeneration = 0;
    bool neverSleep = false;
    int fps = -1;
};

struct LogState {
    std::mutex mutex;
    LogType filter = LogType::Log;
    std::string filePath;  // the debug log; empty for none
    Debug::Listener listener;
};

struct RandomState {
    std::optional<std::mt19937_64> engine;  // seeded on first use
    std::optional<uint64_t> fixedSeed;
    uint64_t seedCalls = 0;
};

struct PostedWork {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

// The simulated ad network: whether it was started, each format's phase and callbacks, and
// its kept object with any ad on screen.
struct AdSdkState {
    enum class Phase { Idle, Loading, Ready, Showing };
    struct Callbacks {
        AdSdk::ReadyCallback ready;
        AdSdk::FailCallback fail;
        AdSdk::PlainCallback show;
        AdSdk::ClickCallback click;
        AdSdk::PlainCallback dismiss;
        AdSdk::PlainCallback complete;  // rewarded videos only
        AdSdk::ImpressionCallback impression;
    };
    struct Format {
        Phase phase = Phase::Idle;
        Callbacks callbacks;
    };
    bool initialized = false;
    int startCalls = 0;
    bool configured = false;
    AdSdkConfiguration config;
    std::array<Format, 2> formats;
    Ref<Component> view;
    Ref<GameObject> overlay;
};

// The simulated app store: the registered callbacks, the connection and the products last
// fetched (its orders live in a file of the data folder).
struct AppStoreState {
    StoreCallbacks callbacks;
    bool connected = false;
    uint64_t connection = 0;  // bumped at each attempt: answers of an older one are dropped
    std::map<std::string, StoreProduct, std::less<>> products;
    Ref<Component> view;
};

// The simulated local notifications: what is scheduled (as in notifications.json), the
// channels registered in this run, the intent that opened the app, and what the desktop shows.
struct NotificationState {
    bool loaded = false;
    std::string folder;  // the data folder the record was read from
    std::vector<ScheduledNotification> scheduled;
    std::vector<NotificationChannel> channels;
    int32_t nextId = 1;
    std::optional<std::string> openedFrom;
    std::vector<uint32_t> shownOnDesktop;
    std::shared_ptr<DesktopNotifications> desktop;
    Ref<Component> view;
};
// The simulated store review flow: its kept object and the flows under way.
struct ReviewFlowState {
    Ref<Component> view;
    int32_t nextRequest = 1;
};
// The camera Camera::main() answers while a Camera::Fixed lives (main thread only).
struct FixedMainCamera {
    bool set = false;
    Camera* camera = nullptr;
};

struct EngineState {
    EngineState() = default;
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // Lists that components take themselves off as they end: before the engine, so that they
    // outlive the objects the engine ends.
    std::vector<BackgroundFileWriter*> fileWriters;  // every file writer alive (main thread)
    std::vector<Camera*> cameras;  // every camera component alive, in the order made
    Engine engine;
    TimeState time;
    ClockState clock;
    InputState input;
    PointerState pointer;
    TweenRunner tweens;
    CultureCache culture;
    ServiceSettingsState services;
    DeviceState device;
    LogState log;
    RandomState random;
    PostedWork posted;
    AdSdkState ads;
    AppStoreState store;
    NotificationState notifications;
    ReviewFlowState review;
    FixedMainCamera fixedMainCamera;
    std::shared_ptr<TextLayoutMemo> textLayouts;  // made by the first label laid out
    // Bumped whenever an object's active flag or parent changes: objects keep their
    // activeInHierarchy answer while it stands.
    uint64_t hierarchyVersion = 1;
    uint64_t transformVersion = 1;  // the same for any transform's change, for world matrices
    uint64_t structureVersion = 1;  // parents, sibling order and components: see GameObject::StructureVersion
    uint64_t enabledVersion = 1;    // bumped whenever a component is enabled or disabled
    uint64_t sortingLayersVersion = 1;  // bumped when the game registers its sorting layers
    std::shared_ptr<DrawSetMemo> drawSet;  // the drawables of the last frame (CollectDrawables)
    std::function<void(const std::string&)> urlOpener;  // the window's browser call
    std::string dataFolder;                    // empty: the default folder
    std::optional<std::string> resourceRoot;   // nothing: the default root
    std::vector<std::string> sortingLayers{"Default"};  // back to front
};

// The one live state. Valid until the next reset.
EngineState& State();

}  // namespace spider::detail
