// The rule that refuses a row deal while an empty column could still be filled: with at
// least as many cards on the table as there are columns, every column can be given a card
// first, so a deal onto an empty column is refused (unless the player allowed it).
#include "game/Column.h"
#include "game/MainGameController.h"

namespace spider {

bool MainGameController::CanFillableSearcher() {
    const int columns = static_cast<int>(Columns.size());
    int total = 0;
    bool anyEmpty = false;
    for (const Column* column : Columns) {
        // Only whether the total reaches the column count matters; stop adding there.
        if (total < columns) total += column->GetCardsCount();
        if (column->IsEmpty) anyEmpty = true;
    }
    const bool holds = anyEmpty && total >= columns;
    if (holds)
        for (Column* column : Columns)
            if (column->IsEmpty) column->PlayLightAnimation();
    return holds;
}

}  // namespace spider
