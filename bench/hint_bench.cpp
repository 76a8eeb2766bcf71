// One full hint search on mid-game Spider tables: ten columns, four suits, face-down cards
// under face-up runs of varying length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/physics2d.h"
#include "platform/sprite_renderer.h"

namespace spider {
namespace {

constexpr int kColumns = 10;
constexpr int kSceneIndex = 150;

Card* MakeCard(MainGameController& game, CardType type, int value) {
    GameObject* obj = GameObject::Create("Card", &game.Table->transform());
    obj->SetTag("Card");
    obj->SetLayer("Playing Card");
    auto* card = obj->AddComponent<Card>();
    obj->AddComponent<SortingGroup>();
    obj->AddComponent<BoxCollider2D>()->size = {1.6f, 2.4f};
    GameObject::Create("Anchor", &obj->transform());
    GameObject* front = GameObject::Create("Front", &obj->transform());
    front->SetActive(false);
    card->FrontFace = front;
    card->BackFace = GameObject::Create("Back", &obj->transform());
    const bool red = type == CardType::Hearts || type == CardType::Diamonds;
    card->InitializeCard(type, red ? CardColor::Red : CardColor::Black, static_cast<int32_t>(game.GameCards.size()),
                         value);
    game.GameCards.push_back(card);
    return card;
}

// A table as a game of four suits looks after a few dozen moves: each column holds 1 to 5
// face-down cards and 2 to 8 face-up ones, which often continue a run of one suit.
void LayTable(MainGameController& game, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int c = 0; c < kColumns; ++c) {
        Column* column = game.Columns[static_cast<size_t>(c)];
        const int down = pick(1, 5);
        for (int k = 0; k < down; ++k) column->AddCardOnLoad(MakeCard(game, static_cast<CardType>(pick(0, 3)), pick(1, 13)));
        int value = pick(6, 13);
        auto suit = static_cast<CardType>(pick(0, 3));
        const int up = pick(2, 8);
        for (int k = 0; k < up; ++k) {
            Card* card = MakeCard(game, suit, value);
            card->IsOpened = true;
            column->AddCardOnLoad(card);
            // Mostly one lower of the same suit; now and then a break in the run.
            if (pick(0, 3) == 0 || value <= 1) {
                value = pick(2, 13);
                suit = static_cast<CardType>(pick(0, 3));
            } else {
                --value;
            }
        }
        column->ArrangeColumnOnLoad();
    }
}

MainGameController* BuildTable(unsigned seed) {
    HostOptions o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / "spider-hint-bench").string();
    o.clock = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
    o.seed = 5;
    ApplyHostOptions(o);
    MainGameController* game = nullptr;
    SceneManager::RegisterBuilder(kSceneIndex, "HintBench", [&game](Scene&) {
        if (!UltimateScript::Inst()) GameObject::Create("Root")->AddComponent<UltimateScript>();
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->gameObject().SetTag("MainCamera");
        cam->orthographicSize = 5.75f;
        GameObject* refsObj = GameObject::Create("References");
        auto* refs = refsObj->AddComponent<ReferencesGame>();
        refs->InputCont = refsObj->AddComponent<InputController>();
        refs->HintCont = refsObj->AddComponent<HintController>();
        GameObject* gameObj = GameObject::Create("Game");
        gameObj->SetActive(false);
        game = gameObj->AddComponent<MainGameController>();
        refs->MainGameCont = game;
        game->Table = GameObject::Create("Table");
        GameObject* stock = GameObject::Create("Corner");
        game->corner = stock->AddComponent<Corner>();
        for (int i = 0; i < kColumns; ++i) {
            GameObject* c = GameObject::Create("Column" + std::to_string(i));
            c->transform().SetPosition({-9.0f + 2.0f * static_cast<float>(i), 4, 0});
            c->AddComponent<BoxCollider2D>();
            auto* column = c->AddComponent<Column>();
            column->ColumnID = i;
            game->Columns.push_back(column);
        }
    });
    Engine::Get().LoadSceneNow(kSceneIndex);
    Engine::Get().Frame(1.0 / 60.0);
    LayTable(*game, seed);
    return game;
}

void BM_HintSearchMidGame(benchmark::State& state) {
    BuildTable(static_cast<unsigned>(state.range(0)));
    HintController* hints = ReferencesGame::Inst()->HintCont.get();
    for (auto _ : state) {
        hints->SearchForHint();
        benchmark::DoNotOptimize(hints->_hintCount);
    }
    state.counters["hints"] = hints->_hintCount;
}
BENCHMARK(BM_HintSearchMidGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider
