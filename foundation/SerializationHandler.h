#pragma once
// JSON reading with default settings. Failures are written to the log as error lines and
// give nothing, so a damaged file never stops the caller.
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace spider {

// Turns the text before it is read (e.g. to decrypt it); empty for none.
using ConversionPipeline = std::function<std::string(std::string)>;

// A type that can be read from a JSON value: gives nothing and sets `error` when it cannot.
template <typename T>
concept JsonReadable = requires(const JsonValue& value, std::string& error) {
    { T::FromJson(value, error) } -> std::same_as<std::optional<T>>;
};

class SerializationHandler {
public:
    // The JSON value of the text, after the pipeline when one is given.
    static std::optional<JsonValue> DeserializeObject(std::string_view jsonString,
                                                      const ConversionPipeline& conversionPipeline = {});

    template <JsonReadable T>
    static std::optional<T> DeserializeObject(std::string_view jsonString,
                                              const ConversionPipeline& conversionPipeline = {}) {
        const auto value = DeserializeObject(jsonString, conversionPipeline);
        if (!value) return std::nullopt;
        std::string error;
        auto result = T::FromJson(*value, error);
        if (!result) LogError(error.empty() ? std::string("unreadable JSON content") : error);
        return result;
    }

private:
    static void LogError(const std::string& error);
};

}  // namespace spider
