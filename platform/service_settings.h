#pragma once
// Knobs of the simulated outside services (analytics, ads, purchases, ...), read from the
// optional file services.json in the data folder, one object per service:
//   { "analytics": { "ready_after": 0.5, "fail": false } }
// A missing file, section or key gives the caller's default; a damaged file is reported once
// and read as empty, so a bad file never stops the app. A running app (the test script's
// `service` command) may change one key of a section; the change lasts until the file is read
// again.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace spider {

// One service's section. A key of another type than asked for reads as the default, with a
// warning in the log.
class ServiceSection {
public:
    ServiceSection() = default;
    ServiceSection(std::string name, std::optional<JsonValue> values,
                   std::map<std::string, JsonValue, std::less<>> changes = {});

    const std::string& Name() const { return name_; }
    bool Has(std::string_view key) const;
    double Number(std::string_view key, double fallback) const;
    int64_t Integer(std::string_view key, int64_t fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key, std::string fallback = {}) const;
    // The member as it stands (an object or a list too), when the section has one.
    std::optional<JsonValue> Value(std::string_view key) const { return Member(key); }
    // A text that must be one of `allowed`; anything else reads as the first, with a warning.
    std::string OneOf(std::string_view key, std::initializer_list<std::string_view> allowed) const;

private:
    // The member of that name, when the section has one.
    std::optional<JsonValue> Member(std::string_view key) const;
    void WarnType(std::string_view key, std::string_view wanted) const;

    std::string name_;
    std::optional<JsonValue> values_;  // the section's object; nothing when absent
    std::map<std::string, JsonValue, std::less<>> changes_;  // keys changed while running; they win
};

class ServiceSettings {
public:
    static constexpr std::string_view kFileName = "services.json";

    // The section of one service. The file is read on first use, and again whenever the data
    // folder has changed since.
    static ServiceSection Section(std::string_view service);
    // Reads the file again now (after a test has written it, say), dropping changes made since.
    static void Reload();
    // Changes one key of one section while the app runs. `value` is a JSON value (5, 0.5,
    // true, "text") or else taken as a plain text (never, ok). False, changing nothing, for an
    // empty section or key or a value that is an object or a list.
    static bool Set(std::string_view service, std::string_view key, std::string_view value, std::string& error);
    static std::string FilePath();
};

}  // namespace spider
