// Number text: fixed decimals, no minus on zero, the reader's grammar, padding by characters.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "text/number_text.h"

namespace vornak {
namespace {

// FloatToText rounds to a fixed count of decimals and drops the minus when the rounded text is all
// zeros. For example, -0.004 at 2 decimals gives "0.00", while -0.006 rounds to "-0.01" and keeps
// its sign. 1234567.25 is exact in binary, so at 1 decimal it ties and goes to even: "1234567.2".
TEST(FloatToText, FixedDecimals) {
    struct Case {
        int decimals;
        double value;
        const char* text;
    } cases[] = {
        {2, -0.004, "0.00"},          {2, -0.006, "-0.01"},    {3, 2.88, "2.880"},  {0, 12, "12"},
        {4, 2.45678, "2.4568"},       {1, -0.0, "0.0"},        {2, 1e-300, "0.00"}, {0, -0.4, "0"},
        {1, 1234567.25, "1234567.2"}, {3, -1500, "-1500.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.decimals, c.value), c.text) << c.value;
    // The comma variant gives the same digits with a decimal comma; with 0 decimals there is no
    // separator at all.
    EXPECT_EQ(FloatToTextComma(3, 2.88), "2,880");
    EXPECT_EQ(FloatToTextComma(0, 500), "500");
}

// The digits are those of printf "%.*f" (exact binary value, ties to even), which the report texts
// were made with: random values of every size, binary fractions that tie exactly, and values near
// half a unit of the last decimal.
TEST(FloatToText, SameDigitsAsPrintf) {
    // A fixed seed makes a failing value reappear on every run.
    std::mt19937_64 gen(99);
    auto printf_text = [](int decimals, double value) {
        // The reference zeroes values that round to nothing, then strips a leading "-" from an
        // all-zero text. This gives printf the same no-minus-on-zero rule that FloatToText keeps.
        if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
        char buf[400];
        const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        std::string text(buf, static_cast<std::size_t>(n));
        if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // From 0 to 6 decimals.
        const int decimals = static_cast<int>(gen() % 7);
        const double sign = gen() % 2 ? 1.0 : -1.0;
        double value = 0;
        // The three kinds of value take turns by i. Case 0 spans magnitudes from 1e-4 to 1e7 with
        // either sign. Case 1 divides an integer below 100000 by 2^0 to 2^11, giving exact binary
        // fractions that can tie at the last decimal. The default case is k + 0.5 units of the
        // last decimal, whose binary value lies just above or below the half.
        switch (i % 3) {
            case 0:
                value = std::uniform_real_distribution<double>(-1, 1)(gen) *
                        std::pow(10.0, static_cast<int>(gen() % 12) - 4);
                break;
            case 1:
                value = sign * std::ldexp(static_cast<double>(gen() % 100000), -static_cast<int>(gen() % 12));
                break;
            default:
                value = sign * (static_cast<double>(gen() % 2000000) + 0.5) * std::pow(10.0, -decimals);
                break;
        }
        // ASSERT ends the loop at the first mismatch instead of reporting thousands.
        ASSERT_EQ(FloatToText(decimals, value), printf_text(decimals, value)) << value << " " << decimals;
    }
}

TEST(FloatToText, IgnoresTheProcessLocale) {
    // The window runs under the user's locale; machine-read files still get a decimal point.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the locale is changed.
    const std::string saved = old ? old : "C";
    // Either locale is enough, since both use a decimal comma; when neither is installed the test
    // is skipped, unless the environment variable demands that it fail.
    if (std::setlocale(LC_NUMERIC, "hr_HR.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        // scripts/deps.sh generates hr_HR.UTF-8, and scripts/test.sh asks for it: there the guard runs.
        if (std::getenv("VORNAK_REQUIRE_TEST_LOCALE") != nullptr) FAIL() << "locale hr_HR.UTF-8 missing";
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // Under a comma locale, writing and reading must still use the point.
    EXPECT_EQ(FloatToText(2, 2.5), "2.50");
    EXPECT_EQ(TextToFloat("2.5", 0), 2.5);
    // The saved locale is restored, so later tests in the same process run under the previous
    // numeric locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Exactly one number is accepted, with '.' or ',' as the separator and surrounding whitespace or
// control characters ignored. Trailing text, grouping, inf, nan, hex, an overflow such as 1e400,
// or a lone sign, point or exponent returns the fallback instead.
TEST(TextToFloat, AcceptsOnlyOneCompleteNumber) {
    const double fb = -7.0;
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2,4", 2.4},
        {"2.4", 2.4},
        {"  2.4\t", 2.4},
        {"1e3", 1000},
        {"-1.5E-3", -0.0015},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"", fb},
        {"abc", fb},
        {"2,4 m", fb},
        {"1.234,5", fb},
        {"inf", fb},
        {"nan", fb},
        {"0x10", fb},
        {"1e400", fb},
        {"1e", fb},
        {"-", fb},
        {".", fb},
        {"1 000", fb},
        {"\x01"
         "7\r\n",
         7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToFloat(c.text, fb), c.value) << '"' << c.text << '"';
}

// On failure TextToInt returns false and leaves v at 99; "2147483648" is one past the largest
// 32-bit int.
TEST(TextToInt, WholeNumbersWithinThirtyTwoBits) {
    int v = 99;
    EXPECT_TRUE(TextToInt(" -12 ", v));
    EXPECT_EQ(v, -12);
    for (const char* bad : {"", "1.0", "12a", "2147483648", "0x1F", "+-1", "--1"}) {
        v = 99;
        EXPECT_FALSE(TextToInt(bad, v)) << bad;
        EXPECT_EQ(v, 99);
    }
}

// DecimalsToKeep(value, 2, 6) gives the fewest decimals within 2..6 whose text reads back as the
// value. 120 needs none but gets the minimum 2. 1.35 needs 2 and 0.125 needs 3. 1/3 and 1e-7 never
// read back and get the maximum 6. NaN gets the minimum.
TEST(DecimalsToKeep, FewestDecimalsThatReadBackUnchanged) {
    const struct {
        double Value;
        int Decimals;
    } cases[] = {{120, 2}, {1.35, 2}, {1.2345, 4}, {0.125, 3}, {2.000001, 6}, {1.0 / 3, 6}, {1e-7, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(DecimalsToKeep(c.Value, 2, 6), c.Decimals) << c.Value;
    EXPECT_EQ(DecimalsToKeep(NAN, 2, 6), 2);
}

// Widths count UTF-8 characters: "Građevina" has 9, so two spaces reach 11. A text already wider
// than the width comes back unchanged.
TEST(Pad, CountsCharactersNotBytes) {
    EXPECT_EQ(PadRight("Građevina", 11), "Građevina  ");
    EXPECT_EQ(PadLeft("čć", 3), " čć");
    EXPECT_EQ(PadLeft("abcd", 3), "abcd");
}

}  // namespace
}  // namespace vornak
