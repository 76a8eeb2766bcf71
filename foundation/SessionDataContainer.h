/*
 * One component holds these flags for the whole run, and code in each scene reaches the same
 * fields through Inst(). Nothing here resets them, so a value stays until someone overwrites it.
 */
#pragma once
// Flags carried from one scene to the next during one run; never saved.
#include "foundation/GameType.h"
#include "foundation/Singletons.h"
#include "platform/dump.h"

namespace spider {

// A later scene's copy destroys its own object in the base Awake, so the first instance's values
// win.
class SessionDataContainer : public SingletonMono<SessionDataContainer> {
public:
    bool CanShowRateUsMassage = false;
    bool RateUsMassageShown = false;
    bool CanShowGoogleRateUsMassage = false;
    bool GameOpenedAfterNotif = false;
    GameType CurrentGameType = GameType::Suit_1;
    bool IsRestarted = false;
    bool FirstDeckRestarted = false;
    bool InGameAdShowed = false;
    bool anyChangesOnThemeCardFront = false;
    bool anyChangesOnThemeCardBack = false;
    bool anyChangesOnThemeBG = false;
    int rewardMultiplier = 1;

    void Describe(Dump& out) const override {
        Component::Describe(out);
        // Written as the enum's integer, so Suit_4 appears as 3.
        out.Set("CurrentGameType", static_cast<int>(CurrentGameType));
        out.Set("IsRestarted", IsRestarted);
        out.Set("FirstDeckRestarted", FirstDeckRestarted);
        out.Set("rewardMultiplier", rewardMultiplier);
        out.Set("RateUsMassageShown", RateUsMassageShown);
        out.Set("CanShowGoogleRateUsMassage", CanShowGoogleRateUsMassage);
        out.Set("GameOpenedAfterNotif", GameOpenedAfterNotif);
    }
};

}  // namespace spider
