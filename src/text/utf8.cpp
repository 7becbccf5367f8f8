// UTF-8 decoding and measuring.
#include "text/utf8.h"

namespace vornak {

namespace {

// Length of a well-formed sequence starting at pos, or 0 if malformed.
std::size_t SequenceLength(std::string_view s, std::size_t pos, char32_t* cp) {
    // Requires pos < s.size(), because s[pos] is read unchecked; every caller loops only while
    // that holds.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t value;
    char32_t minimum;
    // The lead byte fixes the length, its payload bits, and the smallest code point that needs
    // that length. A stray continuation byte (0x80-0xBF) or a lead of 0xF8 and up falls to the
    // malformed case.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, so no byte past the end is read.
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For example, C3 A9 gives 0x03, then (0x03 << 6) |
        // 0x29 = 0xE9.
        value = (value << 6) | (b & 0x3F);
    }
    // Rejects overlongs (C0 80 decodes to 0, below 0x80), UTF-16 surrogates, and values past
    // U+10FFFF (F4 90 80 80 is 0x110000).
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *cp = value;
    return len;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    char32_t cp = 0;
    const std::size_t len = SequenceLength(text, pos, &cp);
    if (len == 0) {
        ++pos;
        return U'\uFFFD';
    }
    pos += len;
    return cp;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // The counter advances once per call, so each malformed byte counts as one character, matching
    // Utf8Prefix.
    for (std::size_t pos = 0; pos < text.size(); ++count)
        NextCodePoint(text, pos);
    return count;
}

bool IsValidUtf8(std::string_view text) {
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = SequenceLength(text, pos, &cp);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

// Malformed bytes are counted one by one. A lone E9 byte gives Malformed 1 and Multibyte 0, while
// "é" as C3 A9 gives Multibyte 1.
TUtf8Census CountUtf8(std::string_view text) {
    TUtf8Census census;
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = SequenceLength(text, pos, &cp);
        if (len == 0) {
            ++census.Malformed;
            ++pos;
        } else {
            if (len > 1) ++census.Multibyte;
            pos += len;
        }
    }
    return census;
}

// Each bad byte becomes its own three-byte U+FFFD, so the result can be longer than the input.
std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = SequenceLength(text, pos, &cp);
        if (len == 0) {
            AppendUtf8(out, U'\uFFFD');
            ++pos;
        } else {
            out.append(text.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

// Uses the same stepping as Utf8Length, so the cut never falls inside a well-formed sequence. The
// prefix's Utf8Length equals min(max_chars, Utf8Length(text)).
std::string_view Utf8Prefix(std::string_view text, std::size_t max_chars) {
    std::size_t pos = 0;
    for (std::size_t chars = 0; pos < text.size() && chars < max_chars; ++chars)
        NextCodePoint(text, pos);
    return text.substr(0, pos);
}

// Chooses the encoded length from the code point's range. For example, U+00E9 gives C3 A9 and
// U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// For U+1F600, 0xF600 remains after the subtraction. Its top ten bits give D800 + 0x3D = D83D and
// its low ten bits give DC00 + 0x200 = DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A pair is joined only when a high surrogate is directly followed by a low one, and ++i
        // then consumes the low half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace vornak
