#pragma once
// A gold counter label: shows the player's gold when enabled, and counts up by one for each
// landing coin. It follows the record's gold only when asked to: the menu's counter must not,
// as its coins count it up one by one after the gold is already credited.
#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class Text;

class GoldPanel : public Component {
public:
    Ref<Text> GoldText;
    // Refresh on every change of the record's gold while enabled.
    bool followsRecord = false;

    // The record's gold, grouped with full stops (1.250).
    void UpdateGold();
    // One more than the label shows, in plain digits.
    void UpdateGoldAmountTextByOne();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId goldChanged_ = 0;
};

}  // namespace spider
