// Structural checks of the files the writers make, strict enough that a user text breaking out of its
// place shows: each returns an empty string when the bytes are well formed, otherwise what is wrong
// and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace vornak::fuzz {

// Checks the bytes that the RTF, XML, DXF, STEP, PDF and EMF writers make, each format in one pass
// over a string_view with no state shared between calls, so the checks can run in any order. The
// small helpers (hex digits, XML characters and names, references, undefined code-page bytes,
// little-endian words) are shared among them. Where a position is known, a failure message is
// built with At, giving the first offending byte offset so a fuzzer report points straight at the
// broken spot.
inline std::string At(std::string_view what, std::size_t pos) {
    return std::string(what) + " at byte " + std::to_string(pos);
}

// Both cases of letter are accepted; used for RTF \'hh, XML hex references and the STEP hex
// escapes.
inline bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RTF: 7-bit bytes only, braces balanced and never closed below the document's group, "\'" with two
// hex digits, "\u" with a 16-bit signed number.
inline std::string CheckRtf(std::string_view rtf) {
    // Empty or short input fails here, so the loop below always starts on the opening brace.
    if (!rtf.starts_with("{\\rtf1")) return "no {\\rtf1 at the start";
    // Open groups; the leading "{" makes it 1 and it must return to 0 only at the last closing
    // brace.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const auto c = static_cast<unsigned char>(rtf[i]);
        if (c >= 0x80) return At("a byte beyond 7 bits", i);
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // The decrement comes first, so a "}" with no group open drives depth to -1.
            if (--depth < 0) return At("an unbalanced }", i);
            // Once the outermost group closes only CR and LF may follow; "{\rtf1 x}}" fails at the
            // first brace, since another "}" follows it.
            if (depth == 0 && rtf.substr(i + 1).find_first_not_of("\r\n") != std::string_view::npos)
                return At("text after the document's group", i);
        } else if (c == '\\') {
            // A trailing backslash has nothing to escape.
            if (i + 1 >= rtf.size()) return "a backslash at the end";
            const char next = rtf[i + 1];
            if (next == '\'') {
                // Needs both hex digits in range; "\'e8" is four bytes, three skipped here and one
                // by the loop.
                if (i + 3 >= rtf.size() || !IsHex(rtf[i + 2]) || !IsHex(rtf[i + 3]))
                    return At("a bad \\'hh", i);
                i += 3;
            } else if (next == 'u' && i + 2 < rtf.size() &&
                       (rtf[i + 2] == '-' || (rtf[i + 2] >= '0' && rtf[i + 2] <= '9'))) {
                // Digits start after an optional minus; the sign is not used in the bound below.
                std::size_t j = i + 2 + (rtf[i + 2] == '-' ? 1 : 0);
                long value = 0;
                const std::size_t digits = j;
                // Accumulation stops at 100000, so long digit runs cannot overflow and still fail
                // the bound; only the magnitude is bounded, to 32768.
                while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9' && value < 100000)
                    value = value * 10 + (rtf[j++] - '0');
                if (j == digits || value > 32768) return At("a bad \\uN", i);
                // Leaves i on the last digit so the loop's ++i lands on the byte after the number.
                i = j - 1;
            } else {
                // Skipping the next byte means escaped "\{", "\}" and "\\" never change depth; the
                // rest of a control word's letters are plain 7-bit bytes the loop passes over.
                ++i;  // a control symbol or the first letter of a control word
            }
        }
    }
    return depth == 0 ? "" : "unclosed groups at the end";
}

// The XML 1.0 character set: most C0 controls, the surrogates and U+FFFE and U+FFFF are excluded.
inline bool IsXmlChar(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Names are ASCII only, so a tag name with a non-ASCII letter is reported as bad.
inline bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
inline bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An entity or character reference at xml[pos] == '&'; returns its length, 0 when malformed.
inline std::size_t XmlReference(std::string_view xml, std::size_t pos) {
    // The reference runs from '&' to the first ';' after it.
    const std::size_t end = xml.find(';', pos);
    // At most 12 bytes from '&' to ';', which also keeps long digit runs short.
    if (end == std::string_view::npos || end - pos > 12) return 0;
    const std::string_view ref = xml.substr(pos + 1, end - pos - 1);
    // The returned length includes '&' and ';': "&amp;" gives 5.
    if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") return end - pos + 1;
    if (ref.size() < 2 || ref[0] != '#') return 0;
    // Only a lowercase 'x' marks hex; "&#X41;" is read as decimal and fails at 'X'.
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char32_t cp = 0;
    for (char d : digits) {
        if (hex ? !IsHex(d) : !(d >= '0' && d <= '9')) return 0;
        const unsigned v =
            d <= '9' ? static_cast<unsigned>(d - '0') : static_cast<unsigned>((d | 0x20) - 'a' + 10);
        cp = cp * (hex ? 16 : 10) + v;
        // Checked per digit, so the value never grows past the Unicode range before being
        // rejected.
        if (cp > 0x10FFFF) return 0;
    }
    // A well-formed reference to a character XML forbids, such as "&#0;", still returns 0.
    return IsXmlChar(cp) ? end - pos + 1 : 0;
}

// XML 1.0: valid UTF-8 of XML characters, one root element, tags nested and matched, attributes
// quoted, every "&" a known entity or a reference to an XML character, no "<" in attribute values.
inline std::string CheckXml(std::string_view xml) {
    // Validity is checked first, so the scan below only meets well-formed sequences; it relies on
    // NextCodePoint moving pos past each one.
    if (!IsValidUtf8(xml)) return "not UTF-8";
    for (std::size_t pos = 0; pos < xml.size();) {
        const std::size_t at = pos;
        if (!IsXmlChar(NextCodePoint(xml, pos))) return At("a character XML does not allow", at);
    }
    // Names of the elements now open, innermost last; views into xml, so nothing is copied.
    std::vector<std::string_view> open;
    // Top-level elements seen, which must end at exactly one.
    int roots = 0;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] != '<') {
            const char c = xml[i];
            if (c == '&') {
                const std::size_t n = XmlReference(xml, i);
                if (n == 0) return At("a bad reference", i);
                i += n;
                continue;
            }
            // "]]>" may not appear in character data outside CDATA.
            if (c == '>' && i >= 2 && xml.substr(i - 2, 3) == "]]>") return At("]]> in text", i);
            // Before and after the root only whitespace may appear.
            if (open.empty() && c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return At("text outside the root element", i);
            ++i;
            continue;
        }
        // Processing instructions, the XML declaration among them, are skipped unread and allowed
        // anywhere.
        if (xml.substr(i, 2) == "<?") {
            const std::size_t end = xml.find("?>", i);
            if (end == std::string_view::npos) return At("an unclosed <?", i);
            i = end + 2;
        } else if (xml.substr(i, 4) == "<!--") {
            const std::size_t end = xml.find("-->", i);
            if (end == std::string_view::npos) return At("an unclosed comment", i);
            i = end + 3;
        } else if (xml.substr(i, 9) == "<![CDATA[") {
            // CDATA is only legal inside an element.
            if (open.empty()) return At("CDATA outside the root", i);
            const std::size_t end = xml.find("]]>", i);
            if (end == std::string_view::npos) return At("an unclosed CDATA", i);
            i = end + 3;
        } else if (xml.substr(i, 9) == "<!DOCTYPE") {
            const std::size_t end = xml.find('>', i);
            // A DOCTYPE after the root element is rejected.
            if (end == std::string_view::npos || roots > 0) return At("a bad DOCTYPE", i);
            i = end + 1;
        } else if (xml.substr(i, 2) == "</") {
            std::size_t j = i + 2;
            while (j < xml.size() && IsNameChar(xml[j]))
                ++j;
            const std::string_view name = xml.substr(i + 2, j - i - 2);
            while (j < xml.size() && (xml[j] == ' ' || xml[j] == '\t' || xml[j] == '\r' || xml[j] == '\n'))
                ++j;
            if (j >= xml.size() || xml[j] != '>') return At("a bad end tag", i);
            // Only the innermost open element may close: "<a><b></a>" fails here.
            if (open.empty() || open.back() != name) return At("an end tag that matches no start tag", i);
            open.pop_back();
            i = j + 1;
        } else {
            std::size_t j = i + 1;
            if (j >= xml.size() || !IsNameStart(xml[j])) return At("a bad tag name", i);
            while (j < xml.size() && IsNameChar(xml[j]))
                ++j;
            const std::string_view name = xml.substr(i + 1, j - i - 1);
            std::vector<std::string_view> attributes;
            for (;;) {
                // Where the whitespace scan began; j == blank means an attribute follows with no
                // space, as in x="1"y="2".
                const std::size_t blank = j;
                while (j < xml.size() &&
                       (xml[j] == ' ' || xml[j] == '\t' || xml[j] == '\r' || xml[j] == '\n'))
                    ++j;
                if (j >= xml.size()) return At("an unclosed tag", i);
                // Tested before any attribute, so both "<a>" and "<a/>" end the loop at once.
                if (xml[j] == '>' || xml.substr(j, 2) == "/>") break;
                if (j == blank || !IsNameStart(xml[j])) return At("a bad attribute", j);
                const std::size_t name_start = j;
                while (j < xml.size() && IsNameChar(xml[j]))
                    ++j;
                const std::string_view attribute = xml.substr(name_start, j - name_start);
                // A linear search, enough for the few attributes one tag carries.
                for (std::string_view a : attributes) {
                    if (a == attribute) return At("a repeated attribute", name_start);
                }
                attributes.push_back(attribute);
                // No whitespace is accepted around '=': x = "1" is rejected.
                if (j + 1 >= xml.size() || xml[j] != '=' || (xml[j + 1] != '"' && xml[j + 1] != '\''))
                    return At("an attribute without a quoted value", j);
                const char quote = xml[j + 1];
                std::size_t k = j + 2;
                for (; k < xml.size() && xml[k] != quote; ++k) {
                    if (xml[k] == '<') return At("< in an attribute value", k);
                    if (xml[k] == '&') {
                        const std::size_t n = XmlReference(xml, k);
                        if (n == 0) return At("a bad reference in an attribute", k);
                        // One less than the reference length, since the loop's ++k adds the last
                        // byte.
                        k += n - 1;
                    }
                }
                if (k >= xml.size()) return At("an unclosed attribute value", j);
                j = k + 1;
            }
            // xml[j] is '/' only when the loop broke on "/>".
            const bool empty = xml[j] == '/';
            if (open.empty()) {
                // Counted only at top level, so a second sibling of the root fails.
                if (++roots > 1) return At("a second root element", i);
            }
            if (!empty) open.push_back(name);
            // Steps past "/>" or ">".
            i = j + (empty ? 2 : 1);
        }
    }
    // The innermost unclosed element is reported.
    if (!open.empty()) return "unclosed element <" + std::string(open.back()) + ">";
    return roots == 1 ? "" : "no root element";
}

// The bytes code page 1250 leaves undefined.
inline bool Cp1250Undefined(unsigned char b) {
    return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

// DXF (ASCII): lines in pairs of a group code (an integer) and a value; no value holds a control
// character or a byte code page 1250 leaves undefined; sections closed; the last pair 0/EOF.
inline std::string CheckDxf(std::string_view dxf) {
    // Lines split on LF, with a CR before it removed, so both line-end styles pass.
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < dxf.size();) {
        std::size_t end = dxf.find('\n', pos);
        // The last line must end with LF; empty input gives no lines and fails later at the 0/EOF
        // test.
        if (end == std::string_view::npos) return "no line end after the last line";
        std::string_view line = dxf.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    if (lines.size() % 2 != 0) return "an odd number of lines";
    bool in_section = false;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        std::string_view code = lines[i];
        // Group codes may be right-aligned with leading spaces, as in "  0".
        while (!code.empty() && code.front() == ' ')
            code.remove_prefix(1);
        if (code.empty()) return "an empty group code on line " + std::to_string(i + 1);
        for (std::size_t k = 0; k < code.size(); ++k) {
            // A minus sign is accepted only as the first character.
            if (!(code[k] >= '0' && code[k] <= '9') && !(k == 0 && code[k] == '-'))
                return "a group code that is no integer on line " + std::to_string(i + 1) + ": " +
                       std::string(code);
        }
        const std::string_view value = lines[i + 1];
        for (char ch : value) {
            const auto b = static_cast<unsigned char>(ch);
            // Tab counts as a control byte too; other high bytes pass, since values are read as
            // code page 1250.
            if (b < 0x20 || b == 0x7F || Cp1250Undefined(b))
                return "a control or undefined byte in the value on line " + std::to_string(i + 2);
        }
        // Sections may not nest, and every SECTION needs its ENDSEC before the next.
        if (code == "0" && value == "SECTION") {
            if (in_section) return "a section inside a section on line " + std::to_string(i + 2);
            in_section = true;
        } else if (code == "0" && value == "ENDSEC") {
            if (!in_section) return "ENDSEC without a section on line " + std::to_string(i + 2);
            in_section = false;
        }
    }
    if (in_section) return "an unclosed section";
    // Only the last value line is compared with EOF; its code line has passed the integer test
    // above.
    if (lines.size() < 2 || lines[lines.size() - 1] != "EOF") return "no 0/EOF at the end";
    return "";
}

// ISO 10303-21: 7-bit printable text, every string closed on its line with only the escapes of
// the standard ("''", "\\", "\X2\...\X0\", "\X4\...\X0\", "\X\hh", "\S\c", "\PA\"), every line of
// the data section one instance ending in ";".
inline std::string CheckStep(std::string_view step) {
    if (!step.starts_with("ISO-10303-21;")) return "no ISO-10303-21; at the start";
    std::string_view tail = step;
    // Trailing line ends are ignored before the end marker is looked for.
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.remove_suffix(1);
    if (!tail.ends_with("END-ISO-10303-21;")) return "no END-ISO-10303-21; at the end";
    bool in_string = false;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < step.size(); ++i) {
        const auto c = static_cast<unsigned char>(step[i]);
        // Line ends are handled before the printable test, so CR and LF pass but a tab does not.
        if (c == '\n' || c == '\r') {
            if (in_string) return At("a string across a line end", i);
            const std::string_view line = step.substr(line_start, i - line_start);
            // Only lines that start with '#' are held to the ';' rule; header lines are not.
            if (line.starts_with("#") && !line.ends_with(";"))
                return At("an instance line without ;", line_start);
            line_start = i + 1;
            continue;
        }
        if (c < 0x20 || c >= 0x7F) return At("a byte outside printable 7-bit ASCII", i);
        if (!in_string) {
            // Outside a string only the opening quote matters.
            if (c == '\'') in_string = true;
            continue;
        }
        if (c == '\'') {
            // A doubled quote is an escaped quote and keeps the string open.
            if (i + 1 < step.size() && step[i + 1] == '\'') {
                ++i;
            } else {
                in_string = false;
            }
        } else if (c == '\\') {
            const std::string_view rest = step.substr(i);
            // Consumes whole groups of `group` hex digits and returns the index after the last
            // complete group.
            auto hex_run = [&](std::size_t from, std::size_t group) -> std::size_t {
                std::size_t j = from;
                while (j + group <= step.size()) {
                    bool all = true;
                    for (std::size_t k = 0; k < group; ++k)
                        all = all && IsHex(step[j + k]);
                    if (!all) break;
                    j += group;
                }
                return j;
            };
            if (rest.starts_with("\\\\")) {
                i += 1;
            } else if (rest.starts_with("\\X2\\") || rest.starts_with("\\X4\\")) {
                const std::size_t group = rest[2] == '2' ? 4 : 8;
                const std::size_t end = hex_run(i + 4, group);
                if (end == i + 4 || step.substr(end, 4) != "\\X0\\")
                    return At("a bad \\X2\\ or \\X4\\ group", i);
                i = end + 3;
            } else if (rest.size() >= 5 && rest.starts_with("\\X\\") && IsHex(rest[3]) && IsHex(rest[4])) {
                // \X\hh is five bytes: four skipped here, one by the loop.
                i += 4;
            } else if (rest.size() >= 4 && rest.starts_with("\\S\\")) {
                i += 3;
            } else if (rest.size() >= 4 && rest[1] == 'P' && rest[2] >= 'A' && rest[2] <= 'I' &&
                       rest[3] == '\\') {
                i += 3;
            } else {
                return At("a lone backslash in a string", i);
            }
        }
    }
    return in_string ? "an unclosed string" : "";
}

// PDF: the header, "%%EOF" at the end, "startxref" pointing at the cross-reference table (or
// stream), and every object the table lists in use found at its offset.
inline std::string CheckPdf(std::string_view pdf) {
    // The header must name a 1.x version.
    if (!pdf.starts_with("%PDF-1.")) return "no %PDF-1. header";
    std::string_view tail = pdf;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.remove_suffix(1);
    if (!tail.ends_with("%%EOF")) return "no %%EOF at the end";
    // The last startxref counts, as after incremental updates.
    const std::size_t sx = pdf.rfind("startxref");
    if (sx == std::string_view::npos) return "no startxref";
    std::size_t j = sx + 9;
    while (j < pdf.size() && (pdf[j] == '\r' || pdf[j] == '\n' || pdf[j] == ' '))
        ++j;
    std::size_t offset = 0;
    const std::size_t digits = j;
    while (j < pdf.size() && pdf[j] >= '0' && pdf[j] <= '9')
        offset = offset * 10 + static_cast<std::size_t>(pdf[j++] - '0');
    // No digits, or an offset past the end, cannot point at a table.
    if (j == digits || offset >= pdf.size()) return "a bad startxref offset";
    // Anything other than "xref" at the offset is taken as a cross-reference stream, checked only
    // for an "N 0 obj" start.
    if (!pdf.substr(offset).starts_with("xref")) {
        // A cross-reference stream: an object starts there.
        std::size_t k = offset;
        while (k < pdf.size() && pdf[k] >= '0' && pdf[k] <= '9')
            ++k;
        return (k > offset && pdf.substr(k).starts_with(" 0 obj")) ? "" : "startxref points at nothing";
    }
    // Past the "xref" keyword.
    std::size_t pos = offset + 4;
    auto skip_blanks = [&] {
        while (pos < pdf.size() && (pdf[pos] == '\r' || pdf[pos] == '\n' || pdf[pos] == ' '))
            ++pos;
    };
    auto number = [&](std::size_t& value) {
        const std::size_t from = pos;
        value = 0;
        while (pos < pdf.size() && pdf[pos] >= '0' && pdf[pos] <= '9')
            value = value * 10 + static_cast<std::size_t>(pdf[pos++] - '0');
        return pos > from;
    };
    // Subsection headers "first count" repeat until "trailer".
    for (;;) {
        skip_blanks();
        if (pdf.substr(pos).starts_with("trailer")) break;
        std::size_t first = 0, count = 0;
        if (!number(first)) return "a bad xref subsection";
        skip_blanks();
        if (!number(count)) return "a bad xref subsection";
        skip_blanks();
        for (std::size_t n = 0; n < count; ++n) {
            // Each entry is 20 bytes: a 10-digit offset, a 5-digit generation, the type letter at
            // index 17 and a two-byte line end.
            if (pos + 20 > pdf.size()) return "a short xref table";
            const std::string_view entry = pdf.substr(pos, 20);
            pos += 20;
            // Free entries are skipped; only in-use ones are checked.
            if (entry[17] != 'n') continue;
            std::size_t at = 0;
            for (std::size_t k = 0; k < 10; ++k) {
                if (entry[k] < '0' || entry[k] > '9') return "a bad xref entry";
                at = at * 10 + static_cast<std::size_t>(entry[k] - '0');
            }
            // Generation 0 is expected: entry n of a subsection starting at 5 must read "5+n 0
            // obj".
            const std::string object = std::to_string(first + n) + " 0 obj";
            if (pdf.substr(at, object.size()) != object)
                return "object " + std::to_string(first + n) + " is not at its offset";
        }
    }
    const std::size_t trailer = pos;
    // /Root may appear anywhere from the trailer keyword onward.
    if (pdf.find("/Root", trailer) == std::string_view::npos) return "no /Root in the trailer";
    return "";
}

// Little-endian: bytes 01 00 00 00 give 1; the caller keeps at+3 in range.
inline std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// EMF: records of a size that is a multiple of 4 filling the file, the header first with the file's
// size and record count, the end-of-file record last.
inline std::string CheckEmf(std::string_view emf) {
    // At least 88 bytes, so the header fields read at 40, 48 and 52 are inside the file.
    if (emf.size() < 88 || Le32(emf, 0) != 1) return "no header record";
    if (Le32(emf, 40) != 0x464D4520) return "no EMF signature";
    std::size_t pos = 0, records = 0;
    std::uint32_t last = 0;
    while (pos < emf.size()) {
        // Each record begins with its type and size, eight bytes together.
        if (pos + 8 > emf.size()) return At("a cut record", pos);
        const std::uint32_t size = Le32(emf, pos + 4);
        // A size of at least 8 guarantees pos advances, so the loop ends; a multiple of 4 keeps
        // records aligned.
        if (size < 8 || size % 4 != 0 || pos + size > emf.size()) return At("a bad record size", pos);
        last = Le32(emf, pos);
        pos += size;
        ++records;
    }
    // The type of the last record walked.
    if (last != 14) return "the last record is not EMR_EOF";
    // The header holds the file size at offset 48 and the record count at 52.
    if (Le32(emf, 48) != emf.size()) return "the header's size is not the file's";
    if (Le32(emf, 52) != records) return "the header's record count is wrong";
    return "";
}

}  // namespace vornak::fuzz
