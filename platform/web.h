#pragma once
// Web links open in the system browser; a headless run only logs them.
#include <functional>
#include <string>

namespace spider::Web {

void OpenURL(const std::string& url);
// The window's back end hands the browser call in; without one the link is only logged.
void SetOpener(std::function<void(const std::string&)> opener);

}  // namespace spider::Web
