#pragma once
// Shows the app's version ("v1.0.0") in its own label.
#include "platform/device.h"
#include "platform/rich_text.h"

namespace spider {

class VersionDisplayer : public Component {
public:
    RichText* _versionText = nullptr;

protected:
    void Awake() override {
        _versionText = gameObject().GetComponent<RichText>();
        if (_versionText) _versionText->text = "v" + Device::Version();
    }
};

}  // namespace spider
