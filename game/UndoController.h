#pragma once
// The undo history of the game in progress: one record per move, row deal and completed
// set, oldest first and without limit, copied into the player record with every change.
#include <string>
#include <vector>

#include "foundation/Move.h"
#include "platform/object.h"

namespace spider {

class UndoController : public Component {
public:
    std::vector<Move> _moveList;

    void AddNewCardMove(int32_t baseCol, int32_t targetCol, const std::vector<int32_t>& cardGroup, bool isLastCardOpened);
    void AddNewDistributionMove();
    void AddNewCompletedSetMove(int32_t baseCol, bool isLastCardOpened);
    void ResetUndoList() { _moveList.clear(); }
    // Takes back the last record. The undo button passes true and is then ignored while
    // input is off; the undo of a completed set passes false for the record before it.
    void Undo(bool canControlInput);
    void UndoCard(const Move& move);
    void UndoDistribution();
    void UndoCompletedSet(const Move& move);
    // Why the record cannot be taken back on the table as it stands; empty when it can.
    std::string CheckUndoable(const Move& move) const;
    void SaveMoves();
    void LoadMoves();
};

}  // namespace spider
