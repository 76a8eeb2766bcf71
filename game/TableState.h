#pragma once
// The table's components read as the plain table value the rules work on.
#include <vector>

#include "game/rules/Table.h"

namespace spider {

class Card;
class MainGameController;

rules::CardValue ValueOf(const Card& card);
rules::Pile PileOf(const std::vector<Card*>& cards);
// Columns, stock and completed pile as they stand now; a set on its way to the pile counts
// as completed.
rules::Table TableOf(const MainGameController& game);

}  // namespace spider
