/*
 * Builds the record in its starting states (fresh, all zero, or with the game in progress emptied)
 * and checks the array shapes.
 */
#include "foundation/PlayerSaveData.h"

#include <type_traits>
#include <variant>

#include "foundation/PlayerSaveDataFields.h"

namespace spider {

PlayerSaveData::PlayerSaveData() : lastTimeEntered(Clock::Now()) {}

PlayerSaveData PlayerSaveData::Zeroed() {
    PlayerSaveData data;
    for (const PlayerSaveDataField& field : kPlayerSaveDataFields) {
        std::visit(
            [&data](auto member) {
                using T = std::remove_reference_t<decltype(data.*member)>;
                // data.*member is an lvalue, so its decltype is a reference; the reference is
                // stripped above so that T{} can make a zero value.
                data.*member = T{};
            },
            field.member);
    }
    return data;
}

void PlayerSaveData::ResetGameInProgressStorage() {
    SavedDeck.assign(104, 0);
    InPileIndex = 54;
    CardsInColumns = IntGrid(10, 104);
    ColumnsCardCount.assign(10, 0);
    ColumnsClosedCardCount.assign(10, 0);
    SavedCompletedSet.assign(104, 0);
    savedMoveList.clear();
}

bool PlayerSaveData::GameStorageIsWellFormed() const {
    // Only the deck may have two lengths. A Zeroed record fails here, since its vectors are empty.
    return (SavedDeck.size() == 104 || SavedDeck.size() == 52) && CardsInColumns.rows == 10 &&
           CardsInColumns.cols == 104 && CardsInColumns.values.size() == 10u * 104u && ColumnsCardCount.size() == 10 &&
           ColumnsClosedCardCount.size() == 10 && SavedCompletedSet.size() == 104;
}

}  // namespace spider
