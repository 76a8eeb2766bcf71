#pragma once
// The about panel's buttons: the store pages of the studio's three other games, and its
// developer page, each opened in the system browser.
#include <array>
#include <string_view>

#include "platform/object.h"
#include "platform/web.h"

namespace spider {

class AboutUsController : public Component {
public:
    // The named links (their addresses are settings with built-in defaults), by button index.
    static constexpr std::array<std::string_view, 4> kLinks = {Web::kOtherApp1, Web::kOtherApp2, Web::kOtherApp3,
                                                                Web::kDeveloperPage};
    // 0 to 2 open a game's store page, 3 the developer page; any other index opens nothing.
    void Link(int index);
};

}  // namespace spider
