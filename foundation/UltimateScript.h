#pragma once
// The root object: owns the player record for the whole run, loads it at start and writes
// it to ss.dat when the app is paused, resumed or closed.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"
#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class UltimateScript : public Component {
public:
    static UltimateScript* Inst() { return _instance.get(); }
    PlayerSaveData& PlayerData() { return _playerData; }

    Event UserGoldChanged;

    void Load();
    // True when the record reached the disk. A record that could not be read is never saved
    // over: the run goes on in memory and the file stays as it was.
    bool Save();
    // What the player earns, pays or chooses calls this at once: the record reaches the disk
    // before the app can die with the change. For now it writes at once.
    void RequestSave();
    bool SavingDisabled() const { return _savingDisabled; }
    // Keeps the file as it was loaded beside the record (once per run), before something of
    // it is dropped; the game calls it when it drops a saved game it cannot continue.
    void KeepLoadedFileCopy(const std::string& why);
    void HandleExistingUsers();
    void IncreaseGold(int32_t goldAmount);
    void DecreaseGold(int32_t goldAmount);

    static std::string SaveFilePath();
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadFrom(const std::string& path, std::vector<uint8_t> bytes);
    void ReportSaveFailure(const std::string& error);

    static inline Ref<UltimateScript> _instance;
    PlayerSaveData _playerData;
    std::vector<uint8_t> _loadedBytes;  // the file as read, until a copy of it was kept
    bool _loadedCopyKept = false;
    bool _savingDisabled = false;
    bool _showUnreadableNotice = false;
    bool _saveFailureShown = false;  // once per run of failed saves
};

}  // namespace spider
