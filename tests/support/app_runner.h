#pragma once
// Runs the real spider executable headless with a script, in a data folder of its own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "foundation/SaveFile.h"
#include "platform/files.h"

namespace spider::testing {

struct AppRun {
    int exitCode = -1;
    std::string output;  // stderr and stdout
};

class AppRunner {
public:
    AppRunner() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("spider-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    ~AppRunner() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path DataDir() const { return dir_ / "data"; }
    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    // `env` is put before the command, e.g. "NAME=value".
    AppRun Run(const std::string& script, const std::string& extraArgs = "", const std::string& env = "") const {
        std::ofstream(dir_ / "script.txt") << script;
        return RunArgs("--headless --data-dir '" + DataDir().string() +
                           "' --clock 2026-12-27T10:00:00 --seed 7 --lang en-US " + extraArgs + " --script '" +
                           (dir_ / "script.txt").string() + "'",
                       env);
    }

    // The executable with exactly these arguments (shell words).
    AppRun RunArgs(const std::string& args, const std::string& env = "") const {
        // SPIDER_APP_BINARY runs another build of the app, to compare two builds' files.
        const char* other = std::getenv("SPIDER_APP_BINARY");
        std::string cmd = env + " " + std::string(other && *other ? other : SPIDER_BINARY) + " " + args + " > '" + (dir_ / "out.txt").string() +
                          "' 2>&1";
        int status = std::system(cmd.c_str());
        AppRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir_ / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        r.output = ss.str();
        return r;
    }

    nlohmann::json ReadJson(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string ReadText(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::filesystem::path dir_;
};

// The lines of a service's log in the data folder, e.g. "ads.jsonl".
inline std::vector<nlohmann::json> LogLines(const AppRunner& app, const std::string& log) {
    std::vector<nlohmann::json> out;
    std::ifstream in(app.DataDir() / "logs" / log);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The first object of that name in a dump, if any.
inline const nlohmann::json* Object(const nlohmann::json& view, const std::string& name) {
    for (const auto& o : view["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Whether the first object of that name in a dump is active.
inline bool Active(const nlohmann::json& view, const std::string& name) {
    const nlohmann::json* o = Object(view, name);
    return o && (*o)["active"].get<bool>();
}

// A fresh record's first menu visit asks for the privacy decision over everything else;
// declining still starts the ads, without personalisation.
inline const std::string kAnswerPrivacy = "tap-object PolicyRejectedButton\nwait 0.2\n";
// A record's first menu visit of the day pays the daily prize (1 gold) and shows its panel
// over the menu; scripts that go on to use the menu of a fresh record answer the privacy
// panel and take the prize first.
inline constexpr int64_t kDailyPrize = 1;
inline const std::string kTakeDailyPrize = kAnswerPrivacy + "tap-object ClaimNoExtra\nwait 0.2\n";

// The record the app left in its data folder, if it can be read.
inline std::optional<PlayerSaveData> LoadRecord(const AppRunner& app) {
    auto bytes = Files::ReadAll((app.DataDir() / "ss.dat").string());
    if (!bytes) return std::nullopt;
    return DecodePlayerSaveData(*bytes).data;
}

// From the menu a new Spider game is dealt, then the app pauses (writing it) and quits.
// A record made by a first run (which takes the day's prize and answers the privacy panel:
// declined, as `edit` may change), changed by `edit` and written back; what was written.
inline PlayerSaveData PrepareRecord(const AppRunner& app, const std::function<void(PlayerSaveData&)>& edit) {
    app.Run("wait 1.2\nquit\n");
    PlayerSaveData d = LoadRecord(app).value_or(PlayerSaveData());
    d.PrivacyPolicyDecided = true;
    edit(d);
    std::string error;
    Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(d), error);
    return d;
}

inline AppRun DealSpiderAndQuit(const AppRunner& app) {
    return app.Run("wait 1.2\n" + kTakeDailyPrize + "tap-object PlaySpider\nwait 3\npause\nquit\n");
}

}  // namespace spider::testing
