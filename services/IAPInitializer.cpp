/*
 * Runs at every start of its component, so it first tests the purchaser, null included, and builds
 * the id list only when needed.
 */
#include "services/IAPInitializer.h"

#include "services/ConstantsIAP.h"
#include "services/Purchaser.h"

namespace spider {

void IAPInitializer::Start() {
    Purchaser* purchaser = Purchaser::Inst();
    if (!purchaser || purchaser->HasInitialized() || purchaser->WaitingInitialize()) return;
    const std::vector<std::string> ids = ConstantsIAP::AllProductIds();
    if (!ids.empty()) purchaser->StartInitializeProducts(ids);
}

}  // namespace spider
