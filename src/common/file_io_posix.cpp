// The file layer over POSIX calls, so that every error carries errno's reason.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/file_io.h"
#include "common/file_io_internal.h"

namespace vornak {

namespace file_detail {

namespace {

[[noreturn]] void ThrowRead(const std::string& path, int err) {
    ThrowReadReason(path, SystemErrorText(err));
}

[[noreturn]] void ThrowWrite(const std::string& path, int err) {
    ThrowWriteReason(path, SystemErrorText(err));
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Follows a chain of symbolic links to the path they end at, which need not exist yet (a dangling
// link gets its file). A loop ends in ELOOP, as the system's own lookup would.
std::string FinalTarget(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        if (hops == kMaxLinks) ThrowWrite(path, ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) ThrowWrite(path, errno);
        if (static_cast<std::size_t>(n) >= link.size()) ThrowWrite(path, ENAMETOOLONG);
        link.resize(static_cast<std::size_t>(n));
        target = (!link.empty() && link.front() == '/') ? link : FolderOf(target) + "/" + link;
    }
}

}  // namespace

TPendingFile WriteTemporary(const std::string& path, std::string_view bytes) {
    // The file that is really replaced: renaming over a symbolic link would replace the link with
    // a regular file and leave the file it points to with the old content.
    const std::string target = FinalTarget(path);
    struct stat st {};
    mode_t mode;
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) ThrowWrite(path, EISDIR);
        if (!S_ISREG(st.st_mode)) ThrowWriteReason(path, "na tom mjestu nije obična datoteka");
        // Root may write anything, so the permission bits are looked at as well: a file nobody may
        // write to was made read-only on purpose.
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            ThrowWriteReason(path, "datoteka je zaštićena od pisanja");
        // Keep the permissions of the file being replaced.
        mode = st.st_mode & 07777;
    } else {
        // A new file gets the usual 0666 & ~umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // A short name of its own in the same folder (so the rename stays within one file system): a
    // target name near the 255-byte limit leaves no room for a suffix.
    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    std::string tmp =
        (folder == "/" ? std::string() : folder) + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    Fd fd(::mkstemp(tmp.data()));
    if (fd.get() < 0) ThrowWrite(path, errno);
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        ThrowWrite(path, err);
    };
    if (::fchmod(fd.get(), mode) != 0) fail(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) fail(errno);
    if (::close(fd.release()) != 0) fail(errno);
    return {path, target, tmp};
}

void CommitTemporary(const TPendingFile& file) {
    if (::rename(file.Temporary.c_str(), file.Target.c_str()) != 0) {
        const int err = errno;
        ::unlink(file.Temporary.c_str());
        ThrowWrite(file.Path, err);
    }
    // The rename itself is on disk once the folder is; a folder that cannot be synced (some file
    // systems refuse) leaves the file written all the same.
    Fd dir(::open(FolderOf(file.Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void DiscardTemporary(const TPendingFile& file) noexcept {
    ::unlink(file.Temporary.c_str());
}

// flock on the folder itself: it needs no file of its own, and the lock ends with the process.
TFolderLock::TFolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

TFolderLock::~TFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace file_detail

std::string ReadFileBytes(const std::string& path, std::size_t max_bytes) {
    // The type is checked before the file is opened, because opening a FIFO waits for a writer and
    // opening a device may do something; then again on the opened descriptor, in case the path
    // changed in between (opened without blocking, so that even then nothing waits).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) file_detail::ThrowRead(path, errno);
    if (S_ISDIR(st.st_mode)) file_detail::ThrowRead(path, EISDIR);
    if (!S_ISREG(st.st_mode)) file_detail::ThrowNotRegular(path);
    file_detail::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) file_detail::ThrowRead(path, errno);
    if (::fstat(fd.get(), &st) != 0) file_detail::ThrowRead(path, errno);
    if (S_ISDIR(st.st_mode)) file_detail::ThrowRead(path, EISDIR);
    if (!S_ISREG(st.st_mode)) file_detail::ThrowNotRegular(path);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > max_bytes) file_detail::ThrowTooLarge(path, max_bytes);

    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            file_detail::ThrowRead(path, errno);
        }
        if (n == 0) break;
        // A file may grow while it is read, and some report no size at all (/proc).
        if (static_cast<std::size_t>(n) > max_bytes - data.size())
            file_detail::ThrowTooLarge(path, max_bytes);
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

}  // namespace vornak

#endif  // !_WIN32
