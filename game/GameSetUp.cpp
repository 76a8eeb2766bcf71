// The game controller's set-up: a new deal (mode, deck, order, the opening deal) and a
// continued game, read from the record into the game value and then laid out from it.
#include "game/MainGameController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "foundation/Constants.h"
#include "foundation/Saturating.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/BotController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/GameDynamics.h"
#include "game/InputGate.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/ReferencesGame.h"
#include "game/SavedGameCheck.h"
#include "game/SceneCheck.h"
#include "game/TableRecord.h"
#include "game/ThemeController.h"
#include "game/UIElementController.h"
#include "game/UndoController.h"
#include "game/rules/Rules.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "services/AdController.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

CardColor ColorOf(CardType suit) {
    return suit == CardType::Hearts || suit == CardType::Diamonds ? CardColor::Red : CardColor::Black;
}

void PlayGameSound(SoundClip clip) {
    if (auto* s = SoundController::Inst()) s->PlayGameSound(clip);
}

InputController* InputCont() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->InputCont.get() : nullptr;
}

}  // namespace

// A record with a game in progress goes to InitializeSavedGame; otherwise a new deal is made, and
// its order matters. InitializeGameMode sizes the card lists that BuildDeck fills, tempType_ must
// be known before the suits are chosen, and InitializeCorner reads the deals left from the game
// value that InstantiateCards stores.
void MainGameController::Start() {
    auto* session = SessionDataContainer::Inst();
    session->InGameAdShowed = false;
    session->CanShowRateUsMassage = false;
    // A review prompt raised at an earlier win holds back no interstitial of this game.
    session->CanShowGoogleRateUsMassage = false;
    if (_cardPrefab) {
        // The card's height is that of its back picture.
        GameObject* probe = _cardPrefab(&transform());
        if (auto* card = probe->GetComponent<Card>(); card && card->BgBackRenderer && card->BgBackRenderer->sprite) {
            if (auto bounds = card->BgBackRenderer->LocalBounds()) CardSizeVertical = bounds->height;
        }
        Destroy(probe);
    }
    if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->InstantiateGhostCards();
    if (Record().anyOngoingGame) {
        InitializeSavedGame();
        return;
    }
    InitializeGameMode();
    session->CurrentGameType = static_cast<GameType>(Record().savedGameType);
    tempType_ = session->CurrentGameType;
    // A restarted first deck keeps its fixed order: IsFirstPlay lets CheckFirstPlayDeck accept it
    // even when games of this type have been counted already.
    if (session->FirstDeckRestarted) IsFirstPlay = true;
    TryChangeHand();
    InstantiateCards();
    InitializeCorner();
    InitializeGame();
}

// Zero in savedGameMode means Spider, any other value Spiderette. The counts set here steer the
// whole deal, so this runs before the deck is built.
void MainGameController::InitializeGameMode() {
    if (Record().savedGameMode == 0) {
        _tempGameMode = GameMode::Spider;
        cardCount_ = Constants::TWO_DECK_COUNT;
        splitIndex_ = Constants::SPIDER_SPLIT_INDEX;
        setCount_ = Constants::SET_COUNT_SPIDER;
        cardIndex_ = Constants::SPIDER_OPEN_CARD_INDEX;
    } else {
        _tempGameMode = GameMode::Spiderette;
        cardCount_ = Constants::ONE_DECK_COUNT;
        splitIndex_ = Constants::SPIDERETTE_SPLIT_INDEX;
        setCount_ = Constants::SET_COUNT_SPIDERETTE;
        cardIndex_ = Constants::SPIDERETTE_OPEN_CARD_INDEX;
        // The surplus columns are switched off before the resize drops them from the list.
        // Afterwards Columns.size() is the mode's column count, which OpeningColumns relies on.
        for (size_t i = Constants::COLUMN_COUNT_SPIDERETTE; i < Columns.size(); ++i) Columns[i]->gameObject().SetActive(false);
        if (Columns.size() > Constants::COLUMN_COUNT_SPIDERETTE) Columns.resize(Constants::COLUMN_COUNT_SPIDERETTE);
    }
    GameCards.assign(static_cast<size_t>(cardCount_), nullptr);
    _tempCopy.assign(static_cast<size_t>(cardCount_), nullptr);
    _currentDeckIndexes.assign(static_cast<size_t>(cardCount_), 0);
}

// Puts a fixed deck into the record when it belongs to the current type and either no game of that
// type is counted yet or IsFirstPlay is set. For a Suit_2 game with totalGame_2 at 0 the second
// call copies _firstDeckSuit_2; the other types are refused whatever their counts.
bool MainGameController::CheckFirstPlayDeck(int32_t count, GameType type, const std::array<int32_t, 104>& deck) {
    if ((count != 0 && !IsFirstPlay) || type != tempType_) return false;
    IsFirstPlay = true;
    Record().SavedDeck.assign(deck.begin(), deck.end());
    return true;
}

// Needs _currentDeckIndexes as BuildDeck fills it, 0 to cardCount_ - 1, each once. Only the order
// changes, so the result is a proper permutation. Equal keys keep their entry order: ids 0, 1, 2
// with keys 50, 7, 50 become 1, 0, 2.
void MainGameController::ShuffleDeck() {
    auto& deck = Record().SavedDeck;
    deck = _currentDeckIndexes;
    // One key per entry, drawn in entry order; a stable sort by key orders the deck.
    std::mt19937 source(static_cast<uint32_t>(Random::NewSeed()));
    std::uniform_int_distribution<int32_t> keys(0, 2147483646);
    std::vector<std::pair<int32_t, int32_t>> keyed;
    keyed.reserve(deck.size());
    for (int32_t id : deck) keyed.emplace_back(keys(source), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < deck.size(); ++k) deck[k] = keyed[k].second;
}

// Makes one card for each identity and files it in GameCards under that number; ReorderBySavedDeck
// puts the cards in deal order afterwards. InitializeGameMode must have run for the same
// savedGameMode, or the number of cards made and the size of GameCards would differ.
void MainGameController::BuildDeck() {
    for (int32_t i = 0; i < cardCount_; ++i) _currentDeckIndexes[static_cast<size_t>(i)] = i;
    const bool spider = Record().savedGameMode == 0;
    Transform* stock = corner ? &corner->transform() : &transform();
    for (int s = 0; s < 4; ++s) {
        for (int v = 1; v <= 13; ++v) {
            for (int copy = 0; copy < (spider ? 2 : 1); ++copy) {
                GameObject* obj = _cardPrefab(Table ? &Table->transform() : &transform());
                obj->transform().SetPosition(stock->position());
                obj->SetName(std::string(CardTypeName(DeckSuit(tempType_, s * 13 + v - 1))) + "(" + std::to_string(v) + ")");
                auto* card = obj->GetComponent<Card>();
                // Thirteen numbers for each s, with the second copy 52 higher: s = 1, v = 5, copy
                // = 1 gives 13 + 4 + 52 = 69. The loops thus cover 0 to 103 in Spider and 0 to 51
                // in Spiderette without a gap or a repeat.
                const int32_t identity = s * 13 + v - 1 + copy * 52;
                const CardType suit = DeckSuit(tempType_, identity);
                card->InitializeCard(suit, ColorOf(suit), identity, v);
                GameCards[static_cast<size_t>(identity)] = card;
            }
        }
    }
}

// Turns identities into deal positions. If deck[0] is 69, the card with identity 69 moves to
// GameCards[0] and gets id 0. From here on a card's id is its index in GameCards, which
// LoadCompletedSets and the hint code use to find cards. SavedDeck must be a permutation of
// cardCount_ entries; a repeated number would put one card in two places.
void MainGameController::ReorderBySavedDeck() {
    const auto& deck = Record().SavedDeck;
    // Copied first, since reordering GameCards in place would overwrite cards still to be moved.
    for (int32_t k = 0; k < cardCount_; ++k) _tempCopy[static_cast<size_t>(k)] = GameCards[static_cast<size_t>(k)];
    for (int32_t k = 0; k < cardCount_; ++k) {
        GameCards[static_cast<size_t>(k)] = _tempCopy[static_cast<size_t>(deck[static_cast<size_t>(k)])];
        GameCards[static_cast<size_t>(k)]->SetCardId(k);
    }
}

// The start is the first deck position still in the stock: the split for a new deal, StockPosition
// for a continued game. A negative value is raised to 0, and one at or past cardCount_ hides
// nothing.
void MainGameController::HideStockCards(int32_t from) {
    Transform* stock = corner ? &corner->transform() : &transform();
    for (int32_t k = std::max(0, from); k < cardCount_; ++k) {
        Card* c = GameCards[static_cast<size_t>(k)];
        c->gameObject().SetActive(false);
        c->transform().SetParent(stock);
    }
}

void MainGameController::InstantiateCards() {
    PlayerSaveData& d = Record();
    const bool spider = d.savedGameMode == 0;
    BuildDeck();
    auto* session = SessionDataContainer::Inst();
    if (!spider) {
        // A deck of the wrong size becomes all zeros, which is no permutation, so the test below
        // fails and a new deck is shuffled even on a restart.
        if (d.SavedDeck.size() != 52) d.SavedDeck.assign(52, 0);
        if (session->IsRestarted && IsPermutation(d.SavedDeck, 52)) {
            session->IsRestarted = false;
        } else {
            session->IsRestarted = false;
            ShuffleDeck();
        }
    } else {
        // In both lists the index t is the GameType value, so they must keep the enum's order.
        // Just the entry of the current type can be accepted.
        const std::array<int32_t, 104>* decks[4] = {&_firstDeckSuit_1, &_firstDeckSuit_2, &_firstDeckSuit_3, &_firstDeckSuit_4};
        const int32_t counts[4] = {d.totalGame_1, d.totalGame_2, d.totalGame_3, d.totalGame_4};
        bool fixed = false;
        for (int t = 0; t < 4 && !fixed; ++t) fixed = CheckFirstPlayDeck(counts[t], static_cast<GameType>(t), *decks[t]);
        if (!fixed) {
            // A restart replays the deck, but only a deck that is a whole, proper one.
            if (session->IsRestarted && IsPermutation(d.SavedDeck, 104)) {
                session->IsRestarted = false;
            } else {
                if (session->IsRestarted) Debug::LogWarning("The saved deck is not a proper deck; a new one is shuffled");
                session->IsRestarted = false;
                d.SavedDeck.assign(104, 0);
                ShuffleDeck();
            }
        }
    }

    ReorderBySavedDeck();
    if (IsFirstPlay) session->FirstDeckRestarted = false;
    // The opening deal is decided at once; the cards then fly to where it put them.
    rules::Game game;
    game.table.mode = _tempGameMode;
    game.table.split = splitIndex_;
    game.table.columns.assign(Columns.size(), {});
    const std::vector<int32_t> to = OpeningColumns();
    for (int32_t i = 0; i < splitIndex_; ++i)
        game.table.columns[static_cast<size_t>(to[static_cast<size_t>(i)])].push_back(ValueOf(*GameCards[static_cast<size_t>(i)]));
    // Ids are deal positions here. In Spider the cards after cardIndex_ lie open, in Spiderette
    // the last of each column. WaitInitialCards opens the scene's cards by the same two rules, so
    // a change has to be made in both places, or the scene and the value disagree.
    for (rules::Pile& column : game.table.columns)
        for (size_t k = 0; k < column.size(); ++k)
            column[k].faceUp = _tempGameMode == GameMode::Spider ? column[k].id > cardIndex_ : k + 1 == column.size();
    for (int32_t i = splitIndex_; i < cardCount_; ++i) game.table.stock.push_back(ValueOf(*GameCards[static_cast<size_t>(i)]));
    game.table.dealsLeft = _tempGameMode == GameMode::Spider ? Constants::CORNER_COUNT_SPIDER : Constants::CORNER_COUNT_SPIDERETTE;
    game.score = rules::kStartScore;
    // The value is stored before the animation starts: WaitInitialCards ends with a save, and
    // InitializeCorner reads the deals left from it.
    SetInProgress(std::move(game));
    StartCoroutine(WaitInitialCards());
    // This touches positions from splitIndex_ up, while the running deal handles those below it,
    // so the two do not meet.
    HideStockCards(splitIndex_);
}

// Called once for the game value and once for the animation. The list depends on the column count,
// the mode and the split alone, so both callers get the same one as long as none of these changes
// in between.
std::vector<int32_t> MainGameController::OpeningColumns() const {
    // Spider deals round the columns; Spiderette deals rows that each start one column
    // further right, so column k gets k + 1 cards.
    const int columns = static_cast<int>(Columns.size());
    std::vector<int32_t> to;
    int c = 0, r = 1;
    for (int i = 0; i < splitIndex_; ++i) {
        to.push_back(c);
        if (_tempGameMode == GameMode::Spider) {
            c = c + 1 < columns ? c + 1 : 0;
        } else if (c < columns - 1) {
            ++c;
        } else if (r < columns - 1) {
            // Here r is the column where the next row starts. With seven columns the rows begin at
            // 0, 1, 2, 3, 4 and 5; then r is 6, c stays on column 6 and the 28th card lands there,
            // giving columns of 1 to 7 cards.
            c = r;
            ++r;
        }
    }
    return to;
}

// Plays out the deal that the game value already holds. Input stays shut from before the first
// card until the cards have their final parents, so the player cannot act on a half-dealt table.
Routine MainGameController::WaitInitialCards() {
    const bool spiderette = _tempGameMode == GameMode::Spiderette;
    PlayGameSound(spiderette ? SoundClip::Distribution_Spiderette : SoundClip::Distribution_Initial);
    if (auto* input = InputCont()) input->canGetInput = false;
    const int columns = static_cast<int>(Columns.size());
    const std::vector<int32_t> to = OpeningColumns();
    for (int i = 0; i < splitIndex_; ++i) {
        Card* card = GameCards[static_cast<size_t>(i)];
        if (!spiderette && i > cardIndex_) card->OpenTheCard();
        Columns[static_cast<size_t>(to[static_cast<size_t>(i)])]->AddCardInitial(card, columns + i);
        co_await Wait(_distributionDelayInst);
    }
    if (spiderette)
        for (Column* col : Columns) col->OpenTheLastCard();
    co_await Wait(_cardAddDelay);
    for (Column* col : Columns) col->SetColumnCardParents();
    if (auto* input = InputCont()) input->canGetInput = true;
    // The game counts as in progress only once it is whole in the record.
    if (SaveData()) Record().anyOngoingGame = true;
    sceneCheckDue_ = true;
    if (!BotController::IsBotActive())
        if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->SearchForHint();
}

// Makes the mode's full number of stock images and switches off those already dealt, so
// CornerCards has the same size in a new and a continued game. In Spider with two deals left,
// images 0 and 1 stay on and 2 to 4 are off. The game value must be filled before this.
void MainGameController::InitializeCorner() {
    if (!corner) return;
    PlayerSaveData& d = Record();
    const bool spiderette = d.savedGameMode == 1;
    const int n = spiderette ? 4 : 5;
    const int left = inProgress_.table.dealsLeft;
    corner->CardCount = left;
    corner->distributionCounter = inProgress_.table.dealsDone;
    corner->CornerCards.assign(static_cast<size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        GameObject* img = _cornerCardPrefab(&corner->transform());
        img->transform().SetPosition(corner->transform().position() + corner->_positionOffset * static_cast<float>(i));
        auto* cc = img->GetComponent<CornerCard>();
        cc->InitializeCard();
        if (i >= left) img->SetActive(false);
        corner->CornerCards[static_cast<size_t>(i)] = cc;
    }
    if (auto* refs = ReferencesGame::Inst(); refs && refs->ThemeCont) refs->ThemeCont->ChangeCornerPileBackground();
}

void MainGameController::InitializeGame() {
    _endTime = Time::time();
    if (auto* refs = ReferencesGame::Inst(); refs && refs->ThemeCont) refs->ThemeCont->SetThemesOnStart();
    if (auto* fc = FirebaseController::Instance()) fc->SendGameEvent(GameState::Start, tempType_);
}

// Clearing anyOngoingGame keeps the next Start from trying the same record again. The copy of the
// loaded file is requested before the reset. Callers return right after this, since the menu scene
// takes over.
void MainGameController::DropSavedGame(const std::string& why) {
    Debug::LogError("The saved game cannot be continued (" + why + "); it was dropped and the menu opens");
    UltimateScript::Inst()->KeepLoadedFileCopy("the saved game was dropped");
    PlayerSaveData& d = Record();
    d.ResetGameInProgressStorage();
    d.anyOngoingGame = false;
    SceneManager::LoadScene(Constants::MENU_SCENE_INDEX);
}

void MainGameController::InitializeSavedGame() {
    PlayerSaveData& d = Record();
    // A count in a column the mode does not use is stale, not a reason to drop the game.
    const int32_t used = d.savedGameMode == 1 ? Constants::COLUMN_COUNT_SPIDERETTE : Constants::COLUMN_COUNT_SPIDER;
    // Both repairs work on the record in place, and SavedGameIsWhole then judges the repaired
    // record.
    std::vector<std::string> repairs = ClearUnusedColumns(used, d);
    for (std::string& line : DropUndoRecordsThatDoNotFit(d)) repairs.push_back(std::move(line));
    if (!repairs.empty()) UltimateScript::Inst()->KeepLoadedFileCopy("the saved game was repaired");
    for (const std::string& line : repairs) Debug::LogWarning(line);
    std::string why;
    if (!SavedGameIsWhole(d, why)) {
        DropSavedGame(why);
        return;
    }
    auto* session = SessionDataContainer::Inst();
    session->CurrentGameType = static_cast<GameType>(d.savedGameType);
    tempType_ = session->CurrentGameType;
    InitializeGameMode();
    TryChangeHand();
    // The record goes into the game value first; the scene is then built from the value.
    auto game = ReadGame(d, _tempGameMode, tempType_, why);
    if (!game) {
        DropSavedGame(why);
        return;
    }
    SetInProgress(std::move(*game));
    // A set left whole in a column leaves it now, as it would have at once in play.
    const rules::Change sets = rules::CompleteSets(inProgress_);
    InstantiateCardsOnLoad();
    if (!PlaceCardsOnLoad()) {
        DropSavedGame("a column could not be rebuilt");
        return;
    }
    InitializeCorner();
    LoadCompletedSets();
    InitializeGameLoad();
    if (auto* input = InputCont()) input->canGetInput = true;
    // A set taken off above changed the table and the score, while the record still holds the old
    // state until this save.
    if (sets.done) {
        if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
            refs->uiElementController->UpdateScore(sets.scoreStep);
        SaveData();
    }
    // A record that kept its last set whole in its column (closed while that set flew) holds a
    // won game: the win is counted and shown now, with nothing left to continue.
    if (WonByTheRules()) {
        OnWin();
        OnSetComplete();
    }
    sceneCheckDue_ = true;
}

void MainGameController::InstantiateCardsOnLoad() {
    BuildDeck();
    ReorderBySavedDeck();
    HideStockCards(StockPosition(inProgress_.table));
}

// The size test comes before the access, so a value with too few columns gives false instead of a
// read past its end. On false the caller drops the game.
bool MainGameController::PlaceCardsOnLoad() {
    for (size_t c = 0; c < Columns.size(); ++c)
        if (c >= inProgress_.table.columns.size() || !Columns[c]->ColumnOnLoad(inProgress_.table.columns[c])) return false;
    if (!BotController::IsBotActive())
        if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->SearchForHint();
    return true;
}

void MainGameController::LoadCompletedSets() {
    completedSets = static_cast<int32_t>(inProgress_.table.completed.size());
    SetCompletedSetUI();
    if (!CompletedPile) return;
    int n = 0;
    std::vector<int32_t> ids;
    // The pile holds each set ace first, as its cards landed.
    for (const rules::Pile& set : inProgress_.table.completed)
        for (auto it = set.rbegin(); it != set.rend(); ++it) ids.push_back(it->id);
    for (const int32_t id : ids) {
        Card* card = GameCards[static_cast<size_t>(id)];
        card->transform().SetParent(&CompletedPile->transform());
        card->InCollected = true;
        card->OpenTheCardInstant();
        card->transform().SetPosition(CompletedPile->transform().position() + _positionOffsetCompleted * static_cast<float>(n));
        // This relies on the ace-first order: n grows at the king, the last of its set, so all
        // cards of a set share one offset. The king alone stays visible and stands for the set,
        // with its collider off. Kings get the sorting orders -9, -8 and so on, rising with each
        // set.
        if (card->Value == rules::kSetSize) {
            card->SetCollider(false);
            card->gameObject().SetActive(true);
            card->SetSortingOrder(n - 9);
            ++n;
        } else {
            card->gameObject().SetActive(false);
        }
    }
}

void MainGameController::InitializeGameLoad() {
    PlayerSaveData& d = Record();
    _endTime = d.savedGameTime;
    if (auto* t = _moveText.get()) t->text = std::to_string(inProgress_.moves);
    auto* refs = ReferencesGame::Inst();
    if (refs && refs->ThemeCont) refs->ThemeCont->SetThemesOnStart();
    if (auto* fc = FirebaseController::Instance()) fc->SendGameEvent(GameState::Continue, tempType_);
    if (openSavedGamePanel && !WonByTheRules()) openSavedGamePanel();
}

}  // namespace spider
