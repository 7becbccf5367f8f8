// Symbol markup conversions.
#include "text/markup.h"
#include "text/user_text.h"

#include <algorithm>
#include <cstdint>

#include "text/clean_text.h"
#include "text/utf8.h"

namespace vornak {

// Each entry holds a token's markup, its plain text (mode 0), its CAD text (mode 1) and its code
// point, which mode 2 writes as a decimal reference. For example, "\sig" becomes "&#963;" in mode
// 2.
const std::array<TTok, 27> kTokens = {{
    {"\\Rightarrow", "=>", "=>", 8658},
    {"\\cdot", "\u00B7", "\u00B7", 183},
    {"\\sig", "sigma", "\\U+03C3", 963},
    {"\\phi", "fi", "\\U+03C6", 966},
    {"\\gam", "gama", "\\U+03B3", 947},
    {"\\Del", "Delta", "\\U+0394", 916},
    {"\\eps", "eps", "\\U+03B5", 949},
    {"\\rho", "ro", "\\U+03C1", 961},
    {"\\mu", "mi", "\\U+03BC", 956},
    {"\\ome", "omega", "\\U+03C9", 969},
    {"\\nu", "ni", "\\U+03BD", 957},
    {"\\tau", "tau", "\\U+03C4", 964},
    {"\\alp", "alfa", "\\U+03B1", 945},
    {"\\bet", "beta", "\\U+03B2", 946},
    {"\\eta", "eta", "\\U+03B7", 951},
    {"\\lam", "lambda", "\\U+03BB", 955},
    {"\\xi", "ksi", "\\U+03BE", 958},
    {"\\fi", "fi", "%%c", 216},
    {"\\le", "<=", "<=", 8804},
    {"\\ge", ">=", ">=", 8805},
    {"\\^2", "2", "2", 178},
    {"\\^3", "3", "3", 179},
    {"\\sqr", "sqrt", "sqrt", 8730},
    {"\\pi", "pi", "\\U+03C0", 960},
    {"\\psi", "psi", "\\U+03C8", 968},
    {"\\deg", " st.", "%%d", 176},
    {"\\Sig", "Suma", "\\U+03A3", 931},
}};

namespace {

// Replaces every occurrence left to right; inserted text is never rescanned.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // With no match the text is left untouched and nothing is copied.
    std::string::size_type pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::string::size_type last = 0;
    while (pos != std::string::npos) {
        // The search resumes after the replaced match. Inserted text is never searched again, so a
        // replacement that contains `from` cannot loop.
        out.append(text, last, pos - last);
        out.append(to);
        last = pos + from.size();
        pos = text.find(from, last);
    }
    out.append(text, last, std::string::npos);
    text = std::move(out);
}

// "&#" digits ";" at s[i]: the code it names and the length of the reference, or 0 when there is
// no complete reference there. A code that no UTF-16 character holds (a surrogate, beyond
// U+10FFFF) is not a reference either, so it never yields a broken string.
std::size_t NumericReference(const std::u16string& s, std::size_t i, char32_t& code) {
    if (s[i] != u'&' || i + 1 >= s.size() || s[i + 1] != u'#') return 0;
    std::size_t j = i + 2;
    std::uint64_t value = 0;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
        // The value is capped at 0x110000, so a long run of digits cannot overflow. The capped
        // value is then rejected by the range check below.
        value = std::min<std::uint64_t>(value * 10 + (s[j] - u'0'), 0x110000);
        ++j;
    }
    // A reference needs at least one digit and a closing ';'. Otherwise 0 is returned and the '&'
    // is treated as plain text.
    if (j == i + 2 || j >= s.size() || s[j] != u';') return 0;
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code = static_cast<char32_t>(value);
    return j + 1 - i;
}

// The references UserText writes, back to their characters; other text is kept as it is.
std::string DecodeUserEscapes(std::string out) {
    if (out.find("&#") == std::string::npos) return out;
    // Runs only when some "&#" is present. Each escape is replaced over the whole text in turn.
    ReplaceAll(out, "&#92;", "\\");
    ReplaceAll(out, "&#95;", "_");
    // Last, so that a user's "&#92;" (written "&#38;#92;") stays as typed.
    ReplaceAll(out, "&#38;", "&");
    return out;
}

}  // namespace

// The same rule as NumericReference, applied to UTF-8 bytes. For example, "&#963;" at i yields
// code 963 and length 6.
std::size_t NumericReferenceAt(std::string_view s, std::size_t i, char32_t& code) {
    if (i + 1 >= s.size() || s[i] != '&' || s[i + 1] != '#') return 0;
    std::size_t j = i + 2;
    std::uint64_t value = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(s[j] - '0'), 0x110000);
        ++j;
    }
    if (j == i + 2 || j >= s.size() || s[j] != ';') return 0;
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code = static_cast<char32_t>(value);
    return j + 1 - i;
}

// Escapes the three characters that markup and its decoding treat specially, so text typed by a
// user is never read as a token. For example, "a_b" becomes "a&#95;b". DecodeUserEscapes turns
// these escapes back into their characters.
std::string UserText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            out += "&#92;";
        else if (c == '_')
            out += "&#95;";
        else if (c == '&')
            out += "&#38;";
        else
            out += c;
    }
    return out;
}

std::string ConvertMarkup(std::string_view text, int mode) {
    std::string out(text);
    // Without a backslash no token can match, so only the user escapes need handling. Mode 2
    // leaves them as references, for MarkupToUnicode to decode.
    if (text.find('\\') == std::string_view::npos) return mode == 2 ? out : DecodeUserEscapes(std::move(out));
    // Mode 0 gives plain text, mode 1 gives CAD text, and any other mode gives numeric references.
    for (const TTok& tok : kTokens) {
        if (mode == 0) {
            ReplaceAll(out, tok.Markup, tok.PlainText);
        } else if (mode == 1) {
            ReplaceAll(out, tok.Markup, tok.CadText);
        } else {
            ReplaceAll(out, tok.Markup, "&#" + std::to_string(tok.CodePoint) + ";");
        }
    }
    return mode == 2 ? out : DecodeUserEscapes(std::move(out));
}

std::string MarkupToPlain(std::string_view text) {
    return ConvertMarkup(text, 0);
}
std::string MarkupToCad(std::string_view text) {
    return ConvertMarkup(text, 1);
}
std::string MarkupToEntities(std::string_view text) {
    return ConvertMarkup(text, 2);
}

// Every token and every user escape first becomes a "&#N;" reference. Only after conversion to
// UTF-16 are the references decoded. The scan does not reread a decoded character: a user's
// "&#92;", escaped as "&#38;#92;", yields "&" followed by "#92;".
std::u16string MarkupToUnicode(std::string_view text) {
    const std::string t = MarkupToEntities(text);
    std::u16string decoded;
    decoded.reserve(t.size());
    for (std::size_t pos = 0; pos < t.size();)
        AppendUtf16(decoded, NextCodePoint(t, pos));

    std::u16string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size();) {
        char32_t code = 0;
        if (const std::size_t len = NumericReference(decoded, i, code); len > 0) {
            AppendUtf16(out, code);
            i += len;
        } else {
            out.push_back(decoded[i]);
            ++i;
        }
    }
    // Cleaning comes last, so a control character produced by a reference, such as "&#1;", is
    // dropped too.
    return CleanText(out);
}

}  // namespace vornak
