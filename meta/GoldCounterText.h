#pragma once
// A label that shows the record's gold, refreshed whenever it changes.
#include <cstdint>

#include "platform/rich_text.h"

namespace spider {

class GoldCounterText : public Component {
public:
    Ref<Text> label;

protected:
    void Update() override;

private:
    int64_t shown_ = -1;
};

}  // namespace spider
