#pragma once
// File access in the app's writable data folder. Nothing here throws: every failure comes
// back as a value with the reason in words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spider {

enum class ReadStatus {
    Ok,
    NotFound,   // no such file: the normal first start
    NotAFile,   // a folder or a device stands at the path
    TooLarge,   // larger than the caller's limit, so not read at all
    Failed,     // the system refused or failed the read (permission, I/O error ...)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<uint8_t> bytes;  // the whole file when status is Ok
    std::string error;           // why not, in words, otherwise
    bool ok() const { return status == ReadStatus::Ok; }
};

class Files {
public:
    // The data folder (Application.persistentDataPath): --data-dir, else the XDG data folder.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string path);
    static std::string DefaultDataFolder();

    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    static bool IsRegularFile(const std::string& path);
    static bool EnsureFolder(const std::string& path);
    // Reads a whole regular file of at most `maxBytes`.
    static ReadResult Read(const std::string& path, uint64_t maxBytes = kDefaultReadLimit);
    // The bytes of a readable file, or nothing (when the reason does not matter).
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target, so the old file stays whole until the new one is complete. False on failure,
    // with the reason in `error`; the old file is then untouched.
    // The temporary is always created new (never opened through a link or over a file).
    static bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
    // The same, but only where nothing stands at `path` yet: false (error "... already exists")
    // rather than replace anything.
    static bool WriteNew(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
    // Renames only where nothing stands at `to`.
    static bool RenameNew(const std::string& from, const std::string& to, std::string& error);
    static bool Rename(const std::string& from, const std::string& to, std::string& error);
    // Appends one whole line (a newline is added) to a log, creating the file and its folder
    // as needed. A log past kLogFileBytes is moved to PATH.old (replacing the older copy) and
    // begun again; a line is written whole or not at all; no line is written while the volume
    // has less than kLogReserveBytes free, which stay for the player's record. False when
    // the line was not written.
    static bool AppendLine(const std::string& path, const std::string& line);

    static constexpr uint64_t kDefaultReadLimit = uint64_t{64} << 20;
    static constexpr uint64_t kLogFileBytes = uint64_t{256} << 10;
    static constexpr uint64_t kLogReserveBytes = uint64_t{256} << 10;
};

}  // namespace spider
