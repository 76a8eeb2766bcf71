/*
 * Builds a JSON snapshot of the live scenes by walking the engine's objects and letting each
 * component describe itself into a fresh Dump. Ordered JSON keeps keys in the order they are set
 * here.
 */
#include "platform/dump.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/time.h"

namespace spider {

std::string DumpSceneJson() {
    using json = nlohmann::ordered_json;
    json root;
    root["frame"] = Time::frameCount();
    root["time"] = Time::timeAsDouble();
    Scene* active = Engine::Get().ActiveScene();
    root["scene"] = active ? active->buildIndex() : -1;
    json objects = json::array();
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        json o;
        o["path"] = g.Path();
        o["name"] = g.name();
        o["tag"] = g.tag();
        o["layer"] = g.layer();
        o["active"] = g.activeInHierarchy();
        Vec3 p = g.transform().position();
        o["position"] = {p.x, p.y, p.z};
        std::optional<Rect> rect;
        json comps = json::array();
        for (auto& c : g.components()) {
            // The first component that reports a rectangle supplies the object's; later ones are
            // not asked.
            if (!rect) rect = c->ScreenRect();
            Dump d;
            c->Describe(d);
            json cj = json::object();
            for (auto& [key, value] : d.fields()) {
                // Each variant alternative turns into its own JSON type, and a repeated key keeps
                // its last value.
                std::visit([&](auto&& v) { cj[key] = v; }, value);
            }
            // A component may name its own type; the class name is the fallback.
            if (!cj.contains("type")) cj["type"] = c->TypeName();
            comps.push_back(std::move(cj));
        }
        if (rect)
            o["rect"] = {rect->x, rect->y, rect->width, rect->height};
        else
            o["rect"] = nullptr;
        o["components"] = std::move(comps);
        objects.push_back(std::move(o));
    });
    root["objects"] = std::move(objects);
    return root.dump(1);
}

}  // namespace spider
