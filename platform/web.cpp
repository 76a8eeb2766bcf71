/*
 * Logs each link it is asked to open, then passes it to the opener held in the engine state, if
 * one is set.
 */
#include "platform/web.h"

#include "platform/engine_state.h"
#include "platform/log.h"

namespace spider::Web {
namespace {
std::function<void(const std::string&)>& Opener() { return detail::State().urlOpener; }
}  // namespace

void OpenURL(const std::string& url) {
    Debug::Log("Open URL " + url);
    if (auto& open = Opener()) open(url);
}

void SetOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace spider::Web
