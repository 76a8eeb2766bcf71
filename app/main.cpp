// spider: the card game, in a window or headless.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/AutoPlay.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    spider::memory::KeepLargeBlocksApart();
    std::vector<std::string> args(argv, argv + argc);
    std::optional<spider::AutoPlayOptions> autoplay;
    spider::HostOptions options;
    std::string error;
    // The run's options are taken out first, so ParseCommandLine gets only the remaining ones.
    bool parsed = spider::TakeAutoPlayArguments(args, autoplay, error);
    if (parsed) {
        std::vector<char*> rest;
        // These pointers lead into the strings of args, which must stay unchanged while they are
        // parsed.
        for (std::string& a : args) rest.push_back(a.data());
        parsed = spider::ParseCommandLine(static_cast<int>(rest.size()), rest.data(), options, error);
    }
    if (!parsed) {
        // A failed parse without a message prints the usage to stdout and exits with 0; a real
        // error goes to stderr and exits with 2.
        if (!error.empty()) std::fprintf(stderr, "spider: %s\n", error.c_str());
        std::fputs((spider::UsageText() + spider::AutoPlayUsage()).c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    spider::RegisterScenes();
    if (!autoplay) return spider::RunHost(options);

    // The run plays in a data folder of its own unless told otherwise: a player's record is
    // never played over.
    std::string scratch;
    if (options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "spider-autoplay-XXXXXX").string();
        // mkdtemp writes the final name over the X's in pattern, so pattern is the folder's path
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "spider: cannot make a data folder for the run in %s\n", pattern.c_str());
            return 1;
        }
        scratch = options.dataDir = pattern;
    }
    if (!options.seed) options.seed = 1;
    spider::AutoPlayRun run(*autoplay, *options.seed);
    // The hook refers to run, which must live until RunHost returns.
    options.afterFrame = [&run] { return run.AfterFrame(); };
    const int code = spider::RunHost(options);
    if (!scratch.empty()) {
        // scratch is empty when the user named a folder, so that one is never deleted. With the
        // error code, a failed removal does not throw.
        if (code == 0) {
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        } else {
            std::fprintf(stderr, "spider: the run's data folder is kept in %s\n", scratch.c_str());
        }
    }
    return code;
}
