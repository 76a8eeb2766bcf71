#pragma once
// File access in the app's writable data folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spider {

class Files {
public:
    // The data folder (Application.persistentDataPath): --data-dir, else the XDG data folder.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string path);
    static std::string DefaultDataFolder();

    static bool Exists(const std::string& path);
    static bool EnsureFolder(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target, so the old file stays whole until the new one is complete. False on failure,
    // with the reason in `error`; the old file is then untouched.
    static bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
    static bool Rename(const std::string& from, const std::string& to, std::string& error);
    // Appends one line (a newline is added); creates the file and its folder as needed.
    static bool AppendLine(const std::string& path, const std::string& line);
};

}  // namespace spider
