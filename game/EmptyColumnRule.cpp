// The empty-column rule of a row deal, with the lights on the columns that could be filled.
#include "game/Column.h"
#include "game/MainGameController.h"
#include "game/rules/Rules.h"

namespace spider {

bool MainGameController::CanFillableSearcher() {
    const bool holds = rules::EmptyColumnRuleRefuses(inProgress_.table);
    if (holds)
        for (Column* column : Columns)
            if (column->IsEmpty) column->PlayLightAnimation();
    return holds;
}

}  // namespace spider
