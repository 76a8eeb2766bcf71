#pragma once
// A gold counter label: shows the player's gold when enabled, and counts up by one for each
// landing coin. It does not follow the record's gold by itself.
#include "platform/object.h"

namespace spider {

class Text;

class GoldPanel : public Component {
public:
    Ref<Text> GoldText;

    // The record's gold, grouped with full stops (1.250).
    void UpdateGold();
    // One more than the label shows, in plain digits.
    void UpdateGoldAmountTextByOne();

protected:
    void OnEnable() override { UpdateGold(); }
};

}  // namespace spider
