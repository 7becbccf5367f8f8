// Code page 1250 conversion.
#include <gtest/gtest.h>

#include "text/cp1250.h"
#include "text/utf8.h"

namespace vornak {
namespace {

// Encoding yields one byte per character and reports nothing as unencodable, and decoding those
// bytes gives back exactly the original UTF-8 text.
TEST(Cp1250, CroatianLettersRoundTrip) {
    const std::string text = "ČčĆćĐđŠšŽž €„“ °·";
    const TCp1250Encoding enc = Utf8ToCp1250(text);
    EXPECT_TRUE(enc.Unencodable.empty());
    EXPECT_EQ(enc.Bytes, "\xC8\xE8\xC6\xE6\xD0\xF0\x8A\x9A\x8E\x9E \x80\x84\x93 \xB0\xB7");
    EXPECT_EQ(Cp1250ToUtf8(enc.Bytes), text);
}

// Every one of the 256 byte values must decode to valid UTF-8 and encode back to itself, so the
// mapping runs both ways over the whole code page.
TEST(Cp1250, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1250ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1250(utf8).Bytes, all);
}

// Each character without a byte becomes "?", but the Unencodable list names it only once, in order
// of first appearance: σ occurs twice and is listed once.
TEST(Cp1250, UnencodableCharactersAreListedOnce) {
    const TCp1250Encoding enc = Utf8ToCp1250("σ=σ 中");
    EXPECT_EQ(enc.Bytes, "?=? ?");
    EXPECT_EQ(enc.Unencodable, (std::vector<std::string>{"σ", "中"}));
}

TEST(Utf8, LengthAndValidity) {
    // Length counts characters, not bytes: "Građevina" is 10 bytes but 9 characters.
    EXPECT_EQ(Utf8Length("Građevina"), 9u);
    EXPECT_TRUE(IsValidUtf8("Građevina"));
    EXPECT_FALSE(
        IsValidUtf8("Gra\xF0"
                    "evina"));                  // the code page's đ
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
    // Bytes that cannot start a UTF-8 sequence still count one character each.
    EXPECT_EQ(Utf8Length("\xFF\xFE"), 2u);
}

}  // namespace
}  // namespace vornak
