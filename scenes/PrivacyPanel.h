#pragma once
// The privacy panel of the menu, with its controller.
#include "platform/object.h"

namespace spider {

class PrivacyController;

// On a canvas of its own, above every other panel of the scene.
PrivacyController* BuildPrivacyPanel();

}  // namespace spider
