/*
 * Simulates a service that must be checked before it accepts events, then appends events and crash
 * lines as JSON to log files. A request stores its callback, deadline and result in one shared
 * DependencyCheck and starts a worker thread that sleeps. The frame hook wakes the worker once
 * game time reaches the deadline and waits for it to run the callbacks. A successful result sets
 * an availability flag, which the event and crash writers read first and without which they write
 * nothing. Shutdown clears the flag, so another check is needed afterwards.
 */
#include "platform/analytics.h"

#include <cxxabi.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/service_settings.h"
#include "platform/time.h"

namespace spider {
namespace {

constexpr double kDefaultReadyAfter = 0.5;  // named in the warning below
// Frame times are sums of steps; a deadline met up to rounding counts as met.
constexpr double kTimeSlack = 1e-9;
// How long the main loop waits for the check's callback before going on without it.
constexpr auto kDeliveryWait = std::chrono::seconds(2);

// Runs one check at a time on a worker thread. mutex_ guards the flags, deadline, result and
// callback list, while the two atomics can be read without it. One condition variable carries both
// the release to the worker and the answer back to the main loop, so notifications go to all
// waiters and each tests its own flags.
class DependencyCheck {
public:
    ~DependencyCheck() { Stop(); }

    void Start(Analytics::CheckCallback callback, double deadline, DependencyStatus result) {
        std::unique_lock lock(mutex_);
        if (pending_) {  // one under way: its answer serves this caller too
            callbacks_.push_back(std::move(callback));
            return;
        }
        // Assigning a new thread over a joinable one would end the process through std::terminate,
        // so the finished worker is joined first.
        if (worker_.joinable()) {  // the last check has answered; its thread is ending
            lock.unlock();
            worker_.join();
            lock.lock();
        }
        // A new check withdraws the earlier result: events are refused again until this one
        // succeeds.
        available_ = false;
        pending_ = true;
        released_ = false;
        delivered_ = false;
        stopping_ = false;
        deadline_ = deadline;
        result_ = result;
        callbacks_.clear();
        callbacks_.push_back(std::move(callback));
        anyPending_ = true;
        worker_ = std::thread([this] { Run(); });
    }

    // Main loop, end of each frame: releases a check whose time has come and waits for its answer.
    void Tick(double now) {
        // This runs every frame, so the usual case of no check costs one atomic read and no lock.
        if (!anyPending_.load(std::memory_order_acquire)) return;
        std::unique_lock lock(mutex_);
        // Ten steps of 0.1 sum to 0.9999999999999999, which without the slack would miss a
        // deadline of 1.0 by a whole frame.
        if (!pending_ || released_ || now + kTimeSlack < deadline_) return;
        released_ = true;
        wake_.notify_all();
        // After a timeout released_ stays set, so later frames do not wait again for the same
        // check; its callbacks still finish on the worker.
        wake_.wait_for(lock, kDeliveryWait, [this] { return delivered_ || stopping_; });
    }

    // A sleeping worker wakes and leaves without answering; one already in its callbacks is waited
    // for, however long they take. The join is made unlocked because the worker needs mutex_ to
    // leave. The fields are reset only after it, since a worker finishing late may still set
    // available_.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        if (worker_.joinable()) worker_.join();
        std::lock_guard lock(mutex_);
        pending_ = false;
        released_ = false;
        delivered_ = false;
        stopping_ = false;
        callbacks_.clear();
        anyPending_ = false;
        available_ = false;
    }

    bool Available() const { return available_.load(std::memory_order_acquire); }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || released_; });
        // pending_ is left set here; Stop resets it after the join.
        if (stopping_) return;  // abandoned: nobody is told
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        const DependencyStatus status = result_;
        // Set before the callbacks run, so a callback told Available can log events at once.
        available_.store(status == DependencyStatus::Available, std::memory_order_release);
        // Tick's timed wait must regain mutex_ before it can return, so holding the lock through a
        // slow callback would stretch the two-second limit.
        lock.unlock();
        for (auto& cb : callbacks) {
            // An exception leaving the thread function would end the process. Catching per
            // callback also lets the remaining ones run.
            try {
                if (cb) cb(status);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException("unknown exception in a dependency check callback");
            }
        }
        lock.lock();
        pending_ = false;
        delivered_ = true;
        anyPending_ = false;
        wake_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    std::vector<Analytics::CheckCallback> callbacks_;
    bool pending_ = false;    // a check waits for its time or is answering
    bool released_ = false;   // the main loop saw its time pass
    bool delivered_ = false;  // its callbacks have run
    bool stopping_ = false;
    double deadline_ = 0;
    DependencyStatus result_ = DependencyStatus::Available;
    std::atomic<bool> anyPending_{false};
    std::atomic<bool> available_{false};
};

// Built at first use. Its destructor joins the worker at process exit, which matters because
// destroying a joinable std::thread calls std::terminate.
DependencyCheck& Check() {
    static DependencyCheck check;
    return check;
}

// Infinity would leave the check pending for good, and NaN fails Tick's "too early" comparison and
// would release it at once, so both fall back to the default along with negative values.
double ReadyAfter(const ServiceSection& settings) {
    const double v = settings.Number("ready_after", kDefaultReadyAfter);
    if (std::isfinite(v) && v >= 0) return v;
    Debug::LogWarning("services.json: \"analytics.ready_after\" must be zero or more seconds; using 0.5");
    return kDefaultReadyAfter;
}

nlohmann::json Stamped(nlohmann::json line) {
    line["clock"] = Clock::Now().ToIsoString();
    line["frame_time"] = Time::timeAsDouble();
    return line;
}

// One line of JSON; text that is not valid UTF-8 is kept with replacement characters.
bool Append(const std::string& path, const nlohmann::json& line) {
    // An indent of -1 puts no line breaks in the output and breaks inside strings are escaped, so
    // one record stays one line.
    return Files::AppendLine(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// typeid on a reference to a polymorphic type gives the thrown object's real type, so a
// runtime_error passed as std::exception reads "std::runtime_error". The demangler allocates with
// malloc, hence the free deleter.
std::string TypeName(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// Returns false in every case so that callers can warn and return in one statement.
bool Refused(std::string_view what) {
    Debug::LogWarning("The analytics service is not available yet; " + std::string(what) + " was not recorded");
    return false;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Settings are read per request: at time 12 with a ready_after of 0.5 the deadline is 12.5. A
// request that joins a check under way leaves that check's deadline and result as they were.
void Analytics::CheckAndFixDependencies(CheckCallback callback) {
    const ServiceSection settings = ServiceSettings::Section("analytics");
    const double readyAfter = ReadyAfter(settings);
    const DependencyStatus result =
        settings.Bool("fail", false) ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
    Check().Start(std::move(callback), Time::timeAsDouble() + readyAfter, result);
}

bool Analytics::IsAvailable() { return Check().Available(); }

void Analytics::Shutdown() { Check().Stop(); }

void Analytics::Tick() { Check().Tick(Time::timeAsDouble()); }

std::string Analytics::EventLogPath() { return Files::DataFolder() + "/logs/analytics.jsonl"; }

// Parameters go into an array rather than an object, which keeps their order and any repeated
// names.
bool Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!IsAvailable()) return Refused("the event \"" + std::string(name) + "\"");
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : parameters) {
        nlohmann::json entry{{"name", p.name}};
        std::visit(
            [&entry](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The last branch takes whatever is neither string nor integer, so a new
                // alternative in the variant needs its own branch or it is tagged "double".
                if constexpr (std::is_same_v<V, std::string>) entry["type"] = "string";
                else if constexpr (std::is_same_v<V, int64_t>) entry["type"] = "integer";
                else entry["type"] = "double";
                entry["value"] = v;
            },
            p.value);
        params.push_back(std::move(entry));
    }
    return Append(EventLogPath(), Stamped({{"name", std::string(name)}, {"parameters", std::move(params)}}));
}

std::string CrashReporter::ReportPath() { return Files::DataFolder() + "/logs/crash.jsonl"; }

// Log lines, exceptions and keys share one file; "kind" tells them apart.
bool CrashReporter::Log(std::string_view line) {
    if (!Analytics::IsAvailable()) return Refused("a crash report line");
    return Append(ReportPath(), Stamped({{"kind", "log"}, {"message", std::string(line)}}));
}

bool CrashReporter::RecordException(const std::exception& e) {
    if (!Analytics::IsAvailable()) return Refused("a crash report exception");
    return Append(ReportPath(), Stamped({{"kind", "exception"}, {"type", TypeName(e)}, {"message", e.what()}}));
}

bool CrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    if (!Analytics::IsAvailable()) return Refused("a crash report key");
    return Append(ReportPath(), Stamped({{"kind", "key"}, {"key", std::string(key)}, {"value", std::string(value)}}));
}

}  // namespace spider
