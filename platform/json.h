#pragma once
// Reading JSON text: a read-only value with typed getters, and string tables.
// Comments are allowed; a UTF-8 byte-order mark at the start is skipped; for a repeated
// member name the last one counts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace spider {

class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    JsonValue();  // null
    Kind GetKind() const;
    bool IsObject() const { return GetKind() == Kind::Object; }

    // A member of an object; nothing when this is not an object or has no such member.
    std::optional<JsonValue> Get(std::string_view key) const;

    // The value itself when it has that type (an integer also reads as a double; a number
    // with a fraction or out of range does not read as an integer).
    std::optional<std::string> AsString() const;
    std::optional<int64_t> AsInt() const;
    std::optional<double> AsDouble() const;
    std::optional<bool> AsBool() const;

    // A member's value, or the fallback when the member is missing or of another type.
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

private:
    struct Node;  // the parsed value
    explicit JsonValue(std::shared_ptr<const Node> node);
    friend struct JsonAccess;
    std::shared_ptr<const Node> node_;
};

struct JsonParseResult {
    std::optional<JsonValue> value;
    std::string error;  // why the text could not be read; empty on success
};

// Arrays and objects nested deeper than this are refused as damaged text.
inline constexpr int kMaxJsonDepth = 64;

JsonParseResult ParseJson(std::string_view text);

struct JsonStringMapResult {
    std::map<std::string, std::string, std::less<>> items;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

// The object member `member` of `object`, read as a map of string to string. Fails with a
// reason when `object` is not an object, the member is missing or not an object, or one of
// its values is not a string.
JsonStringMapResult ReadStringMap(const JsonValue& object, std::string_view member);

}  // namespace spider
