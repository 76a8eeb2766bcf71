/*
 * Copies the live scene into a rules::Table of plain values. TableOf reads the mode from the saved
 * data and the columns through PileOf and ValueOf, then works out the undealt stock and cuts the
 * completed pile into sets. It changes nothing in the scene.
 */
#include "game/TableState.h"

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/MainGameController.h"

namespace spider {

rules::CardValue ValueOf(const Card& card) { return {card.Type, card.Value, card.IsOpened, card.Id}; }

rules::Pile PileOf(const std::vector<Card*>& cards) {
    rules::Pile pile;
    pile.reserve(cards.size());
    for (const Card* card : cards) pile.push_back(ValueOf(*card));
    return pile;
}

rules::Table TableOf(const MainGameController& game) {
    rules::Table table;
    auto* root = UltimateScript::Inst();
    table.mode = root && root->PlayerData().savedGameMode == 1 ? GameMode::Spiderette : GameMode::Spider;
    table.columns.reserve(game.Columns.size());
    // A null column still adds an empty pile, so column indexes stay in step.
    for (const Column* column : game.Columns) table.columns.push_back(column ? PileOf(column->_cards) : rules::Pile{});
    table.split = game.SplitIndex();
    if (const Corner* stock = game.corner.get()) {
        table.dealsDone = stock->distributionCounter;
        table.dealsLeft = stock->CardCount;
    }
    const auto deck = static_cast<int32_t>(game.GameCards.size());
    // Skips the opening layout and the rows already dealt: split 54, 10 columns and 2 deals start
    // k at 74.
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
                // Reversed, the stored set ends with its ace. A last group short of a full set is
                // never added.
                table.completed.emplace_back(set.rbegin(), set.rend());
                set.clear();
            }
        }
    }
    return table;
}

}  // namespace spider
