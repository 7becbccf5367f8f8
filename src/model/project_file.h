// The project file (.vrk): an INI text in code page 1250 holding exactly the input record.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/input.h"

namespace vornak {

// Writes the whole record atomically. Returns warnings for the user (texts that code page 1250
// cannot hold exactly); throws FileError when the file cannot be written, leaving any previous
// file intact.
std::vector<std::string> SaveProject(const TVornakInput& in, const std::string& path);

// The file's bytes as SaveProject writes them, and the warnings.
std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings = nullptr);

// Bytes that hold none of the project file's sections: no project at all (empty, binary, another
// format). Invalid input, not a file error; the message names the file.
class ProjectContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A project file is a few kilobytes; anything larger than this is refused unread.
inline constexpr std::size_t kMaxProjectFileBytes = 16 * 1024 * 1024;

// Fills the whole record, starting from the example data; missing or malformed keys keep their
// defaults. Returns a warning for every value that could not be read (its section, key and text
// and the value taken instead) and every broken section header. Throws FileError when the file
// cannot be read (also: not a regular file, larger than kMaxProjectFileBytes) and
// ProjectContentError when it holds no project; either leaves `in` alone.
std::vector<std::string> LoadProject(TVornakInput& in, const std::string& path);

// The same from the file's bytes (code page 1250, or UTF-8 when the bytes are valid UTF-8, after
// any leading byte-order marks). `name` is the file named in the ProjectContentError.
std::vector<std::string> LoadProjectFromBytes(TVornakInput& in, std::string_view bytes,
                                              const std::string& name = {});

}  // namespace vornak
