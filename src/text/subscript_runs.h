// The subscripts of a marked-up text ("f_ck", "N_Ed", "\sig_Rd") as every document and drawing
// sets them: the runs of the text, and the size and drop of a subscript run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornak {

// A piece of a marked-up text, either normal or set as a subscript. Still markup: each run is
// converted with MarkupToUnicode on its own, after the split.
struct TRun {
    std::string Text;
    bool Subscript = false;

    bool operator==(const TRun&) const = default;
};

// "f_ck" -> "f", sub "ck"; "\sig_Rd = 5" -> "\sig", sub "Rd", " = 5"; "A_s,req" -> "A", sub "s,req".
// An underscore opens a subscript only before an ASCII letter or digit (or a token); a subscript
// goes on over ASCII letters, digits, apostrophes, tokens and ",x". Empty runs are left out.
std::vector<TRun> SplitRuns(std::string_view text);

// Whether SplitRuns finds a subscript in the text.
bool HasSubscript(std::string_view text);

// A subscript is set in two thirds of the text's em, its baseline 0.14 em (of the text) lower.
inline constexpr double kSubSize = 2.0 / 3.0;
inline constexpr double kSubDrop = 0.14;

}  // namespace vornak
