#pragma once
// The menu's two prizes: the level-up prize after a game raised the level, and the daily
// prize once a day. Each opens its panel (1 gold at once, the spinner offering more for a
// video), and after the claim flies the coins it paid.
#include "platform/clock.h"
#include "platform/rich_text.h"

namespace spider {

struct PlayerSaveData;
class MiniGame;

// Whether the daily prize is due now; stamps the record when it is.
bool CheckDailyPrize(PlayerSaveData& d, DateTime now);

class DailyRewardController : public Component {
public:
    Ref<GameObject> _dailyRewardPanel;
    Ref<Text> _dailyRewardText;
    Ref<MiniGame> _spinner;  // stopped before a multiplied claim asks for its video
    // Set only when this flow opened the panel, so no coins fly for a prize not paid.
    bool canGiveReward = false;

    void DailyRewarder();
    void AnimateGoldDaily();
    void ClaimNoExtra();
    void CheckDailyRewardPanel();
};

class LevelRewarder : public Component {
public:
    Ref<GameObject> _levelUpPrizePanel;
    Ref<Text> _levelUpPrizeText;
    Ref<Text> _levelUpLevelText;
    Ref<MiniGame> _spinner;
    bool canGiveReward = false;

    void CheckLevelReward();
    void AnimateGoldLevel();
    void ClaimNoExtra();
};

}  // namespace spider
