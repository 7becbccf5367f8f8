// The symbol markup of every text about the design ("\sig_Rd", "m\^3") and its three
// table-driven conversions: plain text, AutoCAD text codes and numeric character references.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vornak {

struct TTok {
    std::string_view Markup;
    std::string_view PlainText;
    std::string_view CadText;
    int CodePoint;
};

// Applied in this order; the order matters where one token's name begins another's.
extern const std::array<TTok, 27> kTokens;

std::string ConvertMarkup(std::string_view text, int mode);
std::string MarkupToPlain(std::string_view text);
std::string MarkupToCad(std::string_view text);
std::string MarkupToEntities(std::string_view text);

// Markup tokens become their symbols (σ, Ø, ², ...) and numeric references "&#963;" the character
// they name; anything else, underscores of subscripts included, is kept.
std::u16string MarkupToUnicode(std::string_view text);

}  // namespace vornak
