// File helpers over POSIX calls, so that every error carries errno's reason.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <utility>

namespace vornak {

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

[[noreturn]] void ThrowRead(const std::string& path, int err) {
    throw FileError("Datoteku \"" + path + "\" nije moguće pročitati: " + Reason(err) + ".", path);
}

[[noreturn]] void ThrowWrite(const std::string& path, int err) {
    throw FileError("Datoteku \"" + path + "\" nije moguće spremiti: " + Reason(err) + ".", path);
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

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowRead(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) ThrowRead(path, errno);
    if (S_ISDIR(st.st_mode)) ThrowRead(path, EISDIR);
    std::string data;
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowRead(path, errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::string tmp = path + ".XXXXXX";
    Fd fd(::mkstemp(tmp.data()));
    if (fd.get() < 0) ThrowWrite(path, errno);
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        ThrowWrite(path, err);
    };

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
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
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace vornak
