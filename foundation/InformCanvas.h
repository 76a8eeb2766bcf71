#pragma once
// The persistent holder of the shared message panels, and the developer key harness that
// drives them.
#include "foundation/Singletons.h"
#include "foundation/UserInformer.h"

namespace spider {

class InformCanvas : public SingletonMono<InformCanvas> {
public:
    Ref<GeneralPopup> InfoPopup;
    Ref<GeneralPopup> ConfirmPopup;
    Ref<GeneralNotification> InfoNotification;
    Ref<GeneralNotification> ConfirmNotification;
};

// Keys A, D, F, G, H, Z, X, C, J, K and L show the panels with sample texts and callbacks.
class InformCanvasSample : public Component {
public:
    void PositiveAction() {}
    void PositiveAction2() {}
    void NegativeAction() {}
    void NegativeAction2() {}

protected:
    void Update() override;
};

}  // namespace spider
