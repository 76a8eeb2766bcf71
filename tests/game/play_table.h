#pragma once
// A small game table built in code for the play tests: camera, registry with its
// controllers, the game controller (inactive, so it deals nothing), a few columns, the
// stock and the completed pile; cards are laid on the columns as a deal leaves them.
#include <string>
#include <vector>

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
#include "platform/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace spider::testing {

struct CardSpec {
    CardType type;
    int value;
    bool up = true;
};

class PlayTable : public EngineTest {
protected:
    // Columns 2 apart from x = -9, hanging from y = 4.
    void BuildTable(int columns, int index = 140) {
        BuildScene(
            [&, columns](Scene&) {
                if (!UltimateScript::Inst()) GameObject::Create("Root")->AddComponent<UltimateScript>();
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

                GameObject* gameObj = GameObject::Create("Game");
                gameObj->SetActive(false);
                game_ = gameObj->AddComponent<MainGameController>();
                refs->MainGameCont = game_;
                game_->Table = GameObject::Create("Table");
                game_->CompletedPile = GameObject::Create("CompletedPile");
                game_->CompletedPile->transform().SetPosition({-9, -4, 0});
                GameObject* stock = GameObject::Create("Corner");
                stock->SetTag("Corner");
                stock->transform().SetPosition({9, -4, 0});
                stock->AddComponent<BoxCollider2D>()->size = {1.6f, 2.4f};
                game_->corner = stock->AddComponent<Corner>();
                GameObject* container = GameObject::Create("Columns");
                game_->_columnContainer = container;
                for (int i = 0; i < columns; ++i) {
                    GameObject* c = GameObject::Create("Column" + std::to_string(i), &container->transform());
                    c->SetTag("Column");
                    c->SetLayer("Playing Card");
                    c->transform().SetPosition({-9.0f + 2.0f * static_cast<float>(i), 4, 0});
                    c->AddComponent<BoxCollider2D>()->size = {1.6f, 2.4f};
                    auto* column = c->AddComponent<Column>();
                    column->ColumnID = i;
                    game_->Columns.push_back(column);
                }
            },
            index);
        Step();
        Input().canGetInput = true;
    }

    MainGameController& Game() { return *game_; }
    Column& Col(int i) { return *Game().Columns[static_cast<size_t>(i)]; }
    InputController& Input() { return *ReferencesGame::Inst()->InputCont; }
    HintController& Hints() { return *ReferencesGame::Inst()->HintCont; }
    UndoController& Undo() { return *ReferencesGame::Inst()->UndoController; }
    Corner& Stock() { return *Game().corner; }

    // A card object as the game's template makes it.
    Card* NewCard(CardType type, int value) {
        GameObject* obj = GameObject::Create("Card", &Game().Table->transform());
        obj->SetTag("Card");
        obj->SetLayer("Playing Card");
        auto* card = obj->AddComponent<Card>();
        card->CardSortGroup = obj->AddComponent<SortingGroup>();
        auto* collider = obj->AddComponent<BoxCollider2D>();
        collider->size = {1.6f, 2.4f};
        collider->SetEnabled(false);
        GameObject::Create("Anchor", &obj->transform());
        GameObject* front = GameObject::Create("Front", &obj->transform());
        front->transform().SetLocalEulerAngles({0, -90, 0});
        front->SetActive(false);
        card->FrontFace = front;
        GameObject* back = GameObject::Create("Back", &obj->transform());
        card->BackFace = back;
        GameObject* dark = GameObject::Create("Dark", &obj->transform());
        dark->SetActive(false);
        card->_darkPanel = dark;
        const bool red = type == CardType::Hearts || type == CardType::Diamonds;
        card->InitializeCard(type, red ? CardColor::Red : CardColor::Black, static_cast<int32_t>(Game().GameCards.size()),
                             value);
        Game().GameCards.push_back(card);
        return card;
    }

    // Lays cards on a column bottom first and lets the layout settle.
    std::vector<Card*> Lay(int column, const std::vector<CardSpec>& specs) {
        std::vector<Card*> cards;
        for (const CardSpec& s : specs) {
            Card* c = NewCard(s.type, s.value);
            if (s.up) c->OpenTheCardInstant();
            cards.push_back(c);
        }
        for (size_t i = 0; i < cards.size(); ++i) Col(column).AddCard(cards[i], i + 1 == cards.size(), false, false);
        StepSeconds(0.3);
        return cards;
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
    int Records() { return static_cast<int>(Undo()._moveList.size()); }

    Camera* camera_ = nullptr;
    MainGameController* game_ = nullptr;
};

}  // namespace spider::testing
