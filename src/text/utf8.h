// UTF-8 helpers: the program keeps all text as UTF-8 and measures it in code points; UTF-16 only
// where a canvas takes text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vornak {

// Number of code points; a malformed byte counts as one character.
std::size_t Utf8Length(std::string_view text);

// True when every byte sequence is well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Decodes the code point starting at text[pos] and advances pos. A malformed sequence
// yields U+FFFD and advances by one byte, so every input terminates.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// How a byte string reads as UTF-8: its well-formed sequences of more than one byte, and its bytes
// that belong to no well-formed sequence.
struct TUtf8Census {
    std::size_t Multibyte = 0;
    std::size_t Malformed = 0;
};
TUtf8Census CountUtf8(std::string_view text);

// The text with every byte that belongs to no well-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// At most `max_chars` code points from the start, cut between two code points.
std::string_view Utf8Prefix(std::string_view text, std::size_t max_chars);

void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 for the canvases, which take text as UTF-16 like the fonts' character maps: a code point
// beyond U+FFFF becomes a surrogate pair.
void AppendUtf16(std::u16string& out, char32_t cp);

// UTF-16 to UTF-8 for backends that write UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vornak
