/*
 * Holds parsed JSON as an immutable node behind a shared pointer, so copying a value shares its
 * tree. ParseJson builds the tree, JsonAccess::Make moves it into a node, and the getters read
 * from there. Get copies a member's subtree into a node of its own, so the result outlives its
 * parent. The As getters answer nothing on a type mismatch, and the getters with a fallback are
 * built on Get and them. Syntax errors, excess depth and a wrong table shape come back as text,
 * not as exceptions.
 */
#include "platform/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace spider {

// A default-made node holds JSON null, which is what the default JsonValue relies on.
struct JsonValue::Node {
    nlohmann::json json;
};

// The implementation's way into a value.
struct JsonAccess {
    // The reference lasts only as long as some JsonValue still holds the node.
    static const nlohmann::json& Json(const JsonValue& v) { return v.node_->json; }
    static JsonValue Make(nlohmann::json j) {
        return JsonValue(std::make_shared<const JsonValue::Node>(JsonValue::Node{std::move(j)}));
    }
};

namespace {

// Answers a pointer into `j`, not a copy, so it must not outlive `j`. A non-object and a missing
// key both give nullptr.
const nlohmann::json* Member(const nlohmann::json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string_view KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "discarded";
        // Signed, unsigned and floating numbers are three separate types in the library; all three
        // land here.
        default: return "a number";
    }
}

}  // namespace

JsonValue::JsonValue() : node_(std::make_shared<const Node>()) {}
// An empty pointer becomes a null node, so the getters can dereference node_ unchecked. A
// moved-from value is the exception: its pointer is empty until it is assigned again.
JsonValue::JsonValue(std::shared_ptr<const Node> node) : node_(node ? std::move(node) : std::make_shared<const Node>()) {}

JsonValue::Kind JsonValue::GetKind() const {
    const auto& j = node_->json;
    if (j.is_boolean()) return Kind::Boolean;
    if (j.is_number()) return Kind::Number;
    if (j.is_string()) return Kind::String;
    if (j.is_array()) return Kind::Array;
    if (j.is_object()) return Kind::Object;
    // Binary and discarded values have no Kind of their own and count as Null too.
    return Kind::Null;
}

std::optional<JsonValue> JsonValue::Get(std::string_view key) const {
    const auto* m = Member(node_->json, key);
    if (!m) return std::nullopt;
    // Copies the whole subtree, so fetching a large member repeatedly has a cost.
    return JsonAccess::Make(*m);
}

std::optional<std::string> JsonValue::AsString() const {
    if (!node_->json.is_string()) return std::nullopt;
    return node_->json.get<std::string>();
}

std::optional<int64_t> JsonValue::AsInt() const {
    const auto& j = node_->json;
    if (j.is_number_integer()) {
        // Unsigned values above the int64 range must be refused before the conversion:
        // 9223372036854775808 would otherwise turn negative.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return j.get<int64_t>();
    }
    // 1e3 reads as 1000 and 2.5 as nothing. Infinity fails the range test and NaN fails the
    // comparison with itself, so the cast sees only values that fit.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Only whole numbers that fit; 2^63 itself is out of range.
        if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::optional<double> JsonValue::AsDouble() const {
    if (!node_->json.is_number()) return std::nullopt;
    // Integers are converted, so those beyond 2^53 may be rounded.
    return node_->json.get<double>();
}

std::optional<bool> JsonValue::AsBool() const {
    if (!node_->json.is_boolean()) return std::nullopt;
    return node_->json.get<bool>();
}

std::string JsonValue::GetString(std::string_view key, std::string fallback) const {
    const auto v = Get(key);
    auto s = v ? v->AsString() : std::nullopt;
    return s ? std::move(*s) : std::move(fallback);
}

int64_t JsonValue::GetInt(std::string_view key, int64_t fallback) const {
    const auto v = Get(key);
    // A member of the wrong type counts as missing: the string "7" gives the fallback, not 7.
    return v ? v->AsInt().value_or(fallback) : fallback;
}

double JsonValue::GetDouble(std::string_view key, double fallback) const {
    const auto v = Get(key);
    return v ? v->AsDouble().value_or(fallback) : fallback;
}

bool JsonValue::GetBool(std::string_view key, bool fallback) const {
    const auto v = Get(key);
    return v ? v->AsBool().value_or(fallback) : fallback;
}

JsonParseResult ParseJson(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    // Text nested deeper than any file of ours is not one of them: refused before it is built,
    // so no walk over the value can run out of stack.
    struct TooDeep {};
    // The outermost container starts at depth 0, so 64 nested levels pass and the start of the
    // 65th throws. Returning false would only drop that container and read on; the throw ends the
    // parse at once.
    const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (depth >= kMaxJsonDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                       event == nlohmann::json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        return {JsonAccess::Make(nlohmann::json::parse(text.begin(), text.end(), limit,
                                                       /*allow_exceptions=*/true, /*ignore_comments=*/true)),
                {}};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, e.what()};
    } catch (const TooDeep&) {
        return {std::nullopt, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    }
}

// All or nothing: on failure `items` is empty and `error` says why, so Ok() tells the two outcomes
// apart.
JsonStringMapResult ReadStringMap(const JsonValue& object, std::string_view member) {
    JsonStringMapResult result;
    const auto& root = JsonAccess::Json(object);
    if (!root.is_object()) {
        result.error = "expected a JSON object, found " + std::string(KindName(root));
        return result;
    }
    const auto* table = Member(root, member);
    if (!table) {
        result.error = "the member \"" + std::string(member) + "\" is missing";
        return result;
    }
    if (!table->is_object()) {
        result.error = "the member \"" + std::string(member) + "\" is " + std::string(KindName(*table)) +
                       ", not an object";
        return result;
    }
    for (const auto& [key, value] : table->items()) {
        if (!value.is_string()) {
            // Drops the entries gathered before the bad one, so no caller sees half a table.
            result.items.clear();
            result.error = "the value of \"" + key + "\" in \"" + std::string(member) + "\" is " +
                           std::string(KindName(value)) + ", not a string";
            return result;
        }
        result.items.emplace(key, value.get<std::string>());
    }
    return result;
}

}  // namespace spider
