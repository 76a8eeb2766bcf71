#pragma once
// The statistics panel: six figures and the win rate of one mode and suit count, chosen
// with four suit tabs and a mode choice; a rewarded video resets the block shown.
#include <array>

#include "foundation/GameType.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider {

class Statistics : public Component {
public:
    std::array<Ref<Button>, 4> _settingButtons;
    Ref<Text> _totalWin, _totalGame, _minTime, _maxTime, _minMove, _maxMove, _percentageText;
    Ref<Image> _percentageImage;
    GameMode _activatedMode = GameMode::Spider;
    GameType _activatedSuit = GameType::Suit_1;

    void ButtonChanger(int num);
    void ModeChanger(int mode);
    void OpenStats(GameType val, GameMode gameMode);
    void SetStats(int totalWin, int totalGame, int minMove, int maxMove, float minTime, float maxTime);
    void ResetStats();
    void Describe(Dump& out) const override;

protected:
    void Start() override { OpenStats(_activatedSuit, _activatedMode); }
};

}  // namespace spider
