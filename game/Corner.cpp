/*
 * Shows the stock of undealt cards and animates a row leaving it for the columns or coming back.
 * The rules table decides which row is next and whether a deal may happen; the code here reads
 * that answer, changes the game first and then plays the result as a coroutine. Input is held from
 * the start of an animation to its end. CardCount picks the front stock image, distributionCounter
 * counts the deals shown, and the undo compares that counter with the table before it touches the
 * scene.
 */
#include "game/Corner.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/BotController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/TableRecord.h"
#include "game/UIElementController.h"
#include "game/rules/Changes.h"
#include "game/rules/Rules.h"
#include "game/UndoController.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

const std::string kLayerHint = "Hint";
const std::string kLayerFront = "Front";

HintController* Hints() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->HintCont.get() : nullptr;
}

// A row lies inside the deck and has a column for each card. The counters come from the
// record of a continued game, so this is checked rather than trusted.
bool RowFits(const MainGameController& game, int32_t first, int32_t count) {
    const auto deck = std::min<int64_t>(game.CardCount(), static_cast<int64_t>(game.GameCards.size()));
    // The count is also bounded by the columns because card first + j goes to column j.
    return first >= 0 && count > 0 && first + count <= deck && count <= static_cast<int32_t>(game.Columns.size());
}

void ReportUndoFault(const std::string& line) {
    Debug::LogError(line);
    if (auto* fc = FirebaseController::Instance()) fc->SetCrashlyticsLog(line);
}

}  // namespace

void CornerCard::InitializeCard() { CardSortGroup = gameObject().GetComponent<SortingGroup>(); }

void CornerCard::ChangeCardBackground(SpriteRef newBackground) {
    if (BgBackRenderer) BgBackRenderer->sprite = std::move(newBackground);
}

void CornerCard::OpenLightFrame() {
    if (_animation) _animation->Stop();
    if (_cardLight) _cardLight->SetActive(true);
    if (_animation) _animation->Play("CornerCardHint");
}

void CornerCard::CloseLightFrame() {
    if (_animation) _animation->Stop();
    if (_cardLight) _cardLight->SetActive(false);
}

// Call InitializeCard first: without a sorting group the layer is only remembered in the field and
// nothing on screen moves.
void CornerCard::SetSortingLayer(const std::string& layer) {
    SortingLayer = layer;
    if (CardSortGroup) CardSortGroup->sortingLayerName = layer;
}

void CornerCard::SetSortingOrder(int32_t order) {
    SortingOrder = order;
    if (CardSortGroup) CardSortGroup->sortingOrder = order;
}

void Corner::Awake() {
    const bool spiderette = IsSpiderette();
    // Spider's 50 stock cards make five rows of 10; the usual Spiderette has 24, which fall into
    // rows of 7, 7, 7 and 3, so four deals.
    _startcardCount = spiderette ? 4 : 5;
    _columnCount = spiderette ? 7 : 10;
    CardCount = _startcardCount;
    // Gives 0.27 for 7 columns and 0.3 for 10.
    _disableWaiter = 0.2f + 0.01f * static_cast<float>(_columnCount);
    // The slots start empty, so code that walks the images tests each pointer.
    CornerCards.assign(static_cast<size_t>(_startcardCount), nullptr);
}

// Without the root object the mode falls back to Spider.
bool Corner::IsSpiderette() const {
    return UltimateScript::Inst() && UltimateScript::Inst()->PlayerData().savedGameMode == 1;
}

GameMode Corner::Mode() const { return IsSpiderette() ? GameMode::Spiderette : GameMode::Spider; }

// ---- Rows ----

Corner::RowSpan Corner::NextRow() const {
    const MainGameController* game = GameController();
    if (!game) return {};
    const rules::Table& table = game->InProgress().table;
    const int32_t count = rules::NextRowSize(table);
    const int32_t first = StockPosition(table);
    if (count == 0 || !RowFits(*game, first, count)) return {};
    return {first, count};
}

std::string Corner::CheckRowShown(RowSpan row) const {
    const MainGameController* game = GameController();
    if (!game) return "no game";
    // The game has already taken the row back while the counter still includes it: after two deals
    // the counter is 2 and the table says 1. A deal still being animated has not been counted yet,
    // so its undo is refused here.
    if (row.count == 0 || !RowFits(*game, row.first, row.count) || distributionCounter != game->InProgress().table.dealsDone + 1)
        return "no dealt row, deals done " + std::to_string(distributionCounter);
    // CardCount doubles as the index of the image to bring back: with 3 deals left, slots 0 to 2
    // are showing and slot 3 is next. A count equal to the size means none is hidden.
    if (CardCount < 0 || CardCount >= static_cast<int32_t>(CornerCards.size()) || !CornerCards[static_cast<size_t>(CardCount)])
        return "no stock image to show, deals left " + std::to_string(CardCount);
    // The undo coroutine uses these cards and columns without testing them, so each is checked
    // here.
    for (int32_t j = 0; j < row.count; ++j)
        if (!game->GameCards[static_cast<size_t>(row.first + j)] || !game->Columns[static_cast<size_t>(j)])
            return "missing card or column ,local index:" + std::to_string(row.first + j);
    return {};
}

// ---- Deal ----

void Corner::DistributeCards() {
    MainGameController* game = GameController();
    if (!game || !game->CheckAllColumnsAvailable()) return;
    auto* refs = ReferencesGame::Inst();
    if (!refs->InputCont || !refs->InputCont->canGetInput) return;
    // Read before ChangeGame, since a successful deal moves the stock on to the following row.
    const RowSpan row = NextRow();
    if (row.count == 0) {
        Debug::LogWarning("A deal was asked with no row left in the stock; nothing is dealt");
        return;
    }
    const bool ontoEmpty = UltimateScript::Inst()->PlayerData().EmptyColumnDistribute;
    const rules::Change dealt = game->ChangeGame([&](rules::Game& g) { return rules::DealRow(g, ontoEmpty); });
    if (dealt.deal == rules::DealResult::EmptyColumn) {
        game->CanFillableSearcher();  // lights the columns that could be filled
        if (refs->uiElementController) refs->uiElementController->GiveFeedback(FeedbackType::EmptyColumn);
        return;
    }
    if (!dealt.done) {
        Debug::LogWarning("A deal was asked with no row left in the stock; nothing is dealt");
        return;
    }
    // Taken only after every refusal has returned, so a refused deal leaves input as it was.
    InputHold hold = InputGate::Hold();
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Card_Distribute);
    // The hold moves into the coroutine, which keeps it until the last card has landed.
    StartCoroutine(WaitDistributeCards(row, std::move(hold)));
}

Routine Corner::WaitDistributeCards(RowSpan row, InputHold hold) {
    MainGameController* game = GameController();
    if (!game) co_return;
    for (int32_t j = 0; j < row.count; ++j) {
        Card* card = game->GameCards[static_cast<size_t>(row.first + j)];
        card->gameObject().SetActive(true);
        card->IsOpened = true;
        // The last argument keeps the column from handling input itself; the hold covers the whole
        // row.
        game->Columns[static_cast<size_t>(j)]->AddCard(card, true, true, false);
        co_await Wait(_distributionDelay);
    }
    // Counted only once the whole row is down; CheckRowShown relies on this.
    ++distributionCounter;
    if (CardCount > 0 && CardCount <= static_cast<int32_t>(CornerCards.size()))
        if (CornerCard* image = CornerCards[static_cast<size_t>(CardCount - 1)]) image->gameObject().SetActive(false);
    --CardCount;
    co_await Wait(_disableWaiter);
    hold.Release();
}

// ---- Undo of a deal ----

bool Corner::DistributeCardsUndo() {
    MainGameController* game = GameController();
    if (!game) return false;
    // The game has taken the row back: it is the stock's next row again.
    const RowSpan row = NextRow();
    if (std::string why = CheckRowShown(row); !why.empty()) {
        ReportUndoFault("WaitDistributeCardsUndo error Exception:" + why);
        return false;
    }
    InputHold hold = InputGate::Hold();
    // The image returns at once, before the cards have flown back, and CardCount rises with it;
    // distributionCounter drops only at the end of the coroutine.
    CornerCards[static_cast<size_t>(CardCount)]->gameObject().SetActive(true);
    ++CardCount;
    StartCoroutine(WaitDistributeCardsUndo(row, std::move(hold)));
    return true;
}

Routine Corner::WaitDistributeCardsUndo(RowSpan row, InputHold hold) {
    MainGameController* game = GameController();
    if (!game) co_return;
    // Runs from the last column to the first, the reverse of the deal. Nothing waits inside the
    // loop, so the cards fly together and the single wait after it, as long as the tween, covers
    // them all.
    for (int32_t j = row.count - 1; j >= 0; --j) {
        Card* card = game->GameCards[static_cast<size_t>(row.first + j)];
        Column* column = game->Columns[static_cast<size_t>(j)];
        column->DepartCard(card);
        column->DarkenImmovableCards();
        column->RefactorCardPositionsRemoved(true);
        // A layout tween still running on the card would pull it back to the column.
        Tweens::Kill(card->transform());
        card->CloseTheCardInstant();
        card->ChildCard = nullptr;
        card->CurrentColumn = nullptr;
        card->CurrentColumnID = -1;
        card->transform().SetParent(&transform(), true);
        Tweens::Move(card->transform(), transform().position(), _distributionDelayUndo);
    }
    co_await Wait(_distributionDelayUndo);
    // Hidden only after the flight; WaitDistributeCards activates them again when the row is next
    // dealt.
    for (int32_t j = 0; j < row.count; ++j) game->GameCards[static_cast<size_t>(row.first + j)]->gameObject().SetActive(false);
    co_await Wait(_generalWaiter);
    --distributionCounter;
    hold.Release();
    if (!BotController::IsBotActive())
        if (HintController* hints = Hints()) hints->SearchForHint();
}

// ---- Stock hint ----

bool Corner::Hinted() {
    // The front image sits at CardCount - 1, so a count of 0 or one past the slots has nothing to
    // light.
    if (CardCount <= 0 || CardCount > static_cast<int32_t>(CornerCards.size())) return false;
    if (HintController* hints = Hints()) {
        hints->StopHintAnimation();
        hints->NormalizeAllHintCards();
    }
    SetSortingLayerHint();
    if (HintController* hints = Hints()) hints->OpenDarkLayer();
    if (CornerCard* front = CornerCards[static_cast<size_t>(CardCount - 1)]) front->OpenLightFrame();
    return true;
}

// Finds the lit image through the current CardCount, so it matches Hinted only while that count is
// unchanged. The images stay on the hint layer until SetSortingLayerFront is called.
void Corner::BreakHint() {
    if (CardCount <= 0 || CardCount > static_cast<int32_t>(CornerCards.size())) return;
    if (CornerCard* front = CornerCards[static_cast<size_t>(CardCount - 1)]) front->CloseLightFrame();
}

void Corner::SetAllSortingLayers(const std::string& layer) {
    for (CornerCard* image : CornerCards)
        if (image) image->SetSortingLayer(layer);
}

void Corner::SetSortingLayerHint() { SetAllSortingLayers(kLayerHint); }

void Corner::SetSortingLayerFront() { SetAllSortingLayers(kLayerFront); }

void CornerCard::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("back", BackId);
}

void Corner::Describe(Dump& out) const {
    Component::Describe(out);
    // During an undo the two values briefly overlap: going back from 3 left and 2 done, a dump
    // shows 4 and 2 until the coroutine finishes.
    out.Set("dealsLeft", CardCount);
    out.Set("dealsDone", distributionCounter);
}

}  // namespace spider
