#pragma once
// The developer auto-player: plays the game scene by itself, one decision a frame while
// input is allowed, through the same calls a player's tap and the stock use. It remembers
// every move it played with the table it played it on, so it tries each move once per
// table and deals (or gives up) when nothing untried is left.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/object.h"

namespace spider {

class BotController : public Component {
public:
    static bool IsBotActive() { return active_; }
    // The switch; the developer run turns it on for the whole process.
    static void SetBotActive(bool on) { active_ = on; }

    int32_t _index = 0;
    int32_t _valueIndex = 0;
    // Texts of the moves already played (the move and the table it was played on).
    std::unordered_set<std::string> LastMoves;
    int32_t _baseColumn = 0;
    int32_t _targetColumn = 0;
    int32_t _lastIndex = 1;
    std::string _lastGroups;
    std::vector<int32_t> _maxLastGroupList;
    std::vector<int32_t> _maxFirstCardList;
    std::vector<int32_t> _alreadyAdded_1;

    enum class Decision {
        Waiting,          // input is off: a deal, a set or a swap is still running
        EmptyColumnMove,  // a run with a card under it went into an empty column
        HintMove,         // an untried hint was played
        Deal,             // a row was asked of the stock
        Finished,         // no untried move and no deal left
        DealRefused,      // only a deal was left, and the empty-column rule refuses it
    };
    // One decision on the table as it stands.
    Decision BotMoves();
    // What the last decision that ended play was about, for the log.
    static const char* Why(Decision decision);

private:
    // Fills the table text and the candidate columns, and notes the empty columns.
    void WalkColumns();
    bool TryEmptyColumnMove();
    bool TryHintMove();

    static inline bool active_ = false;
};

}  // namespace spider
