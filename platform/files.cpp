#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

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
    static bool used = false;
    const char* name = std::getenv("SPIDER_TEST_FAIL_FIRST_READ");
    if (!name || !*name) return false;
    std::lock_guard lock(mutex);
    if (used || fs::path(path).filename() != name) return false;
    used = true;
    return true;
}

// Test builds only: SPIDER_TEST_WRITE_STEPS=NAME,NAME... numbers each step that changes a
// file of those names (creating its temporary copy, renaming that over it, appending a
// line), one line "write step N: KIND NAME" each on stderr; SPIDER_TEST_KILL_AT_WRITE=N ends
// the process at once, as a crash would, just before step N.
void WriteStep(const char* kind, const std::string& path) {
    static std::mutex mutex;
    static int count = 0;
    const char* names = std::getenv("SPIDER_TEST_WRITE_STEPS");
    if (!names || !*names) return;
    const std::string name = fs::path(path).filename().string();
    const std::string list = std::string(",") + names + ",";
    if (list.find("," + name + ",") == std::string::npos) return;
    std::lock_guard lock(mutex);
    ++count;
    const char* kill = std::getenv("SPIDER_TEST_KILL_AT_WRITE");
    if (kill && std::atoi(kill) == count) {
        std::fprintf(stderr, "killed before write step %d: %s %s\n", count, kind, name.c_str());
        std::fflush(stderr);
        std::_Exit(9);
    }
    std::fprintf(stderr, "write step %d: %s %s\n", count, kind, name.c_str());
}
#else
bool InjectedReadFault(const std::string&) { return false; }
void WriteStep(const char*, const std::string&) {}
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

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Writes every byte and flushes it to the disk.
bool WriteAllAndSync(int fd, const std::vector<uint8_t>& bytes, const std::string& name, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("write", name, errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = Reason("flush", name, errno);
        return false;
    }
    return true;
}

// A temporary file of our own beside `path`: created new, never through a link or over
// something already there. A plain file or a link left at the name (a run killed while
// writing, or planted) is removed first; unlink removes a link itself, never its target.
int CreateTemporary(const std::string& tmp, std::string& error) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        if (::lstat(tmp.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && ::unlink(tmp.c_str()) == 0)
            fd = ::open(tmp.c_str(), kFlags, 0644);
        else
            errno = EEXIST;
    }
    if (fd < 0) error = Reason("create", tmp, errno);
    return fd;
}

void SyncFolderOf(const fs::path& target) {
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The whole of `bytes` in a new temporary beside `path`, then moved to `path`: over what is
// there, or, with `replace` false, only where nothing is.
bool WriteThroughTemporary(const std::string& path, const std::vector<uint8_t>& bytes, bool replace, std::string& error) {
    fs::path target(path);
    if (target.has_parent_path()) Files::EnsureFolder(target.parent_path().string());
    const std::string tmp = path + ".tmp";
    WriteStep("write", path);
    Fd file{CreateTemporary(tmp, error)};
    if (file.fd < 0) return false;
    if (!WriteAllAndSync(file.fd, bytes, tmp, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(std::exchange(file.fd, -1));
    const unsigned flags = replace ? 0u : RENAME_NOREPLACE;
    WriteStep("rename", path);
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), flags) != 0) {
        const int err = errno;
        error = err == EEXIST ? path + " already exists" : Reason("replace", path, err);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolderOf(target);  // makes the rename itself durable
    return true;
}

}  // namespace

bool Files::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return WriteThroughTemporary(path, bytes, true, error);
}

bool Files::WriteNew(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return WriteThroughTemporary(path, bytes, false, error);
}

bool Files::RenameNew(const std::string& from, const std::string& to, std::string& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    const int err = errno;
    error = err == EEXIST ? to + " already exists" : Reason("rename " + from + " to", to, err);
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    // `error` is left as it was on success.
    if (ec) error = ec.message();
    return !ec;
}

bool Files::AppendLine(const std::string& path, const std::string& line) {
    std::lock_guard lock(appendMutex);
    fs::path p(path);
    if (p.has_parent_path()) EnsureFolder(p.parent_path().string());
    const std::string whole = line + '\n';
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    Fd file{::open(path.c_str(), kFlags, 0644)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The volume's last space is the record's: a log never takes it.
    struct statvfs vfs {};
    if (::fstatvfs(file.fd, &vfs) == 0 &&
        static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize < kLogReserveBytes + whole.size())
        return false;
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > 0 && size + whole.size() > kLogFileBytes) {
        // One older copy is kept; the one before it goes.
        if (::rename(path.c_str(), (path + ".old").c_str()) != 0) return false;
        ::close(std::exchange(file.fd, ::open(path.c_str(), kFlags | O_EXCL, 0644)));
        if (file.fd < 0) return false;
        size = 0;
    }
    WriteStep("append", path);
    const ssize_t n = ::write(file.fd, whole.data(), whole.size());
    if (n == static_cast<ssize_t>(whole.size())) return true;
    // Never half a line: what part of it was written goes again.
    if (n > 0 && ::ftruncate(file.fd, static_cast<off_t>(size)) != 0) return false;
    return false;
}

}  // namespace spider
