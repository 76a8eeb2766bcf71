#include "platform/host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/draw_ahead.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/background_writer.h"
#include "platform/files.h"
#include "platform/frame_hooks.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/memory.h"
#include "platform/notifications.h"
#include "platform/random.h"
#include "platform/script.h"
#include "platform/service_settings.h"
#include "platform/text_render.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "platform/window_time.h"

namespace spider {
namespace {

// The largest screen drawn: a GPU texture's usual side limit and a 256 MiB frame.
constexpr int kMostScreenSide = 16384;
constexpr int64_t kMostScreenPixels = int64_t{1} << 26;

// Milliseconds since the kernel started this process (its start time is kept to 10 ms).
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The process name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted from the last one.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Starts at the state letter, field 3 of the whole line, so after 20 reads `field` holds field
    // 22.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }  // the start time is the 20th field after the name
    timespec now{};
    // This clock goes on counting while the machine is suspended, as the kernel's start time does,
    // so the two can be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &now);
    // The start time is in clock ticks: at 100 ticks a second, 12345 means 123.45 s after boot.
    const double startSeconds = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - startSeconds) * 1000.0;
}

// Logs when each screen is first drawn, for start-up timing.
class FirstFrameLog {
public:
    void Drawn() {
        Scene* scene = Engine::Get().ActiveScene();
        const int index = scene ? scene->buildIndex() : -1;
        // Compares with the previous drawing only, so coming back to an earlier scene logs a line
        // again.
        if (index == last_) return;
        last_ = index;
        char line[96];
        std::snprintf(line, sizeof line, "First frame of scene %d drawn %.0f ms after start", index, MsSinceProcessStart());
        Debug::Log(line);
    }

private:
    // Differs from the -1 used for no scene, so the first drawing is logged even then.
    int last_ = -2;
};

volatile std::sig_atomic_t stopRequested = 0;
// The write end of the pipe that wakes a sleeping window on a stop request (-1: none).
volatile std::sig_atomic_t stopPipeIn = -1;
void OnSignal(int) {
    stopRequested = 1;
    if (const int fd = stopPipeIn; fd >= 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &c, 1);  // async-signal-safe, unlike the event queue
    }
}

// Turns a stop request into a window event, so the window sleeps without looking for one:
// a thread waits on the pipe the signal handler writes to and wakes the window.
class StopWaker {
public:
    explicit StopWaker(VideoBackend& video) {
        if (::pipe(fds_) != 0) return;
        thread_ = std::thread([this, &video] {
            char c;
            while (::read(fds_[0], &c, 1) < 0 && errno == EINTR) {
            }
            if (stopRequested) video.Wake();
        });
        stopPipeIn = fds_[1];
    }
    ~StopWaker() {
        if (!thread_.joinable()) return;
        stopPipeIn = -1;
        const char c = 0;
        [[maybe_unused]] ssize_t n = ::write(fds_[1], &c, 1);
        thread_.join();
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    StopWaker(const StopWaker&) = delete;
    StopWaker& operator=(const StopWaker&) = delete;

private:
    int fds_[2] = {-1, -1};
    std::thread thread_;
};

// Splits text such as "1920x1080" into {1920, 1080}. Empty text succeeds with no numbers, so
// callers must check the count, and after a failure `out` may hold the parts read so far.
bool ParseInts(const std::string& text, char sep, std::vector<int>& out) {
    std::istringstream in(text);
    std::string part;
    out.clear();
    while (std::getline(in, part, sep)) {
        char* end = nullptr;
        long v = std::strtol(part.c_str(), &end, 10);
        // The upper bound also catches values that strtol clamped, and keeps the cast to int in
        // range.
        if (part.empty() || *end != '\0' || v < 0 || v > 100000) return false;
        out.push_back(static_cast<int>(v));
    }
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: spider [--headless] [--data-dir DIR] [--size WxH] [--safe-area X,Y,W,H] [--lang CULTURE]\n"
           "              [--clock YYYY-MM-DDTHH:MM:SS] [--seed N] [--dt S] [--script FILE]\n"
           "              [--renderer gpu|software] [--opened-from INTENT]\n";
}

bool ParseCommandLine(int argc, char** argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty() || (Files::Exists(v) && !Files::IsFolder(v))) {
                error = v.empty() ? "--data-dir needs a folder, not an empty name" : "--data-dir " + v + " is not a folder";
                return false;
            }
            out.dataDir = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            std::vector<int> n;
            if (!ParseInts(v, 'x', n) || n.size() != 2 || n[0] < 64 || n[1] < 64) {
                error = "--size takes WxH, e.g. 1920x1080";
                return false;
            }
            if (n[0] > kMostScreenSide || n[1] > kMostScreenSide ||
                int64_t{n[0]} * n[1] > kMostScreenPixels) {
                error = "--size " + v + " is larger than can be drawn (at most " + std::to_string(kMostScreenSide) +
                        " a side and " + std::to_string(kMostScreenPixels) + " pixels)";
                return false;
            }
            out.width = n[0], out.height = n[1];
        } else if (arg == "--safe-area") {
            if (!value(v)) return false;
            std::vector<int> n;
            if (!ParseInts(v, ',', n) || n.size() != 4) {
                error = "--safe-area takes X,Y,W,H";
                return false;
            }
            out.safeArea = SafeRect{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                                    static_cast<float>(n[3])};
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            out.lang = v;
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            DateTime t;
            if (!Clock::ParseIso(v, t)) {
                error = "--clock takes YYYY-MM-DDTHH:MM:SS";
                return false;
            }
            out.clock = t;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // Digits only: strtoull would take "-5" as a huge number and clamp one past 64 bits.
            errno = 0;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || *end != '\0' ||
                errno == ERANGE) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // Below a nanosecond one second of game time is more than a billion frames.
            if (v.empty() || *end != '\0' || !(d >= 1e-9 && d <= 1)) {
                error = "--dt takes seconds from 0.000000001 to 1, not \"" + v + "\"";
                return false;
            }
            out.dt = d;
        } else if (arg == "--script") {
            if (!value(v)) return false;
            if (!Files::IsRegularFile(v)) {
                error = "--script " + v + (Files::Exists(v) ? " is not a file" : " does not exist");
                return false;
            }
            out.scriptPath = v;
        } else if (arg == "--renderer") {
            if (!value(v)) return false;
            if (v == "gpu") {
                out.renderer = RendererChoice::Gpu;
            } else if (v == "software") {
                out.renderer = RendererChoice::Software;
            } else {
                error = "--renderer takes gpu or software";
                return false;
            }
        } else if (arg == "--opened-from") {
            if (!value(v)) return false;
            out.openedFrom = v;
        } else if (arg == "--help" || arg == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    if (out.safeArea) {
        const SafeRect& s = *out.safeArea;
        if (s.width <= 0 || s.height <= 0) {
            error = "--safe-area needs a width and a height above zero";
            return false;
        }
        if (s.x + s.width > out.width || s.y + s.height > out.height) {
            error = "--safe-area must lie inside the screen";
            return false;
        }
    }
    return true;
}

void ApplyHostOptions(const HostOptions& o) {
    Files::SetDataFolder(o.dataDir.empty() ? Files::DefaultDataFolder() : o.dataDir);
    Files::EnsureFolder(Files::DataFolder());
    Files::EnsureFolder(Files::DataFolder() + "/logs");
    Debug::SetLogFile(Files::DataFolder() + "/logs/debug.log");
    Device::SetScreen(o.width, o.height,
                      o.safeArea.value_or(SafeRect{0, 0, static_cast<float>(o.width), static_cast<float>(o.height)}));
    if (!o.lang.empty()) Device::SetLanguage(o.lang);
    Clock::Start(o.clock.value_or(Clock::RealLocalNow()), !o.headless);
    Random::SetFixedSeed(o.seed);
    LocalNotifications::SetOpenedFrom(o.openedFrom);
    InstallFrameHooks();
}

namespace {

class ScriptRunner {
public:
    ScriptRunner(VideoBackend& video, double dt) : video_(video), dt_(dt) {}

    // The clock moves after the frame, so the frame still sees the time at which it began.
    void Step() {
        Engine::Get().Frame(dt_);
        Clock::Advance(dt_);
    }

    // Returns an exit code when the script ends the run, else nothing.
    std::optional<int> Run(const ScriptCommand& c, std::string& error) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Frames:
                for (int64_t i = 0; i < static_cast<int64_t>(c.numbers[0]); ++i) Step();
                break;
            case K::Wait: {
                const int64_t n = FramesFor(c.numbers[0], dt_);
                for (int64_t i = 0; i < n; ++i) Step();
                break;
            }
            case K::Tap: Tap({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])}); break;
            case K::TapObject: {
                // "NAME N" taps the N-th live one of that name, in hierarchy order.
                std::string name = c.text;
                int nth = 1;
                if (auto sp = name.find_last_of(' '); sp != std::string::npos) {
                    const std::string tail = name.substr(sp + 1);
                    if (!tail.empty() && tail.size() < 6 && std::all_of(tail.begin(), tail.end(), ::isdigit) &&
                        std::stoi(tail) >= 1)
                        nth = std::stoi(tail), name = name.substr(0, sp);
                }
                auto target = FindOnScreen(name, nth);
                if (!target) {
                    error = "no live object named '" + c.text + "' on screen";
                    return 2;
                }
                Tap(*target);
                break;
            }
            case K::Drag: {
                Vec2 a{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
                Vec2 b{static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3])};
                double secs = c.numbers.size() > 4 ? c.numbers[4] : 0.3;
                const int64_t steps = std::max<int64_t>(2, static_cast<int64_t>(std::ceil(secs / dt_)));
                Input::QueuePointerDown(a);
                Step();
                for (int64_t i = 1; i <= steps; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(steps);
                    Input::QueuePointerMove(a + (b - a) * t);
                    Step();
                }
                Input::QueuePointerUp(b);
                Step();
                last_ = b;
                break;
            }
            case K::Press:
                last_ = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
                Input::QueuePointerDown(last_);
                Step();
                break;
            case K::Move:
                last_ = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
                Input::QueuePointerMove(last_);
                Step();
                break;
            case K::Release:
                Input::QueuePointerUp(last_);
                Step();
                break;
            case K::Type:
                Input::QueueText(c.text);
                Step();
                break;
            case K::Key:
                Input::QueueKeyDown(c.text);
                Step();
                Input::QueueKeyUp(c.text);
                break;
            case K::Pause: Engine::Get().SendPause(true); break;
            case K::Resume: Engine::Get().SendPause(false); break;
            case K::Clock: Clock::Shift(c.numbers[0] * 3600.0); break;
            case K::Screenshot: {
                DrawList list;
                BuildDrawList(list);
                video_.Render(list);
                firstFrames_.Drawn();  // before the PNG is written, so its time is the frame's
                if (!video_.SavePng(c.text, error)) {
                    error = "cannot write screenshot " + c.text + ": " + error;
                    return 2;
                }
                break;
            }
            case K::Dump: {
                std::ofstream out(c.text, std::ios::binary);
                out << DumpSceneJson();
                if (!out) {
                    error = "cannot write dump " + c.text;
                    return 2;
                }
                break;
            }
            case K::Service:
                if (!ServiceSettings::Set(c.words[0], c.words[1], c.words[2], error)) return 2;
                break;
            case K::Screen: {
                const int w = static_cast<int>(c.numbers[0]), h = static_cast<int>(c.numbers[1]);
                ChangeScreen(w, h,
                                  SafeRect{static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3]),
                                           static_cast<float>(c.numbers[4]), static_cast<float>(c.numbers[5])},
                                  c.text == "right" ? ScreenOrientation::LandscapeRight : ScreenOrientation::LandscapeLeft);
                video_.Resize(w, h);
                break;
            }
            case K::Quit:
                Engine::Get().SendQuit();
                return 0;
            case K::Kill:
                // A crash just after the moment the script names: what the app had already
                // handed to its disk writers lands, nothing else runs.
                BackgroundFileWriter::FlushAll();
                std::fflush(stderr);
                std::_Exit(0);
        }
        return std::nullopt;
    }

private:
    void Tap(Vec2 p) {
        // Press and release get a frame each, so the game sees the pointer held for one frame
        // before it is lifted.
        Input::QueuePointerDown(p);
        Step();
        Input::QueuePointerUp(p);
        Step();
        last_ = p;
    }

    static std::optional<Vec2> FindOnScreen(const std::string& name, int nth = 1) {
        std::optional<Vec2> found;
        int seen = 0;
        Engine::Get().ForEachObject([&](GameObject& g, int) {
            // The walk cannot be stopped early, so once a match is found the remaining calls
            // return at once.
            if (found || g.name() != name || !g.activeInHierarchy()) return;
            for (auto& comp : g.components())
                if (auto r = comp->ScreenRect()) {
                    // An object counts once, at its first component with a screen rectangle; those
                    // without one are not counted. With three active "Card" objects of which the
                    // first has no rectangle, nth 2 finds the third.
                    if (++seen == nth) found = r->center();
                    return;
                }
        });
        return found;
    }

    VideoBackend& video_;
    double dt_;
    Vec2 last_;
    FirstFrameLog firstFrames_;
};

int RunScript(VideoBackend& video, const HostOptions& o) {
    std::ifstream in(o.scriptPath);
    if (!in) {
        std::fprintf(stderr, "cannot read script %s\n", o.scriptPath.c_str());
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const double dt = o.dt.value_or(1.0 / 60.0);
    // The whole script is parsed before anything runs, so a mistake in its last line stops it
    // before the first command.
    ParsedScript script = ParseScript(ss.str(), dt);
    if (!script.ok()) {
        std::fprintf(stderr, "%s:%s\n", o.scriptPath.c_str(), script.error.c_str());
        return 2;
    }
    ScriptRunner runner(video, dt);
    for (auto& cmd : script.commands) {
        std::string error;
        // A code ends the run. Commands that fail set `error` too, and it is printed with the
        // script line; a quit command has sent its notice already, so the one below is skipped.
        if (auto code = runner.Run(cmd, error)) {
            if (!error.empty()) std::fprintf(stderr, "%s:%d: %s\n", o.scriptPath.c_str(), cmd.line, error.c_str());
            return *code;
        }
    }
    // A script that ends without quit closes the app as a person would.
    Engine::Get().SendQuit();
    return 0;
}

// Closing, as a phone does it: the pause notice first (the game keeps its clock), then the
// close notice.
void Close() {
    Engine::Get().SendPause(true);
    Engine::Get().SendQuit();
}

int RunHeadlessLoop(const HostOptions& o) {
    double dt = o.dt.value_or(1.0 / 60.0);
    auto next = std::chrono::steady_clock::now();
    int code = 0;
    while (!stopRequested) {
        Engine::Get().Frame(dt);
        Clock::Advance(dt);
        if (o.afterFrame) {
            if (auto done = o.afterFrame()) {
                code = *done;
                break;
            }
            continue;
        }
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
        std::this_thread::sleep_until(next);
    }
    Close();
    return code;
}

// A sleep with nothing timed ahead still ends this often (it ends sooner on any event).
constexpr double kLongestSleep = 3600.0;
// Free heap beyond what was left after the last hand-back that is worth returning.
constexpr size_t kWorthReturning = size_t{512} << 10;

int RunWindowLoop(VideoBackend& video, const HostOptions& o) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    uint64_t lastHash = 0, lastPlaces = 0;
    bool drawn = false;
    bool timedWake = false;  // the last sleep ended at its time, not for an event
    FirstFrameLog firstFrames;
    bool soundOpen = false;
    size_t freeAfterReturn = 0;  // free heap bytes that the last hand-back left (scattered pieces)
    int code = 0;
    StopWaker stopWaker(video);
    DrawList list;
    while (!stopRequested) {
        HostEvents ev;
        video.PollEvents(ev);
        if (ev.resizedWidth > 0) {
            ChangeScreen(ev.resizedWidth, ev.resizedHeight,
                              SafeRect{0, 0, static_cast<float>(ev.resizedWidth), static_cast<float>(ev.resizedHeight)},
                              Device::Orientation());
            video.Resize(ev.resizedWidth, ev.resizedHeight);
        }
        auto now = clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        const uint64_t workBefore = Engine::Get().WorkRun();
        if (o.dt) Engine::Get().Frame(*o.dt);
        else AdvanceWindowTime(real);
        const bool onlyUpdates = Engine::Get().WorkRun() == workBefore;
        if (ev.quit) break;
        if (ev.pause) Engine::Get().SendPause(true);
        if (ev.resume) Engine::Get().SendPause(false);
        if (o.afterFrame)
            if (auto done = o.afterFrame()) {
                code = *done;
                break;
            }

        // Kept from frame to frame, so a frame fills the room the last one made.
        list.Clear();
        list.background = Color::black();
        BuildDrawList(list);
        uint64_t places = 0;
        const uint64_t h = list.Hash(&places);
        const bool settling = video.Settling();
        bool changed = !drawn || h != lastHash || ev.redraw || settling;
        // A still screen woken only for its clock's next second, that ran nothing but Updates
        // and only swapped pictures in place (the clock's digits), is still again at once:
        // nothing moves that would need the next frame looked at.
        const bool swappedOnly = changed && drawn && timedWake && onlyUpdates && !ev.redraw && !settling && places == lastPlaces &&
                                 !Input::PointerHeld() && !Input::HasQueuedEvents();
        timedWake = false;
        if (changed) {
            video.Render(list);
            lastHash = h, lastPlaces = places;
            drawn = true;
            firstFrames.Drawn();
            if (!soundOpen) {
                Audio::Init(false);
                soundOpen = true;
            }
        }
        // A moving screen draws at 60 frames a second; a still one sleeps until input or
        // the next timed thing is due.
        bool busy = (changed && !swappedOnly) || o.afterFrame || Input::PointerHeld() || Input::HasQueuedEvents() || Engine::Get().HasFrameWork() ||
                    MainThread::HasPending();
        if (busy) {
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame)));
            continue;
        }
        // A still screen first gets the pictures of what comes next ready.
        if (auto ahead = DrawAhead::Take(); !ahead.empty()) {
            for (const DrawList& next : ahead) video.Prepare(next);
            continue;
        }
        // Whatever finished (a panel closing, a deal, a scene left, the record saved) left its
        // memory free in the heap: while nothing moves, hand those pages back. A clock's
        // second came from rest and went back to it with nothing finished.
        if (!swappedOnly) {
            video.Rest();
            if (memory::FreeHeapBytes() > freeAfterReturn + kWorthReturning) {
                memory::ReturnFreePages();
                freeAfterReturn = memory::FreeHeapBytes();
            }
        }
        std::optional<double> due = Engine::Get().NextTimedWake();
        auto until = due ? now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(*due))
                         : clock::time_point::max();
        while (!stopRequested) {
            double left = due ? std::chrono::duration<double>(until - clock::now()).count() : kLongestSleep;
            if (left <= 0) {
                timedWake = true;
                break;
            }
            if (video.WaitForEvents(std::min(left, kLongestSleep))) break;
        }
    }
    // The time since the last frame still counts.
    if (!o.dt) AdvanceWindowTime(std::chrono::duration<double>(clock::now() - last).count());
    Close();
    return code;
}

}  // namespace

// Exit code 1 stands for a start-up failure of the system's side, 2 for something the user
// supplied, such as a folder or a script.
int RunHost(const HostOptions& o) {
    ApplyHostOptions(o);
    // The first look at whether the folder could be made. Code 2 is for a folder named with
    // --data-dir, 1 for the default one.
    if (!Files::IsFolder(Files::DataFolder())) {
        std::fprintf(stderr, "spider: cannot make the data folder %s\n", Files::DataFolder().c_str());
        return o.dataDir.empty() ? 1 : 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string error;
    auto video = VideoBackend::Create({o.headless, o.width, o.height, o.renderer}, error);
    if (!video) {
        std::fprintf(stderr, "spider: %s\n", error.c_str());
        return 1;
    }
    // A window opens the sound card after its first frame (RunWindowLoop): nothing sounds
    // before it, and opening can take longer than drawing the frame.
    const bool soundAfterFirstFrame = !o.headless && o.scriptPath.empty();
    // Scripted and headless runs do not go through RunWindowLoop, so their sound is set up here,
    // before the first scene loads.
    if (!soundAfterFirstFrame) Audio::Init(o.headless);
    Engine::Get().LoadSceneNow(0);
    int code;
    if (!o.scriptPath.empty())
        code = RunScript(*video, o);
    else if (o.headless)
        code = RunHeadlessLoop(o);
    else
        code = RunWindowLoop(*video, o);
    // The objects end first, while sound and text are still up for their closing hooks. The video
    // backend is a local and lasts until this function returns.
    Engine::Get().Shutdown();
    Audio::Shutdown();
    TextRenderer::Shutdown();
    return code;
}

}  // namespace spider
