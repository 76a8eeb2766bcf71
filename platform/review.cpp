/*
 * Plays the store's part in both review steps. A step logs the call, reads its settings and fixes
 * its outcome at once, then leaves a timer on one kept component to log the result and call the
 * caller back. Because the outcome is captured, settings edited during the wait don't change a
 * step already started.
 */
#include "platform/review.h"

#include <cmath>

#include "platform/dump.h"
#include "platform/engine_state.h"
#include "platform/log.h"
#include "platform/service_log.h"
#include "platform/service_settings.h"

namespace spider {
namespace {

constexpr std::string_view kSection = "review";
constexpr double kDefaultSeconds = 0.5;

detail::ReviewFlowState& S() { return detail::State().review; }

class ReviewFlowView : public Component {};

Component& View() { return ServiceLog::KeptObject<ReviewFlowView>(S().view, "ReviewFlow"); }

double StepSeconds(const ServiceSection& settings) {
    const double v = settings.Number("seconds", kDefaultSeconds);
    // Zero passes, while negatives, infinities and NaN get the default, so the timer is never
    // handed them.
    if (std::isfinite(v) && v >= 0) return v;
    Debug::LogWarning(std::string(ServiceSettings::kFileName) +
                      ": \"review.seconds\" must be zero or more seconds; using the default");
    return kDefaultSeconds;
}

// The step's outcome from the settings: an empty text for success, else the store's error.
std::string Outcome(const ServiceSection& settings, std::string_view step) {
    // Any value other than "ok" ends as an error such as "the store refused the launch".
    return settings.OneOf(step, {"ok", "fail"}) == "ok" ? std::string() : "the store refused the " + std::string(step);
}

}  // namespace

std::string ReviewFlow::LogPath() { return ServiceLog::Path(kSection); }

void ReviewFlow::RequestReviewFlow(RequestCallback done) {
    ServiceLog::Write(kSection, "call", "request_review_flow");
    const ServiceSection settings = ServiceSettings::Section(kSection);
    const std::string error = Outcome(settings, "request");
    // The counter moves on even when the request is going to fail, so the ids of successful
    // requests can have gaps.
    const ReviewInfo info{S().nextRequest++};
    View().Invoke("review", StepSeconds(settings), [done = std::move(done), error, info] {
        nlohmann::ordered_json result{{"ok", error.empty()}};
        if (!error.empty()) result["error"] = error;
        ServiceLog::Write(kSection, "callback", "request_review_flow", result);
        if (done) done(error.empty() ? info : ReviewInfo{}, error);
    });
}

void ReviewFlow::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    ServiceLog::Write(kSection, "call", "launch_review_flow", {{"info", info.id}});
    const ServiceSection settings = ServiceSettings::Section(kSection);
    // A failed request hands back id 0, which is refused here without consulting the "launch"
    // setting.
    std::string error = info.id > 0 ? Outcome(settings, "launch") : "no review information";
    View().Invoke("review", StepSeconds(settings), [done = std::move(done), error] {
        nlohmann::ordered_json result{{"ok", error.empty()}};
        if (!error.empty()) result["error"] = error;
        ServiceLog::Write(kSection, "callback", "launch_review_flow", result);
        if (done) done(error);
    });
}

}  // namespace spider
