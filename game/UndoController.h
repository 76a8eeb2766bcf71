#pragma once
// The undo button's side of the game: takes back the game's last record through the rules
// and shows each record it took back (a move, a row deal, a completed set) on the table.
#include <string>
#include <vector>

#include "foundation/Move.h"
#include "platform/object.h"

namespace spider {

class UndoController : public Component {
public:
    // Takes back the last record. The undo button passes true and is then ignored while
    // input is off.
    void Undo(bool canControlInput);
    // Each shows one record the game has taken back.
    void UndoCard(const Move& move);
    void UndoDistribution();
    void UndoCompletedSet(const Move& move);
};

}  // namespace spider
