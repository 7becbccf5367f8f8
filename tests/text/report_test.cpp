// The report model and its plain-text rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "text/report.h"

namespace vornak {
namespace {

// Cells are split at '|' and each column is as wide as its widest cell, counted in characters,
// with one space on each side. The first row is the header, framed by borders above and below. The
// title line is not indented, but table lines are indented by two spaces. Markup is converted
// before measuring, so "m\\^3" prints as "m3". Both the unit and the quantity columns are
// right-aligned, and every line ends in CRLF.
TEST(Report, TableExampleWithTitle) {
    TReport r;
    TRepItem& t = r.AddTable("Iskaz materijala:");
    t.AddRow("Stavka|Jed.|Količina");
    t.AddRow("Beton temelja C25/30|m\\^3|2,880");
    EXPECT_EQ(r.AsText(),
              "Iskaz materijala:\r\n"
              "  +----------------------+------+----------+\r\n"
              "  | Stavka               | Jed. | Količina |\r\n"
              "  +----------------------+------+----------+\r\n"
              "  | Beton temelja C25/30 |   m3 |    2,880 |\r\n"
              "  +----------------------+------+----------+\r\n");
}

// A header-only table prints three borders. A ragged table takes the widest row's column count,
// and short rows get empty cells. A table with no rows still prints two bare "+" borders.
TEST(Report, TableShapes) {
    TReport r;
    r.AddTable("").AddRow("Samo|zaglavlje");  // header only: three borders
    TRepItem& ragged = r.AddTable("");
    ragged.AddRow("a|b");
    ragged.AddRow("c|d|e");
    r.AddTable("");  // no rows
    EXPECT_EQ(r.AsText(),
              "  +------+-----------+\r\n"
              "  | Samo | zaglavlje |\r\n"
              "  +------+-----------+\r\n"
              "  +------+-----------+\r\n"
              "  +---+---+---+\r\n"
              "  | a | b |   |\r\n"
              "  +---+---+---+\r\n"
              "  | c | d | e |\r\n"
              "  +---+---+---+\r\n"
              "  +\r\n"
              "  +\r\n");
}

// A row of 40 cells is cut to 31 columns, and 31 columns need 32 '+' signs in a border.
TEST(Report, AtMostThirtyOneColumns) {
    TReport r;
    std::string row = "c0";
    for (int i = 1; i < 40; ++i)
        row += "|x";
    r.AddTable("").AddRow(row);
    const std::string text = r.AsText();
    const std::string border = text.substr(0, text.find("\r\n"));
    EXPECT_EQ(std::count(border.begin(), border.end(), '+'), 32);  // 31 columns
}

// A heading gets a blank line before it and '=' under it, matching its character length after
// markup. A subheading is underlined with '-'. A formula is indented four spaces, a figure prints
// its converted caption in brackets, and a page break prints an empty line.
TEST(Report, ItemKindsRenderAsLines) {
    TReport r;
    r.AddHeading("Nosivost \\sig_Rd");
    r.AddSubheading("1.1 Geometrija");
    r.AddText("tekst");
    r.AddFormula("A = 1");
    r.AddFigure("GEOMETRIJA", "Geometrija \\gam");
    r.AddPageBreak();
    EXPECT_EQ(r.AsText(),
              "\r\nNosivost sigma_Rd\r\n=================\r\n"
              "\r\n1.1 Geometrija\r\n--------------\r\n"
              "tekst\r\n"
              "    A = 1\r\n"
              "[Slika: Geometrija gama]\r\n"
              "\r\n");
    // The figure item keeps its key in Text; the caption is only rendered.
    EXPECT_EQ(r.Item(4).Text, "GEOMETRIJA");
    EXPECT_EQ(r.Count(), 6);
    r.Clear();
    EXPECT_EQ(r.AsText(), "");
}

// AddCheck passes a ratio up to 1 plus a small tolerance: 1+5e-10 passes and 1+1e-8 fails. A NaN
// ratio fails and prints no percentage. AddVerdict stores ratio -1 and likewise prints no
// percentage.
TEST(Report, CheckLinesAndTolerance) {
    TReport r;
    EXPECT_TRUE(r.AddCheck("A", 1 + 5e-10));
    EXPECT_FALSE(r.AddCheck("B", 1 + 1e-8));
    EXPECT_TRUE(r.AddCheck("C", 0));
    EXPECT_FALSE(r.AddCheck("D", std::nan("")));
    r.AddVerdict("E \\le F", false);
    EXPECT_EQ(r.Item(4).Ratio, -1);
    EXPECT_EQ(r.AsText(),
              "  >> A   (iskoristivost 100,0 %)  ... ZADOVOLJAVA\r\n"
              "  >> B   (iskoristivost 100,0 %)  ... NE ZADOVOLJAVA\r\n"
              "  >> C   (iskoristivost 0,0 %)  ... ZADOVOLJAVA\r\n"
              "  >> D  ... NE ZADOVOLJAVA\r\n"
              "  >> E <= F  ... NE ZADOVOLJAVA\r\n");
}

// Near the limit one decimal, rounded away from the other verdict: a pass and a failure never read
// the same percentage.
TEST(PercentText, OneDecimalNearTheLimit) {
    // Far from the limit the percentage is whole; near it, one decimal is shown. 0.994 still reads
    // "99 %", but 0.996 reads "99,6 %". A pass just under 1 rounds down, so 0.9996 reads "99,9 %"
    // rather than "100,0 %". A failure just over 1 rounds up, so 1.0004 reads "100,1 %". Asking
    // for 1 decimal applies the same rule.
    struct Case {
        double Ratio;
        int Decimals;
        const char* Text;
    };
    const Case cases[] = {
        {0.87, 0, "87 %"},       {0.994, 0, "99 %"},           {0.996, 0, "99,6 %"},   {0.9996, 0, "99,9 %"},
        {1.0, 0, "100,0 %"},     {1.0000000005, 0, "100,0 %"}, {1.0004, 0, "100,1 %"}, {1.002, 0, "100,2 %"},
        {1.006, 0, "101 %"},     {1.12, 0, "112 %"},           {0.9996, 1, "99,9 %"},  {0.87654, 1, "87,7 %"},
        {1.00001, 1, "100,1 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.Ratio, c.Decimals), c.Text) << c.Ratio;
}

// SplitCells replaces the vector's old contents and returns the cell count. An empty text is one
// empty cell, and a trailing bar adds an empty last cell.
TEST(SplitCells, PiecesBetweenBars) {
    std::vector<std::string> cells{"stale"};
    EXPECT_EQ(SplitCells("", cells), 1);
    EXPECT_EQ(cells, std::vector<std::string>{""});
    EXPECT_EQ(SplitCells("a|b", cells), 2);
    EXPECT_EQ(cells, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitCells("a|", cells), 2);
    EXPECT_EQ(cells, (std::vector<std::string>{"a", ""}));
}

}  // namespace
}  // namespace vornak
