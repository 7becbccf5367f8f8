// Numbers to text and back, independent of the process locale: a decimal point for files that
// programs read, a decimal comma for what a person reads.
#pragma once

#include <string>
#include <string_view>

namespace vornak {

// Fixed-point with `decimals` digits after a point; a value that rounds to zero never shows a
// minus sign. Non-finite values give "nan", "inf" or "-inf".
std::string FloatToText(int decimals, double value);
std::string FloatToTextComma(int decimals, double value);

// The fewest decimals from `min_decimals` up to `max_decimals` with which FloatToText reads back
// as `value` exactly (a value typed as "1.2345" needs 4); `max_decimals` when none does.
int DecimalsToKeep(double value, int min_decimals, int max_decimals);

// Accepts a comma or a point as the decimal separator, surrounding blanks and control
// characters, an optional sign and exponent. Anything else (thousands separators, units, hex,
// inf, nan, an out-of-range magnitude) yields the fallback.
double TextToFloat(std::string_view text, double fallback);

// Whole number in decimal digits with an optional sign, within 32 bits; otherwise false.
bool TextToInt(std::string_view text, int& value);

// Pad with blanks to at least `width` characters (code points, not bytes).
std::string PadRight(std::string_view text, std::size_t width);
std::string PadLeft(std::string_view text, std::size_t width);

}  // namespace vornak
