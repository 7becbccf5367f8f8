// The operations every report document writer shares: subscript runs, control characters, numeric
// cells, the table grid and its column widths, picture fit and the fixed texts.
#include <gtest/gtest.h>

#include "export/report_runs.h"

namespace vornak {
namespace {

TRun N(std::string t) {
    return TRun{std::move(t), false};
}
TRun S(std::string t) {
    return TRun{std::move(t), true};
}

TEST(ReportRuns, SplitRuns) {
    struct Case {
        std::string text;
        std::vector<TRun> runs;
    };
    const std::vector<Case> cases = {
        {"f_ck", {N("f"), S("ck")}},
        {"\\sig_Rd = 5", {N("\\sig"), S("Rd"), N(" = 5")}},
        {"\\gam_c'", {N("\\gam"), S("c'")}},
        {"A_s,req", {N("A"), S("s,req")}},
        {"A_s, req", {N("A"), S("s"), N(", req")}},  // a comma before a blank ends it
        {"\\sig_\\alp", {N("\\sig"), S("\\alp")}},   // a token inside a subscript stays in it
        {"x_\\^2", {N("x_\\^2")}},                   // "\^" is no alphanumeric token start
        {"a_b_c", {N("a"), S("b"), N("_c")}},        // the closing underscore opens nothing
        {"a_ b", {N("a_ b")}},
        {"kraj_", {N("kraj_")}},
        {"_x", {S("x")}},
        {"d_č", {N("d_č")}},                 // only ASCII letters open a subscript
        {"h_fč", {N("h"), S("f"), N("č")}},  // and only they continue it
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitRuns(c.text), c.runs) << c.text;
}

TEST(ReportRuns, SplitControlsKeepsTabsAndBreaksAndDropsTheRest) {
    using K = TPieceKind;
    const auto T = [](std::u16string t) { return TTextPiece{K::Text, std::move(t)}; };
    const TTextPiece tab{K::Tab, {}}, br{K::Break, {}};
    struct Case {
        std::u16string text;
        std::vector<TTextPiece> pieces;
    };
    const std::vector<Case> cases = {
        {u"a\tb", {T(u"a"), tab, T(u"b")}},
        {u"a\r\nb\rc\nd", {T(u"a"), br, T(u"b"), br, T(u"c"), br, T(u"d")}},
        {u"\n\n", {br, br}},
        {u"\r\r\n", {br, br}},
        {std::u16string(u"a\0b", 3), {T(u"ab")}},
        {u"\x01x\x1f\x7f\x80y\x9f\xa0", {T(u"xy\xa0")}},  // C0, DEL, C1 dropped; NBSP kept
        {u"σ₁", {T(u"σ₁")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitControls(c.text), c.pieces);
}

TEST(ReportRuns, IsNumericCell) {
    for (const char* yes : {"12,5", "-3", "+0,7", "0", "9 kN", "25,0 MPa", "13\\fi14/15,0 cm", "1,00 / 1,40"})
        EXPECT_TRUE(IsNumericCell(yes)) << yes;
    // A generated combination's name starts with its first factor but is text, left-aligned.
    for (const char* no :
         {"", "C25/30", "-", "+", "x", " 12", "-x", ",5", "1,35\u00B7Stalno + 1,50\u00B7Snijeg", "2K1"})
        EXPECT_FALSE(IsNumericCell(no)) << no;
}

TEST(ReportRuns, SplitTableCountsTheWidestRowUpToThirtyOneColumns) {
    TTableGrid g = SplitTable({"a|b", "1|2|3", "x"});
    EXPECT_EQ(g.Columns, 3u);
    EXPECT_EQ(g.Rows[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.Rows[2], (std::vector<std::string>{"x"}));
    EXPECT_EQ(SplitTable({"a|"}).Columns, 2u) << "a trailing bar gives an empty last cell";

    const std::string wide = "c" + std::string(40, '|');  // 41 cells
    g = SplitTable({wide, "h|i"});
    EXPECT_EQ(g.Columns, 31u);
    EXPECT_EQ(g.Rows[0].size(), 31u);
    EXPECT_EQ(g.Rows[1].size(), 2u);
}

TEST(ReportRuns, ColumnWidthsFollowTheLongestTextOfEachColumn) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> widths;
    };
    const std::vector<Case> cases = {
        {{"Oznaka|Vrijednost"}, {3613, 6024}},  // 6 : 10 characters
        {{"a|b"}, {4818, 4819}},                // both counted as 4 characters
        {{"f_ck|\\sig_Rd"}, {4818, 4819}},      // markup is not counted: "fck", "σRd"
        {{"Jedan"}, {9637}},
        {{"ab|", "abcdefgh|x|y"}, {4818, 2409, 2410}},
    };
    for (const Case& c : cases) {
        const std::vector<int> w = TableColumnWidths(SplitTable(c.rows), 9637, 4);
        EXPECT_EQ(w, c.widths) << c.rows.front();
    }
    const std::vector<int> wide = TableColumnWidths(SplitTable({std::string(40, '|')}), 9637, 4);
    ASSERT_EQ(wide.size(), 31u);
    int sum = 0;
    for (int v : wide)
        sum += v;
    EXPECT_EQ(sum, 9637);
}

TEST(ReportRuns, FitPictureLimitsByHeightOnlyBeyondTheBox) {
    struct Case {
        double ratio, max_w, max_h, w, h;
    };
    const Case cases[] = {
        {0.5, 16 * 567., 20 * 567., 9072, 4536},     // twice as wide as high
        {0.5, 25 * 567., 15 * 567., 14175, 7087.5},  // the sheet's box
        {2.0, 16 * 567., 20 * 567., 5670, 11340},    // twice as high: height-limited
        {1.25, 16 * 567., 20 * 567., 9072, 11340},   // exactly at the cap: keeps the width
        {1.0, 16.5, 20.0, 16.5, 16.5},
    };
    for (const Case& c : cases) {
        const TPictureSize s = FitPicture(c.ratio, c.max_w, c.max_h);
        EXPECT_DOUBLE_EQ(s.Width, c.w) << c.ratio << " " << c.max_w;
        EXPECT_DOUBLE_EQ(s.Height, c.h) << c.ratio << " " << c.max_w;
    }
}

TEST(ReportRuns, MetafileRatioFallsBackToPixelsWithoutAFrame) {
    TMetafile m = ToMetafile(TDrawing(), 2400);  // empty drawing: 2400 x 2420 pixels
    const TEmfFrame f = MetafileFrame(m);
    EXPECT_EQ(f.Width, 63500);  // 2400 px at 96 dpi in 0.01 mm
    EXPECT_EQ(f.Height, 64029);
    EXPECT_DOUBLE_EQ(MetafileRatio(m), 64029.0 / 63500.0);

    for (int i = 24; i < 40; ++i)
        m.Bytes[i] = 0;  // a zero frame
    EXPECT_EQ(MetafileFrame(m).Width, 0);
    EXPECT_DOUBLE_EQ(MetafileRatio(m), 2420.0 / 2400.0);
    EXPECT_DOUBLE_EQ(MetafileRatio(TMetafile{100, 50, ""}), 0.5) << "too short for a header";
}

TEST(ReportRuns, FixedTexts) {
    EXPECT_EQ(ReportBasisText("16.12.2026"),
              "Proračun prema HRN EN 1997-1 i HRN EN 1992-1-1. Datum: 16.12.2026.");
    EXPECT_EQ(ReportBasisText("16. 12. 2026."),
              "Proračun prema HRN EN 1997-1 i HRN EN 1992-1-1. Datum: 16. 12. 2026.");
    EXPECT_EQ(ReportBasisText(""), "Proračun prema HRN EN 1997-1 i HRN EN 1992-1-1. Datum: .");
    EXPECT_EQ(CheckUtilisationText(0.987), "   (\\eta = 98,7 %)   ");
    EXPECT_EQ(CheckUtilisationText(0), "   (\\eta = 0,0 %)   ");
    EXPECT_EQ(CheckUtilisationText(-1), "   ");
    EXPECT_EQ(FigureCaptionText(3, "Nacrt"), "Slika 3: Nacrt");
}

}  // namespace
}  // namespace vornak
