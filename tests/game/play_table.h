#pragma once
// A small game table built in code for the play tests: camera, registry with its
// controllers, the game controller (inactive, so it deals nothing), the columns, the
// completed pile and, where asked, the stock; cards are laid on the columns as a deal
// leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/UndoController.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/rich_text.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "scenes/GameScene.h"
#include "support/engine_fixture.h"
#include "support/scene_table.h"

namespace spider::testing {

struct CardSpec {
    CardType type;
    int value;
    bool up = true;
};

// What the play tests' tables differ in.
struct TableOptions {
    int columns = 10;
    int sceneIndex = 100;
    bool stock = false;          // the stock at the lower right; without it a game can end on the table alone
    bool sessionData = false;    // a session container on the root, for the ad and game-type paths
    double settleSeconds = 0.25; // how long Lay lets the layout settle
};

// A card object as the game scene makes it.
inline GameObject* MakeTableCard(Transform* parent) { return MakeCardTemplate(parent); }

// One card image of the stock, as the game scene makes it.
inline GameObject* MakeStockImage(Transform* parent) { return MakeCornerCardTemplate(parent); }

class PlayTable : public EngineTest {
protected:
    static inline const Vec3 kPile{-9, -4, 0};

    // The table with a stock, stepped once and taking input.
    void BuildTable(int columns, int index = 140) {
        BuildTableScene({.columns = columns, .sceneIndex = index, .stock = true, .settleSeconds = 0.3});
        Step();
        Input().canGetInput = true;
    }

    // Loads the table scene and leaves it unstepped, for set-up that must come first.
    // Columns 2 apart from x = -9, hanging from y = 4, in a container at x = -9 so the
    // left-handed layout can mirror it.
    void BuildTableScene(const TableOptions& options) {
        settleSeconds_ = options.settleSeconds;
        BuildScene(
            [&, options](Scene&) {
                if (!UltimateScript::Inst() || (options.sessionData && !SessionDataContainer::Inst())) {
                    GameObject* root = GameObject::Create("Root");
                    if (!UltimateScript::Inst()) root->AddComponent<UltimateScript>();
                    if (options.sessionData && !SessionDataContainer::Inst()) root->AddComponent<SessionDataContainer>();
                }
                camera_ = GameObject::Create("Main Camera")->AddComponent<Camera>();
                camera_->gameObject().SetTag("MainCamera");
                camera_->gameObject().transform().SetPosition({0, 0, -10});
                camera_->orthographicSize = 5.75f;

                GameObject* refsObj = GameObject::Create("References");
                auto* refs = refsObj->AddComponent<ReferencesGame>();
                refs->InputCont = refsObj->AddComponent<InputController>();
                refs->HintCont = refsObj->AddComponent<HintController>();
                refs->UndoController = refsObj->AddComponent<UndoController>();
                refs->uiElementController = refsObj->AddComponent<UIElementController>();
                refs->uiElementController->_infoText = GameObject::Create("Info")->AddComponent<Text>();

                GameObject* gameObj = GameObject::Create("Game");
                gameObj->SetActive(false);
                game_ = gameObj->AddComponent<MainGameController>();
                game_->onSceneMismatch = [](const std::string& why) {
                    ADD_FAILURE() << "The table on screen does not show the game in progress:\n" << why;
                };
                refs->MainGameCont = game_;
                game_->Table = GameObject::Create("Table");
                game_->CompletedPile = GameObject::Create("CompletedPile");
                game_->CompletedPile->transform().SetPosition(kPile);
                game_->_completedSetFrame = GameObject::Create("Frame");
                if (options.stock) {
                    GameObject* stock = GameObject::Create("Corner");
                    stock->SetTag("Corner");
                    stock->transform().SetPosition({9, -4, 0});
                    stock->AddComponent<BoxCollider2D>()->size = {1.6f, 2.4f};
                    game_->corner = stock->AddComponent<Corner>();
                    game_->_cornerCardPrefab = MakeStockImage;
                }
                GameObject* container = GameObject::Create("Columns");
                container->transform().SetPosition({-9, 0, 0});
                game_->_columnContainer = container;
                for (int i = 0; i < options.columns; ++i) {
                    GameObject* c = GameObject::Create("Column" + std::to_string(i), &container->transform());
                    c->SetTag("Column");
                    c->SetLayer("Playing Card");
                    c->transform().SetLocalPosition({2.0f * static_cast<float>(i), 4, 0});
                    c->AddComponent<BoxCollider2D>()->size = {1.6f, 2.4f};
                    auto* column = c->AddComponent<Column>();
                    column->ColumnID = i;
                    column->Connect(*game_, *refs->InputCont, *refs->HintCont, *refs->uiElementController, nullptr);
                    GameObject* light = GameObject::Create("Light", &c->transform());
                    light->SetActive(false);
                    column->_lightFrame = light;
                    game_->Columns.push_back(column);
                }
            },
            options.sceneIndex);
    }

    MainGameController& Game() { return *game_; }
    Column& Col(int i) { return *Game().Columns[static_cast<size_t>(i)]; }
    InputController& Input() { return *ReferencesGame::Inst()->InputCont; }
    HintController& Hints() { return *ReferencesGame::Inst()->HintCont; }
    UndoController& Undo() { return *ReferencesGame::Inst()->UndoController; }
    UIElementController& Hud() { return *ReferencesGame::Inst()->uiElementController; }
    PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }
    Corner& Stock() { return *Game().corner; }

    static CardColor SuitColor(CardType type) {
        return type == CardType::Hearts || type == CardType::Diamonds ? CardColor::Red : CardColor::Black;
    }

    // A new card of the game, face down on the table, with the next id.
    Card* NewCard(CardType type, int value, CardColor color) {
        auto* card = MakeTableCard(&Game().Table->transform())->GetComponent<Card>();
        card->InitializeCard(type, color, static_cast<int32_t>(Game().GameCards.size()), value);
        Game().GameCards.push_back(card);
        return card;
    }
    Card* NewCard(CardType type, int value) { return NewCard(type, value, SuitColor(type)); }

    // Lays cards on a column bottom first, as a deal does, and lets the layout settle.
    std::vector<Card*> Lay(int column, const std::vector<CardSpec>& specs) {
        std::vector<Card*> cards;
        for (const CardSpec& s : specs) {
            Card* c = NewCard(s.type, s.value);
            if (s.up) c->OpenTheCardInstant();
            cards.push_back(c);
        }
        for (size_t i = 0; i < cards.size(); ++i) Col(column).AddCard(cards[i], i + 1 == cards.size(), false, false);
        StepSeconds(settleSeconds_);
        SyncGame();
        return cards;
    }

    // The game takes the table as laid on the scene by hand.
    void SyncGame() { GameFromScene(Game()); }
    const std::vector<Move>& History() { return Game().InProgress().history; }
    // The game has `n` sets completed already, as a game near its end has.
    void CompletedSets(int n) {
        Game().completedSets = n;
        EditGame([n](rules::Game& g) { g.table.completed.resize(static_cast<size_t>(n)); });
    }
    // A card dropped on a column as a row deal drops it, with the sets it completes.
    void DropDealt(Card* card, int column) {
        card->IsOpened = true;
        Col(column).AddCard(card, true, true, false);
        SyncGame();
        Game().ChangeGame([](rules::Game& g) { return rules::CompleteSets(g); });
    }
    // The game's score, shown as well.
    void SetScore(int32_t score) {
        Hud().InGameScore = score;
        EditGame([score](rules::Game& g) { g.score = score; });
    }
    // Changes the game in progress as a test's set-up needs it.
    template <class F>
    void EditGame(F&& edit) {
        rules::Game value = Game().InProgress();
        edit(value);
        Game().SetInProgress(std::move(value));
    }

    // King down to `lowest` of one suit, face up.
    static std::vector<CardSpec> Run(CardType type, int lowest) {
        std::vector<CardSpec> out;
        for (int v = 13; v >= lowest; --v) out.push_back({type, v, true});
        return out;
    }

    // Window pixels (top-left origin) of a world point.
    Vec2 Px(Vec3 world) const { return camera_->WorldToPixel({world.x, world.y}); }
    Vec3 At(const Card* card) const { return card->transform().position(); }

    void Press(Vec3 world) {
        spider::Input::QueuePointerDown(Px(world));
        Step();
    }
    void MoveTo(Vec3 world) {
        spider::Input::QueuePointerMove(Px(world));
        Step();
    }
    void Release(Vec3 world) {
        spider::Input::QueuePointerUp(Px(world));
        Step();
    }
    // Press at `from`, one move on the way, release at `to`.
    void Drag(Vec3 from, Vec3 to) {
        Press(from);
        MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2, from.z});
        MoveTo(to);
        Release(to);
    }

    int Moves() const { return game_->GetMoveCount(); }
    int Records() { return static_cast<int>(History().size()); }

    Camera* camera_ = nullptr;
    MainGameController* game_ = nullptr;

private:
    double settleSeconds_ = 0.25;
};

}  // namespace spider::testing
