// The Word report: text safety, paragraphs and runs, tables, figures with their
// sections, the package's bytes and the choice of format by the file's extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "export/document_design.h"
#include "export/docx_writer.h"
#include "export/report_runs.h"
#include "export/report_walker.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Finds a package part by its name and returns its bytes. When no part has that name, it records a
// non-fatal failure and returns an empty string, so the test goes on and the checks on that part
// fail one by one.
std::string Part(const TDocxParts& parts, const std::string& name) {
    for (const TDocxPart& p : parts)
        if (p.Name == name) return p.Bytes;
    ADD_FAILURE() << "no part " << name;
    return {};
}

// The body of document.xml of a report of the example's input, from the report's title on: the
// title page and the contents before it have tests of their own.
std::string Body(const TReport& report) {
    // Only the report varies between callers. The input is the example's, the result is
    // default-constructed, and the date is fixed, so every expected string below can spell out
    // "16.12.2026".
    const TVornakInput in = ExampleInput();
    const TCalcResult result;
    const std::string doc = Part(BuildDocxParts(report, in, result, "16.12.2026"), "word/document.xml");
    return doc.substr(doc.find("<w:pStyle w:val=\"Title\"/>"));
}

// Counts every occurrence, overlapping ones too, because the next search starts one character
// after the last hit: Count("aaa", "aa") is 2.
std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

TEST(Docx, RunContentIsSafeXmlAndKeepsBlanks) {
    struct Case {
        std::u16string text;
        std::string xml;
    };
    // Each tab closes the current run and emits <w:tab/>. "\r\n" gives one <w:br/>, while a lone
    // "\r" or "\n" gives one each, trailing ones included. A text of a single NUL yields no <w:t>
    // at all, not an empty one.
    const std::vector<Case> cases = {
        {u"a & b < c > d", "<w:t xml:space=\"preserve\">a &amp; b &lt; c &gt; d</w:t>"},
        {u"   ZADOVOLJAVA", "<w:t xml:space=\"preserve\">   ZADOVOLJAVA</w:t>"},
        {u"\"x\" 'y'", "<w:t xml:space=\"preserve\">&quot;x&quot; 'y'</w:t>"},
        {u"a\tb", "<w:t xml:space=\"preserve\">a</w:t><w:tab/><w:t xml:space=\"preserve\">b</w:t>"},
        {u"a\r\nb\rc\n",
         "<w:t xml:space=\"preserve\">a</w:t><w:br/><w:t xml:space=\"preserve\">b</w:t><w:br/>"
         "<w:t xml:space=\"preserve\">c</w:t><w:br/>"},
        // One control character makes LibreOffice refuse the whole file; U+FFFF is no XML character.
        {u"x\x01y\x7f\x85z\xffff", "<w:t xml:space=\"preserve\">xyz</w:t>"},
        {std::u16string(u"\0", 1), ""},
        {u"σ_Rd č", "<w:t xml:space=\"preserve\">σ_Rd č</w:t>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocxRunContent(c.text), c.xml);
}

TEST(Docx, ParagraphsStylesAndRuns) {
    TReport report;
    // The expected heading shows "\\sig" turned into σ while "_" stays, since headings take no
    // subscript runs.
    report.AddHeading("Naslov \\sig_Rd");
    report.AddText("f_ck = 25 MPa");
    report.AddFormula("\\sig_Ed = N/A");
    report.AddPageBreak();
    // The ratio 0.987 is printed as "98,7 %", with a decimal comma and blanks around the brackets,
    // followed by a green ZADOVOLJAVA.
    report.AddCheck("Nosivost", 0.987);
    report.AddVerdict("Ukupno", false);
    const std::string body = Body(report);

    // Headings are whole texts: the underscore stays, nothing is lowered.
    EXPECT_NE(body.find("<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:bookmarkStart w:id=\"1\" "
                        "w:name=\"_Toc1\"/><w:r><w:t xml:space=\"preserve\">Naslov σ_Rd</w:t></w:r>"
                        "<w:bookmarkEnd w:id=\"1\"/></w:p>"),
              std::string::npos);
    // In body text "f_ck" splits into a plain run "f" and a subscript run "ck".
    EXPECT_NE(body.find("<w:p><w:r><w:t xml:space=\"preserve\">f</w:t></w:r><w:r><w:rPr><w:vertAlign "
                        "w:val=\"subscript\"/></w:rPr><w:t xml:space=\"preserve\">ck</w:t></w:r>"),
              std::string::npos);
    // A formula paragraph is indented 567 twips, about 10 mm at 1440 twips per inch, and its runs
    // are set in Cambria.
    EXPECT_NE(
        body.find("<w:p><w:pPr><w:ind w:left=\"567\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Cambria\" "
                  "w:hAnsi=\"Cambria\" w:cs=\"Cambria\"/></w:rPr><w:t xml:space=\"preserve\">σ</w:t>"),
        std::string::npos);
    EXPECT_NE(body.find("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"), std::string::npos);
    EXPECT_NE(body.find("<w:t xml:space=\"preserve\">   (η = 98,7 %)   </w:t></w:r><w:r><w:rPr><w:b/><w:bCs/>"
                        "<w:color w:val=\"008000\"/></w:rPr><w:t xml:space=\"preserve\">ZADOVOLJAVA</w:t>"),
              std::string::npos);
    // A failed verdict puts the label, a bold run of three blanks and a red NE ZADOVOLJAVA in
    // separate runs.
    EXPECT_NE(body.find("Ukupno</w:t></w:r><w:r><w:rPr><w:b/><w:bCs/></w:rPr><w:t xml:space=\"preserve\">   "
                        "</w:t></w:r><w:r><w:rPr><w:b/><w:bCs/><w:color w:val=\"C80000\"/></w:rPr>"
                        "<w:t xml:space=\"preserve\">NE ZADOVOLJAVA</w:t>"),
              std::string::npos);
    // The date given to Body shows up with a trailing period after "Datum:".
    EXPECT_NE(body.find("Datum: 16.12.2026.</w:t>"), std::string::npos);
}

TEST(Docx, TablesWithARepeatedHeaderRow) {
    TReport report;
    report.AddTable("Prazna");  // no rows: nothing, not even its title
    TRepItem& t = report.AddTable("");
    t.AddRow("Opis|12|x");
    t.AddRow("A_s|-5|-");
    t.AddRow("samo jedna");
    report.AddTable("").AddRow("druga");
    const std::string body = Body(report);

    EXPECT_EQ(body.find("Prazna"), std::string::npos);
    // The table without rows leaves no trace, so only the two tables with rows count.
    EXPECT_EQ(Count(body, "<w:tbl>"), 2u);
    EXPECT_EQ(Count(body, "<w:tblHeader/>"), 2u) << "the first row of each table only";
    EXPECT_EQ(Count(body, "<w:tr>"), Count(body, "<w:tr><w:trPr><w:cantSplit/>"))
        << "no row splits across pages";
    // The shaded header cells are three in the first table and one in the second, which has a
    // single column.
    EXPECT_EQ(Count(body, "w:fill=\"D9D9D9\""), 4u) << "three header cells and one";
    EXPECT_NE(body.find("<w:jc w:val=\"center\"/><w:rPr><w:b/><w:bCs/><w:sz w:val=\"18\"/><w:szCs "
                        "w:val=\"18\"/></w:rPr></w:pPr><w:r><w:rPr><w:b/><w:bCs/><w:sz w:val=\"18\"/>"
                        "<w:szCs w:val=\"18\"/></w:rPr><w:t xml:space=\"preserve\">12</w:t>"),
              std::string::npos)
        << "a numeric header cell is centred";
    EXPECT_NE(
        body.find("<w:jc w:val=\"right\"/><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:pPr>"
                  "<w:r><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr>"
                  "<w:t xml:space=\"preserve\">-5</w:t>"),
        std::string::npos);
    EXPECT_NE(body.find("<w:pPr><w:spacing w:after=\"0\"/><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/>"
                        "</w:rPr></w:pPr><w:r><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr>"
                        "<w:t xml:space=\"preserve\">-</w:t>"),
              std::string::npos)
        << "a lone minus stays left";
    EXPECT_NE(body.find("<w:vertAlign w:val=\"subscript\"/></w:rPr><w:t xml:space=\"preserve\">s</w:t>"),
              std::string::npos);
    // Every row has a cell in every column, the short row's last ones empty.
    EXPECT_EQ(Count(body, "<w:tc>"), 3u * 3u + 1u);
    // An empty paragraph sits between adjacent tables, and one closes the body before its section
    // properties. Each XML block stands on its own line.
    EXPECT_NE(body.find("</w:tbl>\n<w:p/>\n<w:tbl>"), std::string::npos) << "two tables stay apart";
    EXPECT_NE(body.find("</w:tbl>\n<w:p/>\n<w:sectPr>"), std::string::npos) << "the body ends in a paragraph";
    // The table width is the A4 page of 11906 twips less the left and right margins checked below:
    // 11906 - 1418 - 851 = 9637.
    EXPECT_NE(body.find("<w:tblW w:w=\"9637\" w:type=\"dxa\"/>"), std::string::npos);
    EXPECT_NE(body.find("<w:tblLayout w:type=\"fixed\"/>"), std::string::npos);
}

TEST(Docx, FiguresAndTheLandscapeSection) {
    TReport report;
    report.AddFigure("GEOMETRIJA", "Geometrija");
    report.AddFigure("NACRT", "Nacrt_armature");
    report.AddText("poslije");
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport calculated;
    Calculate(in, result, calculated);
    const TDocxParts parts = BuildDocxParts(report, in, result, "d");
    const std::string body = Part(parts, "word/document.xml");

    // Portrait section up to the sheet (naming header and footer), the sheet's section on its own
    // page (a fold-out page for the example), then portrait again in the body's own section
    // properties, which inherit header and footer.
    const TReportFigure sheet = ReportSheetFigure(in, result);
    // Each "[^\n]*" skips the rest of one line, so the pattern relies on every paragraph and
    // section break being written on its own line. 11906 by 16838 twips is A4 portrait, and the
    // sheet's section is marked landscape only when its page is wider than it is high.
    const std::regex sections(
        std::string() +
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:footerReference "
        "w:type=\"default\" r:id=\"rIdFooter\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>[^\n]*\n"
        "<w:p><w:pPr><w:keepNext/><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>[^\n]*\n"
        "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:i/><w:iCs/></w:rPr><w:t "
        "xml:space=\"preserve\">Slika 2: Nacrt_armature</w:t></w:r></w:p>\n"
        "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"" +
        std::to_string(TwipsFromMm(sheet.PageWidthMm)) + "\" w:h=\"" +
        std::to_string(TwipsFromMm(sheet.PageHeightMm)) + "\"" +
        (sheet.PageWidthMm > sheet.PageHeightMm ? " w:orient=\"landscape\"" : "") +
        "/>[^\n]*\n"
        "<w:p><w:r><w:t xml:space=\"preserve\">poslije</w:t></w:r></w:p>\n"
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>");
    EXPECT_TRUE(std::regex_search(body, sections)) << body.substr(body.find("Slika 1"));
    // Only the first section names the header; the later ones inherit it.
    EXPECT_EQ(Count(body, "<w:headerReference"), 1u);
    // All three sections share one set of margins: 1134, 851 and 1418 twips are 20, 15 and 25 mm.
    EXPECT_EQ(Count(body, "<w:pgMar w:top=\"1134\" w:right=\"851\" w:bottom=\"1134\" w:left=\"1418\""), 3u);

    // The geometry no wider than the normal box, the sheet exactly as wide as its scale says.
    const TReportFigure geometry = ReportGeometryFigure(in);
    // wp:extent is in EMU, 36000 per millimetre, so a picture 100 mm wide must read cx="3600000".
    EXPECT_NE(body.find("<wp:extent cx=\"" +
                        std::to_string(
                            std::lrint(PictureSizeAtScale(*geometry.Drawing, geometry.Scale).Width * 36000)) +
                        "\" cy=\""),
              std::string::npos);
    EXPECT_NE(
        body.find("<wp:extent cx=\"" +
                  std::to_string(std::lrint(PictureSizeAtScale(*sheet.Drawing, sheet.Scale).Width * 36000)) +
                  "\" cy=\""),
        std::string::npos);
    // Both pictures keep their aspect ratio when resized in Word.
    EXPECT_EQ(Count(body, "<a:picLocks noChangeAspect=\"1\"/>"), 2u);
    EXPECT_NE(Part(parts, "word/_rels/document.xml.rels").find("Id=\"rIdImage2\""), std::string::npos);
    // In an EMF header the signature " EMF" stands at byte offset 40.
    EXPECT_EQ(Part(parts, "word/media/image1.emf").substr(40, 4), " EMF");
}

// Two writes of the same report, input, result and date must give identical bytes.
TEST(Docx, PackageIsTheSameOnEveryWrite) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    const std::string a = DocxReport(report, in, result, "16.12.2026");
    const std::string b = DocxReport(report, in, result, "16.12.2026");
    EXPECT_EQ(a, b);
    // Every ZIP file begins with the local file header signature "PK\x03\x04".
    ASSERT_EQ(a.substr(0, 4), std::string("PK\x03\x04", 4));
    // Entry names are stored uncompressed: the content types first, the document before the media.
    const std::size_t types = a.find("[Content_Types].xml"), doc = a.find("word/document.xml"),
                      media = a.find("word/media/image1.emf");
    // A local file header has a fixed part of 30 bytes followed directly by the entry's name, so
    // offset 30 proves that the content types are the first entry.
    EXPECT_EQ(types, 30u) << "the first local header's name";
    EXPECT_LT(doc, media);
}

TEST(Docx, TheExtensionChoosesTheFormat) {
    const fs::path dir = fs::temp_directory_path() / "vornak_docx_ext_test";
    fs::create_directories(dir);
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    report.AddText("x");

    // The upper-case extension is still taken as Word.
    const std::string docx = (dir / "Izvjestaj.DOCX").string();
    // The call returns true for the Word package and its file holds exactly the bytes DocxReport
    // builds.
    EXPECT_TRUE(WriteWordReport(report, in, result, "d", docx));
    EXPECT_EQ(ReadFileBytes(docx), DocxReport(report, in, result, "d"));
    const std::string rtf = (dir / "izvjestaj.rtf").string();
    // For ".rtf" the call returns false, yet it still writes the file, which starts with the RTF
    // group opener; rfind with position 0 tests only the prefix.
    EXPECT_FALSE(WriteWordReport(report, in, result, "d", rtf));
    EXPECT_EQ(ReadFileBytes(rtf).rfind("{\\rtf1", 0), 0u);

    // Each of these names, including a path ending in a slash, must raise FileError with the full
    // path in its message; returning without a throw counts as a failure.
    for (const std::string name : {"stari.doc", "izvjestaj.pdf", "bez_nastavka", "x.docx/"}) {
        const std::string path = (dir / name).string();
        // Only the old ".doc" file is created beforehand, so the check after the loop can show
        // that a refused path keeps its earlier content.
        if (name == "stari.doc") WriteFileAtomic(path, "prije");
        try {
            WriteWordReport(report, in, result, "d", path);
            ADD_FAILURE() << "no error for " << name;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadFileBytes((dir / "stari.doc").string()), "prije") << "a refused path is not touched";
    EXPECT_THROW(WriteWordReport(report, in, result, "d", ""), FileError);
    // A missing parent directory is not created; the write throws instead.
    EXPECT_THROW(WriteWordReport(report, in, result, "d", (dir / "nema" / "x.docx").string()), FileError);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornak
