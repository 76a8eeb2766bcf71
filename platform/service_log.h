#pragma once
// The log of a simulated outside service: one JSON line per call or callback in
// logs/<service>.jsonl of the data folder, with "time" (game seconds), "kind" ("call" or
// "callback"), "name" and the arguments in the order given. Platform sources only.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace spider::ServiceLog {

std::string Path(std::string_view service);
void Write(std::string_view service, std::string_view kind, std::string_view name,
           const nlohmann::ordered_json& arguments = nlohmann::ordered_json::object());

// The service's kept object (made at first use, kept across scene loads): its delayed calls
// carry results to the main loop and it shows the service's state in the dump.
template <typename View>
Component& KeptObject(Ref<Component>& slot, const char* name) {
    if (!slot) {
        GameObject* g = GameObject::Create(name);
        DontDestroyOnLoad(g);
        slot = g->AddComponent<View>();
    }
    return *slot;
}

}  // namespace spider::ServiceLog
