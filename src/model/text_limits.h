// The longest texts a project holds, in characters (code points): a title still fits the report's
// page and the drawing sheet, and every export stays within its format's limits. The file reader
// cuts a longer text with a warning; the window's boxes take no more.
#pragma once

#include <cstddef>

namespace vornak {

// Projekt, Građevina, Pozicija, Projektant, Kontrolirao, Tvrtka, the drawing's number, revision
// and date: the texts of the project.
inline constexpr std::size_t kMaxProjectTextLength = 200;
// The name of a load combination.
inline constexpr std::size_t kMaxLoadCaseNameLength = 80;

}  // namespace vornak
