/*
 * Answers questions about the device from one DeviceState inside the engine's shared state, so the
 * setters and getters here all work on the same record. The language is found on first request and
 * then kept, unless SetLanguage has already put a value there. SetScreen passes the safe area
 * through ClampSafeArea before storing it and then advances the generation, which is how a layout
 * learns that its measurements are old.
 */
#include "platform/device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/engine_state.h"
#include "platform/log.h"

namespace spider {
namespace {
detail::DeviceState& State() { return detail::State().device; }

// "tr_TR.UTF-8" → "tr-TR"; "C" and "POSIX" → "".
std::string CultureFromLocale(std::string v) {
    // Cutting at the dot also drops a modifier behind the encoding: "de_DE.UTF-8@euro" is already
    // "de_DE" here. The next cut serves names without an encoding, such as "sr_RS@latin".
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
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(var); v && *v) {
                found = CultureFromLocale(v);
                // A variable holding "C" or "POSIX" gives an empty culture and the next one is
                // asked: LC_ALL=C with LANG=tr_TR.UTF-8 still yields "tr-TR".
                if (!found.empty()) break;
            }
        }
        s.language = found.empty() ? "en-US" : found;
    }
    return *s.language;
}

std::string Device::LanguageName() {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},   {"es", "Spanish"},    {"tr", "Turkish"}, {"fr", "French"},   {"de", "German"},
        {"pt", "Portuguese"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"ru", "Russian"}, {"ja", "Japanese"},
        {"it", "Italian"},   {"zh", "Chinese"},    {"ko", "Korean"},  {"ar", "Arabic"},   {"nl", "Dutch"},
        {"pl", "Polish"}};
    std::string lang = Language();
    // Without a dash find returns npos, and substr then keeps the whole string, so a plain "tr"
    // works too.
    std::string primary = lang.substr(0, lang.find('-'));
    for (auto& ch : primary) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = names.find(primary);
    return it == names.end() ? "Unknown" : it->second;
}

void Device::SetLanguage(std::string culture) {
    State().language = CultureFromLocale(std::move(culture));
}

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }
SafeRect Device::GetSafeArea() { return State().safe; }
ScreenOrientation Device::Orientation() { return State().orientation; }
uint64_t Device::ScreenGeneration() { return State().screenGeneration; }

SafeRect Device::ClampSafeArea(int width, int height, SafeRect s) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // NaN would slip through the clamps and comparisons below, so non-finite input is sorted out
    // first.
    const bool finite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.width) && std::isfinite(s.height);
    if (!finite) return {0, 0, w, h};
    const float x0 = std::clamp(s.x, 0.0f, w), y0 = std::clamp(s.y, 0.0f, h);
    // The far edges are clamped, not the sizes: x = -10 with width 60 on a screen 100 wide runs
    // from 0 to 50, so 50 pixels remain.
    const float x1 = std::clamp(s.x + s.width, 0.0f, w), y1 = std::clamp(s.y + s.height, 0.0f, h);
    if (x1 - x0 < 1 || y1 - y0 < 1) return {0, 0, w, h};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Device::SetScreen(int width, int height, SafeRect safeArea, ScreenOrientation orientation) {
    auto& s = State();
    const SafeRect kept = ClampSafeArea(width, height, safeArea);
    // NaN compares unequal to everything, so a non-finite area is logged here as well.
    if (kept.x != safeArea.x || kept.y != safeArea.y || kept.width != safeArea.width || kept.height != safeArea.height) {
        char line[200];
        std::snprintf(line, sizeof line, "The safe area %g,%g,%g,%g does not fit the screen %dx%d; using %g,%g,%g,%g",
                      safeArea.x, safeArea.y, safeArea.width, safeArea.height, width, height, kept.x, kept.y,
                      kept.width, kept.height);
        Debug::LogWarning(line);
    }
    s.width = width;
    s.height = height;
    s.safe = kept;
    s.orientation = orientation;
    // Advances on each call, even when the values are the same as before.
    ++s.screenGeneration;
}

const std::string& Device::Version() {
    static const std::string v = SPIDER_VERSION;
    return v;
}

void Device::SetNeverSleep(bool on) { State().neverSleep = on; }
void Device::SetTargetFrameRate(int fps) { State().fps = fps; }
void Device::SetLandscapeOnly() {}
bool Device::NeverSleep() { return State().neverSleep; }
int Device::TargetFrameRate() { return State().fps; }

}  // namespace spider
