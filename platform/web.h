#pragma once
// Web links open in the system browser; a headless run only logs them. Every link opened is
// a line of logs/links.jsonl ("time", "kind" "call", "name" "open_url", "url").
//
// The app's addresses are named links. Each has a built-in address that the "links" section
// of services.json may replace for a deployment, e.g. {"links": {"privacy_policy": "https://..."}};
// only http and https addresses are taken from there.
#include <functional>
#include <string>
#include <string_view>

namespace spider::Web {

// The named links the app opens.
inline constexpr std::string_view kPrivacyPolicy = "privacy_policy";
inline constexpr std::string_view kStorePage = "store_page";
// The about panel's: the studio's three other games (each tagged as sent from this game's
// about panel) and its developer page.
inline constexpr std::string_view kOtherApp1 = "other_app_1";
inline constexpr std::string_view kOtherApp2 = "other_app_2";
inline constexpr std::string_view kOtherApp3 = "other_app_3";
inline constexpr std::string_view kDeveloperPage = "developer_page";

// The address of a named link; empty for a name with no built-in address.
std::string Address(std::string_view link);
// Opens the address of a named link.
void OpenLink(std::string_view link);
void OpenURL(const std::string& url);
// The window's back end hands the browser call in; without one the link is only logged.
void SetOpener(std::function<void(const std::string&)> opener);

}  // namespace spider::Web
