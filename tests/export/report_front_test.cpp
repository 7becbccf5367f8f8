// The report a checker files: a title page naming the project, its people and the file it was made
// from, contents over the real headings, and document properties, alike in RTF, Word and PDF.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "common/sha256.h"
#include "common/version.h"
#include "drawing/cairo_canvas.h"
#include "export/docx_writer.h"
#include "export/pdf_writer.h"
#include "export/print_layout.h"
#include "export/report_walker.h"
#include "export/rtf_writer.h"
#include "text/markup.h"
#include "text/utf8.h"

namespace vornak {
namespace {

// Bundles the input with the calculation result and report built from it, because every writer and
// the walk below take all three together.
struct TProject {
    TVornakInput In;
    TCalcResult Result;
    TReport Report;
};

// Starts from the example input and fills in designer, checker, company and revision, so the title
// page has two signatures and a company. Calculate runs after these fields are set, so Result and
// Report come from the final input.
TProject Signed() {
    TProject p;
    p.In = ExampleInput();
    p.In.Projektant = "Ivana Horvat";
    p.In.Kontrolirao = "Željko Šimić";
    p.In.Tvrtka = "Projektni biro d.o.o.";
    p.In.Revizija = "R1";
    Calculate(p.In, p.Result, p.Report);
    return p;
}

// A file name and a 64-character string, the length of a SHA-256 hex digest; the tests look for it
// verbatim in each output format.
const TReportSource kSource{"temelj.vrk", std::string(64, 'a')};

std::string Row(const TTitlePage& page, const std::string& label) {
    for (const auto& [name, value] : page.Rows)
        if (name == label) return value;
    return "<none>";
}

TEST(ReportTitlePage, NamesTheProjectItsPeopleAndTheFileItWasMadeFrom) {
    TProject p = Signed();
    // The date passed here is the report's date, which the Datum row shows while the project gives
    // no date of its own.
    TTitlePage page = ReportTitlePage(p.In, "16.12.2026", kSource);
    EXPECT_EQ(page.Company, "Projektni biro d.o.o.");
    EXPECT_EQ(page.Title, ReportTitleText(p.In));
    EXPECT_EQ(Row(page, "Pozicija"), "POZ T1");
    EXPECT_EQ(Row(page, "Revizija"), "R1");
    EXPECT_EQ(Row(page, "Datum"), "16.12.2026") << "no date of the project's own: the report's";
    EXPECT_EQ(Row(page, "Ulazna datoteka"), "temelj.vrk");
    EXPECT_EQ(Row(page, "SHA-256 datoteke"), kSource.Checksum);
    EXPECT_EQ(Row(page, "Broj nacrta"), "<none>") << "only when the project gives one";
    ASSERT_EQ(page.Signatures.size(), 2u);
    EXPECT_EQ(page.Signatures[0], (std::pair<std::string, std::string>{"Projektant", "Ivana Horvat"}));
    EXPECT_EQ(page.Signatures[1], (std::pair<std::string, std::string>{"Kontrolirao", "Željko Šimić"}));
    EXPECT_EQ(page.Program, "Izrađeno programom Vornak " + std::string(kVornakVersion));

    // Once the project has its own date, the Datum row shows it instead of the report date passed
    // to ReportTitlePage.
    p.In.Datum = "1. 12. 2026.";
    p.In.BrojNacrta = "A_1";  // a user's underscore is no subscript
    // An empty source stands for an unsaved project: the file row reads that it was not saved, and
    // the checksum row is left out.
    page = ReportTitlePage(p.In, "16.12.2026", {});
    EXPECT_EQ(Row(page, "Datum"), "1. 12. 2026.");
    // The row holds markup, so it is compared as plain text; the underscore must come back
    // literally rather than as the start of a subscript.
    EXPECT_EQ(MarkupToPlain(Row(page, "Broj nacrta")), "A_1");
    EXPECT_EQ(Row(page, "Ulazna datoteka"), "projekt nije spremljen u datoteku");
    EXPECT_EQ(Row(page, "SHA-256 datoteke"), "<none>");
}

TEST(ReportTitlePage, SourceOfAFileIsItsNameAndTheChecksumOfItsBytes) {
    // The process id in the directory name keeps parallel test runs from sharing files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vornak_src_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // CRLF line ends and a non-ASCII letter make the checksum depend on the exact bytes; binary
    // mode keeps the stream from translating newlines.
    const std::string bytes = "[Opce]\r\nProjekt=Š\r\n";
    std::ofstream((dir / "temelj T1.vrk").string(), std::ios::binary) << bytes;
    const TReportSource s = ReportSourceOfFile((dir / "temelj T1.vrk").string());
    EXPECT_EQ(s.FileName, "temelj T1.vrk");
    EXPECT_EQ(s.Checksum, Sha256Hex(bytes));
    // A file that does not exist must raise FileError rather than yield an empty checksum.
    EXPECT_THROW(ReportSourceOfFile((dir / "nema.vrk").string()), FileError);
    std::filesystem::remove_all(dir);
}

// Records the order of the walk's calls and the contents it announces.
class TOrderSink final : public TReportSink {
  public:
    // Each overridden call appends one letter, so Calls records the order of page header (H),
    // title page (P), contents (C) and title (T); the other calls leave no trace.
    void PageHeader(std::string_view) override { Calls += "H"; }
    void TitlePage(const TTitlePage&) override { Calls += "P"; }
    void Contents(const std::vector<TContentsEntry>& entries) override {
        Calls += "C";
        Announced = entries;
    }
    void Title(std::string_view) override { Calls += "T"; }
    void Basis(std::string_view) override {}
    // Headings are stored as level 1 and subheadings as level 2, in the same shape as contents
    // entries, so Sent and Announced compare element by element.
    void Heading(std::string_view markup) override { Sent.push_back({1, std::string(markup)}); }
    void Subheading(std::string_view markup) override { Sent.push_back({2, std::string(markup)}); }
    void Text(std::string_view) override {}
    void Formula(std::string_view) override {}
    void Table(const TRepItem&) override {}
    void BeginLandscape(const TReportFigure&) override {}
    void Figure(const TReportFigure&) override {}
    void EndLandscape(const TReportFigure&) override {}
    void PageBreak() override {}
    void Check(std::string_view, std::string_view, std::string_view, bool) override {}

    std::string Calls;
    std::vector<TContentsEntry> Announced, Sent;
};

TEST(ReportContents, AnnouncesEveryHeadingInTheOrderTheWalkSendsThem) {
    const TProject p = Signed();
    TOrderSink sink;
    WalkReport(p.Report, p.In, p.Result, "16.12.2026", sink);
    // Exactly one of each recorded call, in this order; a repeated call would add a letter and
    // fail the test.
    EXPECT_EQ(sink.Calls, "HPCT") << "title page and contents before the report's title";
    ASSERT_EQ(sink.Announced.size(), sink.Sent.size());
    // More than ten headings keeps the element-wise comparison from passing on a nearly empty
    // report.
    ASSERT_GT(sink.Sent.size(), 10u);
    for (std::size_t i = 0; i < sink.Sent.size(); ++i) {
        EXPECT_EQ(sink.Announced[i].Level, sink.Sent[i].Level) << i;
        EXPECT_EQ(sink.Announced[i].Text, sink.Sent[i].Text) << i;
    }
    EXPECT_EQ(sink.Sent.front().Level, 1);
    EXPECT_EQ(
        std::count_if(sink.Sent.begin(), sink.Sent.end(), [](const auto& e) { return e.Level == 2; }) > 0,
        true);
}

// Counts the non-overlapping matches by measuring the distance from the first regex iterator to
// the end iterator.
int Matches(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// Each heading sits in the bookmark that its contents entry's page reference names; the title page
// has a first page of its own without header and footer; the properties name title and designer.
TEST(ReportContents, RtfAndWordMarkEveryHeadingTheContentsReferTo) {
    const TProject p = Signed();
    TOrderSink order;
    WalkReport(p.Report, p.In, p.Result, "16.12.2026", order);
    // The number of headings the walk sends is the count that every bookmark, page reference and
    // contents entry in RTF and Word must match.
    const int n = static_cast<int>(order.Sent.size());

    std::ostringstream rtf_out;
    WriteRtfReport(p.Report, p.In, p.Result, "16.12.2026", rtf_out, kSource);
    const std::string rtf = rtf_out.str();
    EXPECT_EQ(Matches(rtf, R"(\\bkmkstart _Toc\d+\})"), n);
    EXPECT_EQ(Matches(rtf, R"(PAGEREF _Toc\d+ )"), n);
    const auto level1 =
        std::count_if(order.Sent.begin(), order.Sent.end(), [](const auto& e) { return e.Level == 1; });
    // Level-1 headings use paragraph style s1 at outline level 0, level-2 headings use s2 at level
    // 1; the two counts together add up to n.
    EXPECT_EQ(Matches(rtf, R"(\{\\pard\\s1\\outlinelevel0)"), level1);
    EXPECT_EQ(Matches(rtf, R"(\{\\pard\\s2\\outlinelevel1)"), n - level1);
    EXPECT_NE(rtf.find("heading 2;}}"), std::string::npos);
    EXPECT_NE(rtf.find("\\titlepg"), std::string::npos);
    EXPECT_NE(rtf.find("{\\author Ivana Horvat}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\title Stati\\u269?ki prora\\u269?un temelja samca POZ T1}"), std::string::npos);
    EXPECT_NE(rtf.find("temelj.vrk"), std::string::npos);
    EXPECT_NE(rtf.find(kSource.Checksum), std::string::npos);

    const TDocxParts parts = BuildDocxParts(p.Report, p.In, p.Result, "16.12.2026", kSource);
    // A missing part records a failure and returns an empty string, so later finds on it fail
    // instead of crashing.
    auto part = [&](const std::string& name) {
        for (const TDocxPart& d : parts)
            if (d.Name == name) return d.Bytes;
        ADD_FAILURE() << name;
        return std::string();
    };
    const std::string doc = part("word/document.xml");
    EXPECT_EQ(Matches(doc, R"(<w:bookmarkStart w:id="\d+" w:name="_Toc\d+"/>)"), n);
    EXPECT_EQ(Matches(doc, R"(PAGEREF _Toc\d+ \\h)"), n);
    EXPECT_EQ(Matches(doc, R"(<w:pStyle w:val="TOC[12]"/>)"), n);
    // A single TOC field covering outline levels 1 to 2, and one title-page section switch.
    EXPECT_EQ(Matches(doc, R"( TOC \\o &quot;1-2&quot;)"), 1);
    EXPECT_EQ(Matches(doc, "<w:titlePg/>"), 1);
    EXPECT_NE(doc.find("temelj.vrk"), std::string::npos);
    // updateFields asks Word to refresh the TOC and page fields when the document is opened.
    EXPECT_NE(part("word/settings.xml").find("<w:updateFields w:val=\"true\"/>"), std::string::npos);
    EXPECT_NE(part("word/styles.xml").find("<w:name w:val=\"toc 2\"/>"), std::string::npos);
    EXPECT_NE(part("docProps/core.xml").find("<dc:creator>Ivana Horvat</dc:creator>"), std::string::npos);
}

// Joins the page's text items as UTF-8, one per line, and skips every other item kind.
std::string PageText(const TPrintPage& page) {
    std::string all;
    for (const TPageItem& item : page.Items)
        if (item.Kind == pkText) all += Utf16ToUtf8(item.Text) + "\n";
    return all;
}

// The printed report: the title page unnumbered in its margins, the contents giving the page each
// heading landed on, and the headings as the PDF's outline.
TEST(PrintLayout, TitlePageContentsWithPageNumbersAndOutline) {
    const TProject p = Signed();
    const std::vector<TPrintPage> pages = LayoutReport(p.Report, p.In, p.Result, "16.12.2026", kSource);
    ASSERT_GT(pages.size(), 4u);
    const std::string title = PageText(pages[0]);
    // "Stranica" comes only from the header and footer page numbering, so its absence shows page 1
    // has neither.
    EXPECT_EQ(title.find("Stranica"), std::string::npos) << "no header or footer on the title page";
    for (const char* text :
         {"Ivana Horvat", "Željko Šimić", "temelj.vrk", "Projektni biro d.o.o.", "(potpis)"})
        EXPECT_NE(title.find(text), std::string::npos) << text;
    const std::string n = std::to_string(pages.size());
    EXPECT_NE(PageText(pages[1]).find("Sadržaj"), std::string::npos);
    // The contents page reads "Stranica 2 od N", so the unnumbered title page still counts in both
    // the page number and the total.
    EXPECT_NE(PageText(pages[1]).find("Stranica 2 od " + n), std::string::npos);

    // The marks in page order are the headings; the contents' numbers, right-aligned at the margin,
    // are their pages in the same order.
    std::vector<std::string> expected;
    // For each heading mark, in page order, the expected contents number is its 1-based page
    // index; a page with two marks adds its number twice.
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t k = 0; k < pages[i].Marks.size(); ++k)
            expected.push_back(std::to_string(i + 1));
    ASSERT_GT(expected.size(), 10u);
    std::vector<std::string> numbers;
    // The right margin in pixels: the 210 mm page width minus the right margin. Items below 297 mm
    // minus the bottom margin are footer text and are skipped.
    const int right = static_cast<int>((210 - kMarginRightMm) * kPagePxPerMm);
    for (const TPageItem& item : pages[1].Items) {
        if (item.Kind != pkText || item.At.Y > (297 - kMarginBottomMm) * kPagePxPerMm) continue;
        // A text item counts as a right-aligned page number when its end, x plus its rounded
        // advance, lies within 2 px of the margin.
        const int end = item.At.X + static_cast<int>(TextAdvance(item.Text, item.Font) + 0.5);
        if (std::abs(end - right) <= 2) numbers.push_back(Utf16ToUtf8(item.Text));
    }
    EXPECT_EQ(numbers, expected);
    // The report body starts on the third page with a top-level heading, after the title page and
    // a one-page contents list.
    EXPECT_EQ(pages[2].Marks.front().Level, 1);

    // The PDF gets the title as plain text and the designer as author; the headings' marks become
    // its outline.
    const std::string pdf = PdfBytes(pages, MarkupToPlain(ReportTitleText(p.In)), p.In.Projektant);
    EXPECT_NE(pdf.find("/Outlines"), std::string::npos);
    EXPECT_NE(pdf.find("/Author (Ivana Horvat)"), std::string::npos);
}

}  // namespace
}  // namespace vornak
