#include "game/PowerUps.h"

#include <algorithm>
#include <utility>

#include "foundation/Constants.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/rules/Game.h"
#include "game/rules/Changes.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// Sends one event with one text parameter; the last three arguments mark the other value kinds as
// absent. Without a Firebase instance it does nothing, so callers need no check.
void SendPair(const char* event, const char* param) {
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent(event, param, AnalyticsNoValue::String, AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

void Play(SoundClip clip, bool menu) {
    if (auto* sound = SoundController::Inst()) {
        if (menu)
            sound->PlayMenuSound(clip);
        else
            sound->PlayGameSound(clip);
    }
}

// Input allowed and neither power-up waiting: when a power-up button acts.
bool ButtonsAllowed() {
    auto* refs = ReferencesGame::Inst();
    MainGameController* game = GameController();
    return refs && refs->InputCont && refs->InputCont->canGetInput && game && !game->IsPowerUpOpen() &&
           !game->HasEnded();
}

void StopHints() {
    if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->StopHintAnimation();
}

// Null when the scene references or the HUD are missing, so every caller tests the result before
// using it.
UIElementController* Hud() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->uiElementController.get() : nullptr;
}

// The lowest place of a column that a swap of places a and b changes, or -1 for none.
struct Place {
    // An index of -1 means the card was not found. The column can be set while the index is still
    // -1, so callers test the index.
    int32_t column = -1;
    int32_t index = -1;
};

// With a = column 2, place 5 and b = column 2, place 8, column 2 gives 5 and column 3 gives -1.
// Swap asks only about columns that hold one of the two places, so its casts to size_t never see
// -1.
int32_t LowestChangedIndex(int32_t column, Place a, Place b) {
    int32_t lowest = -1;
    for (const Place& p : {a, b})
        if (p.column == column && (lowest < 0 || p.index < lowest)) lowest = p.index;
    return lowest;
}

// A power-up bought with gold is paid when its effect has landed on the table, in the same
// frame as the game's change, so both reach the record in one write.
void PayGoldOwed(bool& goldOwed) {
    if (std::exchange(goldOwed, false))
        if (auto* root = UltimateScript::Inst()) root->DecreaseGold(Constants::REWARDED_ADS_GOLD_COST);
}

}  // namespace

// ---- Open column ----

void PreviewController::PreviewButton() {
    if (!ButtonsAllowed()) return;
    SendPair("power_up_oc", "button_click");
    Play(SoundClip::Click, true);
    MainGameController* game = GameController();
    // Refused before the offer panel opens, so the player is not offered a purchase that
    // StartPreview would turn down.
    if (game && game->AreColumnsOpen()) {
        if (UIElementController* hud = Hud()) hud->GiveFeedback(FeedbackType::CantPreview);
        return;
    }
    if (GameObject* panel = _openColumnPanel.get()) panel->SetActive(true);
    StopHints();
}

bool PreviewController::TryPreview() {
    auto* refs = ReferencesGame::Inst();
    return refs && refs->PreviewCont && refs->PreviewCont->StartPreview();
}

// Returns true only when the mode has really started; OnPowerUpPurchased takes the gold on that
// answer. The state is tested again here because the button's checks ran earlier, before the panel
// was opened.
bool PreviewController::StartPreview() {
    MainGameController* game = GameController();
    if (IsPreviewOpen || !game || game->IsPowerUpOpen() || game->HasEnded()) return false;
    if (game->AreColumnsOpen()) {
        if (UIElementController* hud = Hud()) hud->GiveFeedback(FeedbackType::CantPreview);
        return false;
    }
    SendPair("power_up_oc", "show");
    if (UIElementController* hud = Hud()) hud->PreviewSession(true);
    IsPreviewOpen = true;
    if (GameObject* dark = _darkPanel.get()) dark->SetActive(true);
    ClosedCardsGoFront();
    return true;
}

void PreviewController::ActivatePreview(Column& column) {
    MainGameController* game = GameController();
    if (!IsPreviewOpen || !game) return;
    const auto at = std::find(game->Columns.begin(), game->Columns.end(), &column);
    const auto id = static_cast<int32_t>(at - game->Columns.begin());
    // A column without face-down cards is no choice: the mode stays on. The game keeps no
    // undo past a power-up.
    if (!game->ChangeGame([id](rules::Game& g) { return rules::Open(g, id); }).done) return;
    Play(SoundClip::Card_Draw, false);
    ClosedCardsGoBack();
    column.Preview();
    if (GameObject* dark = _darkPanel.get()) dark->SetActive(false);
    IsPreviewOpen = false;
    PayGoldOwed(GoldOwed);
    if (UIElementController* hud = Hud()) hud->PreviewSession(false);
}

void PreviewController::ClosedCardsGoFront() {
    if (MainGameController* game = GameController())
        for (Column* c : game->Columns)
            if (c) c->SendClosedCardsFront();
}

void PreviewController::ClosedCardsGoBack() {
    if (MainGameController* game = GameController())
        for (Column* c : game->Columns)
            if (c) c->SendClosedCardsBack();
}

void PreviewController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("IsPreviewOpen", IsPreviewOpen);
}

// ---- Swap ----

void SwapController::SwapButton() {
    if (!ButtonsAllowed()) return;
    SendPair("power_up_swap", "button_click");
    Play(SoundClip::Click, true);
    if (GameObject* panel = _swapPanel.get()) panel->SetActive(true);
    StopHints();
}

bool SwapController::TrySwap() {
    auto* refs = ReferencesGame::Inst();
    return refs && refs->SwapCont && refs->SwapCont->InitializeSwap();
}

bool SwapController::InitializeSwap() {
    MainGameController* game = GameController();
    if (IsSwapOpen || !game || game->IsPowerUpOpen() || game->HasEnded()) return false;
    SendPair("power_up_swap", "show");
    IsSwapOpen = true;
    if (UIElementController* hud = Hud()) hud->SwapSession(true);
    game->ActivateAllColumnsCardColliders();
    return true;
}

// The first pick is held and a second, different card starts the swap at once. Picking the held
// card again releases it. Face-down cards and cards outside a column are ignored, so they never
// disturb a selection.
void SwapController::CardClicked(Card& card) {
    if (!IsSwapOpen || !card.IsOpened || !card.CurrentColumn) return;
    if (!_firstSwapCard) {
        FirstCardSelected(card);
    } else if (!_secondSwapCard && &card != _firstSwapCard.get()) {
        SecondCardSelected(card);
        Swap();
    } else if (&card == _firstSwapCard.get()) {
        FirstCardCanceled();
    } else if (&card == _secondSwapCard.get()) {
        SecondCardCanceled();
    }
}

void SwapController::FirstCardSelected(Card& card) {
    _firstSwapCard = &card;
    card.OpenLightFrame();
}

void SwapController::SecondCardSelected(Card& card) {
    _secondSwapCard = &card;
    card.OpenLightFrame();
}

void SwapController::FirstCardCanceled() {
    if (Card* c = _firstSwapCard.get()) c->CloseLightFrame();
    _firstSwapCard = nullptr;
}

void SwapController::SecondCardCanceled() {
    if (Card* c = _secondSwapCard.get()) c->CloseLightFrame();
    _secondSwapCard = nullptr;
}

void SwapController::Swap() {
    MainGameController* game = GameController();
    Card* first = _firstSwapCard.get();
    Card* second = _secondSwapCard.get();
    if (!game || !first || !second) return;
    const rules::Place foundA = rules::FindCard(game->InProgress().table, first->Id);
    const rules::Place foundB = rules::FindCard(game->InProgress().table, second->Id);
    const Place a{foundA.column, foundA.index}, b{foundB.column, foundB.index};
    // The game keeps no undo past a power-up.
    if (a.index < 0 || b.index < 0 ||
        !game->ChangeGame([&](rules::Game& g) { return rules::Swap(g, a.column, a.index, b.column, b.index); }).done) {
        // Not two face-up cards of the table after all: the second choice is dropped.
        SecondCardCanceled();
        return;
    }
    Play(SoundClip::Swap, false);

    // Each touched column gives up its cards from the lowest changed place, which stay where
    // they are on the table, and takes back its new order from there.
    std::vector<int32_t> touched{a.column};
    if (b.column != a.column) touched.push_back(b.column);
    Transform* tableRoot = game->Table ? &game->Table->transform() : nullptr;
    std::vector<std::vector<Card*>> groups;
    for (int32_t c : touched) {
        Column* column = game->Columns[static_cast<size_t>(c)];
        const int32_t from = LowestChangedIndex(c, a, b);
        groups.push_back(column->DepartCard(column->_cards[static_cast<size_t>(from)]));
        for (Card* card : groups.back())
            if (tableRoot) card->transform().SetParent(tableRoot, true);
    }
    // The two cards trade places; every other card keeps its own.
    for (auto& group : groups)
        for (Card*& card : group) card = card == first ? second : card == second ? first : card;
    for (size_t g = 0; g < touched.size(); ++g) game->Columns[static_cast<size_t>(touched[g])]->AddCardGroup(groups[g]);
    FirstCardCanceled();
    SecondCardCanceled();
    game->DarkenImmovableCardsAll();
    IsSwapOpen = false;
    PayGoldOwed(GoldOwed);
    if (UIElementController* hud = Hud()) hud->SwapSession(false);
}

void SwapController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("IsSwapOpen", IsSwapOpen);
    out.Set("selected", (_firstSwapCard ? 1 : 0) + (_secondSwapCard ? 1 : 0));
}

// ---- The offer panel's gold button ----

void PowerUpPopup::OnEnable() { ShowAffordable(); }

// Gold equal to the cost is enough. Exactly one of the button and the text is shown, and a missing
// root counts as not affordable.
void PowerUpPopup::ShowAffordable() {
    auto* root = UltimateScript::Inst();
    const bool affordable = root && root->PlayerData().PlayerGold >= Constants::REWARDED_ADS_GOLD_COST;
    if (GameObject* b = _goldPurchaseButton.get()) b->SetActive(affordable);
    if (GameObject* t = notEnoughGoldText.get()) t->SetActive(!affordable);
}

void PowerUpPopup::OnPowerUpPurchased(int32_t type) {
    Play(SoundClip::Click, false);
    auto* root = UltimateScript::Inst();
    if (!root) return;
    // Gold spent elsewhere while the panel was open: refuse here, not only when it opened.
    if (root->PlayerData().PlayerGold < Constants::REWARDED_ADS_GOLD_COST) {
        ShowAffordable();
        return;
    }
    const bool started = type == 0 ? PreviewController::TryPreview() : SwapController::TrySwap();
    gameObject().SetActive(false);
    if (!started) return;
    // Paid when the effect lands: a mode left unused (the app closed, the game left) costs nothing.
    if (auto* refs = ReferencesGame::Inst()) {
        if (type == 0 && refs->PreviewCont) refs->PreviewCont->GoldOwed = true;
        if (type != 0 && refs->SwapCont) refs->SwapCont->GoldOwed = true;
    }
    SendPair(type == 0 ? "power_up_oc" : "power_up_swap", "button_click_gold");
}

}  // namespace spider
