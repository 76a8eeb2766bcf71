/*
 * Finds the moves open on the current table, keeps them by card id, and uses them both to move a
 * tapped card and to show hints one request at a time. SearchForHint fills the map from the rules
 * and raises the game's IsThereAnyChange; GetHint sees that flag, searches and sorts again, and
 * then steps through the hints with cursors that last between requests. The ghost methods copy
 * cards onto a shared holder, fly it to the chosen target and clear the display.
 * InstantiateGhostCards has to run before that, or there are no ghosts to copy onto.
 */
#include "game/HintController.h"

#include <algorithm>
#include <stdexcept>

#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintCard.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/rules/Rules.h"
#include "game/UIElementController.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "platform/animation.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// The column of a target id, or nothing when the id names no column of the table.
Column* ColumnAt(const MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.Columns.size())) return nullptr;
    return game.Columns[static_cast<size_t>(id)];
}

// Card values run from 1 to 13, so the longest run a hint can move has thirteen cards.
constexpr int kGhostCount = 13;

// Ids double as indexes into GameCards; one out of range gives null, which the caller tests.
Card* CardAt(const MainGameController& game, int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(game.GameCards.size())) return nullptr;
    return game.GameCards[static_cast<size_t>(id)];
}

UIElementController* Hud() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->uiElementController.get() : nullptr;
}

void PlayHintSound() {
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Hint);
}

}  // namespace

// ---- The hint map ----

bool HintMap::Add(int32_t cardId, std::vector<int32_t> targets) {
    // A card already listed keeps its first target list, and the caller learns of the refusal from
    // the false.
    if (Find(cardId)) return false;
    entries_.emplace_back(cardId, std::move(targets));
    return true;
}

// The result points into the entry list, so it holds only until the next Add or Clear.
const std::vector<int32_t>* HintMap::Find(int32_t cardId) const {
    for (const Entry& e : entries_)
        if (e.first == cardId) return &e.second;
    return nullptr;
}

std::vector<int32_t>* HintMap::Find(int32_t cardId) {
    return const_cast<std::vector<int32_t>*>(static_cast<const HintMap&>(*this).Find(cardId));
}

// ---- The search ----

void HintController::ReportSkip(const std::string& log, const std::string& what) {
    Debug::LogWarning("Hint search: " + log);
    if (auto* fc = FirebaseController::Instance()) {
        // The exception is built to be reported, not thrown, so the search goes on with the next
        // hint.
        fc->SetCrashlyticsLog(log);
        fc->SendException(std::out_of_range(what));
    }
}

// The hints and cursors are cleared before the game is tested, so without a game no old hint
// survives. The moves come from the rules applied to the table value, not from the scene, and are
// filed by card id, since a column and index are good only for this state of the table.
void HintController::SearchForHint() {
    _hints.Clear();
    _givenHintNumber = 0;
    _givenHintIndex = 0;
    _givenHintIndexInList = 0;
    _emptyColumn = -1;
    MainGameController* game = GameController();
    _hintCount = game && game->InProgress().table.dealsLeft >= 1 ? 1 : 0;
    if (!game) return;
    // The display order belongs to the old hints: the next hint request orders these again.
    game->IsThereAnyChange = true;
    const rules::Table& table = game->InProgress().table;
    _emptyColumn = rules::FirstEmptyColumn(table);
    std::vector<rules::Hint> hints = rules::FindHints(table);
    _hintCount = rules::HintCount(table, hints);
    for (rules::Hint& hint : hints) {
        const int32_t id = table.columns[static_cast<size_t>(hint.column)][static_cast<size_t>(hint.index)].id;
        if (!_hints.Add(id, std::move(hint.targets))) {
            const std::string what = "card " + std::to_string(id) + " is listed twice";
            ReportSkip(what + " - " + std::to_string(id), what);
        }
    }
}

// ---- Tap-to-move ----

int HintController::ChooseTarget(const Card& card, const std::vector<int32_t>& targets) const {
    MainGameController* game = GameController();
    return game ? rules::ChooseTarget(game->InProgress().table, card.Type, targets) : -1;
}

// Tries the chosen target of the card's own hint, then an empty column other than its own, then
// refuses with feedback. A card without a hint, or a choice of -1, gives a null target and so goes
// on to the empty column.
void HintController::GetHintToMoveCard(Card& card) {
    MainGameController* game = GameController();
    auto* refs = ReferencesGame::Inst();
    if (!game || !card.CurrentColumn) return;
    const std::vector<int32_t>* targets = _hints.Find(card.Id);
    Column* target = targets ? ColumnAt(*game, ChooseTarget(card, *targets)) : nullptr;
    if (!target) {
        Column* empty = ColumnAt(*game, _emptyColumn);
        if (empty && empty != card.CurrentColumn.get()) {
            TappedCardMoves(card, *empty);
            return;
        }
        if (refs && refs->uiElementController) refs->uiElementController->GiveFeedback(FeedbackType::NoTap);
        card.Feedback();
        return;
    }
    if (target->IsAvailable && target != card.CurrentColumn.get()) {
        TappedCardMoves(card, *target);
        return;
    }
    // No move after all: a card lifted by a short drag goes back to its place.
    card.TapDropped();
}

// ---- The hint cycle ----

void HintController::GetHint() {
    MainGameController* game = GameController();
    if (game && game->IsThereAnyChange) {
        SearchForHint();
        SortHintIndex();
        _canGiveDistributionHint = false;
        // SearchForHint raises this flag itself, so it is lowered only afterwards; the other way
        // round each request would search again and start over at the first hint.
        game->IsThereAnyChange = false;
    }
    if (_hints.Empty()) {
        if (TryCardDistributionHint())
            PlayHintSound();
        else if (UIElementController* hud = Hud())
            hud->GiveFeedback(FeedbackType::NoHint);
        return;
    }
    PlayHintSound();
    // GiveCardHints sets this flag after the last card hint. With three card hints and a deal to
    // offer, requests one to three show cards, the fourth the stock, and the fifth starts over. If
    // the stock gives no hint, the cards get their turn instead.
    if (_canGiveDistributionHint && TryCardDistributionHint())
        _canGiveDistributionHint = false;
    else
        GiveCardHints();
}

void HintController::SortHintIndex() {
    _sortedHintSet.clear();
    MainGameController* game = GameController();
    if (_hints.Empty() || !game) return;
    // The rules order the hints of the table value; each entry here is found there by its card.
    const rules::Table& table = game->InProgress().table;
    std::vector<rules::Hint> hints;
    for (const HintMap::Entry& entry : _hints.Entries()) {
        rules::Hint h{-1, -1, entry.second};
        for (size_t c = 0; c < table.columns.size() && h.column < 0; ++c)
            for (size_t k = 0; k < table.columns[c].size(); ++k)
                if (table.columns[c][k].id == entry.first) {
                    h.column = static_cast<int32_t>(c);
                    h.index = static_cast<int32_t>(k);
                    break;
                }
        // Returning here leaves the sorted list empty, and GiveCardHints then resets its cursors
        // and shows nothing.
        if (h.column < 0) return;  // a hint of a card no longer on the table: the next search mends it
        hints.push_back(std::move(h));
    }
    const bool oneSuit = RunningGameType() == GameType::Suit_1;
    // The local list has one element for each map entry in the same order, so the positions
    // SortHints returns also fit _hints.At. The loop below takes over the order in which it left
    // each target list.
    _sortedHintSet = rules::SortHints(table, hints, oneSuit);
    for (int p = 0; p < _hints.Count(); ++p) _hints.At(p).second = hints[static_cast<size_t>(p)].targets;
}

void HintController::GiveCardHints() {
    StopHintAnimation();
    NormalizeAllHintCards();
    MainGameController* game = GameController();
    if (!game) return;
    if (_givenHintNumber == 0 && game->corner) game->corner->SetSortingLayerFront();
    if (_givenHintIndex < 0 || _givenHintIndex >= static_cast<int32_t>(_sortedHintSet.size())) {
        _givenHintIndex = _givenHintIndexInList = _givenHintNumber = 0;
        return;
    }
    const int32_t p = _sortedHintSet[static_cast<size_t>(_givenHintIndex)];
    if (p < 0 || p >= _hints.Count()) return;
    const HintMap::Entry& entry = _hints.At(p);
    const std::vector<int32_t>& targets = entry.second;
    if (_givenHintIndexInList < 0 || _givenHintIndexInList >= static_cast<int32_t>(targets.size())) _givenHintIndexInList = 0;
    if (targets.empty()) return;

    Column* target = ColumnAt(*game, targets[static_cast<size_t>(_givenHintIndexInList)]);
    // An empty column is itself the target; otherwise the ghosts aim 0.7 below the front card of
    // the last group, as MoveGhostHintCards subtracts the offset from y.
    if (target && target->LastGroupCards().empty()) {
        _targetTransform = &target->gameObject();
        _offsetHintTarget = 0;
    } else if (target && target->LastGroupCards().front()) {
        _targetTransform = &target->LastGroupCards().front()->gameObject();
        _offsetHintTarget = 0.7f;
    }
    if (Card* card = CardAt(*game, entry.first)) card->CheckHintGroup();

    ++_givenHintNumber;
    if (UIElementController* hud = Hud()) hud->GiveHintCountFeedback(_givenHintNumber, _hintCount);

    // The cursors move on after the display and so name the next hint. With the target lists {3,
    // 7} and {5} they go (0,0), (0,1), (1,0); then they return to 0 and the stock gets its turn.
    if (_givenHintIndexInList + 1 < static_cast<int32_t>(targets.size())) {
        ++_givenHintIndexInList;
    } else if (_givenHintIndex + 1 < static_cast<int32_t>(_sortedHintSet.size())) {
        ++_givenHintIndex;
        _givenHintIndexInList = 0;
    } else {
        _canGiveDistributionHint = true;
        _givenHintIndex = _givenHintIndexInList = _givenHintNumber = 0;
    }
}

bool HintController::TryCardDistributionHint() {
    MainGameController* game = GameController();
    if (!game || !game->corner || !game->corner->Hinted()) return false;
    // The deal counts as the last hint of the round, so it is shown as, for example, 4 of 4.
    if (UIElementController* hud = Hud()) hud->GiveHintCountFeedback(_hintCount, _hintCount);
    return true;
}

// ---- Ghost cards and the flight ----

void HintController::InstantiateGhostCards() {
    // A second call does nothing once ghosts exist. Ghost k gets sorting order k, so the later
    // cards of a run rank over the earlier ones. The ghosts wait inactive until a card is cloned
    // onto them.
    if (!_cardPrefab || !_ghostCards.empty()) return;
    GameObject* holder = _hintHolder.get();
    Transform* parent = holder ? &holder->transform() : &transform();
    for (int k = 0; k < kGhostCount; ++k) {
        GameObject* obj = _cardPrefab(parent);
        obj->SetName("HintCard");
        obj->transform().SetPosition(parent->position());
        obj->SetActive(false);
        auto* ghost = obj->GetComponent<HintCard>();
        if (!ghost) continue;
        ghost->InitializeCard(CardType::Spades, CardColor::Black, 0);
        ghost->SetSortingOrder(k);
        _ghostCards.push_back(ghost);
    }
}

void HintController::CloneCardsToGhostCards(Card* card, int ghostIndex) {
    if (!card || ghostIndex < 0 || ghostIndex >= static_cast<int>(_ghostCards.size())) return;
    HintCard* ghost = _ghostCards[static_cast<size_t>(ghostIndex)];
    if (!ghost) return;
    ghost->ChangeGhostCardValues(card->Type, card->Color, card->Value);
    const Vec3 at = card->transform().position();
    // Ghost 0 has to be cloned first: it moves the holder, which is the ghosts' parent, and moving
    // that after others were placed would carry them along.
    if (ghostIndex == 0)
        if (GameObject* holder = _hintHolder.get()) holder->transform().SetPosition(at);
    ghost->transform().SetPosition(at);
    ghost->gameObject().SetActive(true);
}

// Runs one chain of four moves on the holder, which carries the ghosts. A move to the place it
// already has serves as a pause: 0.5 at the start, 0.8 of flight, 0.4 at the target and 0.4 while
// the ghosts fade, 2.1 in all. Without a target the end equals the start and the holder stays put.
void HintController::MoveGhostHintCards() {
    GameObject* holder = _hintHolder.get();
    if (!holder) return;
    _hintAnimationIsPlaying = true;
    holder->SetActive(true);
    OpenDarkLayer();
    Transform& t = holder->transform();
    const Vec3 start = t.position();
    Vec3 end = start;
    if (GameObject* target = _targetTransform.get()) {
        const Vec3 p = target->transform().position();
        end = {p.x, p.y - _offsetHintTarget, p.z};
    }
    // The callbacks run later, so they hold Refs and test them: if the controller or the holder is
    // gone by then, the chain ends there.
    Ref<HintController> self(this);
    Ref<GameObject> holderRef(holder);
    Tweens::Move(t, start, 0.5f).OnComplete([self, holderRef, end] {
        if (!self || !holderRef) return;
        Tweens::Move(holderRef->transform(), end, 0.8f).OnComplete([self, holderRef, end] {
            if (!self || !holderRef) return;
            Tweens::Move(holderRef->transform(), end, 0.4f).OnComplete([self, holderRef, end] {
                if (!self || !holderRef) return;
                self->FadeAllHintCards();
                Tweens::Move(holderRef->transform(), end, 0.4f).OnComplete([self] {
                    if (!self) return;
                    self->DeactivateAll();
                    self->_hintAnimationIsPlaying = false;
                });
            });
        });
    });
}

void HintController::StopHintAnimation() {
    DeactivateAll();
    // Each step of the flight is a tween on the holder's transform, so one Kill reaches whichever
    // is running.
    if (GameObject* holder = _hintHolder.get()) Tweens::Kill(holder->transform());
    if (MainGameController* game = GameController(); game && game->corner) game->corner->BreakHint();
}

// The ghosts and the dark layer are reused, so what the last fade did to them has to be undone
// before the next hint shows.
void HintController::NormalizeAllHintCards() {
    if (GameObject* dark = _darkLayer.get())
        if (auto* r = dark->GetComponent<SpriteRenderer>()) r->color = normalColor;
    for (HintCard* ghost : _ghostCards)
        if (ghost) {
            ghost->StopAnimations();
            ghost->NormalizeCard();
        }
}

void HintController::OpenDarkLayer() {
    if (GameObject* dark = _darkLayer.get()) dark->SetActive(true);
    if (auto* anim = _darkLayerAnimation.get()) {
        anim->Stop();
        anim->Play();
    }
}

void HintController::DeactivateAll() {
    for (HintCard* ghost : _ghostCards)
        if (ghost) ghost->gameObject().SetActive(false);
    if (auto* anim = _darkLayerAnimation.get()) anim->Stop();
    if (GameObject* dark = _darkLayer.get()) dark->SetActive(false);
}

// This just starts the fade; the last move of the flight gives it 0.4 before DeactivateAll hides
// the ghosts.
void HintController::FadeAllHintCards() {
    for (HintCard* ghost : _ghostCards)
        if (ghost) ghost->FadeAnimate();
}

void HintController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("hints", _hints.Count());
    out.Set("hintCount", _hintCount);
    out.Set("emptyColumn", _emptyColumn);
    out.Set("hintPlaying", _hintAnimationIsPlaying);
}

}  // namespace spider
