/*
 * Drives the main menu: its buttons write the chosen mode to the player's record or flags to the
 * session, then load the game scene, open a panel or open the store page. The play-button icons
 * are drawn from the record at start and again on each suit change heard while the menu is
 * enabled. The rate-us buttons also report the player's answer to analytics.
 */
#include "meta/MainMenu.h"

#include <algorithm>

#include "foundation/Constants.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/ThemeHolder.h"
#include "meta/FlowManager.h"
#include "meta/FlowReferencer.h"
#include "meta/Settings.h"
#include "meta/TaskController.h"
#include "platform/web.h"
#include "services/AnalyticsTypes.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {
// The answer travels as the event's parameter, with the other values marked as absent; without an
// analytics controller nothing is sent.
void SendRateUs(const std::string& param) {
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent("rate_us", param, AnalyticsNoValue::String, AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}
void ClearRateUsMessage() {
    if (auto* s = SessionDataContainer::Inst()) s->CanShowRateUsMassage = false;
}
}  // namespace

void MainMenu::StartGame() {
    // The mode is written before the scene load is requested, so it is already in the record when
    // the game scene starts.
    UltimateScript::Inst()->PlayerData().savedGameMode = 0;
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void MainMenu::StartGameSpiderette() {
    UltimateScript::Inst()->PlayerData().savedGameMode = 1;
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void MainMenu::Start() {
    if (auto* holder = ThemeHolder::Inst()) {
        holder->SetDefaultScale();
        holder->CheckSpiderImage();
    }
    // The reward flow begins; each later step is started by the one before it.
    if (auto* flow = FlowReferencer::Inst(); flow && flow->flowManager) flow->flowManager->ContinueFlow();
    ChangePlayButtonSprite();
}

void MainMenu::OnEnable() {
    Ref<MainMenu> self(this);
    // The id is kept because OnDisable needs it to remove this same listener.
    suitListener_ = Settings::OnSuitChanged.AddListener([self] {
        if (self) self->ChangePlayButtonSprite();
    });
}

void MainMenu::OnDisable() { Settings::OnSuitChanged.RemoveListener(suitListener_); }

void MainMenu::ChangePlayButtonSprite() {
    // A damaged record may hold any suit count; the icons show the nearest one there is.
    const int n = std::clamp(UltimateScript::Inst()->PlayerData().savedGameType, 0, 3);
    // Icons light up cumulatively: a savedGameType of 2 shows entries 0, 1 and 2 and hides entry
    // 3.
    for (size_t i = 0; i < _playButtonImages.size(); ++i)
        for (auto& icon : _playButtonImages[i])
            if (auto* g = icon.get()) g->SetActive(static_cast<int>(i) <= n);
}

void MainMenu::ChangeSuits(int suit) {
    // Changes the session only. The icons read savedGameType from the record, so this call alone
    // does not redraw them.
    if (auto* s = SessionDataContainer::Inst()) s->CurrentGameType = static_cast<GameType>(suit);
}

void MainMenu::RateUs() {
    if (auto* p = _rateUsPanel.get()) p->SetActive(true);
    // Showing the panel uses up the request: the can-show flag is dropped and the shown flag set,
    // whatever the player then answers.
    ClearRateUsMessage();
    if (auto* s = SessionDataContainer::Inst()) s->RateUsMassageShown = true;
    SendRateUs("show");
}

void MainMenu::RateNowButton() {
    PlayClick();
    ClearRateUsMessage();
    // The rating is recorded and its save requested before the link opens, since opening it may
    // take the player out of the game.
    UltimateScript::Inst()->PlayerData().HasRated = true;
    UltimateScript::Inst()->RequestSave();
    Web::OpenLink(Web::kStorePage);
    SendRateUs("rate");
}

void MainMenu::RateLaterButton() {
    PlayClick();
    // HasRated is left as it was; only the pending request is cleared.
    ClearRateUsMessage();
    SendRateUs("later");
}

void MainMenu::PlayClick() {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(SoundClip::Click);
}

void MainMenu::OpenTaskPanel() {
    if (auto* tc = TaskController::Inst()) tc->OpenTaskPanel();
}

}  // namespace spider
