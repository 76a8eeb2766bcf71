#include "services/AdController.h"

#include <utility>

namespace spider {

void AdController::ShowInterstitial(int32_t, std::function<void()> closedCallback) {
    if (closedCallback) closedCallback();
}

void AdController::ShowRewarded(std::function<void()>, std::function<void()>) {}

}  // namespace spider
