#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace spider {
namespace fs = std::filesystem;
namespace {
std::string dataFolder;
std::mutex appendMutex;
}  // namespace

std::string Files::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spider";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spider";
    return "./spider-data";
}

const std::string& Files::DataFolder() {
    if (dataFolder.empty()) dataFolder = DefaultDataFolder();
    return dataFolder;
}

void Files::SetDataFolder(std::string path) { dataFolder = std::move(path); }

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::EnsureFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Files::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    fs::path target(path);
    if (target.has_parent_path()) EnsureFolder(target.parent_path().string());
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = std::string("cannot flush ") + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot replace ") + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}

bool Files::AppendLine(const std::string& path, const std::string& line) {
    std::lock_guard lock(appendMutex);
    fs::path p(path);
    if (p.has_parent_path()) EnsureFolder(p.parent_path().string());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace spider
