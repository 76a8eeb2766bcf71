#include "foundation/UltimateScript.h"

#include <cstdio>
#include <exception>

#include "foundation/InformCanvas.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RecordRepair.h"
#include "foundation/Saturating.h"
#include "foundation/SaveFile.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"

namespace spider {
namespace {

// Larger than any record a game can make: the stream reader takes at most 2^21 array
// elements, 8 MiB of them.
constexpr uint64_t kMaxRecordBytes = uint64_t{16} << 20;

// Names beside the record for files set aside: ss.dat.bad, ss.dat.bad.2, ...
std::string AsideName(const std::string& path, int n) { return path + ".bad" + (n == 1 ? "" : "." + std::to_string(n)); }

// Puts something beside the record under the first free aside name; `place` never replaces
// a file, so copies kept earlier are never lost. The name used, or empty with the reason.
template <typename Place>
std::string PlaceAside(const std::string& path, std::string& error, Place place) {
    constexpr int kMostCopies = 100000;
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::string target = AsideName(path, n);
        if (Files::Exists(target)) continue;
        if (place(target, error)) return target;
        if (!Files::Exists(target)) return "";  // failed for another reason than a name taken meanwhile
    }
    error = "every name for a kept copy beside " + path + " is taken";
    return "";
}

// A damaged file is moved aside, never overwritten, so nothing the player had is lost.
std::string SetAside(const std::string& path) {
    std::string error;
    std::string target = PlaceAside(path, error, [&](const std::string& to, std::string& e) { return Files::RenameNew(path, to, e); });
    if (target.empty()) Debug::LogError("Could not set the damaged save file aside: " + error);
    return target;
}

// What the person running the app must see whatever the log filter: stderr and the log.
void Tell(const std::string& message) {
    Debug::LogError(message);
    std::fprintf(stderr, "spider: %s\n", message.c_str());
}

GeneralPopup* InfoPopup() {
    // Gives null while no InformCanvas is registered, so callers test the result before showing
    // anything.
    InformCanvas* canvas = InformCanvas::Inst();
    return canvas ? canvas->InfoPopup.get() : nullptr;
}

GeneralNotification* InfoNotification() {
    InformCanvas* canvas = InformCanvas::Inst();
    return canvas ? canvas->InfoNotification.get() : nullptr;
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
        // What is asked for after this LateUpdate (end-of-frame routines) is handed over at
        // the frame's end, so the disk never lags a frame behind.
        Engine::Get().AddFrameHook(FramePhase::BeforeRender, [] {
            if (UltimateScript* root = Inst(); root && root->_saveRequested) root->SubmitRecord(false);
        });
        Load();
    } else if (_instance.get() != this) {
        Destroy(&gameObject());
    }
}

// The notice panels exist once the start-up scene is built.
void UltimateScript::Start() {
    if (!_showUnreadableNotice) return;
    // Cleared before the popup is looked up, so the notice is tried once only, even when there is
    // no popup to show it.
    _showUnreadableNotice = false;
    if (GeneralPopup* popup = InfoPopup()) {
        popup->SetTitle(LocalizationManager::GetLocalizedText("RecordUnreadableTitle"));
        popup->SetInfo(LocalizationManager::GetLocalizedText("RecordUnreadableInfo"), true, true);
    }
}

void UltimateScript::Load() {
    const std::string path = SaveFilePath();
    // Reads what was last handed to the disk, never an older file.
    if (_writer) _writer->Flush();
    _saveRequested = false;
    _playerData = PlayerSaveData();
    _loadedBytes.clear();
    _loadedCopyKept = false;
    _savingDisabled = false;
    ReadResult read = Files::Read(path, kMaxRecordBytes);
    if (read.status == ReadStatus::NotFound) {
        Debug::Log("//////////-------- USER FILE NOT EXIST ---------///////");
        return;
    }
    Debug::Log("//////////-------- USER FILE EXIST ---------///////");
    if (!read.ok()) {
        // Not a question of the content: the file may be whole. Never replace it.
        _savingDisabled = true;
        _showUnreadableNotice = true;
        Tell("The save file could not be read (" + read.error +
             "); it was left untouched, this run plays on a fresh record and saves nothing");
        return;
    }
    LoadFrom(path, std::move(read.bytes));
}

void UltimateScript::LoadFrom(const std::string& path, std::vector<uint8_t> bytes) {
    DecodeResult decoded = DecodePlayerSaveData(bytes);
    if (!decoded.data) {
        // After a successful rename the record path is free, so saving stays on and the next Save
        // writes the fresh record there.
        std::string kept = SetAside(path);
        Debug::LogError("Save file " + path + " is damaged (" + decoded.error + "); " +
                        (kept.empty() ? std::string("it was left in place") : "it was kept as " + kept) +
                        " and a fresh record was started");
        if (kept.empty()) _savingDisabled = true;  // the only copy stays where it is
        return;
    }
    // Must come before the calls to KeepLoadedFileCopy below, which returns at once when
    // _loadedBytes is empty.
    _loadedBytes = std::move(bytes);
    _playerData = std::move(*decoded.data);
    if (decoded.droppedEntries > 0)
        KeepLoadedFileCopy(std::to_string(decoded.droppedEntries) + " empty entries of the undo or task list were left out");
    // Upgrades run before the repair and the storage check, so those two see the upgraded record;
    // a version 1 record, for instance, has its game storage reset before that storage is checked.
    HandleExistingUsers();
    const std::vector<std::string> repairs = RepairRecordValues(_playerData);
    // The copy is written from _loadedBytes, not from the record, so it holds the original values
    // although the repair has already changed the record.
    if (!repairs.empty()) KeepLoadedFileCopy("values out of range were repaired");
    for (const std::string& repair : repairs) Debug::LogWarning(repair);
    if (!_playerData.GameStorageIsWellFormed()) {
        KeepLoadedFileCopy("the saved game in progress is malformed");
        Debug::LogError("The saved game in progress is malformed; it was dropped and the rest of the record kept");
        _playerData.ResetGameInProgressStorage();
        // SplashScreen reads this flag to choose its scene; cleared, it leads to the menu instead
        // of a game whose storage was just reset.
        _playerData.anyOngoingGame = false;
    }
}

void UltimateScript::KeepLoadedFileCopy(const std::string& why) {
    if (_loadedCopyKept || _loadedBytes.empty()) return;
    _loadedCopyKept = true;
    std::string error;
    const std::string target = PlaceAside(SaveFilePath(), error, [&](const std::string& to, std::string& e) {
        return Files::WriteNew(to, _loadedBytes, e);
    });
    if (!target.empty()) {
        Debug::LogWarning("The save file as loaded was kept as " + target + " (" + why + ")");
        _loadedBytes.clear();
        _loadedBytes.shrink_to_fit();
    } else {
        // Without a copy the file must not be replaced by what is left of it.
        _savingDisabled = true;
        Tell("The save file could not be copied before " + why + " (" + error +
             "); it is left untouched and this run saves nothing");
    }
}

// Upgrades a loaded record one version at a time. Each step raises UltimateVersion so that the
// next test also holds: a version 1 record passes through all six steps to 7, a version 5 record
// through the last two, and a version 7 record through none. A new step belongs at the end and
// must raise the version in the same way.
void UltimateScript::HandleExistingUsers() {
    PlayerSaveData& d = _playerData;
    if (d.UltimateVersion <= 1) {
        d.ResetGameInProgressStorage();
        d.UltimateVersion = 2;
    }
    if (d.UltimateVersion <= 2) {
        // Must precede the steps that copy the level into gold: a version 2 record leaves this
        // method with level 1 and gold 1.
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
        // Replaces the gold of a version 5 record; for older records it repeats the assignment of
        // the step before.
        d.PlayerGold = d.PlayerLevel;
        d.UltimateVersion = 6;
    }
    if (d.UltimateVersion <= 6) {
        d.Tasks.clear();
        // Only the value 0 is changed to 8; any other choice is kept.
        if (d.CardBackground == 0) d.CardBackground = 8;
        d.UltimateVersion = 7;
    }
}

std::optional<uint64_t> UltimateScript::SubmitRecord(bool tellWhenOff) {
    _saveRequested = false;
    if (_savingDisabled) {
        if (tellWhenOff) Debug::LogWarning("The player record is not saved in this run; the save file is kept as it was");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodePlayerSaveData(_playerData);
    } catch (const std::exception& e) {  // a value the stream cannot hold, or no memory
        ReportSaveFailure(std::string("the record could not be encoded: ") + e.what());
        return std::nullopt;
    }
    if (!_writer) _writer = std::make_unique<BackgroundFileWriter>(SaveFilePath());
    return _writer->Submit(std::move(bytes));
}

bool UltimateScript::Save() {
    const std::optional<uint64_t> number = SubmitRecord(true);
    if (!number) return false;
    const BackgroundFileWriter::Outcome outcome = _writer->WaitFor(*number);
    ReportWriteOutcomes();
    return outcome.ok;
}

void UltimateScript::RequestSave() {
    if (_saveRequested) return;
    _saveRequested = true;
    // A request made after this frame's LateUpdate is handed over in the next frame, which
    // a resting window must then not sleep through.
    Engine::Get().RequestWake(0);
}

void UltimateScript::LateUpdate() {
    if (_saveRequested) SubmitRecord(false);
    if (_writer && _writer->HasOutcomes()) ReportWriteOutcomes();
}

void UltimateScript::ReportWriteOutcomes() {
    for (const BackgroundFileWriter::Outcome& outcome : _writer->TakeOutcomes()) {
        if (outcome.ok)
            _saveFailureShown = false;
        else
            ReportSaveFailure(outcome.error);
    }
}

// The writes asked for land before the root goes (the end of a run or of a test).
void UltimateScript::OnDestroy() {
    if (_saveRequested) SubmitRecord(false);
    _writer.reset();
}

void UltimateScript::ReportSaveFailure(const std::string& error) {
    Tell("Saving the player record failed, the previous file was kept: " + error);
    // Each failure is logged, but only the first of a run reaches the screen: after fail, fail,
    // success, fail the notice has been requested twice.
    if (_saveFailureShown) return;
    _saveFailureShown = true;
    if (GeneralNotification* notice = InfoNotification())
        notice->SetInfo(LocalizationManager::GetLocalizedText("RecordSaveFailed"), true, true);
}

void UltimateScript::OnApplicationPause(bool) { Save(); }
void UltimateScript::OnApplicationQuit() { Save(); }

void UltimateScript::IncreaseGold(int32_t goldAmount) {
    _playerData.PlayerGold = SaturatingAdd(_playerData.PlayerGold, static_cast<int64_t>(goldAmount));
    RequestSave();
    if (!UserGoldChanged.Empty()) UserGoldChanged.Invoke();
}

void UltimateScript::DecreaseGold(int32_t goldAmount) {
    _playerData.PlayerGold = SaturatingSub(_playerData.PlayerGold, static_cast<int64_t>(goldAmount));
    RequestSave();
    if (!UserGoldChanged.Empty()) UserGoldChanged.Invoke();
}

void UltimateScript::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("PlayerGold", static_cast<int64_t>(_playerData.PlayerGold));
    out.Set("PlayerLevel", _playerData.PlayerLevel);
    out.Set("anyOngoingGame", _playerData.anyOngoingGame);
}

}  // namespace spider
