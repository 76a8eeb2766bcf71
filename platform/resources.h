#pragma once
// Read-only resources shipped with the app (the resources/ folder).
#include <optional>
#include <string>

namespace spider {

class Resources {
public:
    // The resource folder: SPIDER_RESOURCES in the environment, else the build's source tree.
    static const std::string& Root();
    static void SetRoot(std::string root);
    // A text resource by path without extension, e.g. "Localization/en-US" reads
    // Localization/en-US.json (or .txt); nothing when it is missing or unreadable.
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace spider
