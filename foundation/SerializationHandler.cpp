/*
 * Runs the text through an optional conversion and then the parser, and folds a thrown
 * std::exception and a parse error alike into one logged line and an empty result.
 */
#include "foundation/SerializationHandler.h"

#include <exception>

#include "platform/log.h"

namespace spider {

std::optional<JsonValue> SerializationHandler::DeserializeObject(std::string_view jsonString,
                                                                 const ConversionPipeline& conversionPipeline) {
    // The pipeline takes and returns an owned string, so the view is copied first.
    std::string text(jsonString);
    if (conversionPipeline) {
        try {
            text = conversionPipeline(std::move(text));
        } catch (const std::exception& e) {
            LogError(e.what());
            return std::nullopt;
        }
    }
    auto parsed = ParseJson(text);
    if (!parsed.value) {
        LogError(parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

void SerializationHandler::LogError(const std::string& error) { Debug::LogError(error); }

}  // namespace spider
