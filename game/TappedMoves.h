#pragma once
// One recorded move of a card and the cards lying on it onto another column, as a drop
// or a tap makes it.

namespace spider {

class Card;
class Column;

// Moves the run from the card's column onto `target`, turns the source's new last card
// face up and, when the target is another column, plays the move sound, counts the move,
// marks the hints stale and records it for undo (which copies the game into the record).
// Returns false, moving nothing, when the card lies in no column.
bool RecordedCardMove(Card& card, Column& target);

}  // namespace spider
