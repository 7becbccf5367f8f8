// What the POSIX and the Windows file layers share: the messages, and the steps of a replacement.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vornak::file_detail {

[[noreturn]] void ThrowReadReason(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowWriteReason(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowNotRegular(const std::string& path);
[[noreturn]] void ThrowTooLarge(const std::string& path, std::size_t max_bytes);

inline constexpr std::string_view kTemporaryPrefix = ".vornak-";
inline constexpr std::size_t kTemporarySuffixLength = 6;

// The Croatian text of an errno value, nullptr for one the table does not hold.
const char* CroatianErrnoText(int err);

// The folder part of a path ("." for a bare name); on Windows '\\' separates as well.
std::string FolderOf(const std::string& path);

// A file written completely to its temporary file beside the file it is to replace.
struct TPendingFile {
    std::string Path;       // as the caller named it, for messages
    std::string Target;     // the file that is replaced (a symbolic link's final target)
    std::string Temporary;  // the complete temporary file, flushed to disk
};

// Checks the target, removes stale temporaries in its folder, writes `bytes` to a new temporary
// file there and flushes it. Throws FileError (and leaves no temporary file) on failure.
TPendingFile WriteTemporary(const std::string& path, std::string_view bytes);
// Renames the temporary file over the target; on failure removes it and throws FileError.
void CommitTemporary(const TPendingFile& file);
// Removes the temporary file of a replacement that is given up.
void DiscardTemporary(const TPendingFile& file) noexcept;

// Held while the files of a set are renamed into one folder. Another program holding it makes the
// constructor wait. A lock that cannot be taken at all (a file system without locks) is not an
// error: the set is still written, only without the protection against a concurrent set.
class TFolderLock {
  public:
    explicit TFolderLock(const std::string& folder);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

  private:
    void* handle_ = nullptr;
    int fd_ = -1;
};

}  // namespace vornak::file_detail
