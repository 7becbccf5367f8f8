// The RTF report: escapes and subscripts, tables, check lines, figures and pictures, the fixed
// frame of the document, and the file variant.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "common/version.h"
#include "export/document_design.h"
#include "export/report_runs.h"
#include "export/report_walker.h"
#include "export/rtf_writer.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// The body lines of a document (between the basis line and the closing brace), CR LF kept.
std::string Body(const std::string& doc) {
    const std::size_t basis = doc.find("{\\pard\\sa120 ");
    const std::size_t start = doc.find("\r\n", basis) + 2;
    return doc.substr(start, doc.size() - 3 - start);
}

std::string Write(const TReport& report, std::string_view date = "16.12.2026") {
    TVornakInput in = ExampleInput();
    TCalcResult result;
    std::ostringstream out;
    WriteRtfReport(report, in, result, date, out);
    return out.str();
}

TEST(Rtf, TextEscapesSymbolsAndSubscripts) {
    struct Case {
        std::string markup, rtf;
    };
    const std::vector<Case> cases = {
        {"{x}", "\\{x\\}"},
        {"C:\\temp", "C:\\\\temp"},  // a backslash that is no token
        {"čćžšđ ČĆŽŠĐ", "\\u269?\\u263?\\u382?\\u353?\\u273? \\u268?\\u262?\\u381?\\u352?\\u272?"},
        {"\\eta \\Rightarrow \\fi12", "\\u951? \\u8658? \\u216?12"},
        {"&#64257;", "\\u-1279?"},            // above 32767: signed 16 bit
        {"&#65536;", "\\u-10240?\\u-9216?"},  // outside the BMP: a surrogate pair
        {"\\sig_Rd", "\\u963?{\\sub Rd}"},
        {"A_s,req = 5", "A{\\sub s,req} = 5"},
        {"a_b_c", "a{\\sub b}_c"},
        {"a_ b_", "a_ b_"},
        {"N_{Ed}", "N_\\{Ed\\}"},
        // Control characters: tab and line breaks as RTF controls, all others dropped, so neither
        // a typed "&#0;" nor a pasted line break gets into the 7-bit file.
        {"a\tb", "a\\tab b"},
        {"a\r\nb\rc\nd", "a\\line b\\line c\\line d"},
        {"x&#0;y&#127;&#128;&#159;z\x01", "xyz"},
        {"&#160;", "\\u160?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfText(c.markup), c.rtf) << c.markup;
    EXPECT_EQ(RtfEscape("\\sig_Rd"), "\\u963?_Rd") << "no subscripts in RtfEscape";
}

TEST(Rtf, EmptyReportIsACompleteDocument) {
    TReport report;
    const std::string doc = Write(report);
    const std::string head =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset238 Calibri;}{\\f1\\froman\\fcharset238 Cambria;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red200\\green0\\blue0;"
        "\\red217\\green217\\blue217;}\r\n"
        "{\\stylesheet{\\f0\\fs20 Normal;}{\\s1\\outlinelevel0\\keepn\\b\\f0\\fs28\\sbasedon0\\snext0 "
        "heading 1;}"
        "{\\s2\\outlinelevel1\\keepn\\b\\f0\\fs24\\sbasedon0\\snext0 heading 2;}}\r\n"
        "{\\info{\\title Stati\\u269?ki prora\\u269?un temelja samca POZ T1}{\\author Vornak}}\r\n"
        "\\paperw11906\\paperh16838\\margl1418\\margr851\\margt1134\\margb1134\\f0\\fs20\r\n"
        "\\titlepg\r\n"
        "{\\header\\pard\\qc\\f0\\fs16 Glavni projekt - konstrukcija - Gra\\u273?evina   |   Vornak POZ "
        "T1\\par}\r\n"
        "{\\footer\\pard\\qc\\f0\\fs16 Stranica {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} od "
        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\r\n"
        "{\\pard\\qc\\sb1701\\sa1134\\b\\fs36 Stati\\u269?ki prora\\u269?un temelja samca POZ T1\\par}\r\n";
    EXPECT_EQ(doc.substr(0, head.size()), head);
    // The title page, then the contents (no headings: no entries) on a page of their own.
    const std::string contents =
        "{\\pard\\qc\\sb851\\fs16 Izra\\u273?eno programom Vornak " + std::string(kVornakVersion) +
        "\\par}\r\n"
        "\\pard\\page\r\n"
        "{\\pard\\sb300\\sa120\\b\\fs28 Sadr\\u382?aj\\par}\r\n"
        "\\pard\\page\r\n"
        "{\\pard\\sa240\\qc\\b\\fs36 Stati\\u269?ki prora\\u269?un temelja samca POZ T1\\par}\r\n"
        "{\\pard\\sa120 Prora\\u269?un prema HRN EN 1997-1 i HRN EN 1992-1-1. Datum: 16.12.2026.\\par}\r\n"
        "}\r\n";
    ASSERT_GT(doc.size(), contents.size());
    EXPECT_EQ(doc.substr(doc.size() - contents.size()), contents);
    // A date that ends in a full stop gets no second one.
    EXPECT_NE(Write(report, "16. 12. 2026.").find("Datum: 16. 12. 2026.\\par}"), std::string::npos);
}

TEST(Rtf, ParagraphKinds) {
    TReport report;
    report.AddHeading("1. Ulazni_podaci");
    report.AddSubheading("1.1 Tlo");
    report.AddText("f_ck = 25 MPa");
    report.AddFormula("\\sig = N/A");
    report.AddPageBreak();
    report.AddCheck("Nosivost tla", 0.987);
    report.AddVerdict("Ukupno", false);
    report.AddTable("Prazna");  // no rows: nothing at all
    EXPECT_EQ(Body(Write(report)),
              "{\\pard\\s1\\outlinelevel0\\sb300\\sa120\\keepn\\b\\fs28 {\\*\\bkmkstart _Toc1}1. "
              "Ulazni{\\sub podaci}{\\*\\bkmkend _Toc1}\\par}\r\n"
              "{\\pard\\s2\\outlinelevel1\\sb200\\sa80\\keepn\\b\\fs24 {\\*\\bkmkstart _Toc2}1.1 "
              "Tlo{\\*\\bkmkend _Toc2}\\par}\r\n"
              "{\\pard\\sa60 f{\\sub ck} = 25 MPa\\par}\r\n"
              "{\\pard\\li567\\sa40\\f1 \\u963? = N/A\\par}\r\n"
              "\\page\r\n"
              "{\\pard\\sa80\\b Nosivost tla   (\\u951? = 98,7 %)   {\\cf2 ZADOVOLJAVA}\\par}\r\n"
              "{\\pard\\sa80\\b Ukupno   {\\cf3 NE ZADOVOLJAVA}\\par}\r\n");
}

TEST(Rtf, TableRowsCellsAndAlignment) {
    TReport report;
    TRepItem& t = report.AddTable("Sile u_temelju");
    t.AddRow("Opis|12");  // the header: even a numeric cell is centred and bold
    t.AddRow("A_s|-5|-");
    const std::string borders =
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw1"
        "0";
    EXPECT_EQ(Body(Write(report)),
              "{\\pard\\sa40\\keepn\\b Sile u{\\sub temelju}\\par}\r\n"
              "\\trowd\\trgaph60\\trleft0\\trkeep\\trhdr" +
                  borders + "\\clcbpat4\\cellx3212" + borders + "\\clcbpat4\\cellx6424" + borders +
                  "\\clcbpat4\\cellx9636\r\n"
                  "\\pard\\intbl\\fs18\\qc\\b Opis\\b0\\cell \\pard\\intbl\\fs18\\qc\\b 12\\b0\\cell "
                  "\\pard\\intbl\\cell \\row\r\n"
                  "\\trowd\\trgaph60\\trleft0\\trkeep" +
                  borders + "\\cellx3212" + borders + "\\cellx6424" + borders +
                  "\\cellx9636\r\n"
                  "\\pard\\intbl\\fs18\\ql A{\\sub s}\\b0\\cell \\pard\\intbl\\fs18\\qr -5\\b0\\cell "
                  "\\pard\\intbl\\fs18\\ql -\\b0\\cell \\row\r\n"
                  "\\pard\\fs20\\sa120\\par\r\n");  // back to 10 pt after the table
}

// The right edges of the cells ("\cellx") of the header row of a table.
std::vector<int> Edges(const std::vector<std::string>& rows) {
    TReport report;
    TRepItem& t = report.AddTable("");
    for (const std::string& r : rows)
        t.AddRow(r);
    const std::string body = Body(Write(report));
    const std::string header = body.substr(0, body.find("\r\n"));
    std::vector<int> edges;
    for (std::size_t at = header.find("\\cellx"); at != std::string::npos;
         at = header.find("\\cellx", at + 1))
        edges.push_back(std::stoi(header.substr(at + 6)));
    return edges;
}

TEST(Rtf, ColumnWidthsDivideTheTextWidth) {
    EXPECT_EQ(Edges({"Jedan"}), std::vector<int>({9638}));
    EXPECT_EQ(Edges({"1|2|3|4|5|6|7"}), std::vector<int>({1376, 2752, 4128, 5504, 6880, 8256, 9632}));
    EXPECT_EQ(Edges({"a|b", "1|2|3"}), std::vector<int>({3212, 6424, 9636}));

    // At most 31 columns: bars typed into a name add none beyond that, and the extra cells go.
    const std::vector<int> edges = Edges({"x" + std::string(45, '|'), "a|b"});
    ASSERT_EQ(edges.size(), 31u);
    EXPECT_EQ(edges.back(), 31 * (9638 / 31));
    TReport report;
    report.AddTable("").AddRow(std::string(45, '|') + "zadnja");
    const std::string body = Body(Write(report));
    EXPECT_EQ(body.find("zadnja"), std::string::npos);
    std::size_t cells = 0;
    for (std::size_t at = body.find("\\cell "); at != std::string::npos; at = body.find("\\cell ", at + 1))
        ++cells;
    EXPECT_EQ(cells, 31u);
}

TEST(Rtf, PictureGroupHexLinesAndGoalSizes) {
    // 64 bytes make exactly one hex line; one more byte starts a second. Without an EMF header the
    // frame is 0 x 0 and the ratio comes from the pixel size.
    TMetafile m{200, 100, std::string(64, '\xAB')};
    std::string hex;
    for (int i = 0; i < 64; ++i)
        hex += "AB";
    EXPECT_EQ(RtfPicture(m, 16, 20),
              "{\\pict\\emfblip\\picw0\\pich0\\picwgoal9072\\pichgoal4536\r\n" + hex + "\r\n}\r\n");
    m.Bytes += '\x05';
    const std::string two = RtfPicture(m, 16, 20);
    EXPECT_NE(two.find("ABAB\r\n05\r\n}\r\n"), std::string::npos);

    struct Case {
        int w, h;
        double max_w, max_h;
        std::string goal;
    };
    const Case cases[] = {
        {200, 100, 25, 15, "\\picwgoal14175\\pichgoal7088"},  // 7087.5 to the even 7088
        {100, 200, 16, 20, "\\picwgoal5670\\pichgoal11340"},  // height-limited
        {400, 500, 16, 20, "\\picwgoal9072\\pichgoal11340"},  // exactly at the cap
    };
    for (const Case& c : cases) {
        const std::string pic = RtfPicture(TMetafile{c.w, c.h, "x"}, c.max_w, c.max_h);
        EXPECT_NE(pic.find(c.goal + "\r\n"), std::string::npos) << pic;
    }

    // A real metafile: \picw and \pich are its frame in 0.01 mm.
    const std::string real = RtfPicture(TDrawing(), 16, 20);
    EXPECT_EQ(real.rfind("{\\pict\\emfblip\\picw63500\\pich64029\\picwgoal9072\\pichgoal9148\r\n", 0), 0u);
}

TEST(Rtf, FiguresAreCountedAndTheSheetGetsALandscapeSection) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport calculated;
    Calculate(in, result, calculated);
    TReport report;
    report.AddText("prije");
    report.AddFigure("NAPREZANJA", "Naprezanja");
    report.AddFigure("GEOMETRIJA", "Geometrija");
    report.AddFigure("NACRT", "Nacrt_armature");
    report.AddText("poslije");
    std::ostringstream s;
    WriteRtfReport(report, in, result, "1.1.2027", s);
    const std::string doc = s.str();

    auto at = [&](const std::string& what) {
        const std::size_t p = doc.find(what);
        EXPECT_NE(p, std::string::npos) << what;
        return p;
    };
    const std::size_t cap1 = at("{\\pard\\qc\\i\\sa200 Slika 1: Naprezanja\\par}\r\n");
    // The geometry figure states the scale it is printed at.
    const TReportFigure geometry = ReportGeometryFigure(in);
    const std::size_t cap2 = at("{\\pard\\qc\\i\\sa200 Slika 2: Geometrija, M 1:" +
                                std::to_string(static_cast<int>(geometry.Scale)) + "\\par}\r\n");
    // The sheet's own page: the example's is a fold-out page larger than A4.
    const TReportFigure sheet = ReportSheetFigure(in, result);
    ASSERT_GT(sheet.PageWidthMm * sheet.PageHeightMm, 297.0 * 210.0);
    const std::size_t land =
        at(std::string("\r\n\\sect\\sectd") + (sheet.PageWidthMm > sheet.PageHeightMm ? "\\lndscpsxn" : "") +
           "\\pgwsxn" + std::to_string(TwipsFromMm(sheet.PageWidthMm)) + "\\pghsxn" +
           std::to_string(TwipsFromMm(sheet.PageHeightMm)) + "\r\n{\\pard\\qc\\keepn {\\pict");
    const std::size_t cap3 =
        at("{\\pard\\qc\\i\\sa200 Slika 3: Nacrt{\\sub armature}\\par}\r\n"
           "\\sect\\sectd\\pgwsxn11906\\pghsxn16838\r\n{\\pard\\sa60 poslije");
    EXPECT_LT(cap1, cap2);
    EXPECT_LT(cap2, land);
    EXPECT_LT(land, cap3);
    EXPECT_EQ(doc.find("lndscpsxn", land + 40), std::string::npos) << "one sheet section only";

    // Captions take subscripts like any text. Each picture: its paragraph, the group's lines and
    // "\par}" on a line of its own. The geometry stays in portrait, as wide as its scale says.
    const std::size_t pic2 = doc.rfind("{\\pard\\qc\\keepn {\\pict\\emfblip", cap2);
    const std::size_t pic3 = doc.rfind("{\\pard\\qc\\keepn {\\pict\\emfblip", cap3);
    const std::string head2 = doc.substr(pic2, doc.find("\r\n", pic2) - pic2);
    const std::string head3 = doc.substr(pic3, doc.find("\r\n", pic3) - pic3);
    const double geometry_twips = PictureSizeAtScale(*geometry.Drawing, geometry.Scale).Width / 10 * 567;
    EXPECT_NE(head2.find("\\picwgoal" + std::to_string(std::lrint(geometry_twips))), std::string::npos)
        << head2;
    // The sheet exactly as wide as its scale says.
    const double twips = PictureSizeAtScale(*sheet.Drawing, sheet.Scale).Width / 10 * 567;
    EXPECT_NE(head3.find("\\picwgoal" + std::to_string(std::lrint(twips))), std::string::npos)
        << twips << " " << head3;
    const std::string picture2 = doc.substr(doc.find("\r\n", pic2), cap2 - doc.find("\r\n", pic2));
    EXPECT_EQ(picture2.substr(picture2.size() - 10), "}\r\n\\par}\r\n");

    for (const char c : doc)
        ASSERT_LT(static_cast<unsigned char>(c), 128u) << "7-bit file";

    // A figure whose key names no drawing is an error, not a sheet drawn in its place.
    report.AddFigure("SKICA", "Nepoznati kljuc");
    std::ostringstream unknown;
    EXPECT_THROW(WriteRtfReport(report, in, result, "1.1.2027", unknown), std::invalid_argument);
}

TEST(Rtf, FileIsReplacedAndFailuresNameTheFile) {
    const fs::path dir = fs::temp_directory_path() / "vornak_rtf_file_test";
    fs::create_directories(dir);
    const std::string path = (dir / "izvjestaj.rtf").string();
    WriteFileAtomic(path, "staro");
    TReport report;
    const TVornakInput in = ExampleInput();
    const TCalcResult result;
    WriteRtfReport(report, in, result, "d", path);
    EXPECT_EQ(ReadFileBytes(path), Write(report, "d"));

    const std::string bad = (dir / "nema" / "x.rtf").string();
    try {
        WriteRtfReport(report, in, result, "d", bad);
        ADD_FAILURE() << "no error for " << bad;
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornak
