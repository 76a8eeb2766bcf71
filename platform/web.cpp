/*
 * Turns a link's name into an address and hands it to whatever opener the back end has installed.
 * OpenLink resolves the name through Address, where a valid configured address wins over the
 * built-in table, and passes the result to OpenURL, which logs it before calling the opener. The
 * opener lives in the shared engine state, so it has to be set before a link can reach a browser.
 */
#include "platform/web.h"

#include <array>
#include <utility>

#include "platform/engine_state.h"
#include "platform/log.h"
#include "platform/service_log.h"
#include "platform/service_settings.h"

namespace spider::Web {
namespace {

// Names both the settings section read by Address and the service log written by OpenURL.
constexpr std::string_view kSection = "links";

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kBuiltIn{{
    {kPrivacyPolicy, "https://www.vortelgames.com/privacy-policy"},
    {kStorePage, "https://play.google.com/store/apps/details?id=com.vortel.spider"},
    {kOtherApp1, "https://play.google.com/store/apps/details?id=com.vortel.klondike"
                 "&referrer=utm_source%3Dcom.vortel.spider%26utm_campaign%3Dabout_panel"},
    {kOtherApp2, "https://play.google.com/store/apps/details?id=com.vortel.freecell"
                 "&referrer=utm_source%3Dcom.vortel.spider%26utm_campaign%3Dabout_panel"},
    {kOtherApp3, "https://play.google.com/store/apps/details?id=com.vortel.pyramid"
                 "&referrer=utm_source%3Dcom.vortel.spider%26utm_campaign%3Dabout_panel"},
    {kDeveloperPage, "https://play.google.com/store/apps/dev?id=vortel.games"},
}};

// Returned by reference so that SetOpener can assign through it.
std::function<void(const std::string&)>& Opener() { return detail::State().urlOpener; }

bool IsWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;  // one word, nothing hidden
    return scheme && url.size() <= 2048;
}

}  // namespace

std::string Address(std::string_view link) {
    std::string builtIn;
    for (const auto& [name, url] : kBuiltIn)
        if (name == link) builtIn = url;
    const ServiceSection section = ServiceSettings::Section(kSection);
    // A name outside the table returns empty here, but gets an address if the section holds a
    // valid one.
    if (!section.Has(link)) return builtIn;
    std::string configured = section.Text(link, builtIn);
    if (IsWebAddress(configured)) return configured;
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"links." + std::string(link) +
                      "\" is not an http or https address; using the built-in one");
    return builtIn;
}

void OpenLink(std::string_view link) {
    const std::string url = Address(link);
    if (url.empty()) {
        Debug::LogWarning("No address for the link \"" + std::string(link) + "\"");
        return;
    }
    OpenURL(url);
}

void OpenURL(const std::string& url) {
    Debug::Log("Open URL " + url);
    ServiceLog::Write(kSection, "call", "open_url", {{"url", url}});
    // An empty function tests false, so the call then ends with the two log entries.
    if (auto& open = Opener()) open(url);
}

void SetOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace spider::Web
