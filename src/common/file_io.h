// Reading whole files and replacing files atomically; errors name the file.
#pragma once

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

std::string ReadFileBytes(const std::string& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// failure at any point leaves the previous file as it was.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace vornak
