// Dropping the characters no document format can carry.
#include "text/clean_text.h"

#include "text/utf8.h"

namespace vornak {

// Tab, LF and CR are kept before the range test, because they lie below 0x20. The test (cp &
// 0xFFFE) == 0xFFFE matches U+xxFFFE and U+xxFFFF in every plane, for example 0x1FFFF. The bound
// keeps values beyond U+10FFFF out.
bool IsDroppedCharacter(char32_t cp) {
    if (cp == U'\t' || cp == U'\n' || cp == U'\r') return false;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
    if (cp >= 0xFDD0 && cp <= 0xFDEF) return true;
    return (cp & 0xFFFE) == 0xFFFE && cp <= 0x10FFFF;
}

std::string CleanText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, pos);
        if (!IsDroppedCharacter(cp)) AppendUtf8(out, cp);
    }
    return out;
}

// A high surrogate followed by a low one makes one code point. For example, D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other surrogate becomes U+FFFD.
std::u16string CleanText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        char32_t cp = u;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (!IsDroppedCharacter(cp)) AppendUtf16(out, cp);
    }
    return out;
}

}  // namespace vornak
