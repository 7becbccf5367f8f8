// The project file (.vrk): an INI text in code page 1250 holding exactly the input record.
#pragma once

#include <string>
#include <vector>

#include "model/input.h"

namespace vornak {

// Writes the whole record atomically. Returns warnings for the user (texts that code page 1250
// cannot hold exactly); throws FileError when the file cannot be written, leaving any previous
// file intact.
std::vector<std::string> SaveProject(const TVornakInput& in, const std::string& path);

// The file's bytes as SaveProject writes them, and the warnings.
std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings = nullptr);

// Fills the whole record, starting from the example data; missing or malformed keys keep their
// defaults. Throws FileError when the file cannot be read.
void LoadProject(TVornakInput& in, const std::string& path);

// The same from the file's bytes (code page 1250, or UTF-8 when the bytes are valid UTF-8).
void LoadProjectFromBytes(TVornakInput& in, std::string_view bytes);

}  // namespace vornak
