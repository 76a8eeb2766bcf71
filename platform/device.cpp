/*
 * Keeps the device facts in the shared engine state, where plain setters and getters exchange
 * them. The language is the exception: it is worked out on first request from the environment,
 * unless SetLanguage stored one before, and then kept. Both routes pass through CultureFromLocale,
 * so readers see one spelling with hyphens, and LanguageName builds on that form.
 */
#include "platform/device.h"

#include <cstdlib>
#include <map>

#include "platform/engine_state.h"

namespace spider {
namespace {
detail::DeviceState& State() { return detail::State().device; }

// "tr_TR.UTF-8" → "tr-TR"; "C" and "POSIX" → "".
std::string CultureFromLocale(std::string v) {
    // The codeset comes before the modifier, so this cut drops both; the next one serves names
    // such as "ca_ES@valencia", which become "ca-ES".
    if (auto dot = v.find('.'); dot != std::string::npos) v = v.substr(0, dot);
    if (auto at = v.find('@'); at != std::string::npos) v = v.substr(0, at);
    if (v == "C" || v == "POSIX") return "";
    for (auto& ch : v)
        if (ch == '_') ch = '-';
    return v;
}
}  // namespace

const std::string& Device::Language() {
    auto& s = State();
    if (!s.language) {
        std::string found;
        // The first variable that yields a culture wins. "C" yields none, so LC_ALL=C with
        // LANG=tr_TR.UTF-8 still gives "tr-TR".
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(var); v && *v) {
                found = CultureFromLocale(v);
                if (!found.empty()) break;
            }
        }
        s.language = found.empty() ? "en-US" : found;
    }
    return *s.language;
}

std::string Device::LanguageName() {
    // Keyed by the primary subtag in lower case; "in" is the older code for Indonesian, beside
    // "id".
    static const std::map<std::string, std::string> names = {
        {"en", "English"},   {"es", "Spanish"},    {"tr", "Turkish"}, {"fr", "French"},   {"de", "German"},
        {"pt", "Portuguese"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"ru", "Russian"}, {"ja", "Japanese"},
        {"it", "Italian"},   {"zh", "Chinese"},    {"ko", "Korean"},  {"ar", "Arabic"},   {"nl", "Dutch"},
        {"pl", "Polish"}};
    std::string lang = Language();
    // Without a hyphen, find returns npos and the whole name is taken.
    std::string primary = lang.substr(0, lang.find('-'));
    // The cast matters because tolower is undefined for negative char values.
    for (auto& ch : primary) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = names.find(primary);
    return it == names.end() ? "Unknown" : it->second;
}

void Device::SetLanguage(std::string culture) {
    State().language = CultureFromLocale(std::move(culture));
}

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }
SafeArea Device::GetSafeArea() { return State().safe; }
void Device::SetScreen(int width, int height, SafeArea safeArea) {
    State().width = width;
    State().height = height;
    State().safe = safeArea;
}

const std::string& Device::Version() {
    static const std::string v = "1.0.0";
    return v;
}

void Device::SetNeverSleep(bool on) { State().neverSleep = on; }
void Device::SetTargetFrameRate(int fps) { State().fps = fps; }
void Device::SetLandscapeOnly() {}
bool Device::NeverSleep() { return State().neverSleep; }
int Device::TargetFrameRate() { return State().fps; }

}  // namespace spider
