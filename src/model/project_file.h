// The project file (.vrk): an INI text in code page 1250 holding exactly the input record.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/input.h"

namespace vornak {

// A value the reader did not take from the file: the file held text that is no value of the key
// (FileText, as read), a text longer than the limit (FileText, whole), or nothing (FileText empty:
// the key or, with an empty Key, the whole combination section was missing). Section and Key are
// spelt as SaveProject writes them.
struct TUnreadValue {
    std::string Section;
    std::string Key;
    std::optional<std::string> FileText;
};

// Writes the whole record atomically. Returns warnings for the user (texts that code page 1250
// cannot hold exactly); throws FileError when the file cannot be written, leaving any previous
// file intact. With `keep`, every value listed there is written as the file had it (its text, or
// no line at all) instead of the record's value, which the reader took as a default.
std::vector<std::string> SaveProject(const TVornakInput& in, const std::string& path,
                                     const std::vector<TUnreadValue>* keep = nullptr);

// The file's bytes as SaveProject writes them, and the warnings.
std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings = nullptr,
                            const std::vector<TUnreadValue>* keep = nullptr);

// The entries of `unread` whose value is the same in `changed` as in `loaded` (the record it was
// read into): a value a command has since set itself is no longer one the file did not hold.
std::vector<TUnreadValue> UnreadValuesKept(const std::vector<TUnreadValue>& unread,
                                           const TVornakInput& loaded, const TVornakInput& changed);

// True when `path` names an existing regular file that LoadProject would read as a project.
bool IsProjectFile(const std::string& path);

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
// and the value taken instead), every value of the format's sections taken from the example because
// its key or section is missing, every missing combination section, every text cut to its length
// limit (model/text_limits.h), every line with bytes that are no UTF-8 in a UTF-8 file, and every
// broken section header. `unread`, when given, receives the values not taken from the file.
// Throws FileError when the file cannot be read (also: not a regular file, larger than
// kMaxProjectFileBytes) and ProjectContentError when it holds no project; either leaves `in` alone.
std::vector<std::string> LoadProject(TVornakInput& in, const std::string& path,
                                     std::vector<TUnreadValue>* unread = nullptr);

// The same from the file's bytes (after any leading byte-order marks: UTF-8 when the bytes read as
// UTF-8 with at most as many bad bytes as well-formed letters beyond ASCII, the bad bytes becoming
// U+FFFD; code page 1250 otherwise). `name` is the file named in the ProjectContentError.
std::vector<std::string> LoadProjectFromBytes(TVornakInput& in, std::string_view bytes,
                                              const std::string& name = {},
                                              std::vector<TUnreadValue>* unread = nullptr);

}  // namespace vornak
