// Symbol markup conversions.
#include <gtest/gtest.h>

#include "text/markup.h"

namespace vornak {
namespace {

struct MarkupCase {
    const char* input;
    const char* plain;
    const char* cad;
    const char* entities;
};

TEST(Markup, ConvertsEachModeByTable) {
    const MarkupCase cases[] = {
        // Without a backslash nothing changes, not even "&#" or "%%".
        {"a &# %% b", "a &# %% b", "a &# %% b", "a &# %% b"},
        {"\\sig_Rd = 400 kPa \\le \\sig_Ed", "sigma_Rd = 400 kPa <= sigma_Ed",
         "\\U+03C3_Rd = 400 kPa <= \\U+03C3_Ed", "&#963;_Rd = 400 kPa &#8804; &#963;_Ed"},
        {"\\gam_c", "gama_c", "\\U+03B3_c", "&#947;_c"},
        {"\\fi12", "fi12", "%%c12", "&#216;12"},
        {"30\\deg", "30 st.", "30%%d", "30&#176;"},
        // Case matters.
        {"\\Sig \\sig", "Suma sigma", "\\U+03A3 \\U+03C3", "&#931; &#963;"},
        // Unknown names stay.
        {"\\x \\", "\\x \\", "\\x \\", "\\x \\"},
        {"m\\^2 m\\^3", "m2 m3", "m2 m3", "m&#178; m&#179;"},
        {"\\Rightarrow \\cdot", "=> \u00B7", "=> \u00B7", "&#8658; &#183;"},
        {"\\phi'_k", "fi'_k", "\\U+03C6'_k", "&#966;'_k"},
    };
    for (const MarkupCase& c : cases) {
        EXPECT_EQ(MarkupToPlain(c.input), c.plain) << c.input;
        EXPECT_EQ(MarkupToCad(c.input), c.cad) << c.input;
        EXPECT_EQ(MarkupToEntities(c.input), c.entities) << c.input;
        EXPECT_EQ(ConvertMarkup(c.input, 7), c.entities) << "any other mode is the entity form";
    }
}

TEST(Markup, InsertedTextIsNotRescanned) {
    // The CAD form of \sig inserts "\U+03C3"; a later token must not be found inside it, and a
    // token's own replacement never produces a second match.
    EXPECT_EQ(MarkupToCad("\\sig\\sig"), "\\U+03C3\\U+03C3");
    EXPECT_EQ(MarkupToEntities("\\\\nu"), "\\&#957;");
}

}  // namespace
}  // namespace vornak
