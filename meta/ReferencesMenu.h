#pragma once
// The menu scene's registry: the statistics panel and the profile.
#include "foundation/Singletons.h"
#include "meta/ProfileController.h"
#include "meta/Statistics.h"

namespace spider {

class ReferencesMenu : public SingletonInScene<ReferencesMenu> {
public:
    Ref<spider::Statistics> Statistics;
    Ref<spider::ProfileController> ProfileController;
};

}  // namespace spider
