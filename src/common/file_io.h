// Reading whole files and replacing files atomically; errors name the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

// A file that cannot be read or written. The message is for the user and names the file.
class FileError : public std::runtime_error {
  public:
    FileError(std::string message, std::string path)
        : std::runtime_error(std::move(message)), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// The whole content of a regular file (also through symbolic links). A FIFO, a device, a socket or
// a folder is refused without blocking on it, and so is a file larger than `max_bytes` (also one
// that grows past it while being read).
std::string ReadFileBytes(const std::string& path,
                          std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// Writes a temporary file in the folder of the file that is replaced, flushes it to disk and
// renames it over that file, so a failure at any point leaves the previous file as it was. A
// symbolic link is followed to its final target, which is replaced and the link kept; a target
// that exists and is read-only (no write permission for anyone, or not writable by this user) is
// refused, as is anything but a regular file in the way.
// On Windows the same with ReplaceFileW (keeping the replaced file's attributes and security) or
// MoveFileExW with write-through; paths are UTF-8 and reach the system as UTF-16.
// Before the temporary file is made, stale temporaries of killed saves in that folder are removed
// (see RemoveStaleTemporaries).
void WriteFileAtomic(const std::string& path, std::string_view bytes);

struct TFileBytes {
    std::string Path;
    std::string Bytes;
};

// Replaces a set of files that belong together (a drawing and its companions): every file is
// written to its temporary file first and the renames start only when all of them are complete, so
// a failure while writing leaves every old file as it was. The renames of a set are made under a
// lock of the target folder, so two programs writing sets into one folder at once never leave a
// mixture of both.
void WriteFileSetAtomic(const std::vector<TFileBytes>& files);

// The name pattern of our temporary files: ".vornak-" and six letters or digits.
bool IsOwnTemporaryName(std::string_view file_name);

// Removes the temporary files of our own pattern in `folder` that were last written longer than
// `age` ago: what a save killed between creating its temporary file and the rename leaves behind.
// A younger one may belong to a save in progress and stays. Failures are ignored: the cleaning never
// stops a save. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age = std::chrono::hours(1));

// The reason of a failed system call for a message: the Croatian text of the common errno values,
// "Datoteka ne postoji", or "Greška sustava N" for the others (never the C library's English text).
std::string SystemErrorText(int err);

// The message of an exception for the engineer, in Croatian: the messages of this program as they
// are, and for what the standard library throws in its own English words (memory, file-system and
// system errors) a Croatian text.
std::string ErrorMessage(const std::exception& e);

// The last path component, after the last '/' (on Windows also '\\'); UTF-8 kept as it is.
std::string FileNameOf(const std::string& path);

}  // namespace vornak
