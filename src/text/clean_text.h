// The one cleaning every text gets before any writer puts it into a file or onto a canvas:
// characters no document can carry are dropped (C0 controls other than tab, line feed and carriage
// return; DEL; the C1 controls; the Unicode noncharacters U+FDD0..U+FDEF and U+xxFFFE/U+xxFFFF),
// and a lone surrogate becomes U+FFFD, as a malformed UTF-8 sequence does. Tabs and line breaks
// stay: each format has its own way of writing them.
#pragma once

#include <string>
#include <string_view>

namespace vornak {

// True for a character the cleaning drops.
bool IsDroppedCharacter(char32_t cp);

// The UTF-8 text cleaned; a malformed sequence becomes U+FFFD.
std::string CleanText(std::string_view utf8);

// The UTF-16 text cleaned; a lone surrogate becomes U+FFFD, a pair is one character.
std::u16string CleanText(std::u16string_view text);

}  // namespace vornak
