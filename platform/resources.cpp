/*
 * Finds the resource folder and reads text files from it. The folder is settled on first use and
 * kept in the shared engine state. LoadText asks for it on each call, so SetRoot affects later
 * loads only.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine_state.h"

namespace spider {
namespace {
std::string& RootRef() {
    auto& root = detail::State().resourceRoot;
    if (!root) {
        const char* env = std::getenv("SPIDER_RESOURCES");
        root = env && *env ? std::string(env) : std::string(SPIDER_RESOURCE_DIR);
    }
    return *root;
}
}  // namespace

const std::string& Resources::Root() { return RootRef(); }
void Resources::SetRoot(std::string root) { RootRef() = std::move(root); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Resource names are the program's own; refuse anything that would leave the folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    // The first name that opens wins, so a .json hides a .txt beside it; the empty ending accepts
    // a full file name.
    for (const char* ext : {".json", ".txt", ""}) {
        std::ifstream in(Root() + "/" + path + ext, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

}  // namespace spider
