// spider: the card game, in a window or headless.
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "platform/memory.h"
#include "scenes/Scenes.h"

// Parses the options, registers the scenes and lets the host's result become the exit code. A
// parse that stops without an error text prints usage and exits 0, otherwise 2.
int main(int argc, char** argv) {
    spider::memory::KeepLargeBlocksApart();
    spider::HostOptions options;
    std::string error;
    if (!spider::ParseCommandLine(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "spider: %s\n", error.c_str());
        std::fputs(spider::UsageText().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    spider::RegisterScenes();
    return spider::RunHost(options);
}
