#include "foundation/UltimateScript.h"

#include "foundation/SaveFile.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dump.h"
#include "platform/files.h"
#include "platform/log.h"

namespace spider {
namespace {

// A damaged file is moved aside, never overwritten, so nothing the player had is lost.
std::string SetAside(const std::string& path) {
    std::string target = path + ".bad";
    for (int n = 2; Files::Exists(target) && n < 1000; ++n) target = path + ".bad." + std::to_string(n);
    std::string error;
    if (!Files::Rename(path, target, error)) {
        Debug::LogError("Could not set the damaged save file aside: " + error);
        return "";
    }
    return target;
}

}  // namespace

std::string UltimateScript::SaveFilePath() { return Files::DataFolder() + "/ss.dat"; }

void UltimateScript::Awake() {
    Device::SetNeverSleep(true);
    Device::SetTargetFrameRate(60);
    Device::SetLandscapeOnly();
    Debug::SetFilterLevel(LogType::Exception);
    if (!_instance) {
        _instance = this;
        DontDestroyOnLoad(&gameObject());
        Load();
    } else if (_instance.get() != this) {
        Destroy(&gameObject());
    }
}

void UltimateScript::Load() {
    const std::string path = SaveFilePath();
    if (!Files::Exists(path)) {
        Debug::Log("//////////-------- USER FILE NOT EXIST ---------///////");
        _playerData = PlayerSaveData();
        return;
    }
    Debug::Log("//////////-------- USER FILE EXIST ---------///////");
    auto bytes = Files::ReadAll(path);
    DecodeResult decoded = bytes ? DecodePlayerSaveData(*bytes) : DecodeResult{std::nullopt, "cannot read the file"};
    if (!decoded.data) {
        std::string kept = SetAside(path);
        Debug::LogError("Save file " + path + " is damaged (" + decoded.error + "); " +
                        (kept.empty() ? std::string("it was left in place") : "it was kept as " + kept) +
                        " and a fresh record was started");
        _playerData = PlayerSaveData();
        return;
    }
    _playerData = std::move(*decoded.data);
    HandleExistingUsers();
    if (!_playerData.GameStorageIsWellFormed()) {
        Debug::LogError("The saved game in progress is malformed; it was dropped and the rest of the record kept");
        _playerData.ResetGameInProgressStorage();
        _playerData.anyOngoingGame = false;
    }
}

void UltimateScript::HandleExistingUsers() {
    PlayerSaveData& d = _playerData;
    if (d.UltimateVersion <= 1) {
        d.ResetGameInProgressStorage();
        d.UltimateVersion = 2;
    }
    if (d.UltimateVersion <= 2) {
        d.PlayerLevel = 1;
        d.UltimateVersion = 3;
    }
    if (d.UltimateVersion <= 3) {
        d.EmptyColumnDistribute = true;
        d.UltimateVersion = 4;
    }
    if (d.UltimateVersion <= 4) {
        d.lastTimeEntered = Clock::Now();
        d.PlayerGold = d.PlayerLevel;
        d.UltimateVersion = 5;
    }
    if (d.UltimateVersion <= 5) {
        d.PlayerGold = d.PlayerLevel;
        d.UltimateVersion = 6;
    }
    if (d.UltimateVersion <= 6) {
        d.Tasks.clear();
        if (d.CardBackground == 0) d.CardBackground = 8;
        d.UltimateVersion = 7;
    }
}

bool UltimateScript::Save() {
    std::string error;
    if (!Files::WriteAtomic(SaveFilePath(), EncodePlayerSaveData(_playerData), error)) {
        Debug::LogError("Saving the player record failed, the previous file was kept: " + error);
        return false;
    }
    return true;
}

void UltimateScript::OnApplicationPause(bool) { Save(); }
void UltimateScript::OnApplicationQuit() { Save(); }

void UltimateScript::IncreaseGold(int32_t goldAmount) {
    _playerData.PlayerGold += static_cast<int64_t>(goldAmount);
    if (!UserGoldChanged.Empty()) UserGoldChanged.Invoke();
}

void UltimateScript::DecreaseGold(int32_t goldAmount) {
    _playerData.PlayerGold -= static_cast<int64_t>(goldAmount);
    if (!UserGoldChanged.Empty()) UserGoldChanged.Invoke();
}

void UltimateScript::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("PlayerGold", static_cast<int64_t>(_playerData.PlayerGold));
    out.Set("PlayerLevel", _playerData.PlayerLevel);
    out.Set("anyOngoingGame", _playerData.anyOngoingGame);
}

}  // namespace spider
