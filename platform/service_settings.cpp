/*
 * Keeps the parsed settings file in state shared behind a mutex and hands out one section at a
 * time as a copy. Section loads the file on first use or after the data folder changes, then
 * copies the root and that section's changes under the lock; the typed getters read that copy
 * without locking. Set puts its values in a layer over the file's, and every load empties that
 * layer.
 */
#include "platform/service_settings.h"

#include <mutex>
#include <string>

#include "platform/engine_state.h"
#include "platform/files.h"
#include "platform/log.h"

namespace spider {
namespace {

using Loaded = detail::ServiceSettingsState;

// Take the returned state's mutex before touching its other fields.
Loaded& State() { return detail::State().services; }

// A settings file is a few lines; anything larger is not one and is not read.
constexpr uint64_t kMaxSettingsBytes = uint64_t{1} << 20;

// Nothing comes back for a missing, unreadable, damaged or non-object file alike; only the missing
// one goes unlogged, since the file is optional.
std::optional<JsonValue> ReadFile(const std::string& path) {
    ReadResult read = Files::Read(path, kMaxSettingsBytes);
    if (read.status == ReadStatus::NotFound) return std::nullopt;  // no file: every service runs on its defaults
    if (!read.ok()) {
        Debug::LogError(std::string(ServiceSettings::kFileName) + " was not read (" + read.error +
                        "); using the default service settings");
        return std::nullopt;
    }
    const std::vector<uint8_t>* bytes = &read.bytes;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    JsonParseResult parsed = ParseJson(text);
    if (!parsed.value) {
        Debug::LogError(std::string(ServiceSettings::kFileName) + " is damaged (" + parsed.error +
                        "); using the default service settings");
        return std::nullopt;
    }
    if (!parsed.value->IsObject()) {
        Debug::LogError(std::string(ServiceSettings::kFileName) +
                        " does not hold an object of services; using the default service settings");
        return std::nullopt;
    }
    return parsed.value;
}

// Caller holds the lock.
void LoadLocked(Loaded& s) {
    s.folder = Files::DataFolder();
    s.root = ReadFile(ServiceSettings::FilePath());
    s.changes.clear();
    // Set even when ReadFile gave nothing, so a bad file is not read and reported again at each
    // Section call.
    s.loaded = true;
}

}  // namespace

ServiceSection::ServiceSection(std::string name, std::optional<JsonValue> values,
                               std::map<std::string, JsonValue, std::less<>> changes)
    : name_(std::move(name)), values_(std::move(values)), changes_(std::move(changes)) {}

std::optional<JsonValue> ServiceSection::Member(std::string_view key) const {
    // Changes are looked up before the file's values, so a changed key works even when the file
    // has no such section.
    if (auto it = changes_.find(key); it != changes_.end()) return it->second;
    if (!values_) return std::nullopt;
    return values_->Get(key);
}

// True for a value of any type, so a getter may still warn and fall back on a key that is present.
bool ServiceSection::Has(std::string_view key) const { return Member(key).has_value(); }

void ServiceSection::WarnType(std::string_view key, std::string_view wanted) const {
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"" + name_ + "." + std::string(key) + "\" is not " +
                      std::string(wanted) + "; using the default");
}

double ServiceSection::Number(std::string_view key, double fallback) const {
    const auto m = Member(key);
    if (!m) return fallback;
    if (auto v = m->AsDouble()) return *v;
    WarnType(key, "a number");
    return fallback;
}

int64_t ServiceSection::Integer(std::string_view key, int64_t fallback) const {
    const auto m = Member(key);
    if (!m) return fallback;
    if (auto v = m->AsInt()) return *v;
    WarnType(key, "a whole number");
    return fallback;
}

bool ServiceSection::Bool(std::string_view key, bool fallback) const {
    const auto m = Member(key);
    if (!m) return fallback;
    if (auto v = m->AsBool()) return *v;
    WarnType(key, "true or false");
    return fallback;
}

std::string ServiceSection::Text(std::string_view key, std::string fallback) const {
    const auto m = Member(key);
    if (!m) return fallback;
    if (auto v = m->AsString()) return *v;
    WarnType(key, "a text");
    return fallback;
}

std::string ServiceSection::OneOf(std::string_view key, std::initializer_list<std::string_view> allowed) const {
    // The first entry is the default, so the list must not be empty.
    const std::string fallback(*allowed.begin());
    // A missing key or a non-text value comes back as the fallback, which matches in the loop
    // below, so the warning further down is only for a text outside the list.
    std::string v = Text(key, fallback);
    for (auto a : allowed)
        if (v == a) return v;
    std::string list;
    for (auto a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    Debug::LogWarning(std::string(ServiceSettings::kFileName) + ": \"" + name_ + "." + std::string(key) +
                      "\" must be one of " + list + "; using \"" + fallback + "\"");
    return fallback;
}

std::string ServiceSettings::FilePath() { return Files::DataFolder() + "/" + std::string(kFileName); }

void ServiceSettings::Reload() {
    Loaded& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

bool ServiceSettings::Set(std::string_view service, std::string_view key, std::string_view value, std::string& error) {
    if (service.empty() || key.empty()) {
        error = "a service setting needs a section and a key";
        return false;
    }
    JsonParseResult parsed = ParseJson(value);
    if (!parsed.value) {  // a bare word: the text itself
        // The word is wrapped in quotes and parsed again: never becomes "never". Quotes and
        // backslashes in it are escaped so that they stay part of the text.
        std::string quoted = "\"";
        for (char c : value) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        parsed = ParseJson(quoted + "\"");
    }
    if (!parsed.value) {
        error = "'" + std::string(value) + "' is not a value";
        return false;
    }
    const auto kind = parsed.value->GetKind();
    if (kind == JsonValue::Kind::Object || kind == JsonValue::Kind::Array) {
        error = "a service setting takes a number, true, false or a text";
        return false;
    }
    Loaded& s = State();
    std::lock_guard lock(s.mutex);
    // Loading has to come before the change is stored: a first load in a later Section call would
    // clear it.
    if (!s.loaded || s.folder != Files::DataFolder()) LoadLocked(s);
    s.changes[std::string(service)].insert_or_assign(std::string(key), *parsed.value);
    Debug::Log(std::string(kFileName) + ": \"" + std::string(service) + "." + std::string(key) + "\" set to " +
               std::string(value));
    return true;
}

// The result is a snapshot: a later Set or Reload shows only in sections fetched afterwards.
ServiceSection ServiceSettings::Section(std::string_view service) {
    std::optional<JsonValue> root;
    std::map<std::string, JsonValue, std::less<>> changes;
    {
        Loaded& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.loaded || s.folder != Files::DataFolder()) LoadLocked(s);
        root = s.root;
        // Copied while the lock is held, because another thread's Set may alter the map once it is
        // released.
        if (auto it = s.changes.find(service); it != s.changes.end()) changes = it->second;
    }
    std::string name(service);
    if (!root) return ServiceSection(std::move(name), std::nullopt, std::move(changes));
    auto section = root->Get(service);
    if (section && !section->IsObject()) {
        Debug::LogError(std::string(kFileName) + ": \"" + name + "\" is not an object; using its defaults");
        // Drops only the file's value; changes made by Set still apply to the section.
        section.reset();
    }
    return ServiceSection(std::move(name), std::move(section), std::move(changes));
}

}  // namespace spider
