#pragma once
// The hint search and tap-to-move of the game scene: every legal move of a movable card onto
// another column, rebuilt after each change of the table, and the move a tapped card makes.
// The ghost-card display of the hints works on the same data.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace spider {

class Card;
class Column;
class HintCard;
class Animation;

// Card id -> target column ids, in the order found; entries are also read by position.
class HintMap {
public:
    using Entry = std::pair<int32_t, std::vector<int32_t>>;

    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    // False (and nothing added) when the card already has an entry.
    bool Add(int32_t cardId, std::vector<int32_t> targets);
    // The targets of a card, or nothing when it has no entry.
    const std::vector<int32_t>* Find(int32_t cardId) const;
    std::vector<int32_t>* Find(int32_t cardId);
    const Entry& At(int position) const { return entries_.at(static_cast<size_t>(position)); }
    Entry& At(int position) { return entries_.at(static_cast<size_t>(position)); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class HintController : public Component {
public:
    HintMap _hints;
    int32_t _givenHintIndex = 0;
    int32_t _givenHintIndexInList = 0;
    bool _canGiveDistributionHint = false;
    int32_t _emptyColumn = -1;
    // The display order of the hints, as positions in `_hints`, each once.
    std::vector<int32_t> _sortedHintSet;
    int32_t _hintCount = 0;
    int32_t _givenHintNumber = 0;
    bool _hintAnimationIsPlaying = false;
    float _offsetHintTarget = 0.7f;

    // Rebuilds the hints, their count and the first empty column, and restarts the hint cycle.
    void SearchForHint();
    // Tap-to-move: the tapped card (with the cards on it) goes to its best target, else to
    // the first empty column, else it shakes.
    void GetHintToMoveCard(Card& card);
    // Moves the card and the cards on it onto the column as one recorded move.
    void TappedCardMoves(Card& card, Column& newColumn);
    // Which of a card's targets tap-to-move takes: the same-suit target with the longest
    // run, else the longest run, the first listed on a tie or when all are empty columns.
    // -1 when the list names no column of the table.
    int ChooseTarget(const Card& card, const std::vector<int32_t>& targets) const;

    // The ghost-card display.
    std::vector<HintCard*> _ghostCards;
    std::function<GameObject*(Transform* parent)> _cardPrefab;
    Ref<GameObject> _hintHolder;
    Ref<GameObject> _targetTransform;
    Ref<GameObject> _darkLayer;
    Ref<Animation> _darkLayerAnimation;
    Color normalColor{0, 0, 0, 0.2352941f};

    // The hint button: the next (card, target) pair of the cycle, then the lit stock.
    void GetHint();
    void SortHintIndex();
    void GiveCardHints();
    bool TryCardDistributionHint();
    void InstantiateGhostCards();
    void CloneCardsToGhostCards(Card* card, int ghostIndex);
    void MoveGhostHintCards();
    // Ends any hint display at once; the flight's last step does not run.
    void StopHintAnimation();
    void NormalizeAllHintCards();
    void OpenDarkLayer();
    void DeactivateAll();
    void FadeAllHintCards();

    void Describe(Dump& out) const override;

private:
    // A skipped test or insertion goes to crash reporting as the search goes on.
    static void ReportSkip(const std::string& log, const std::string& what);
};

}  // namespace spider
