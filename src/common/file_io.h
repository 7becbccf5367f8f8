// Reading whole files and replacing files atomically; errors name the file.
#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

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
void WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace vornak
