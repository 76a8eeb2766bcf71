#pragma once
// The per-scene ad starter: when its scene starts and the player's privacy decision exists, it
// asks the ad facade to start or refresh itself; otherwise the consent panel calls
// InitializeAds once the player has decided.
#include "foundation/Singletons.h"

namespace spider {

class AdInitializer : public SingletonInScene<AdInitializer> {
public:
    void InitializeAds();

protected:
    void Start() override;
};

}  // namespace spider
