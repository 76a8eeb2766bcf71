#pragma once
// For tests that lay cards on the table by hand: the table read back from the scene and
// handed to the game as its game in progress, as the game's own set-up would have made it.
// The game itself never reads its table from the scene.
#include <utility>

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/MainGameController.h"

namespace spider::testing {

// Columns, stock and completed pile as they stand now.
inline rules::Table TableOf(const MainGameController& game) {
    rules::Table table;
    auto* root = UltimateScript::Inst();
    table.mode = root && root->PlayerData().savedGameMode == 1 ? GameMode::Spiderette : GameMode::Spider;
    for (const Column* column : game.Columns) table.columns.push_back(column ? PileOf(column->_cards) : rules::Pile{});
    table.split = game.SplitIndex();
    if (const Corner* stock = game.corner.get()) {
        table.dealsDone = stock->distributionCounter;
        table.dealsLeft = stock->CardCount;
    }
    const auto deck = static_cast<int32_t>(game.GameCards.size());
    for (auto k = table.split + table.dealsDone * static_cast<int32_t>(table.columns.size()); k >= 0 && k < deck; ++k)
        if (const Card* card = game.GameCards[static_cast<size_t>(k)]) table.stock.push_back(ValueOf(*card));
    if (GameObject* pile = game.CompletedPile.get()) {
        rules::Pile set;
        for (int i = 0; i < pile->transform().childCount(); ++i) {
            const Card* card = pile->transform().GetChild(i)->gameObject().GetComponent<Card>();
            if (!card) continue;
            set.push_back(ValueOf(*card));
            // The pile holds each set ace first, as its cards landed.
            if (static_cast<int>(set.size()) == rules::kSetSize) {
                table.completed.emplace_back(set.rbegin(), set.rend());
                set.clear();
            }
        }
    }
    return table;
}

// The game's table becomes the scene's; its history and moves stay, and so do completed sets
// a test gave the game beyond those on the pile.
inline void GameFromScene(MainGameController& game) {
    rules::Game value = game.InProgress();
    rules::Table table = TableOf(game);
    if (table.completed.size() < value.table.completed.size()) table.completed = value.table.completed;
    value.table = std::move(table);
    game.SetInProgress(std::move(value));
}

}  // namespace spider::testing
