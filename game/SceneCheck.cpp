/*
 * Compares the table of the game in progress with the scene's own bookkeeping: the columns' card
 * lists, each card's face, column, order and place, the stock's counters and the number of
 * completed sets. SceneMismatch collects the differences as text, at most one line for each
 * column. It is meant for a moment when TableAtRest holds, because a card still on its way is not
 * at its resting place. Both only read.
 */
#include "game/SceneCheck.h"

#include <cmath>
#include <sstream>

#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/InputGate.h"
#include "game/MainGameController.h"
#include "platform/tween.h"

namespace spider {
namespace {

std::string Describe(const rules::Pile& pile) {
    std::ostringstream out;
    for (const rules::CardValue& card : pile) out << ' ' << card.id << (card.faceUp ? "+" : "-");
    return out.str();
}

// Writes ids as the pile version does, "+" for face up and "-" for face down, so both sides of a
// line can be read against each other; a null card shows as -1-.
std::string Describe(const std::vector<Card*>& cards) {
    std::ostringstream out;
    for (const Card* card : cards) out << ' ' << (card ? card->Id : -1) << (card && card->FrontShown() ? "+" : "-");
    return out.str();
}

// Leaves z out, so a difference in depth alone is no mismatch; the tolerance absorbs float
// rounding.
bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

}  // namespace

std::string SceneMismatch(const MainGameController& game) {
    const rules::Table& table = game.InProgress().table;
    std::ostringstream out;
    // A different number of columns is reported first, and the loop then covers only those both
    // sides have.
    if (table.columns.size() != game.Columns.size())
        out << "columns: game " << table.columns.size() << ", scene " << game.Columns.size() << "\n";
    for (size_t c = 0; c < table.columns.size() && c < game.Columns.size(); ++c) {
        const rules::Pile& pile = table.columns[c];
        const Column* column = game.Columns[c];
        const std::vector<Card*>& cards = column->_cards;
        bool same = pile.size() == cards.size();
        std::string where;
        // A wrong card or face ends the walk and both piles are printed. A wrong place only fills
        // where, which a later card may overwrite, so the line names the last misplaced card.
        for (size_t k = 0; same && k < pile.size(); ++k) {
            const Card* card = cards[k];
            if (!card || card->Id != pile[k].id || card->FrontShown() != pile[k].faceUp || card->IsOpened != pile[k].faceUp)
                same = false;
            else if (card->CurrentColumn.get() != column || card->OrderInColumn != static_cast<int32_t>(k))
                where = "card " + std::to_string(card->Id) + " believes it lies at " + std::to_string(card->CurrentColumnID) +
                        "/" + std::to_string(card->OrderInColumn);
            else if (!Near(card->transform().position(), card->RestingPosition) ||
                     !Near(card->RestingPosition, column->RestingPositionOf(static_cast<int>(k))))
                where = "card " + std::to_string(card->Id) + " is not at its place in the column";
        }
        if (!same) out << "column " << c << ": game" << Describe(pile) << "; scene" << Describe(cards) << "\n";
        else if (!where.empty()) out << "column " << c << ": " << where << "\n";
    }
    if (const Corner* stock = game.corner.get();
        stock && (stock->CardCount != table.dealsLeft || stock->distributionCounter != table.dealsDone))
        out << "stock: game " << table.dealsLeft << " deals left, " << table.dealsDone << " done; scene "
            << stock->CardCount << " left, " << stock->distributionCounter << " done\n";
    if (static_cast<int32_t>(table.completed.size()) != game.completedSets)
        out << "completed sets: game " << table.completed.size() << ", scene " << game.completedSets << "\n";
    return out.str();
}

bool TableAtRest(const MainGameController& game) {
    if (InputGate::Holds() > 0 || game.setsBeingRemoved > 0 || !game.CheckAllColumnsAvailable()) return false;
    for (const Column* column : game.Columns) {
        if (column->PendingSets() > 0) return false;
        // Only cards listed in a column are asked for tweens; a set leaving the table is covered
        // by setsBeingRemoved.
        for (const Card* card : column->_cards)
            if (Tweens::IsTweening(card->transform())) return false;
    }
    return true;
}

}  // namespace spider
