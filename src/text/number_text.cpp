// Number text.
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/utf8.h"

namespace vornak {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// sign? (digits ('.' digits?)? | '.' digits) ([eE] sign? digits)?
bool IsPlainNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == s.size();
}

// A plain number (IsPlainNumber) as the correctly rounded double, whatever the process locale, as
// strtod in the C locale gives it: a value too small for a double is a signed zero, one too large
// is not finite.
double PlainNumberValue(const std::string& s) {
    const char* first = s.c_str();
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) ++first;
    double value = 0.0;
    const auto parsed = std::from_chars(first, s.c_str() + s.size(), value);
    if (parsed.ec == std::errc()) return negative ? -value : value;
    // Out of range: the decimal order of the first significant digit decides which way.
    const std::size_t start = static_cast<std::size_t>(first - s.c_str());
    const std::size_t mantissa_end = std::min(s.find_first_of("eE"), s.size());
    const std::size_t point = s.find('.');
    const std::size_t int_end = point < mantissa_end ? point : mantissa_end;
    const std::size_t first_nonzero = s.find_first_of("123456789", start);
    long order = 0;
    if (first_nonzero < mantissa_end) {
        order = first_nonzero < int_end ? static_cast<long>(int_end - first_nonzero)
                                        : -static_cast<long>(first_nonzero - int_end - 1);
    }
    if (mantissa_end < s.size()) {
        const char* e = s.c_str() + mantissa_end + 1;
        const bool exponent_negative = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        long exponent = 0;
        // An exponent beyond long's range is out of range in its own direction.
        if (std::from_chars(e, s.c_str() + s.size(), exponent).ec != std::errc()) exponent = 1000000;
        order += exponent_negative ? -exponent : exponent;
    }
    if (order > 0) return HUGE_VAL;
    return negative ? -0.0 : 0.0;
}

std::string Pad(std::string_view text, std::size_t width, bool left) {
    const std::size_t len = Utf8Length(text);
    if (len >= width) return std::string(text);
    std::string blanks(width - len, ' ');
    return left ? blanks + std::string(text) : std::string(text) + blanks;
}

}  // namespace

std::string FloatToText(int decimals, double value) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Half a unit of the last decimal, as pow gives it, looked up: the report formats thousands
    // of numbers per calculation.
    static const std::array<double, 31> half_unit = [] {
        std::array<double, 31> t{};
        for (int d = 0; d <= 30; ++d)
            t[static_cast<std::size_t>(d)] = 0.5 * std::pow(10.0, -d);
        return t;
    }();
    if (std::fabs(value) < half_unit[static_cast<std::size_t>(decimals)]) value = 0.0;
    // to_chars rounds the exact binary value to nearest (ties to even), as glibc's printf "%.*f"
    // does, and always writes a decimal point whatever the locale (Qt sets the user's).
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string out(buf, written.ec == std::errc() ? written.ptr : buf);
    // A value just above the threshold can still round to zero: never print "-0.00".
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

int DecimalsToKeep(double value, int min_decimals, int max_decimals) {
    if (!std::isfinite(value)) return min_decimals;
    for (int d = min_decimals; d < max_decimals; ++d)
        if (TextToFloat(FloatToText(d, value), std::numeric_limits<double>::quiet_NaN()) == value) return d;
    return std::max(min_decimals, max_decimals);
}

std::string FloatToTextComma(int decimals, double value) {
    std::string out = FloatToText(decimals, value);
    for (char& c : out) {
        if (c == '.') c = ',';
    }
    return out;
}

double TextToFloat(std::string_view text, double fallback) {
    std::string s(TrimBlanks(text));
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    if (!IsPlainNumber(s)) return fallback;
    const double value = PlainNumberValue(s);
    if (!std::isfinite(value)) return fallback;
    return value;
}

bool TextToInt(std::string_view text, int& value) {
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

std::string PadRight(std::string_view text, std::size_t width) {
    return Pad(text, width, false);
}
std::string PadLeft(std::string_view text, std::size_t width) {
    return Pad(text, width, true);
}

}  // namespace vornak
