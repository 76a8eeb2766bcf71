#pragma once
// The undo history of the game in progress.
#include <memory>
#include <vector>

#include "game/Move.h"
#include "platform/object.h"

namespace spider {

class UndoController : public Component {
public:
    std::vector<Move> _moveList;

    void AddNewCardMove(int32_t baseCol, int32_t targetCol, const std::vector<int32_t>& cardGroup, bool isLastCardOpened);
    void AddNewDistributionMove();
    void AddNewCompletedSetMove(int32_t baseCol, bool isLastCardOpened);
    void ResetUndoList() { _moveList.clear(); }
    // Takes back the last record.
    void Undo(bool canControlInput);
    void SaveMoves();
    void LoadMoves();
};

}  // namespace spider
