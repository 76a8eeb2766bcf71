#pragma once
// The per-scene purchase starter: when its scene starts it hands the product ids of the
// product table to the purchase service, unless that is ready or connecting.
#include "platform/object.h"

namespace spider {

class IAPInitializer : public Component {
protected:
    void Start() override;
};

}  // namespace spider
