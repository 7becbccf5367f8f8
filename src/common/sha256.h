// SHA-256 (FIPS 180-4) of a byte string, for the checksum a report states of its project file:
// the same number `sha256sum` prints, so a checker can confirm which file a report was made from.
#pragma once

#include <string>
#include <string_view>

namespace vornak {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace vornak
