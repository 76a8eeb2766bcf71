/*
 * Asks for the privacy answer until the record holds one. Start does nothing if the player has
 * already decided; otherwise it fills in the text and starts ShowPanel, which sizes the scrolled
 * content at the end of the frame. Both answer buttons go through Decide, which changes the record
 * before it starts the ads. Showing the panel and answering it are reported as "privacy" events.
 */
#include "services/PrivacyController.h"

#include "foundation/LocalizationManager.h"
#include "foundation/UltimateScript.h"
#include "platform/rich_text.h"
#include "platform/web.h"
#include "services/AdInitializer.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

void SendPrivacy(const std::string& condition) {
    if (FirebaseController* fc = FirebaseController::Instance())
        fc->SendCustomEvent("privacy", "condition", condition, AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

float Height(const RectTransform* rt) { return rt ? rt->size().y : 0; }

}  // namespace

void PrivacyController::Start() {
    UltimateScript* root = UltimateScript::Inst();
    if (!root || root->PlayerData().PrivacyPolicyDecided) return;
    root->PlayerData().ForcedToAcceptPolicy = true;
    SendPrivacy("can_not_decline");
    // The text goes in before ShowPanel runs, since the content's height is measured from it.
    if (_privacyText) _privacyText->text = LocalizationManager::GetLocalizedText("PrivacyPolicyBody", TextType::NORMAL);
    StartCoroutine(ShowPanel());
    SendPrivacy("show");
}

Routine PrivacyController::ShowPanel() {
    if (_privacyPolicyPanel) _privacyPolicyPanel->SetActive(true);
    co_await EndOfFrame();
    // The text has been laid out: the scrolled content takes the text, the picture and the
    // policy button, with room below.
    if (_privacyContentTransform) {
        const RectTransform* text = _privacyText ? _privacyText->gameObject().GetComponent<RectTransform>() : nullptr;
        // A missing item adds 0. With a text 900 high, a picture of 200 and a button of 80, the
        // content becomes 900 + 200 + 80 + 150 = 1330.
        const float height = Height(text) + Height(_mascotTransform.get()) +
                             Height(_privacyWebsiteButtonTransform.get()) + kContentPadding;
        _privacyContentTransform->SetSizeWithCurrentAnchors(false, height);
    }
}

void PrivacyController::ReadPolicyButton() { Web::OpenLink(Web::kPrivacyPolicy); }

void PrivacyController::PolicyAcceptedButton() {
    Decide(true);
    const bool forced = UltimateScript::Inst() && UltimateScript::Inst()->PlayerData().ForcedToAcceptPolicy;
    SendPrivacy(forced ? "accept_forced" : "accept_not_forced");
}

void PrivacyController::PolicyRejectedButton() {
    Decide(false);
    SendPrivacy("reject");
}

void PrivacyController::Decide(bool personalised) {
    UltimateScript* root = UltimateScript::Inst();
    // Without the root there is no record to hold the answer, so the ads are not started either.
    if (!root) return;
    PlayerSaveData& d = root->PlayerData();
    d.PrivacyPolicyDecided = true;
    d.ShowPersonalizedAds = personalised;
    root->RequestSave();  // a kill right after the tap keeps the answer
    if (AdInitializer* ads = AdInitializer::Inst()) ads->InitializeAds();
}

}  // namespace spider
