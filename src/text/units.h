// The units this program writes, in symbol markup, each written here once: the field table, the
// report's sentences and tables, the drawings and the exports take them from here.
#pragma once

#include <string>
#include <string_view>

#include "text/number_text.h"

namespace vornak::unit {

inline constexpr std::string_view Metre = "m";
inline constexpr std::string_view Centimetre = "cm";
inline constexpr std::string_view Millimetre = "mm";
inline constexpr std::string_view SquareMetre = "m\\^2";
inline constexpr std::string_view CubicMetre = "m\\^3";
inline constexpr std::string_view SquareCentimetre = "cm\\^2";
inline constexpr std::string_view Kilonewton = "kN";
inline constexpr std::string_view KilonewtonMetre = "kNm";
inline constexpr std::string_view KiloPascal = "kPa";
inline constexpr std::string_view MegaPascal = "MPa";
inline constexpr std::string_view UnitWeight = "kN/m\\^3";
inline constexpr std::string_view Kilogram = "kg";
inline constexpr std::string_view Euro = "EUR";
inline constexpr std::string_view Degree = "\\deg";

// A number already written as text followed by its unit: a blank between them, none before the
// degree sign ("12,5 kPa", "30\deg"); the number alone for no unit.
inline std::string WithUnit(std::string number, std::string_view unit) {
    if (unit.empty()) return number;
    if (unit != Degree) number += ' ';
    number += unit;
    return number;
}

// A number with a decimal comma and its unit: QuantityText(2, 1.5, Metre) is "1,50 m".
inline std::string QuantityText(int decimals, double value, std::string_view unit) {
    return WithUnit(FloatToTextComma(decimals, value), unit);
}

}  // namespace vornak::unit
