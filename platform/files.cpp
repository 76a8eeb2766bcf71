/*
 * Turns POSIX and std::filesystem calls into results a caller can test: queries and renames use
 * the error_code overloads, reads return a status with text, and atomic writes fill an error
 * string. The data folder path lives in the engine state, so an engine reset forgets it and the
 * next request works it out again. A read keeps one descriptor from the first check to the end of
 * the file and applies the size limit twice. Whole files are replaced by rename, while appends
 * from all threads queue on one lock.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine_state.h"

namespace spider {
namespace fs = std::filesystem;
namespace {
// One lock for every path. It keeps lines from two threads of this process whole, but does not
// hold back another process.
std::mutex appendMutex;
}  // namespace

// The first variable that is set and not empty wins. With HOME=/home/u alone the result is
// /home/u/.local/share/spider; with neither, the folder is relative to the working directory.
std::string Files::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spider";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spider";
    return "./spider-data";
}

const std::string& Files::DataFolder() {
    std::string& folder = detail::State().dataFolder;
    // The answer is kept, so later changes to the environment have no effect on it. The returned
    // reference points into the engine state and must not be held across Engine::Reset.
    if (folder.empty()) folder = DefaultDataFolder();
    return folder;
}

// Neither checks nor creates the folder. An empty path brings back the default at the next
// DataFolder call.
void Files::SetDataFolder(std::string path) { detail::State().dataFolder = std::move(path); }

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // An error while looking, such as a parent that may not be searched, counts as absent.
    return fs::exists(path, ec);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::EnsureFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the folder itself because create_directories also returns false when it was there
    // already. A plain file at the path gives false.
    return fs::is_directory(path, ec);
}

namespace {

ReadResult ReadFailure(ReadStatus status, std::string error) {
    ReadResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

std::string Reason(const std::string& what, const std::string& path, int err) {
    return "cannot " + what + " " + path + ": " + std::strerror(err);
}

#ifdef SPIDER_FAULT_INJECTION
// Test builds only: SPIDER_TEST_FAIL_FIRST_READ=NAME makes the first read of a file named
// NAME fail with an I/O error, as a failing disk would.
bool InjectedReadFault(const std::string& path) {
    static std::mutex mutex;
    // Static, so the fault is spent once per process and an engine reset does not arm it again.
    static bool used = false;
    const char* name = std::getenv("SPIDER_TEST_FAIL_FIRST_READ");
    if (!name || !*name) return false;
    std::lock_guard lock(mutex);
    if (used || fs::path(path).filename() != name) return false;
    used = true;
    return true;
}
#else
bool InjectedReadFault(const std::string&) { return false; }
#endif

}  // namespace

ReadResult Files::Read(const std::string& path, uint64_t maxBytes) {
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the regular-file check
    // below then turns the pipe away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once: it is needed twice, and later library calls may change errno.
        const int err = errno;
        return ReadFailure(err == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed, Reason("open", path, err));
    }
    struct FdCloser {
        int fd;
        // Closes the descriptor on each return below, the failures included.
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Inspects the open descriptor, not the path, so the file checked is the file read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return ReadFailure(ReadStatus::Failed, Reason("inspect", path, errno));
    if (!S_ISREG(st.st_mode)) return ReadFailure(ReadStatus::NotAFile, path + " is not a regular file");
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes)
        return ReadFailure(ReadStatus::TooLarge, path + " holds " + std::to_string(size) + " bytes, more than the " +
                                                     std::to_string(maxBytes) + " it may hold");
    if (InjectedReadFault(path)) return ReadFailure(ReadStatus::Failed, Reason("read", path, EIO));
    ReadResult r;
    r.bytes.reserve(static_cast<size_t>(size));
    // Read to the end, not to the measured size: the file may change while it is read.
    uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before any data came; nothing is lost by asking again.
            if (errno == EINTR) continue;
            return ReadFailure(ReadStatus::Failed, Reason("read", path, errno));
        }
        if (n == 0) break;
        // Checked before the chunk is added: with a limit of 100, 90 bytes held and 20 more read,
        // the result is TooLarge and carries no bytes.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes)
            return ReadFailure(ReadStatus::TooLarge, path + " grew past the " + std::to_string(maxBytes) +
                                                         " bytes it may hold while it was read");
        r.bytes.insert(r.bytes.end(), chunk, chunk + n);
    }
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path) {
    // Uses the default limit of 64 MiB, so a larger file also comes back as nothing.
    ReadResult r = Read(path);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

bool Files::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    fs::path target(path);
    if (target.has_parent_path()) EnsureFolder(target.parent_path().string());
    std::string tmp = path + ".tmp";
    // The name is fixed per target, so a temporary left by a killed run is emptied and used again.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // One write may take fewer bytes than asked, so each turn goes on from `done`. An empty vector
    // skips the loop and produces an empty file.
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
    // Must come before the rename; otherwise a power cut could leave the new name on data that
    // never reached the disk.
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
    // Failure here is not reported, since the target already holds the new content.
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    // `error` is left as it was on success.
    if (ec) error = ec.message();
    return !ec;
}

bool Files::AppendLine(const std::string& path, const std::string& line) {
    // Declared before the stream, so the stream closes and flushes while the lock is still held.
    std::lock_guard lock(appendMutex);
    fs::path p(path);
    if (p.has_parent_path()) EnsureFolder(p.parent_path().string());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace spider
