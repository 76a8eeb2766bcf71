#include "game/GoogleRateUs.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "platform/review.h"
#include "services/FirebaseController.h"

namespace spider {

void GoogleRateUs::CallRateUs() {
    UltimateScript* root = UltimateScript::Inst();
    SessionDataContainer* session = SessionDataContainer::Inst();
    if (!root || !session || root->PlayerData().PlayerLevel < kMinimumLevel) return;
    if (session->RateUsMassageShown) return;
    StartCoroutine(Rate());
    session->CanShowGoogleRateUsMassage = true;
}

Routine GoogleRateUs::Rate() {
    if (SessionDataContainer* session = SessionDataContainer::Inst()) session->RateUsMassageShown = true;
    if (FirebaseController* fc = FirebaseController::Instance())
        fc->SendCustomEvent("rate_us", "show", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                            AnalyticsNoValue::Int);
    // The store answers on the main loop; the routine waits for each answer in turn. The answers
    // are shared, so one that comes after the scene was left touches nothing of it.
    struct Step {
        bool done = false;
        std::optional<ReviewInfo> info;
    };
    auto request = std::make_shared<Step>();
    ReviewFlow::RequestReviewFlow([request](const ReviewInfo& info, const std::string& error) {
        if (error.empty()) request->info = info;
        request->done = true;
    });
    while (!request->done) co_await NextFrame();
    if (!request->info) co_return;
    auto launch = std::make_shared<Step>();
    ReviewFlow::LaunchReviewFlow(*request->info, [launch](const std::string&) { launch->done = true; });
    while (!launch->done) co_await NextFrame();
}

}  // namespace spider
