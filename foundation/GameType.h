#pragma once
// Suit count and mode of a game, stored in the record as integers.
#include <cstdint>

namespace spider {

enum class GameType : int32_t { Suit_1 = 0, Suit_2 = 1, Suit_3 = 2, Suit_4 = 3, Default = 4 };
enum class GameMode : int32_t { Spider = 0, Spiderette = 1, Default = 2 };

}  // namespace spider
