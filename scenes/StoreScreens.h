#pragma once
// The store screens' scene pieces: the menu's gold store with its six tiles and its opener on
// the gold counter, the limited pack on a power-up offer, the purchase popup and the panel
// shown while a purchase is under way.
#include <functional>

#include "platform/math.h"
#include "services/ConstantsIAP.h"

namespace spider {

class GameObject;
class GeneralPopup;
class GoldPanel;
class GoldStoreController;
class PowerUpIAPStore;

// "PURCHASE SUCCESSFUL" / "PURCHASE FAILED" with its close button ClosePopup; hidden.
GeneralPopup* BuildPurchasePopup(GameObject* canvas);
// A "Processing..." sheet over `parent`, hidden.
GameObject* BuildPurchaseLoading(GameObject* parent);

// The gold store panel on `canvas` (hidden), opened by the button OpenGoldStore laid over
// the menu's gold counter.
GoldStoreController* BuildGoldStore(GameObject* canvas, GoldPanel& counter, GeneralPopup& popup);

// The limited pack's tile inside an offer's window at `pos`; the screen sits on `offer`
// (the offer's root, which it closes after a purchase).
PowerUpIAPStore* AddLimitedOffer(GameObject* offer, GameObject* window, Vec2 pos, StoreType type, GeneralPopup& popup);

}  // namespace spider
