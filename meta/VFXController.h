#pragma once
// Celebration effects of the menus and the table.
#include "platform/object.h"

namespace spider {

class VFXController : public Component {
public:
    static VFXController* Inst() { return _instance.get(); }
    void PlaySpiderComplete() {}
    void PlayRain() {}

protected:
    void Awake() override { _instance = this; }

private:
    static inline Ref<VFXController> _instance;
};

}  // namespace spider
