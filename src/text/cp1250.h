// Conversion between the program's UTF-8 text and Windows code page 1250, used only where
// a file format demands the code page (the project file, DXF).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornak {

std::string Cp1250ToUtf8(std::string_view bytes);

struct TCp1250Encoding {
    std::string Bytes;
    // Each character the code page cannot hold, once, in order of first appearance (UTF-8).
    // Such characters are written as '?'.
    std::vector<std::string> Unencodable;
};

TCp1250Encoding Utf8ToCp1250(std::string_view text);

// The code page's byte of one character, or -1 when the code page cannot hold it.
int Cp1250Byte(char32_t cp);

}  // namespace vornak
