#pragma once
// The root object: owns the player record for the whole run, loads it at start and writes
// it to ss.dat when the app is paused, resumed or closed.
#include <cstdint>
#include <string>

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
    // True when the record reached the disk.
    bool Save();
    void HandleExistingUsers();
    void IncreaseGold(int32_t goldAmount);
    void DecreaseGold(int32_t goldAmount);

    static std::string SaveFilePath();
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline Ref<UltimateScript> _instance;
    PlayerSaveData _playerData;
};

}  // namespace spider
