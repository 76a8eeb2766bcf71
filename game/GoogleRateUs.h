#pragma once
// Asks for a store review after a won game from player level 5 on, at most once per run and
// not in a run in which the menu's own rate-us panel was shown. Raising it moves the win's
// interstitial to the win panel's quit button.
#include "platform/object.h"
#include "platform/routine.h"

namespace spider {

class GoogleRateUs : public Component {
public:
    static constexpr int32_t kMinimumLevel = 5;

    void CallRateUs();

private:
    Routine Rate();
};

}  // namespace spider
