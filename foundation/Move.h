#pragma once
// One undo record of the game in progress.
#include <cstdint>
#include <memory>
#include <vector>

namespace spider {

enum class MoveType : int32_t { Card = 0, Distribution = 1, CompletedSet = 2 };

struct Move {
    MoveType _moveType = MoveType::Card;
    int32_t _baseColumn = 0;
    int32_t _targetColumn = 0;
    // The moved cards' ids, lowest-placed first; empty reference for records without cards.
    // Shared, like the list object it stands for: two records may hold the same list.
    std::shared_ptr<std::vector<int32_t>> _cardGroup;
    bool _isLastCardOpened = false;
};

}  // namespace spider
