#pragma once
// Suit and colour of a card, stored as integers.
#include <cstdint>

namespace spider {

enum class CardType : int32_t { Spades = 0, Clubs = 1, Hearts = 2, Diamonds = 3 };
enum class CardColor : int32_t { Black = 0, Red = 1 };

inline const char* CardTypeName(CardType t) {
    switch (t) {
        case CardType::Spades: return "Spades";
        case CardType::Clubs: return "Clubs";
        case CardType::Hearts: return "Hearts";
        case CardType::Diamonds: return "Diamonds";
    }
    return "Spades";
}

}  // namespace spider
