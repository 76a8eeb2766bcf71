#pragma once
// Whether the table on screen shows the game in progress. Test builds run it after every
// change once the table has come to rest; the auto-player's soak calls it too.
#include <string>

namespace spider {

class MainGameController;

// Each column's cards are the game's, in its order, with its faces up or down on screen, and
// lie at their column's places; the stock and the completed pile show as many deals and
// sets as the game holds. Empty when all agree; otherwise what differs, with both sides.
std::string SceneMismatch(const MainGameController& game);

// The table has come to rest: no card moving, no set in flight, no deal or undo running.
bool TableAtRest(const MainGameController& game);

}  // namespace spider
