/*
 * Gates ad setup at scene start on the stored privacy decision; a direct call to InitializeAds
 * skips that test.
 */
#include "services/AdInitializer.h"

#include "foundation/UltimateScript.h"
#include "services/AdController.h"

namespace spider {

void AdInitializer::Start() {
    UltimateScript* root = UltimateScript::Inst();
    if (root && root->PlayerData().PrivacyPolicyDecided) InitializeAds();
}

void AdInitializer::InitializeAds() {
    if (AdController* ads = AdController::Inst()) ads->Init();
}

}  // namespace spider
