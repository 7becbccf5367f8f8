// User texts in every output: never read as markup, cleaned by the one rule of CleanText, written
// with each format's own escapes (DXF codes, STEP strings) and within the format's limits.
#include <gtest/gtest.h>

#include <sstream>

#include "calc/calculate.h"
#include "drawing/reinforcement_sheet.h"
#include "export/docx_writer.h"
#include "export/dxf_writer.h"
#include "export/ifc_writer.h"
#include "export/print_layout.h"
#include "export/rtf_writer.h"
#include "text/clean_text.h"
#include "text/markup.h"
#include "text/user_text.h"
#include "text/utf8.h"

namespace vornak {
namespace {

std::u16string U16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t pos = 0; pos < utf8.size();)
        AppendUtf16(out, NextCodePoint(utf8, pos));
    return out;
}

// Texts that the markup would read as a subscript, a symbol, a reference or a line break.
const std::vector<std::string> kHostile = {"Stup_A1",         "\\pi",  "\\fi",   "&#963;", "&#10;", "a&b",
                                           "C:\\temp\\sig_x", "&#38;", "&#92;pi"};

TEST(UserText, ReadsBackAsTyped) {
    for (const std::string& s : kHostile) {
        EXPECT_EQ(MarkupToPlain(UserText(s)), s) << s;
        EXPECT_EQ(MarkupToUnicode(UserText(s)), U16(s)) << s;
        // The program's markup around it still works.
        EXPECT_EQ(MarkupToPlain("\\sig_Rd " + UserText(s)), "sigma_Rd " + s) << s;
    }
    EXPECT_EQ(MarkupToPlain(UserText("Stup_A1") + " \\fi12"), "Stup_A1 fi12");
}

TEST(CleanText, DropsWhatNoDocumentCarries) {
    struct Case {
        std::u16string in, out;
    };
    const std::vector<Case> cases = {
        {u"a\uFFFEb\uFFFFc", u"abc"},                // noncharacters of the first plane
        {u"a\uFDD0b\uFDEFc\uFDCFd", u"abc\uFDCFd"},  // the noncharacter block, and a neighbour kept
        {u"x\U0010FFFFy\U0001FFFEz", u"xyz"},        // noncharacters of other planes
        {u"a\xD800"
         u"b",
         u"a\uFFFDb"},                   // a lone high surrogate
        {u"a\xDC00", u"a\uFFFD"},        // a lone low surrogate at the end
        {u"\U0001F600", u"\U0001F600"},  // a pair is kept
        {u"a\x01\x1F\x7F\x80\x85\x9F"
         u"b",
         u"ab"},                       // C0, DEL, C1
        {u"a\tb\r\nc", u"a\tb\r\nc"},  // tabs and breaks are left to the writers
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanText(c.in), c.out);
    EXPECT_EQ(CleanText(std::string_view("a\xEF\xBF\xBF"
                                         "b\xED\xA0\x80"
                                         "c\x02")),
              "ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"  // one U+FFFD per byte of the encoded surrogate
              "c");
    EXPECT_EQ(MarkupToUnicode("a&#65535;b&#1114111;c&#64976;d"), u"abcd") << "references are cleaned too";
}

TEST(DxfText, UserCharactersAreNeverCadCodes) {
    struct Case {
        std::string markup, dxf;
    };
    const std::vector<Case> cases = {
        {"%%c", "%%%%%%c"},
        {"%%u50%", "%%%%%%u50%%%"},
        {"\\U+0041", "\\U+005CU+0041"},
        {"^J", "^ J"},
        {"a\xC2\x85"
         "b\x01"
         "c\td",
         "abc d"},                                   // C1 and C0 dropped, a tab a blank
        {"\xCF\x83 \xE2\x82\xAC", "\\U+03C3 \x80"},  // sigma escaped, the euro sign in code page 1250
        {"\xEF\xBF\xBE"
         "x",
         "x"},                                               // a noncharacter dropped
        {"\\fi12 \\sig_Rd", "%%c12 \\U+03C3_Rd"},            // the program's own tokens stay codes
        {UserText("\\fi12 &#963;"), "\\U+005Cfi12 &#963;"},  // the same typed by a user
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfText(c.markup), c.dxf) << c.markup;
}

struct TOutputs {
    std::string Rtf, DocxXml, Dxf, Ifc;
    std::u16string PrintText;
};

TOutputs AllOutputs(const TVornakInput& in) {
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    TOutputs o;
    std::ostringstream rtf;
    WriteRtfReport(report, in, result, "16.12.2026", rtf);
    o.Rtf = rtf.str();
    for (const TDocxPart& part : BuildDocxParts(report, in, result, "16.12.2026"))
        if (part.Name == "word/document.xml" || part.Name == "word/header1.xml") o.DocxXml += part.Bytes;
    for (const TPrintPage& page : LayoutReport(report, in, result, "16.12.2026"))
        for (const TPageItem& item : page.Items)
            if (item.Kind == pkText) o.PrintText += item.Text + u"\n";
    TDrawing sheet;
    BuildReinforcementSheet(in, result, sheet);
    o.Dxf = DxfBytes(sheet);
    std::ostringstream ifc;
    TIfcSources fixed{[] { return std::time_t{0}; }, [] { return std::uint64_t{42}; }};
    WriteIfc(in, result, "t.ifc", ifc, fixed);
    o.Ifc = ifc.str();
    return o;
}

TEST(UserText, ReachesEveryFormatAsTyped) {
    TVornakInput in = ExampleInput();
    in.Pozicija = "Stup_A1 \\pi &#963;";
    in.Projekt = "P_1 \\fi &#10;";
    in.LC[0].Naziv = "K_1";
    const TOutputs o = AllOutputs(in);
    EXPECT_NE(o.Rtf.find("Stup_A1 \\\\pi &#963;"), std::string::npos);
    EXPECT_NE(o.Rtf.find("P_1 \\\\fi &#10;"), std::string::npos);
    EXPECT_EQ(o.Rtf.find("{\\sub A1"), std::string::npos);
    EXPECT_NE(o.Rtf.find("K_1"), std::string::npos);
    EXPECT_NE(o.DocxXml.find("Stup_A1 \\pi &amp;#963;"), std::string::npos);
    EXPECT_NE(o.DocxXml.find("P_1 \\fi &amp;#10;"), std::string::npos);
    EXPECT_NE(o.PrintText.find(u"Stup_A1 \\pi &#963;"), std::u16string::npos);
    EXPECT_NE(o.PrintText.find(u"Stup_A1"), std::u16string::npos);
    EXPECT_NE(o.Dxf.find("Stup_A1 \\U+005Cpi &#963;"), std::string::npos);
    EXPECT_NE(o.Dxf.find("P_1 \\U+005Cfi &#10;"), std::string::npos);
    EXPECT_NE(o.Ifc.find("'Stup_A1 \\\\pi &#963;'"), std::string::npos);
    EXPECT_NE(o.Ifc.find("'P_1 \\\\fi &#10;'"), std::string::npos);
}

TEST(IfcString, LabelsStopAt255Characters) {
    EXPECT_EQ(IfcString(std::string(255, 'a')), "'" + std::string(255, 'a') + "'");
    EXPECT_EQ(IfcString(std::string(1000, 'a')), "'" + std::string(254, 'a') + "\\X2\\2026\\X0\\'");
    EXPECT_EQ(IfcString("a\x01"
                        "b\xEF\xBF\xBF"),
              "'ab'");
}

}  // namespace
}  // namespace vornak
