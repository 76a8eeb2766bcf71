// The drawing path chosen on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"

namespace spider {
namespace {

// args leaves out the program name, which the loop puts in front. choice is compared only when the
// parse succeeds, so in the refused rows it is just a filler.
struct RendererCase {
    std::vector<std::string> args;
    bool ok;
    RendererChoice choice;
};

TEST(RendererOption, PicksThePathOrRefusesWithAMessage) {
    const RendererCase cases[] = {
        {{}, true, RendererChoice::Auto},
        {{"--renderer", "gpu"}, true, RendererChoice::Gpu},
        {{"--renderer", "software", "--headless"}, true, RendererChoice::Software},
        {{"--renderer", "vulkan"}, false, RendererChoice::Auto},
        {{"--renderer"}, false, RendererChoice::Auto},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"spider"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // These pointers refer to the strings' own buffers, so words must be complete before this
        // loop: growing it later could move the strings and leave argv dangling.
        for (auto& w : words) argv.push_back(w.data());
        HostOptions o;
        std::string error;
        const bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error);
        const std::string shown = words.size() > 1 ? words[1] + " " + (words.size() > 2 ? words[2] : "") : "(none)";
        EXPECT_EQ(ok, c.ok) << shown;
        // A refusal must name the option at fault, both for an unknown value and for a missing
        // one.
        if (ok) EXPECT_EQ(o.renderer, c.choice) << shown;
        else EXPECT_NE(error.find("--renderer"), std::string::npos) << shown << ": " << error;
    }
}

}  // namespace
}  // namespace spider
