#pragma once
// The root object: owns the player record for the whole run, loads it at start and writes
// it to ss.dat whenever the player earns, pays or chooses something, and when the app is
// paused, resumed or closed. Writes are done by a worker thread, the latest record in order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"
#include "platform/background_writer.h"
#include "platform/event.h"
#include "platform/object.h"

namespace spider {

class UltimateScript : public Component {
public:
    static UltimateScript* Inst() { return _instance.get(); }
    PlayerSaveData& PlayerData() { return _playerData; }

    Event UserGoldChanged;

    void Load();
    // Writes the record now and waits until it is on disk (after any write asked for before):
    // true when it reached the disk. A record that could not be read is never saved over:
    // the run goes on in memory and the file stays as it was.
    bool Save();
    // What the player earns, pays or chooses calls this at once. The record is handed to the
    // writer at the end of the frame (changes in one frame make one write) and the main
    // thread goes on; the write lands within milliseconds.
    void RequestSave();
    bool SavingDisabled() const { return _savingDisabled; }
    // Keeps the file as it was loaded beside the record (once per run), before something of
    // it is dropped; the game calls it when it drops a saved game it cannot continue.
    void KeepLoadedFileCopy(const std::string& why);
    void HandleExistingUsers();
    // Gold changes are saved as they happen (RequestSave).
    void IncreaseGold(int32_t goldAmount);
    void DecreaseGold(int32_t goldAmount);

    static std::string SaveFilePath();
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The record handed to the writer; nothing when saving is off or it cannot be encoded.
    std::optional<uint64_t> SubmitRecord(bool tellWhenOff);
    void ReportWriteOutcomes();
    void LoadFrom(const std::string& path, std::vector<uint8_t> bytes);
    void ReportSaveFailure(const std::string& error);

    static inline Ref<UltimateScript> _instance;
    PlayerSaveData _playerData;
    std::vector<uint8_t> _loadedBytes;  // the file as read, until a copy of it was kept
    bool _loadedCopyKept = false;
    bool _savingDisabled = false;
    bool _showUnreadableNotice = false;
    bool _saveFailureShown = false;  // once per run of failed saves
    bool _saveRequested = false;
    std::unique_ptr<BackgroundFileWriter> _writer;
};

}  // namespace spider
