// User texts inside the program's symbol markup. Only the program's own texts are markup: a name,
// a position or a combination the user typed must read back exactly as typed in every output.
// (MarkupToUnicode, MarkupToPlain and MarkupToCad give the user's characters back; MarkupToUnicode
// also cleans its result as CleanText says.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vornak {

// A user text as a piece of markup that reads back as exactly that text: its backslashes,
// underscores and ampersands are written as the numeric references "&#92;", "&#95;" and "&#38;",
// so no token, subscript or reference of the user's becomes a symbol.
std::string UserText(std::string_view text);

// The numeric reference "&#" digits ";" at text[pos]: its length, with the code it names in
// `code`, or 0 where none is (incomplete, a surrogate or beyond U+10FFFF).
std::size_t NumericReferenceAt(std::string_view text, std::size_t pos, char32_t& code);

}  // namespace vornak
