#include "game/MainGameController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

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

void MainGameController::Start() {
    auto* session = SessionDataContainer::Inst();
    session->InGameAdShowed = false;
    session->CanShowRateUsMassage = false;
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
    if (session->FirstDeckRestarted) IsFirstPlay = true;
    TryChangeHand();
    InstantiateCards();
    InitializeCorner();
    InitializeGame();
}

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
        for (size_t i = Constants::COLUMN_COUNT_SPIDERETTE; i < Columns.size(); ++i) Columns[i]->gameObject().SetActive(false);
        if (Columns.size() > Constants::COLUMN_COUNT_SPIDERETTE) Columns.resize(Constants::COLUMN_COUNT_SPIDERETTE);
    }
    GameCards.assign(static_cast<size_t>(cardCount_), nullptr);
    _tempCopy.assign(static_cast<size_t>(cardCount_), nullptr);
    _currentDeckIndexes.assign(static_cast<size_t>(cardCount_), 0);
}

bool MainGameController::CheckFirstPlayDeck(int32_t count, GameType type, const std::array<int32_t, 104>& deck) {
    if ((count != 0 && !IsFirstPlay) || type != tempType_) return false;
    IsFirstPlay = true;
    Record().SavedDeck.assign(deck.begin(), deck.end());
    return true;
}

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

void MainGameController::SetInProgress(rules::Game game) { inProgress_ = std::move(game); }

void MainGameController::Update() {
#ifdef SPIDER_SCENE_CHECKS
    if (!sceneCheckDue_ || !TableAtRest(*this)) return;
    sceneCheckDue_ = false;
    const std::string why = SceneMismatch(*this);
    if (why.empty()) return;
    if (onSceneMismatch) {
        onSceneMismatch(why);
        return;
    }
    std::fprintf(stderr, "The table on screen does not show the game in progress:\n%s", why.c_str());
    Debug::LogError("The table on screen does not show the game in progress: " + why);
    std::abort();
#endif
}

void MainGameController::AfterChange(const rules::Change& change) {
    IsThereAnyChange = true;
    // A set's score shows when its flight starts; the rest of the step at once.
    int32_t now = change.scoreStep;
    for (const rules::Change::Set& set : change.sets) {
        now -= rules::kSetScore;
        if (set.column >= 0 && set.column < static_cast<int32_t>(Columns.size()))
            Columns[static_cast<size_t>(set.column)]->ExpectSet(set.turned);
    }
    if (auto* t = _moveText.get()) t->text = std::to_string(inProgress_.moves);
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController && now != 0)
        refs->uiElementController->UpdateScore(now);
    for (const std::string& why : change.dropped) Debug::LogError("An undo record that cannot be taken back was removed: " + why);
    // A won game is no longer in progress: the record keeps it as it was at the win.
    if (!HasEnded()) {
        if (change.beforeSets) {
            rules::Game before = inProgress_;
            before.table = *change.beforeSets;
            WriteGame(before, Record());
        }
        SaveData();
    }
    sceneCheckDue_ = true;
}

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
                const int32_t identity = s * 13 + v - 1 + copy * 52;
                const CardType suit = DeckSuit(tempType_, identity);
                card->InitializeCard(suit, ColorOf(suit), identity, v);
                GameCards[static_cast<size_t>(identity)] = card;
            }
        }
    }
}

void MainGameController::ReorderBySavedDeck() {
    const auto& deck = Record().SavedDeck;
    for (int32_t k = 0; k < cardCount_; ++k) _tempCopy[static_cast<size_t>(k)] = GameCards[static_cast<size_t>(k)];
    for (int32_t k = 0; k < cardCount_; ++k) {
        GameCards[static_cast<size_t>(k)] = _tempCopy[static_cast<size_t>(deck[static_cast<size_t>(k)])];
        GameCards[static_cast<size_t>(k)]->SetCardId(k);
    }
}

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
        if (d.SavedDeck.size() != 52) d.SavedDeck.assign(52, 0);
        if (session->IsRestarted && IsPermutation(d.SavedDeck, 52)) {
            session->IsRestarted = false;
        } else {
            session->IsRestarted = false;
            ShuffleDeck();
        }
    } else {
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
    for (rules::Pile& column : game.table.columns)
        for (size_t k = 0; k < column.size(); ++k)
            column[k].faceUp = _tempGameMode == GameMode::Spider ? column[k].id > cardIndex_ : k + 1 == column.size();
    for (int32_t i = splitIndex_; i < cardCount_; ++i) game.table.stock.push_back(ValueOf(*GameCards[static_cast<size_t>(i)]));
    game.table.dealsLeft = _tempGameMode == GameMode::Spider ? Constants::CORNER_COUNT_SPIDER : Constants::CORNER_COUNT_SPIDERETTE;
    SetInProgress(std::move(game));
    StartCoroutine(WaitInitialCards());
    HideStockCards(splitIndex_);
}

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
            c = r;
            ++r;
        }
    }
    return to;
}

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
    GetColumnsCardStatus();
    if (auto* input = InputCont()) input->canGetInput = true;
    // The game counts as in progress only once it is whole in the record.
    if (SaveData()) Record().anyOngoingGame = true;
    sceneCheckDue_ = true;
    if (!BotController::IsBotActive())
        if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->SearchForHint();
}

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
    if (sets.done) {
        if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
            refs->uiElementController->UpdateScore(sets.scoreStep);
        SaveData();
    }
    sceneCheckDue_ = true;
}

void MainGameController::InstantiateCardsOnLoad() {
    BuildDeck();
    ReorderBySavedDeck();
    HideStockCards(StockPosition(inProgress_.table));
}

bool MainGameController::PlaceCardsOnLoad() {
    for (size_t c = 0; c < Columns.size(); ++c)
        if (c >= inProgress_.table.columns.size() || !Columns[c]->ColumnOnLoad(inProgress_.table.columns[c])) return false;
    GetColumnsCardStatus();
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
    if (openSavedGamePanel) openSavedGamePanel();
}

bool MainGameController::CheckAllColumnsAvailable() const {
    return std::all_of(Columns.begin(), Columns.end(), [](const Column* c) { return c->IsAvailable; });
}

void MainGameController::GetColumnsCardStatus() {
    for (Column* c : Columns) {
        c->SetLastGroup();
        c->CalculateCardCountOpenedOrClosed();
    }
}

void MainGameController::SetCompletedSetUI() {
    if (completedSets < 1) {
        if (GameObject* frame = _completedSetFrame.get()) frame->SetActive(false);
        if (auto* t = _completedSetCounter.get()) t->text = "0/" + std::to_string(setCount_);
        return;
    }
    if (GameObject* frame = _completedSetFrame.get()) frame->SetActive(true);
    if (auto* t = _completedSetCounter.get()) t->text = std::to_string(completedSets) + "/" + std::to_string(setCount_);
}

void MainGameController::OnSetComplete() {
    SetCompletedSetUI();
    auto* session = SessionDataContainer::Inst();
    if (session && !session->InGameAdShowed && completedSets == 1) {
        if (auto* fc = FirebaseController::Instance())
            fc->SendCustomEvent("first_set_complete", "", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                                AnalyticsNoValue::Int);
        session->InGameAdShowed = true;
    }
    if (CanAutoComplete() && setsBeingRemoved == 0) {
        if (openAutoComplete) openAutoComplete();
    }
    if (completedSets == setCount_ && won_) ShowWinAfterInterstitial();
}

void MainGameController::ShowWinAfterInterstitial() {
    // The win panel follows the interstitial. When the review prompt was raised at this win the
    // ad is held back for the panel's quit; with no ad service (or no ad ready) it opens at once.
    auto* session = SessionDataContainer::Inst();
    auto* ads = AdController::Inst();
    if ((session && session->CanShowGoogleRateUsMassage) || !ads) {
        OnWinShowWinPanel();
        return;
    }
    ads->ShowInterstitial(100, AdController::Bound(this, [this] { OnWinShowWinPanel(); }));
}

void MainGameController::OnWin() {
    if (HasEnded()) return;
    won_ = true;
    PlayerSaveData& d = Record();
    auto* session = SessionDataContainer::Inst();
    d.anyOngoingGame = false;
    if (session) d.savedGameType = static_cast<int32_t>(session->CurrentGameType);
    if (advanceTasks) advanceTasks(tempType_);
    SaveStatsOnWin();
    levelBeforeWin = d.PlayerLevel;
    fillBeforeWin = d.fillAmount;
    d.fillAmount = GameDynamics::ChangeXP(d);
    if (auto* fc = FirebaseController::Instance()) fc->SendGameEvent(GameState::Win, tempType_);
    if (onWon) onWon();
}

void MainGameController::OnWinShowWinPanel() {
    if (showWinPanel) showWinPanel();
}

void MainGameController::SaveStatsOnWin() {
    PlayerSaveData& d = Record();
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController) _endTime = refs->uiElementController->GameTime;
    const bool spider = _tempGameMode == GameMode::Spider;
    int32_t wins = 0;
    switch (tempType_) {
#define SPIDER_WIN_BLOCK(k)                                                                                          \
    case GameType::Suit_##k:                                                                                         \
        if (spider) {                                                                                                \
            SaveAfterWinStats(d.totalWin_##k, d.totalGame_##k, d.minMove_##k, d.maxMove_##k, d.minTime_##k,          \
                              d.maxTime_##k);                                                                        \
            wins = d.totalWin_##k;                                                                                   \
        } else {                                                                                                     \
            SaveAfterWinStats(d.totalWin_##k##_S1, d.totalGame_##k##_S1, d.minMove_##k##_S1, d.maxMove_##k##_S1,     \
                              d.minTime_##k##_S1, d.maxTime_##k##_S1);                                               \
            wins = d.totalWin_##k##_S1;                                                                              \
        }                                                                                                            \
        break;
        SPIDER_WIN_BLOCK(1)
        SPIDER_WIN_BLOCK(2)
        SPIDER_WIN_BLOCK(3)
        SPIDER_WIN_BLOCK(4)
#undef SPIDER_WIN_BLOCK
        default:
            return;
    }
    // The first win of this mode and suit count.
    if (wins == 1)
        if (auto* fc = FirebaseController::Instance())
            fc->SendCustomEvent("first_deck_win", std::to_string(static_cast<int>(tempType_) + 1), AnalyticsNoValue::String,
                                AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

void MainGameController::SaveAfterWinStats(int32_t& totalWin, int32_t& totalGame, int32_t& minMove, int32_t& maxMove,
                                           float& minTime, float& maxTime) {
    SaturatingIncrement(totalWin);
    SaturatingIncrement(totalGame);
    const int32_t moves = inProgress_.moves;
    if (minMove <= 0 || moves < minMove) minMove = moves;
    if (moves > maxMove) maxMove = moves;
    if (minTime <= 0 || _endTime < minTime) minTime = _endTime;
    if (_endTime > maxTime) maxTime = _endTime;
}

void MainGameController::OnLose() {
    if (HasEnded()) {
        Debug::LogWarning("A game that has ended cannot be given up");
        return;
    }
    lost_ = true;
    PlayerSaveData& d = Record();
    d.anyOngoingGame = false;
    if (auto* session = SessionDataContainer::Inst()) d.savedGameType = static_cast<int32_t>(session->CurrentGameType);
    // A given-up game counts as played in the block of its own mode.
    const bool spider = _tempGameMode == GameMode::Spider;
    switch (tempType_) {
        case GameType::Suit_1: SaturatingIncrement(spider ? d.totalGame_1 : d.totalGame_1_S1); break;
        case GameType::Suit_2: SaturatingIncrement(spider ? d.totalGame_2 : d.totalGame_2_S1); break;
        case GameType::Suit_3: SaturatingIncrement(spider ? d.totalGame_3 : d.totalGame_3_S1); break;
        case GameType::Suit_4: SaturatingIncrement(spider ? d.totalGame_4 : d.totalGame_4_S1); break;
        default: break;
    }
}

bool MainGameController::CanAutoComplete() const {
    return !HasEnded() && !autoCompleting_ && completedSets == setCount_ - 1 && setsBeingRemoved == 0 &&
           (!corner || corner->CardCount == 0);
}

void MainGameController::AutoComplete() {
    if (!CanAutoComplete() || !CheckAllColumnsAvailable()) return;
    if (!rules::FinishLastSet(inProgress_, setCount_).done) {
        Debug::LogWarning("Auto-complete was asked but the cards on the table are no last set");
        return;
    }
    sceneCheckDue_ = true;
    std::vector<Card*> cards;
    for (Column* c : Columns) {
        cards.insert(cards.end(), c->_cards.begin(), c->_cards.end());
        // The cards leave the table for good: the game is won.
        c->_cards.clear();
        c->LastGroupCards.clear();
        c->SetColumnEmpty(true);
        c->CalculateCardCountOpenedOrClosed();
    }
    std::stable_sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) { return a->Value < b->Value; });
    autoCompleting_ = true;
    // Counted as a set in flight, so the input gate and undo see the game as won from now on.
    ++setsBeingRemoved;
    if (auto* input = InputCont()) input->canGetInput = false;
    StartCoroutine(WaitAutoComplete(std::move(cards)));
}

Routine MainGameController::WaitAutoComplete(std::vector<Card*> cards) {
    InputHold hold = InputGate::Hold();
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
        refs->uiElementController->UpdateScore(GameDynamics::perSetCompleteScore);
    OnWin();
    Transform* pile = CompletedPile ? &CompletedPile->transform() : nullptr;
    const Vec3 target = pile ? pile->position() + _positionOffsetCompleted * static_cast<float>(completedSets)
                             : transform().position();
    for (Card* card : cards) {
        if (pile) card->transform().SetParent(pile, true);
        card->CloseDarkPanel();
        card->OpenTheCardOnAutoComplete();
        card->FitCornerIndex(CardSizeVertical, CardSizeVertical);
    }
    // Each landing hides the card that landed before it, so only the king stays in view.
    auto landed = std::make_shared<size_t>(0);
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        card->SetSortingLayer("Front");
        card->SetSortingOrder(static_cast<int32_t>(i));
        Ref<Card> ref(card);
        Tweens::Jump(card->transform(), target, -2.0f, 1, _autoDelay).OnComplete([cards, landed, ref] {
            if (*landed > 0 && *landed - 1 < cards.size()) cards[*landed - 1]->gameObject().SetActive(false);
            ++*landed;
            if (Card* c = ref.get()) {
                c->InCollected = true;
                c->SetCollider(false);
            }
        });
        co_await Wait(_autoDelayAnother);
    }
    co_await Wait(_autoDelay);
    ++completedSets;
    --setsBeingRemoved;
    autoCompleting_ = false;
    // Won: input stays off (the gate keeps it so when the hold goes), and the win panel follows.
    OnSetComplete();
}

void MainGameController::MirrorX(GameObject* obj) {
    if (!obj) return;
    Vec3 p = obj->transform().position();
    obj->transform().SetPosition({-p.x, p.y, p.z});
}

void MainGameController::TryChangeHand() {
    GameObject* container = _columnContainer.get();
    if (!container || Columns.empty()) return;
    const bool left = Record().LeftHanded;
    const float x = container->transform().position().x;
    if (left ? !(x < 0) : !(x > 0)) return;  // already in the chosen layout
    // The pile's holder when it has one, else the pile itself; the set counter and frame go
    // with it when they stand on their own.
    GameObject* pileHolder = nullptr;
    if (GameObject* pile = CompletedPile.get()) {
        Transform* parent = pile->transform().parent();
        pileHolder = parent ? &parent->gameObject() : pile;
    }
    std::vector<GameObject*> mirrored{corner ? &corner->gameObject() : nullptr, pileHolder, container};
    for (GameObject* extra : {_completedSetFrame.get(), _completedSetCounter ? &_completedSetCounter->gameObject() : nullptr})
        if (extra && !extra->transform().parent() && std::find(mirrored.begin(), mirrored.end(), extra) == mirrored.end())
            mirrored.push_back(extra);
    for (GameObject* g : mirrored) MirrorX(g);
    const float dist = static_cast<float>(_distanceToContainer);
    if (left) {
        const float lastX = Columns.back()->transform().localPosition().x;
        for (Column* c : Columns) {
            Vec3 p = c->transform().localPosition();
            c->transform().SetLocalPosition({(p.x - lastX) - dist, p.y, p.z});
        }
    } else {
        const float firstX = Columns.front()->transform().localPosition().x;
        for (auto it = Columns.rbegin(); it != Columns.rend(); ++it) {
            Vec3 p = (*it)->transform().localPosition();
            (*it)->transform().SetLocalPosition({(p.x - firstX) + dist, p.y, p.z});
        }
    }
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController)
        refs->uiElementController->ChangeLayoutPowerUps(left);
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent("left_layout", left ? "active" : "deactive", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                            AnalyticsNoValue::Int);
}

bool MainGameController::ControlCardsValuesMatch(const Card* card_0, const Card* card_1) const {
    return card_0 && card_1 && rules::FitsOn(ValueOf(*card_0), ValueOf(*card_1));
}

bool MainGameController::AreColumnsOpen() const { return rules::AllColumnsOpen(inProgress_.table); }

bool MainGameController::IsPowerUpOpen() const { return isPowerUpOpen && isPowerUpOpen(); }

int32_t MainGameController::GetEmptyColumn() const {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i]->GetCardsCount() == 0) return static_cast<int32_t>(i);
    return -1;
}

void MainGameController::ActivateAllColumnsCardColliders() {
    for (Column* c : Columns) c->SetAllCollidersActive();
}

void MainGameController::DarkenImmovableCardsAll() {
    for (Column* c : Columns) c->DarkenImmovableCards();
}

int32_t MainGameController::GetMostLastGroupCardCount() const {
    size_t most = 0;
    for (const Column* c : Columns) most = std::max(most, c->LastGroupCards.size());
    return static_cast<int32_t>(most);
}

void MainGameController::OnApplicationPause(bool paused) {
    if (!paused || HasEnded() || !Record().anyOngoingGame) return;
    auto* refs = ReferencesGame::Inst();
    if (!refs || !refs->uiElementController) return;
    refs->uiElementController->SaveTime();
    // The root may have written the file before this copy (pause notices go in creation
    // order), so write it again with the clock in it.
    if (auto* root = UltimateScript::Inst()) root->Save();
}

bool MainGameController::SaveData() {
    try {
        PlayerSaveData& d = Record();
        auto* refs = ReferencesGame::Inst();
        if (refs && refs->uiElementController) {
            refs->uiElementController->SaveTime();
            refs->uiElementController->SaveScore();
        }
        for (const std::string& fault : WriteGame(inProgress_, d)) Debug::LogError(fault);
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return false;
    }
}

void MainGameController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("mode", _tempGameMode == GameMode::Spider ? "Spider" : "Spiderette");
    out.Set("suits", static_cast<int>(tempType_) + 1);
    out.Set("completedSets", completedSets);
    out.Set("moves", inProgress_.moves);
    out.Set("firstPlay", IsFirstPlay);
}

}  // namespace spider
