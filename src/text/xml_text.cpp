// Escaping text for XML documents.
#include "text/xml_text.h"

namespace vornak {

// Escapes &, <, > and the double quote, leaving the apostrophe as is. Control bytes other than
// tab, LF and CR are dropped, since XML 1.0 does not allow them.
std::string XmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // The break drops the control byte without writing anything.
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                // U+FFFE and U+FFFF.
                if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                    (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
                    // Skipping two bytes here, plus the loop's own increment, drops all three
                    // bytes of the noncharacter.
                    i += 2;
                    break;
                }
                out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace vornak
