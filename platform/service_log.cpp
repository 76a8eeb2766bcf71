/*
 * Builds one JSON object per call, with time, kind and name ahead of the arguments, and appends it
 * to the service's own log.
 */
#include "platform/service_log.h"

#include "platform/files.h"
#include "platform/time.h"

namespace spider::ServiceLog {

std::string Path(std::string_view service) { return Files::DataFolder() + "/logs/" + std::string(service) + ".jsonl"; }

void Write(std::string_view service, std::string_view kind, std::string_view name,
           const nlohmann::ordered_json& arguments) {
    nlohmann::ordered_json line;
    line["time"] = Time::timeAsDouble();
    line["kind"] = kind;
    line["name"] = name;
    for (auto& [k, v] : arguments.items()) line[k] = v;
    // Indent -1 keeps the object on one line; replace substitutes invalid UTF-8 where dump would
    // otherwise throw.
    Files::AppendLine(Path(service), line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace spider::ServiceLog
