#pragma once
// What a component shows of itself in the scene dump: a flat list of named values.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace spider {

using DumpValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string, std::vector<double>>;

class Dump {
public:
    void Set(std::string key, DumpValue value) { fields_.emplace_back(std::move(key), std::move(value)); }
    void Set(std::string key, bool value) { Set(std::move(key), DumpValue{value}); }
    void Set(std::string key, int value) { Set(std::move(key), DumpValue{static_cast<int64_t>(value)}); }
    void Set(std::string key, int64_t value) { Set(std::move(key), DumpValue{value}); }
    void Set(std::string key, double value) { Set(std::move(key), DumpValue{value}); }
    void Set(std::string key, std::string value) { Set(std::move(key), DumpValue{std::move(value)}); }
    void Set(std::string key, std::vector<double> value) {
        fields_.emplace_back(std::move(key), DumpValue(std::in_place_type<std::vector<double>>, std::move(value)));
    }
    void Set(std::string key, float value) { Set(std::move(key), DumpValue{static_cast<double>(value)}); }
    void Set(std::string key, const char* value) { Set(std::move(key), DumpValue{std::string(value)}); }
    const std::vector<std::pair<std::string, DumpValue>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, DumpValue>> fields_;
};

// The live scene as JSON: frame, time, active build index and every object of every live
// scene in hierarchy order, kept ones included.
std::string DumpSceneJson();

}  // namespace spider
