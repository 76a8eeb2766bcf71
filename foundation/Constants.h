/*
 * Gathers fixed numbers as compile-time constants; nothing here holds state or needs an order of
 * calls. Deck size, set count, opening deal and column count depend on each other, so a change to
 * one has to be carried through the related ones.
 */
#pragma once
// Named values shared by the subsystems. Times in seconds, distances in world units.

namespace spider {

struct Constants {
    static constexpr int REWARDED_ADS_GOLD_COST = 1;
    static constexpr int GAME_SCENE_INDEX = 2;
    static constexpr float DEFAULT_BG_SCALE = 1.1f;
    static constexpr float NOTCH_BG_SCALE = 1.2f;
    static constexpr int MENU_SCENE_INDEX = 1;
    static constexpr int TWO_DECK_COUNT = 104;
    static constexpr int ONE_DECK_COUNT = 52;
    // 28 is 1 + 2 + ... + 7, a staircase over seven columns; it leaves 52 - 28 = 24 cards.
    static constexpr int SPIDERETTE_SPLIT_INDEX = 28;
    // 104 - 54 leaves 50 cards, five rounds of one card for each of ten columns, which agrees with
    // CORNER_COUNT_SPIDER.
    static constexpr int SPIDER_SPLIT_INDEX = 54;
    // Eight sets of 13 make 104 cards and four make 52, so both set counts must keep step with the
    // deck counts.
    static constexpr int SET_COUNT_SPIDER = 8;
    static constexpr int SET_COUNT_SPIDERETTE = 4;
    static constexpr int SPIDERETTE_OPEN_CARD_INDEX = 28;
    // Counting from 0, the first 54 cards have ten above index 43 (44 to 53), one for each column.
    static constexpr int SPIDER_OPEN_CARD_INDEX = 43;
    static constexpr int COLUMN_COUNT_SPIDER = 10;
    static constexpr int COLUMN_COUNT_SPIDERETTE = 7;
    static constexpr int CORNER_COUNT_SPIDER = 5;
    // The 24 cards left after 28 make three full rounds of seven and a last one of three, hence 4.
    static constexpr int CORNER_COUNT_SPIDERETTE = 4;
    static constexpr float SPIDERETTE_COLUMNS_OFFSET = 2.5f;
    static constexpr float DISTRIBUTION = 0.01f;
    static constexpr float ADD_CARD = 0.2f;
    static constexpr float SHAKE_CARD = 0.1f;
    static constexpr float DISTRIBUTION_UNDO = 0.2f;
    static constexpr float HINT_COLOR_CHANGE = 0.4f;
    static constexpr float GENERAL_WAITER = 0.01f;
    static constexpr float DIST_INIT_WAITER = 0.02f;
    static constexpr float CARD_ROTATE = 0.1f;
    static constexpr float COMPLETION = 0.06f;
    static constexpr float BOTTOM_BAR = 0.5f;
    static constexpr float AUTO_COMPLETE_CARD = 0.3f;
    static constexpr float AUTO_COMPLETE_CARD_WAIT_ANOTHER = 0.1f;
    static constexpr float WAITER_WIN_PANEL_NUMBERS = 0.8f;
    static constexpr float WAITER_WIN_PANEL_GENERAL = 0.1f;
    static constexpr float WAIT_BEFORE_BONUS = 1.0f;
    static constexpr float WAIT_HINT_LIGHT = 10.0f;
    static constexpr float OFFSET_CLOSED_VERTICAL_LIMIT = -0.1f;
    static constexpr float OFFSET_CLOSED = -0.05f;
    static constexpr float OFFSET_OPENED = -0.01f;
    static constexpr float COLUMN_POS_OFFSET_VERTICAL = 1.2f;
    static constexpr float DIST_CORNER_X = 1.0f;
    static constexpr float DIST_CORNER_Y = 1.8f;
    static constexpr float SPIDER_DEFAULT_ORTHO_SIZE = 5.75f;
    static constexpr float SPIDERETTE_DEFAULT_ORTHO_SIZE = 5.0f;
    static constexpr float NOTCH_MULTIPLIER = 1.1f;
    static constexpr float SPIDERETTE_MULTIPLIER = 1.21f;
    static constexpr float TAP_THRESHOLD = 0.8f;
    static constexpr float TAP_THRESHOLD_LARGE = 0.2f;
    static constexpr float STAR_ANIM_TIME = 0.5f;
    static constexpr float NUMBER_ANIM_TIME = 0.25f;
    static constexpr float LEVEL_BAR_ANIM_TIME = 1.0f;
    static constexpr float LEVEL_BAR_FILL_WAITER = 3.0f;
    static constexpr float GOLD_REACH_TIME = 0.5f;
    static constexpr float GOLD_DELAY_TIME = 0.1f;
    static constexpr int DEFAULT_TASK_COUNT = 3;
    static constexpr int PER_LEVEL_MULTIPLIER = 5;
};

}  // namespace spider
