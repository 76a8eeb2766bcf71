#pragma once
// One recorded move of a card and the cards lying on it onto another column, as a drop
// or a tap makes it.

namespace spider {

class Card;
class Column;

// Moves the run from the card's column onto `target` through the rules (which count and
// record it, turn the source's new last card face up and take a set it completes), then
// shows it with the move sound. Onto its own column the run is only put back. Returns
// false, and puts the run back, when the card lies in no column or the rules refuse.
bool RecordedCardMove(Card& card, Column& target);

}  // namespace spider
