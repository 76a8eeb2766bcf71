/*
 * Turns a button's index into its link, ignoring indexes outside the list.
 */
#include "meta/AboutUsController.h"

namespace spider {

void AboutUsController::Link(int index) {
    if (index < 0 || index >= static_cast<int>(kLinks.size())) return;
    Web::OpenLink(kLinks[static_cast<size_t>(index)]);
}

}  // namespace spider
