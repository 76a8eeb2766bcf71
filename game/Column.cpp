#include "game/Column.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "foundation/Constants.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/BotController.h"
#include "game/CameraAdjuster.h"
#include "game/Card.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/UIElementController.h"
#include "game/rules/Rules.h"
#include "platform/animation.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace spider {
namespace {

constexpr int kSetSize = rules::kSetSize;
// Bounds the walk along the ChildCard links in HandleHoldPositions, so links that form a loop
// cannot hang it.
constexpr int kMaxCards = Constants::TWO_DECK_COUNT;
// The face-up step never shrinks below this, so cards never lie exactly on each other.
constexpr float kMinOpenedStep = -0.05f;
// Far more passes than any real column needs (about 70 from the widest to the narrowest
// steps); it only stops a loop that could not end.
constexpr int kMaxCompressionPasses = 200;
// Cards at rest are on this layer; arriving, collected and highlighted cards go to the front layer
// and return here afterwards.
const std::string kLayerCard = "Card";
const std::string kLayerFront = "Front";

}  // namespace

void Column::Connect(MainGameController& game, InputController& input, HintController& hints, UIElementController& hud,
                     CameraAdjuster* camera) {
    game_ = &game;
    input_ = &input;
    hints_ = &hints;
    hud_ = &hud;
    camera_ = camera;
}

void Column::SetInputGate(bool on) {
    if (auto* input = input_.get()) input->canGetInput = on;
}

void Column::SearchForHint() {
    if (BotController::IsBotActive()) return;
    if (auto* hints = hints_.get()) hints->SearchForHint();
}

void Column::Awake() {
    _columnCollider = gameObject().GetComponent<BoxCollider2D>();
    SetColumnEmpty(_cards.empty());
}

// ---- Queries ----

int Column::GetClosedCardCount() const {
    int closed = 0;
    while (closed < GetCardsCount() && !_cards[static_cast<size_t>(closed)]->IsOpened) ++closed;
    return closed;
}

// Compares places only, so the card must be one of this column's own: in a column of 6, the card
// with OrderInColumn 5 passes.
bool Column::AmILastCard(const Card& givenCard) const { return givenCard.OrderInColumn == GetCardsCount() - 1; }

// ---- Building the stack ----

bool Column::RefuseDuplicate(const Card* card) const {
    if (std::find(_cards.begin(), _cards.end(), card) == _cards.end()) return false;
    // Twice in one list a card would hang on its own stack.
    Debug::LogError("Column " + std::to_string(ColumnID) + " already holds the card it was given");
    return true;
}

// The drawing order builds on the card below, so a stack must be parented from the bottom up: 0,
// 3, 6 and so on.
void Column::ParentTo(Card* card, int index) {
    if (index == 0) {
        card->SetSortingOrder(0);
        card->transform().SetParent(&transform(), true);
        return;
    }
    Card* below = _cards[static_cast<size_t>(index - 1)];
    card->SetSortingOrder(below->SortingOrder + 3);
    card->transform().SetParent(below->Anchor(), true);
}

void Column::AddCardInitial(Card* newCard, int order) {
    if (!newCard || RefuseDuplicate(newCard)) return;
    if (auto* game = game_.get()) _cardSizeVertical = game->CardSizeVertical;
    _cards.push_back(newCard);
    SetColumnEmpty(false);
    newCard->SetSortingOrder(order);
    const int index = GetCardsCount() - 1;
    const Vec3 p = transform().position();
    Vec3 target = p;
    if (index == 0) {
        Ref<Column> self(this);
        Ref<Card> card(newCard);
        Tweens::Move(newCard->transform(), p, Constants::ADD_CARD).OnComplete([self, card] {
            if (!self || !card) return;
            card->SetSortingOrder(0);
            card->transform().SetParent(&self->transform(), true);
        });
    } else {
        target = p + _positionOffsetClosed * static_cast<float>(index);
        Tweens::Move(newCard->transform(), target, Constants::ADD_CARD);
    }
    newCard->RestingPosition = target;
    newCard->CurrentColumn = this;
    newCard->CurrentColumnID = ColumnID;
    newCard->OrderInColumn = index;
}

void Column::SetColumnCardParents() {
    // Starts at 1 because the first card is parented by its own deal tween.
    for (int i = 1; i < GetCardsCount(); ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        Card* below = _cards[static_cast<size_t>(i - 1)];
        ParentTo(card, i);
        if (card->IsOpened) card->OpenTheCard();
        // Only a face-up card is linked to the card lying on it, so a ChildCard chain never starts
        // from a face-down card here.
        if (below->IsOpened) below->ChildCard = card;
    }
}

// Appends a card, hangs it from the one below, links it and gives it a first resting
// position (an arrangement recomputes them all); returns its index.
int Column::Append(Card* newCard) {
    _cards.push_back(newCard);
    SetColumnEmpty(false);
    const int index = GetCardsCount() - 1;
    ParentTo(newCard, index);
    if (index > 0) {
        Card* below = _cards[static_cast<size_t>(index - 1)];
        if (below->IsOpened) below->ChildCard = newCard;
    }
    newCard->RestingPosition = RestingPositionOf(index);
    return index;
}

void Column::AddCard(Card* newCard, bool canArrange, bool canCheckSetIsDone, bool canHandleInput) {
    if (!newCard || RefuseDuplicate(newCard)) return;
    MainGameController* game = game_.get();
    // The column the card comes from closes up behind it.
    if (canArrange && newCard->CurrentColumnID != -1 && newCard->CurrentColumn.get() != this && game) {
        const int32_t from = newCard->CurrentColumnID;
        if (from >= 0 && from < static_cast<int32_t>(game->Columns.size()) && game->Columns[static_cast<size_t>(from)]) {
            Column* source = game->Columns[static_cast<size_t>(from)];
            source->RefactorCardPositionsRemoved(true);
            source->ArrangeCardPositions(true, false);
        }
    }

    const int index = Append(newCard);
    if (newCard->IsOpened && !newCard->FrontShown()) newCard->OpenTheCard();
    newCard->CurrentColumn = this;
    newCard->CurrentColumnID = ColumnID;
    newCard->OrderInColumn = index;

    if (!canArrange) return;
    SearchForHint();
    RefactorCardPositions();
    MoveCardsFront();
    ArrangeCardPositions(canCheckSetIsDone, canHandleInput);
}

void Column::AddCardGroup(const std::vector<Card*>& groupCards) {
    // Only the last card arranges, so layout and set check run once, on the full group: of three
    // cards, two are appended and the third does the rest. The group must be ordered from bottom
    // to top, as DepartCard returns it.
    for (size_t i = 0; i < groupCards.size(); ++i) AddCard(groupCards[i], i + 1 == groupCards.size(), true, true);
}

std::vector<Card*> Column::DepartCard(Card* theCard) {
    if (!theCard) return {};
    Column* holder = theCard->CurrentColumn ? theCard->CurrentColumn.get() : this;
    auto& cards = holder->_cards;
    auto it = std::find(cards.begin(), cards.end(), theCard);
    if (it == cards.end()) {
        Debug::LogWarning("A card was taken from a column that does not hold it");
        return {};
    }
    std::vector<Card*> departed(it, cards.end());
    cards.erase(it, cards.end());
    if (!cards.empty())
        cards.back()->ChildCard = nullptr;
    else
        holder->SetColumnEmpty(true);
    return departed;
}

// The collider is on only while the column is empty, so a drop finds the bare column then and the
// last card otherwise.
void Column::SetColumnEmpty(bool emptyVal) {
    IsEmpty = emptyVal;
    if (!_columnCollider) _columnCollider = gameObject().GetComponent<BoxCollider2D>();
    if (auto* c = _columnCollider.get()) c->SetEnabled(emptyVal);
}

bool Column::OpenTheLastCard() {
    // The result tells the caller whether a card was really turned.
    if (_cards.empty() || _cards.back()->IsOpened) return false;
    _cards.back()->OpenTheCard();
    return true;
}

void Column::CloseTheLastCard() {
    if (!_cards.empty()) _cards.back()->CloseTheCard();
}

void Column::HandleLeftedColumnPositions() {
    RefactorCardPositionsRemoved(true);
    // The call before has already laid the cards out without a set check; this one asks for it, as
    // the cards left behind may now end in a set.
    ArrangeCardPositions(true, false);
}

// ---- Layout ----

float Column::CalculateTotalLength() const {
    return _cardSizeVertical + Constants::COLUMN_POS_OFFSET_VERTICAL -
           _positionOffsetClosed.y * static_cast<float>(GetClosedCardCount()) -
           _positionOffsetOpened.y * static_cast<float>(GetOpenedCardCount() - 1);
}

bool Column::ClosedStepCanRise() const {
    // Compared with a margin: -0.2 raised twice by 0.05 lands just below -0.1 in floats, and
    // a third rise would leave face-down cards as lines too thin to count.
    return _positionOffsetClosed.y < Constants::OFFSET_CLOSED_VERTICAL_LIMIT - 1e-4f;
}

void Column::ArrangeCardOffsets() {
    // Face-down cards give up their room first, since there is nothing on them to read: -0.2 goes
    // to -0.15, then to -0.1, and only then does the face-up step shrink.
    if (ClosedStepCanRise())
        _positionOffsetClosed.y -= Constants::OFFSET_CLOSED;
    else
        _positionOffsetOpened.y -= Constants::OFFSET_OPENED;
}

float Column::LengthLimit() const {
    float limit = std::numeric_limits<float>::infinity();
    if (auto* camera = camera_.get(); camera && camera->CameraSizeAdjusted > 0)
        limit = 2 * camera->CameraSizeAdjusted;
    else if (Camera* cam = Camera::main())
        limit = 2 * cam->orthographicSize;
    // The column's last card stops above whatever lies below the column (the stock, the
    // completed pile, the table buttons).
    if (MainGameController* game = game_.get(); game && game->columnFloor) {
        const float floor = game->columnFloor(*this);
        if (std::isfinite(floor))
            limit = std::min(limit, transform().position().y - floor + _cardSizeVertical / 2 +
                                        Constants::COLUMN_POS_OFFSET_VERTICAL);
    }
    return limit;
}

bool Column::CompressOnce() {
    const bool closedCanRise = ClosedStepCanRise();
    // Raising the face-up step shortens the column only when two face-up cards lie on each other.
    const bool openedCanRise =
        GetOpenedCardCount() > 1 && _positionOffsetOpened.y - Constants::OFFSET_OPENED <= kMinOpenedStep + 1e-4f;
    if (!closedCanRise && !openedCanRise) return false;
    ArrangeCardOffsets();
    return true;
}

void Column::CompressWhileTooLong() {
    const float limit = LengthLimit();
    _totalLenghtOfColumn = CalculateTotalLength();
    for (int pass = 0; _totalLenghtOfColumn > limit; ++pass) {
        if (pass == kMaxCompressionPasses || !CompressOnce()) break;
        _totalLenghtOfColumn = CalculateTotalLength();
    }
}

// For a column that grew: the steps carry on from their present size and can only get narrower.
// The counts must be fresh.
void Column::RefactorCardPositions() { CompressWhileTooLong(); }

void Column::RefactorCardPositionsRemoved(bool once) {
    if (once) {
        _positionOffsetOpened = _positionOffsetOpenedInitial;
        _positionOffsetClosed = _positionOffsetClosedInitial;
    }
    CompressWhileTooLong();
    ArrangeCardPositions(false, false);
}

Vec3 Column::RestingPositionOf(int index) const {
    const Vec3 p = transform().position();
    if (index <= 0) return p;
    if (!_cards[static_cast<size_t>(index - 1)]->IsOpened) return p + _positionOffsetClosed * static_cast<float>(index);
    const int closed = GetClosedCardCount();
    return p + _positionOffsetClosed * static_cast<float>(closed) +
           _positionOffsetOpened * static_cast<float>(index - closed);
}

void Column::ArrangeCardPositions(bool canCheckSetIsDone, bool canHandleInput) {
    // With no card there is no tween to call back; gating now would close the column for good.
    if (_cards.empty()) return;
    if (canHandleInput) IsAvailable = false;
    Tween last;
    for (int i = 0; i < GetCardsCount(); ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        card->RestingPosition = RestingPositionOf(i);
        last = Tweens::Move(card->transform(), card->RestingPosition, Constants::ADD_CARD);
    }
    FitCornerIndexes();
    Ref<Column> self(this);
    last.OnComplete([self, canCheckSetIsDone, canHandleInput] {
        if (!self) return;
        self->NormalizeSortingLayer();
        if (canHandleInput) self->IsAvailable = true;
        if (canCheckSetIsDone) self->CheckSetIsDone();
        self->DarkenImmovableCards();
    });
}

void Column::MoveCardsFront() {
    for (auto it = _cards.rbegin(); it != _cards.rend(); ++it) (*it)->SetSortingLayer(kLayerFront);
}

void Column::NormalizeSortingLayer() {
    for (Card* card : _cards) card->SetSortingLayer(kLayerCard);
}

void Column::FitCornerIndexes() {
    const size_t n = _cards.size();
    for (size_t i = 0; i < n; ++i) {
        // A card shows as much as the distance to the next one; the last shows in full. Resting
        // heights of 1.0 and 0.8 leave a strip of 0.2.
        const float strip = i + 1 < n ? std::fabs(_cards[i]->RestingPosition.y - _cards[i + 1]->RestingPosition.y)
                                      : _cardSizeVertical;
        _cards[i]->FitCornerIndex(strip, _cardSizeVertical);
    }
}

void Column::HandleHoldPositions(Card* card) {
    Card* parent = card;
    for (int step = 0; parent && step < kMaxCards; ++step) {
        // A held run spreads out: its indexes read at full size.
        parent->FitCornerIndex(_cardSizeVertical, _cardSizeVertical);
        Card* child = parent->ChildCard.get();
        if (!child) break;
        // The initial step is used whatever compression the column has. The altered resting
        // positions last only until the next arrangement.
        child->RestingPosition = parent->RestingPosition + _positionOffsetOpenedInitial;
        child->transform().SetPosition(child->RestingPosition);
        parent = child;
    }
}

// ---- Runs and sets ----

std::vector<Card*> Column::LastGroupCards() const {
    const int32_t start = rules::MovableRunStartOf(GetCardsCount(), [this](int32_t i) { return ValueOf(*_cards[static_cast<size_t>(i)]); });
    return {_cards.rbegin(), _cards.rend() - start};
}

void Column::ExpectSet(bool) { ++pendingSets_; }

void Column::CheckSetIsDone() {
    // The game has already taken the set from its value; the column flies it once its cards
    // have come to rest.
    if (pendingSets_ <= 0) return;
    if (const int32_t start = rules::CompletedSetStart(PileOf(_cards)); start >= 0) {
        --pendingSets_;
        SetIsDone(_cards[static_cast<size_t>(start)]);
    }
}

void Column::SetIsDone(Card* theCard) {
    // Only a whole set lying at the end of this column; a set already on its way is gone
    // from the list, so a second check of the same run finds nothing.
    auto it = std::find(_cards.begin(), _cards.end(), theCard);
    if (it == _cards.end() || _cards.end() - it != kSetSize) return;
    // Column and table are both closed here, before the flight; WaitSetIsDone opens them at its
    // end unless the game is won.
    IsAvailable = false;
    SetInputGate(false);
    StartCoroutine(WaitSetIsDone(theCard));
}

Routine Column::WaitSetIsDone(Card* theCard) {
    MainGameController* game = game_.get();
    const int32_t columnId = theCard->CurrentColumnID;
    auto it = std::find(_cards.begin(), _cards.end(), theCard);
    if (it == _cards.end()) co_return;
    // The set leaves the list at once; the column is laid out anew once the flight is over.
    std::vector<Card*> set(it, _cards.end());
    _cards.erase(it, _cards.end());

    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(SoundClip::Card_Complete);
    if (auto* hud = hud_.get()) hud->UpdateScore(rules::kSetScore);

    // A set whose flight has started counts: when two sets complete in one action, the
    // second one started is the last set and each has its own place on the pile.
    const int32_t slot = game ? game->completedSets + game->setsBeingRemoved : 0;
    const bool lastSet = game && slot + 1 >= game->SetCount();
    if (game) ++game->setsBeingRemoved;
    Transform* pile = game && game->CompletedPile ? &game->CompletedPile->transform() : nullptr;
    const Vec3 target = (pile ? pile->position() : transform().position()) + _positionOffsetCompleted * static_cast<float>(slot);

    for (auto c = set.rbegin(); c != set.rend(); ++c) {
        if (pile) (*c)->transform().SetParent(pile, true);
        (*c)->SetSortingLayer(kLayerFront);
    }

    Card* marked = nullptr;
    if (lastSet) {
        SetInputGate(false);
        game->OnWin();
    } else {
        Column* column = this;
        if (game && columnId >= 0 && columnId < static_cast<int32_t>(game->Columns.size()) &&
            game->Columns[static_cast<size_t>(columnId)])
            column = game->Columns[static_cast<size_t>(columnId)];
        if (column->_cards.empty()) {
            column->SetColumnEmpty(true);
        } else if (Card* lastCard = column->_cards.back(); lastCard->IsOpened) {
            lastCard->ChildCard = nullptr;
        } else {
            // Face up in the game already; it turns on screen once the set has flown.
            lastCard->IsOpened = true;
            marked = lastCard;
        }
    }

    for (int i = static_cast<int>(set.size()) - 1; i >= 0; --i) {
        Card* card = set[static_cast<size_t>(i)];
        Tweens::Move(card->transform(), target, _completionDelay);
        card->InCollected = true;
        card->SetCollider(false);
        card->FitCornerIndex(_cardSizeVertical, _cardSizeVertical);  // the king shows whole on the pile
        co_await Wait(_completionDelay);
        card->SetSortingLayer(kLayerCard);
        if (i + 1 < static_cast<int>(set.size())) set[static_cast<size_t>(i + 1)]->gameObject().SetActive(false);
    }

    set.front()->SetSortingOrder(slot - 9);
    if (!game) co_return;
    if (game->playSetCompleteEffect) game->playSetCompleteEffect();
    ++game->completedSets;
    --game->setsBeingRemoved;
    game->OnSetComplete();

    // Won: input stays off and the column stays closed.
    if (game->completedSets + game->setsBeingRemoved >= game->SetCount()) co_return;
    // Another set still on its way keeps the gate closed; the last one to land opens it.
    if (game->setsBeingRemoved == 0) SetInputGate(true);
    IsAvailable = true;
    if (marked && !_cards.empty() && _cards.back() == marked && !marked->FrontShown()) marked->OpenTheCard();
    RefactorCardPositionsRemoved(true);
    if (!BotController::IsBotActive()) SearchForHint();
}

void Column::SetIsDoneUndo() {
    MainGameController* game = game_.get();
    if (!game || !game->CompletedPile) return;
    Transform& pile = game->CompletedPile->transform();
    const int children = pile.childCount();
    // Look before taking anything: the pile must end with a whole set of cards.
    if (children < kSetSize) {
        Debug::LogWarning("The completed pile holds no whole set to take back");
        return;
    }
    for (int i = children - kSetSize; i < children; ++i) {
        if (!pile.GetChild(i)->gameObject().GetComponent<Card>()) {
            Debug::LogWarning("The completed pile holds an object that is no card");
            return;
        }
    }
    for (int k = 0; k < kSetSize; ++k) {
        Transform* child = pile.GetChild(pile.childCount() - 1);
        Card* card = child->gameObject().GetComponent<Card>();
        child->SetParent(nullptr, true);
        card->gameObject().SetActive(true);
        card->InCollected = false;
        card->SetCollider(true);
        AddCard(card, k == kSetSize - 1, false, false);
    }
    if (game->completedSets > 0) --game->completedSets;
}

// ---- Highlighting and the open-column power-up ----

void Column::DarkenImmovableCards() {
    if (_cards.empty()) return;
    const size_t runStart = _cards.size() - LastGroupCards().size();
    for (size_t i = 0; i < _cards.size(); ++i) {
        Card* card = _cards[i];
        if (!card->IsOpened) continue;
        if (i < runStart)
            card->OpenDarkPanel();
        else
            card->CloseDarkPanel();
    }
}

void Column::SetAllCollidersActive() {
    // Makes darkened face-up cards touchable too, as opening their panel had turned the collider
    // off.
    for (Card* card : _cards)
        if (card->IsOpened) card->SetCollider(true);
}

void Column::SendClosedCardsFront() {
    liftedClosed_ = GetClosedCardCount();
    if (liftedClosed_ == 0) return;
    for (int i = 0; i < GetCardsCount(); ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        if (i < liftedClosed_) {
            card->SetSortingLayer(kLayerFront);
            card->SetSortingOrder(card->SortingOrder + 100);
            card->SetCollider(true);
            card->OpenLightFrame();
        } else {
            card->OpenDarkPanel();
        }
    }
}

void Column::SendClosedCardsBack() {
    const int lifted = std::exchange(liftedClosed_, 0);
    if (_cards.empty() || lifted == 0) return;
    for (int i = 0; i < GetCardsCount(); ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        if (i < lifted) {
            card->SetSortingLayer(kLayerCard);
            card->SetSortingOrder(card->SortingOrder - 100);
            card->SetCollider(false);
            card->CloseLightFrame();
        } else if (card->_darkPanel) {
            card->_darkPanel->SetActive(false);
        }
    }
    DarkenImmovableCards();
}

void Column::Preview() {
    for (Card* card : _cards)
        if (!card->IsOpened) card->OpenTheCardInstant();
    // Taking out the whole column and adding it again makes the ChildCard links that face-down
    // cards did not have, and redoes the layout.
    if (!_cards.empty()) AddCardGroup(DepartCard(_cards.front()));
}

void Column::PlayLightAnimation() {
    GameObject* frame = _lightFrame.get();
    if (!frame) return;
    auto* anim = frame->GetComponent<Animation>();
    // Stopped first, so that a repeated call starts the animation afresh.
    if (anim) anim->Stop();
    frame->SetActive(true);
    // Falls back to the first clip when there is no default one to play.
    if (anim && !anim->Play() && !anim->clips.empty()) anim->Play(anim->clips.begin()->first);
}

// ---- Saved game ----

bool Column::ColumnOnLoad(const rules::Pile& pile) {
    MainGameController* game = game_.get();
    if (!game) return false;
    auto refuse = [&](const std::string& why) {
        Debug::LogError("Saved column " + std::to_string(ColumnID) + ": " + why + "; the column is not restored");
        return false;
    };
    // Every card must exist and lie in no other column.
    std::vector<Card*> cards;
    cards.reserve(pile.size());
    for (const rules::CardValue& value : pile) {
        const int32_t id = value.id;
        Card* card = id >= 0 && id < static_cast<int32_t>(game->GameCards.size()) ? game->GameCards[static_cast<size_t>(id)] : nullptr;
        if (!card) return refuse("card id " + std::to_string(id) + " is not in the deck");
        if (card->CurrentColumn) return refuse("card id " + std::to_string(id) + " lies in two places");
        cards.push_back(card);
    }

    for (size_t k = 0; k < cards.size(); ++k) {
        if (pile[k].faceUp) cards[k]->IsOpened = true;
        AddCardOnLoad(cards[k]);
    }
    ArrangeColumnOnLoad();
    return true;
}

void Column::AddCardOnLoad(Card* newCard) {
    if (!newCard || RefuseDuplicate(newCard)) return;
    const int index = Append(newCard);
    if (newCard->IsOpened) newCard->OpenTheCardInstant();
    newCard->CurrentColumn = this;
    newCard->CurrentColumnID = ColumnID;
    newCard->OrderInColumn = index;
}

void Column::ArrangeColumnOnLoad() {
    RefactorCardPositions();
    ArrangeCardPositionsOnLoad();
}

void Column::ArrangeCardPositionsOnLoad() {
    for (int i = 0; i < GetCardsCount(); ++i) {
        Card* card = _cards[static_cast<size_t>(i)];
        card->RestingPosition = RestingPositionOf(i);
        card->transform().SetPosition(card->RestingPosition);
    }
    FitCornerIndexes();
    NormalizeSortingLayer();
    DarkenImmovableCards();
}

void Column::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("id", ColumnID);
    out.Set("cards", GetCardsCount());
    out.Set("faceDown", GetClosedCardCount());
    out.Set("run", static_cast<int>(LastGroupCards().size()));
    out.Set("available", IsAvailable);
    out.Set("empty", IsEmpty);
}

}  // namespace spider
