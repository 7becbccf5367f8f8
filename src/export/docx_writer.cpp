// The Word report as WordprocessingML. Element order inside w:pPr, w:rPr, w:tblPr, w:tcPr and
// w:sectPr follows the schema's sequences: Word refuses a document whose properties are out of order.
#include "export/docx_writer.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>

#include "common/file_io.h"
#include "drawing/emf_canvas.h"
#include "export/document_design.h"
#include "export/report_walker.h"
#include "export/rtf_writer.h"
#include "text/clean_text.h"
#include "text/markup.h"
#include "text/utf8.h"
#include "text/xml_text.h"

namespace vornak {

namespace {

// Every XML part built here starts with this declaration. The text in them comes from Utf16ToUtf8
// and XmlText, so it is UTF-8 as declared.
constexpr std::string_view kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Bound to the w: prefix in the document, styles, settings, header and footer parts.
constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Bound to r: wherever a part names a relationship id, as the first section's header references
// and each picture's r:embed do.
constexpr std::string_view kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Namespace of both .rels parts, the package's and the document's.
constexpr std::string_view kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// English Metric Units per centimetre (914400 per inch divided by 2.54). Picture extents are
// written in EMU, so 16.5 cm becomes 5,940,000.
constexpr double kEmuPerCm = 360000;

std::string Num(long v) {
    return std::to_string(v);
}

// The page margins of the document design, in twips.
std::string MarginsXml() {
    // With the design's values this gives top and bottom 1134, right 851 (850.5 rounded half up),
    // left 1418, and header and footer 567 twips.
    const TDocumentDesign& d = kDocumentDesign;
    return "<w:pgMar w:top=\"" + Num(TwipsFromCm(d.MarginTopCm)) + "\" w:right=\"" +
           Num(TwipsFromCm(d.MarginRightCm)) + "\" w:bottom=\"" + Num(TwipsFromCm(d.MarginBottomCm)) +
           "\" w:left=\"" + Num(TwipsFromCm(d.MarginLeftCm)) + "\" w:header=\"" +
           Num(TwipsFromCm(d.HeaderCm)) + "\" w:footer=\"" + Num(TwipsFromCm(d.HeaderCm)) +
           "\" w:gutter=\"0\"/>";
}

// Width of a table: the page less the margins.
int TableWidth() {
    const TDocumentDesign& d = kDocumentDesign;
    // Each margin is rounded to twips before the subtraction: 11906 − (1418 + 851) = 9637. The
    // report tables, the title page tables and the contents' tab stop all share this width.
    return d.PageShortTwips - static_cast<int>(TwipsFromCm(d.MarginLeftCm) + TwipsFromCm(d.MarginRightCm));
}

// w:sz counts half-points, so 9 pt gives 18 and 10.5 pt gives 21.
std::string HalfPoints(double pt) {
    return Num(std::lround(pt * 2));
}

std::string HexColour(const TRgb& c) {
    // Two upper-case hex digits per channel, high nibble first: {200, 0, 0} gives C80000 and {217,
    // 217, 217} gives D9D9D9.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string x;
    for (const std::uint8_t v : {c.R, c.G, c.B}) {
        x += kHex[v >> 4];
        x += kHex[v & 15];
    }
    return x;
}

// w:spacing of a paragraph design, the parts that are not zero.
std::string SpacingXml(const TParaDesign& p) {
    // w:before is left out unless positive, while w:after is always written, even as 0. Body {10,
    // 0, 3} gives only w:after="60"; Heading {14, 15, 6} gives before 300 and after 120.
    std::string x = "<w:spacing";
    if (p.BeforePt > 0) x += " w:before=\"" + Num(TwipsFromPt(p.BeforePt)) + "\"";
    x += " w:after=\"" + Num(TwipsFromPt(p.AfterPt)) + "\"/>";
    return x;
}

// Character properties of a run, written in the schema's order.
struct TRunProps {
    bool Bold = false;
    bool Italic = false;
    // Formulas are set in Cambria through w:rFonts; all other runs use the Calibri of the styles.
    bool Cambria = false;
    bool Subscript = false;
    std::string Color;   // hex RRGGBB, empty: automatic
    int HalfPoints = 0;  // 0: the style's size
};

// Elements come in the order rFonts, b, i, color, sz, vertAlign, as the schema's sequence
// requires. Each toggle also writes its complex-script twin (bCs, iCs, szCs). With nothing set, no
// w:rPr is written at all.
std::string RunPropsXml(const TRunProps& p) {
    std::string x;
    if (p.Cambria) x += "<w:rFonts w:ascii=\"Cambria\" w:hAnsi=\"Cambria\" w:cs=\"Cambria\"/>";
    if (p.Bold) x += "<w:b/><w:bCs/>";
    if (p.Italic) x += "<w:i/><w:iCs/>";
    if (!p.Color.empty()) x += "<w:color w:val=\"" + p.Color + "\"/>";
    if (p.HalfPoints > 0) {
        const std::string hp = std::to_string(p.HalfPoints);
        x += "<w:sz w:val=\"" + hp + "\"/><w:szCs w:val=\"" + hp + "\"/>";
    }
    if (p.Subscript) x += "<w:vertAlign w:val=\"subscript\"/>";
    return x.empty() ? x : "<w:rPr>" + x + "</w:rPr>";
}

// One w:r of the text; nothing when it holds nothing to show.
std::string RunXml(std::u16string_view text, const TRunProps& props) {
    // DocxRunContent gives empty XML for text that prints nothing, so such text yields no w:r at
    // all rather than one holding only properties.
    const std::string content = DocxRunContent(text);
    if (content.empty()) return {};
    return "<w:r>" + RunPropsXml(props) + content + "</w:r>";
}

// A whole text as one run: headings, title, captions and the header have no subscripts.
std::string WholeText(std::string_view markup, const TRunProps& props) {
    return RunXml(MarkupToUnicode(markup), props);
}

// The runs of SplitRuns, subscript runs lowered.
std::string RunsXml(std::string_view markup, TRunProps props) {
    // props is taken by value, so each run can overwrite Subscript without touching the caller's
    // copy. Every other property applies to all runs, and runs that print nothing drop out through
    // RunXml.
    std::string x;
    for (const TRun& run : SplitRuns(markup)) {
        props.Subscript = run.Subscript;
        x += RunXml(MarkupToUnicode(run.Text), props);
    }
    return x;
}

// A paragraph; those of the body end with a line feed, so the XML reads and compares line by line.
std::string Paragraph(std::string_view ppr, std::string_view runs, bool body = false) {
    // An empty ppr writes no w:pPr. The runs are inserted as they are, already XML. Cell
    // paragraphs and the header's paragraph are built without the line feed.
    std::string x = "<w:p>";
    if (!ppr.empty()) x += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    x += runs;
    x += "</w:p>";
    if (body) x += "\n";
    return x;
}

std::string StyleRef(std::string_view id) {
    return "<w:pStyle w:val=\"" + std::string(id) + "\"/>";
}

// A field with a result, so a reader that does not update fields still shows a number.
std::string FieldXml(std::string_view instruction, std::string_view rpr, std::string_view result = "1") {
    // r opens each of the five runs with the same properties: begin, the instruction padded by
    // blanks, separate, the stored result, end. The contents pass an empty result for PAGEREF; the
    // footer keeps the default 1.
    const std::string r = "<w:r>" + std::string(rpr);
    return r + "<w:fldChar w:fldCharType=\"begin\"/></w:r>" + r + "<w:instrText xml:space=\"preserve\"> " +
           std::string(instruction) + " </w:instrText></w:r>" + r +
           "<w:fldChar w:fldCharType=\"separate\"/></w:r>" + r + "<w:t>" + std::string(result) +
           "</w:t></w:r>" + r + "<w:fldChar w:fldCharType=\"end\"/></w:r>";
}

std::string Rounded(double v) {
    // nearbyint in the default rounding mode rounds halves to even (2.5 gives 2), unlike lround
    // elsewhere. The result is a whole number, as EMU extents must be.
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

// An embedded picture. RelId ties the drawing's r:embed to its entry in document.xml.rels, Target
// is the path relative to word/, and Bytes is the EMF stored at that path.
struct TPicture {
    std::string RelId;
    std::string Target;  // media/imageN.emf
    std::string Bytes;
};

// Receives the report from WalkDocument one sink call at a time, in report order, and appends each
// paragraph or table to body_. The header text, the title and the pictures are kept for the other
// parts, which are built after the walk.
class TDocumentBuilder final : public TReportSink {
  public:
    // Only stored here; HeaderXml turns it into header1.xml after the walk.
    void PageHeader(std::string_view markup) override { header_ = markup; }
    void Title(std::string_view markup) override {
        // title_ also becomes dc:title in docProps/core.xml, so the last Title call names the
        // document.
        title_ = markup;
        body_ += Paragraph(StyleRef("Title"), WholeText(markup, {}), true);
        last_table_ = false;
    }
    void TitlePage(const TTitlePage& page) override;
    void Contents(const std::vector<TContentsEntry>& entries) override;
    void Basis(std::string_view markup) override { Text(markup); }
    // Heading and Subheading map to the styles Heading1 and Heading2. Their outline levels 0 and 1
    // are what the TOC field's \o "1-2" gathers.
    void Heading(std::string_view markup) override { Headline("Heading1", markup); }
    void Subheading(std::string_view markup) override { Headline("Heading2", markup); }
    void MinorHeading(std::string_view markup) override {
        // Direct formatting, no heading style: Word's contents field gathers heading styles only.
        TRunProps bold;
        bold.Bold = true;
        // 11 pt gives 22 half-points. keepNext holds the minor heading on the page of the
        // paragraph that follows it.
        bold.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.MinorHeading.SizePt * 2));
        Text(markup, "<w:keepNext/>" + SpacingXml(kDocumentDesign.MinorHeading), bold);
    }
    void Text(std::string_view markup) override { Text(markup, {}, {}); }
    void Formula(std::string_view markup) override {
        TRunProps cambria;
        cambria.Cambria = true;
        // The indent is 1 cm = 567 twips.
        Text(markup, "<w:ind w:left=\"" + Num(TwipsFromCm(kDocumentDesign.FormulaIndentCm)) + "\"/>",
             cambria);
    }
    void PageBreak() override {
        // A paragraph holding only a page break. It is not a section break, so page size and
        // orientation stay as they are.
        body_ += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>\n";
        last_table_ = false;
    }
    void Check(std::string_view text, std::string_view utilisation, std::string_view verdict_text,
               bool ok) override {
        // The whole check is bold, in one paragraph: its text with subscripts, then the
        // utilisation, then the verdict in the Pass or Fail colour (008000 or C80000).
        TRunProps bold;
        bold.Bold = true;
        std::string runs = RunsXml(text, bold);
        // The blanks before the verdict are kept: every w:t preserves its spaces.
        runs += WholeText(utilisation, bold);
        TRunProps verdict = bold;
        verdict.Color = HexColour(ok ? kDocumentDesign.Pass : kDocumentDesign.Fail);
        runs += WholeText(verdict_text, verdict);
        body_ += Paragraph({}, runs, true);
        last_table_ = false;
    }
    void Table(const TRepItem& item) override;
    // The sheet's section: the text before it ends a portrait section, the sheet a landscape one.
    void BeginLandscape(const TReportFigure&) override { SectionBreak(false); }
    void Figure(const TReportFigure& figure) override;
    void EndLandscape(const TReportFigure& figure) override {
        // Closes the section holding the sheet, sized from the figure's page: 297 × 210 mm gives
        // 16838 × 11906 twips, and a width above the height adds landscape orientation. The text
        // after it belongs to the final section, which DocumentXml makes portrait A4.
        SectionBreak(true, TwipsFromMm(figure.PageWidthMm), TwipsFromMm(figure.PageHeightMm));
    }

    const std::string& Header() const { return header_; }
    const std::string& TitleText() const { return title_; }

    // document.xml, with the section of the last part of the body.
    std::string DocumentXml() {
        // Reads what the walk left in body_ and the section state, so it runs once, after the
        // walk. If the walk made no section break, the w:sectPr it appends is the first one and
        // carries the header references.
        std::string x(kXmlDecl);
        // Declares the w, r, wp, a and pic prefixes that the body and PictureXml use.
        x += "<w:document xmlns:w=\"" + std::string(kW) + "\" xmlns:r=\"" + std::string(kR) +
             "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
             "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
             "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>\n";
        x += body_;
        // Word keeps a paragraph after every table; the body may not end with one.
        if (last_table_) x += "<w:p/>\n";
        // The body's last w:sectPr stands directly in w:body and describes the section after the
        // last break. Here that section is always portrait A4.
        x += SectionXml(false);
        x += "\n</w:body></w:document>\n";
        return x;
    }

    const std::vector<TPicture>& Pictures() const { return pictures_; }

  private:
    // A heading in its built-in style, its text inside the bookmark the contents refer to.
    void Headline(std::string_view style, std::string_view markup) {
        // Bookmark ids and names count 1, 2, … in call order across both heading levels. Contents
        // links its i-th entry to _Toc(i+1), so the entries must list the headings in the same
        // order and number as they are emitted.
        const std::string id = std::to_string(++headings_);
        body_ += Paragraph(StyleRef(style),
                           "<w:bookmarkStart w:id=\"" + id + "\" w:name=\"_Toc" + id + "\"/>" +
                               WholeText(markup, {}) + "<w:bookmarkEnd w:id=\"" + id + "\"/>",
                           true);
        last_table_ = false;
    }
    void Text(std::string_view markup, std::string_view ppr, TRunProps props) {
        // Every paragraph of body text goes through here: the given pPr content (possibly empty)
        // and the markup split into runs with subscripts.
        body_ += Paragraph(ppr, RunsXml(markup, props), true);
        last_table_ = false;
    }

    // The properties of a section, of the page `width` by `height` twips (none given: A4 as
    // `landscape` says); the first section of the document names the header and the footer, and
    // the later ones inherit them.
    std::string SectionXml(bool landscape, long width = 0, long height = 0) {
        // Children follow the schema's sequence: references, pgSz, pgMar, cols, titlePg.
        std::string x = "<w:sectPr>";
        // header_referenced_ is false only until a section is first written. So only the first
        // w:sectPr names rIdHeader and rIdFooter and has titlePg.
        const bool first = !header_referenced_;
        if (!header_referenced_) {
            x += "<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
                 "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>";
            header_referenced_ = true;
        }
        const TDocumentDesign& d = kDocumentDesign;
        // When both sizes are given they are used as they are; EndLandscape passes the figure's
        // page this way. Otherwise A4 comes from the design, long side across when landscape:
        // 16838 × 11906.
        if (width > 0 && height > 0) {
            x += "<w:pgSz w:w=\"" + std::to_string(width) + "\" w:h=\"" + std::to_string(height) + "\"" +
                 (width > height ? " w:orient=\"landscape\"" : "") + "/>";
        } else {
            x += landscape ? "<w:pgSz w:w=\"" + std::to_string(d.PageLongTwips) + "\" w:h=\"" +
                                 std::to_string(d.PageShortTwips) + "\" w:orient=\"landscape\"/>"
                           : "<w:pgSz w:w=\"" + std::to_string(d.PageShortTwips) + "\" w:h=\"" +
                                 std::to_string(d.PageLongTwips) + "\"/>";
        }
        x += MarginsXml();
        // A single column with 708 twips of column space, the same value as the default tab stop
        // in settings.
        x += "<w:cols w:space=\"708\"/>";
        // The title page has neither header nor footer: the first section's first page has its own,
        // and none is given.
        if (first) x += "<w:titlePg/>";
        x += "</w:sectPr>";
        return x;
    }

    // A paragraph of its own that ends the current section: the text before it is laid out as
    // `landscape` says, and a new section begins after it.
    void SectionBreak(bool landscape, long width = 0, long height = 0) {
        // The section properties go into the w:pPr of an otherwise empty paragraph. This is how
        // WordprocessingML ends a section in mid-body.
        body_ += Paragraph(SectionXml(landscape, width, height), {}, true);
        last_table_ = false;
    }

    std::string PictureXml(const TMetafile& metafile, const TReportFigure& figure);

    std::string header_, title_;
    std::string body_;
    // True while the last thing in body_ is a table. An untitled table that follows then gets an
    // empty paragraph in between, and DocumentXml closes the body with one. Every other writer
    // resets it.
    bool last_table_ = false;
    bool header_referenced_ = false;
    int headings_ = 0;
    // Filled by PictureXml in figure order. Index + 1 is the picture's number in its ids and file
    // name.
    std::vector<TPicture> pictures_;
};

void TDocumentBuilder::Table(const TRepItem& item) {
    // A titled table gets a bold keepNext paragraph before it. An untitled one that comes straight
    // after another table gets an empty paragraph instead, so the two stay apart.
    if (!item.Text.empty()) {
        TRunProps bold;
        bold.Bold = true;
        // The title stays on the page of its table.
        Text(item.Text, "<w:keepNext/>", bold);
    } else if (last_table_) {
        // Two tables in a row would merge into one.
        body_ += "<w:p/>\n";
    }

    // widths is read at every column index below grid.Columns. Rows shorter than the grid are
    // padded with empty cells below, so every row has grid.Columns cells.
    const TTableGrid grid = SplitTable(item.Rows);
    const std::vector<int> widths = TableColumnWidths(grid, TableWidth(), 4);
    // Fixed layout at the full text width of 9637 twips keeps the computed column widths instead
    // of fitting them to the content.
    std::string x =
        "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(TableWidth()) + "\" w:type=\"dxa\"/><w:tblBorders>";
    // Border w:sz counts eighths of a point, so 4 is a half-point line on all outer and inner
    // edges.
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    // Cell margins of 60 twips replace TableNormal's 108. tblLook switches off the conditional
    // formats a table style could apply.
    x +=
        "</w:tblBorders><w:tblLayout w:type=\"fixed\"/>"
        "<w:tblCellMar><w:left w:w=\"60\" w:type=\"dxa\"/><w:right w:w=\"60\" w:type=\"dxa\"/></w:tblCellMar>"
        "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" w:lastColumn=\"0\" "
        "w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (const int w : widths)
        x += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    x += "</w:tblGrid>\n";

    for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
        const bool header = r == 0;
        // No row is split across pages; the header row repeats at the top of every page.
        x += header ? "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>"
                    : "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        // Header cells get the D9D9D9 shading after tcW, in schema order.
        for (std::size_t k = 0; k < grid.Columns; ++k) {
            x += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[k]) + "\" w:type=\"dxa\"/>";
            if (header)
                x += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" +
                     HexColour(kDocumentDesign.HeaderFill) + "\"/>";
            x += "</w:tcPr>";
            const std::string cell = k < grid.Rows[r].size() ? grid.Rows[r][k] : std::string();
            // after="0" removes Normal's 60 twips below each cell paragraph. Header text is
            // centred, numeric cells are right-aligned, and other text stays left.
            std::string ppr = "<w:spacing w:after=\"0\"/>";
            if (header)
                ppr += "<w:jc w:val=\"center\"/>";
            else if (IsNumericCell(cell))
                ppr += "<w:jc w:val=\"right\"/>";
            TRunProps props;
            props.Bold = header;
            // 9 pt gives 18 half-points on every run of the cell.
            props.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.TableCell.SizePt * 2));
            // The paragraph mark takes the cell's size too, so an empty cell is no taller.
            const std::string hp = HalfPoints(kDocumentDesign.TableCell.SizePt);
            ppr += std::string("<w:rPr>") + (header ? "<w:b/><w:bCs/>" : "") + "<w:sz w:val=\"" + hp +
                   "\"/><w:szCs w:val=\"" + hp + "\"/></w:rPr>";
            // Not a body paragraph, so no line feed inside the cell.
            x += Paragraph(ppr, RunsXml(cell, props));
            x += "</w:tc>";
        }
        x += "</w:tr>\n";
    }
    x += "</w:tbl>\n";
    body_ += x;
    last_table_ = true;
}

void TDocumentBuilder::TitlePage(const TTitlePage& page) {
    TRunProps bold;
    bold.Bold = true;
    // The company line, when given, is bold and centred at the subheading size of 24 half-points.
    if (!page.Company.empty()) {
        TRunProps company = bold;
        company.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.Subheading.SizePt * 2));
        body_ += Paragraph("<w:jc w:val=\"center\"/>", WholeText(page.Company, company), true);
    }
    TRunProps title = bold;
    title.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.Title.SizePt * 2));
    // 3 cm = 1701 twips above the title and 2 cm = 1134 below; the title runs are 36 half-points.
    body_ += Paragraph("<w:spacing w:before=\"" + Num(TwipsFromCm(3)) + "\" w:after=\"" +
                           Num(TwipsFromCm(2)) + "\"/><w:jc w:val=\"center\"/>",
                       WholeText(page.Title, title), true);

    // The project's data in two columns without rules, labels in bold; then the signatures side by
    // side, each with a line to sign on.
    const int width = TableWidth();
    // 4.5 cm = 2552 twips (2551.5 rounded up) go to the labels; the values take the rest, 9637 −
    // 2552 = 7085.
    const int label = static_cast<int>(TwipsFromCm(4.5));
    // No tblBorders is written and TableNormal defines none, so the table has no rules. Each
    // cell's content must already be whole paragraphs, and widths must hold an entry for every
    // cell of a row.
    auto table = [&](const std::vector<int>& widths, const std::vector<std::vector<std::string>>& rows) {
        std::string x = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(width) +
                        "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
                        "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" "
                        "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
        for (const int w : widths)
            x += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
        x += "</w:tblGrid>\n";
        for (const std::vector<std::string>& row : rows) {
            x += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
            for (std::size_t k = 0; k < row.size(); ++k)
                x += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[k]) +
                     "\" w:type=\"dxa\"/></w:tcPr>" + row[k] + "</w:tc>";
            x += "</w:tr>\n";
        }
        return x + "</w:tbl>\n";
    };
    std::vector<std::vector<std::string>> rows;
    // One row per name and value. The name gets a colon and is bold; the value keeps its
    // subscripts through RunsXml. Each paragraph has 80 twips (4 pt) below it.
    for (const auto& [name, value] : page.Rows)
        rows.push_back({Paragraph("<w:spacing w:after=\"80\"/>", WholeText(name + ":", bold)),
                        Paragraph("<w:spacing w:after=\"80\"/>", RunsXml(value, {}))});
    body_ += table({label, width - label}, rows);
    // This empty paragraph gives 567 twips of room and keeps the data table and the signature
    // table from meeting.
    body_ += Paragraph("<w:spacing w:before=\"" + Num(TwipsFromCm(1)) + "\"/>", {}, true);
    TRunProps small;
    small.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.PageHeader.SizePt * 2));
    std::vector<std::string> names, lines;
    // One column per signature, across two rows. The first row holds the role and the name, split
    // by a line break. The second holds a line to sign on, 851 twips lower, and a caption at 8 pt.
    for (const auto& [role, name] : page.Signatures) {
        names.push_back(
            Paragraph({}, WholeText(role + ":", bold) + "<w:r><w:br/></w:r>" + WholeText(name, {})));
        lines.push_back(Paragraph("<w:spacing w:before=\"" + Num(TwipsFromCm(1.5)) + "\" w:after=\"0\"/>",
                                  WholeText("______________________________", {})) +
                        Paragraph({}, WholeText("(potpis)", small)));
    }
    // The columns are equal, by integer division; max(1, …) only guards against dividing by zero.
    // Two signatures give 4818 each, one twip short of the full width.
    const std::vector<int> halves(page.Signatures.size(),
                                  width / static_cast<int>(std::max<std::size_t>(1, page.Signatures.size())));
    body_ += table(halves, {names, lines});
    // The program line closes the title page, centred at 8 pt, 851 twips below the signatures.
    // PageBreak then puts what follows on a new page.
    body_ += Paragraph("<w:spacing w:before=\"" + Num(TwipsFromCm(1.5)) + "\"/><w:jc w:val=\"center\"/>",
                       WholeText(page.Program, small), true);
    PageBreak();
}

void TDocumentBuilder::Contents(const std::vector<TContentsEntry>& entries) {
    // This heading uses TOCHeading, which has no outline level, so the TOC field does not list the
    // contents' own heading.
    body_ += Paragraph(StyleRef("TOCHeading"), WholeText("Sadržaj", {}), true);
    // A TOC field over the heading styles, its result already written: the headings with page
    // references whose stored numbers are left empty, since no page is known before a word processor
    // lays the pages out; Word refreshes the whole field on opening (settings: updateFields).
    const std::string begin =
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> TOC \\o "
        "&quot;1-2&quot; \\h \\z \\u </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    // With no entries the field still exists, its begin and end in one TOC1 paragraph with an
    // empty result, ready for updating.
    if (entries.empty()) body_ += Paragraph(StyleRef("TOC1"), begin + end, true);
    // The field opens in the first entry's paragraph and closes in the last one's, so its result
    // spans all entry paragraphs. With a single entry, both ends share one paragraph.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string mark = "_Toc" + std::to_string(i + 1);
        std::string runs = i == 0 ? begin : std::string();
        // Each entry links to bookmark _Toc(i+1), made by the (i+1)-th Headline call. The tab
        // reaches the TOC styles' right tab with its dot leader, and PAGEREF \h stores an empty
        // result.
        runs += "<w:hyperlink w:anchor=\"" + mark + "\" w:history=\"1\">" + WholeText(entries[i].Text, {}) +
                "<w:r><w:tab/></w:r>" + FieldXml("PAGEREF " + mark + " \\h", "", "") + "</w:hyperlink>";
        if (i + 1 == entries.size()) runs += end;
        // Level 1 takes TOC1, which is bold; any other level takes TOC2, indented 340 twips.
        body_ += Paragraph(StyleRef(entries[i].Level == 1 ? "TOC1" : "TOC2"), runs, true);
    }
    PageBreak();
}

std::string TDocumentBuilder::PictureXml(const TMetafile& metafile, const TReportFigure& figure) {
    const int number = figure.Number;
    // n counts the pictures from 1, read before this one is added. It serves as the docPr and
    // cNvPr id and as part of the relationship id and the file name, so each picture's values
    // differ.
    const std::string n = std::to_string(pictures_.size() + 1);
    TPicture pic{"rIdImage" + n, "media/image" + n + ".emf", metafile.Bytes};
    // Sheets go into 24 × 15 cm, all other figures into 16.5 × 20 cm.
    TFigureBox box = figure.Sheet ? kDocumentDesign.WordSheet : kDocumentDesign.WordFigure;
    // PictureSizeAtScale's width divided by 10 is taken as centimetres. A height of 10^6 cm never
    // binds, so only the width limits FitPicture.
    if (figure.Scale > 0) {
        // Exactly as wide as its scale says; the height follows the picture's proportions.
        box = {PictureSizeAtScale(*figure.Drawing, figure.Scale).Width / 10, 1e6};
    }
    // FitPicture keeps the metafile's ratio within the box in EMU; a 16.5 × 20 cm box is 5,940,000
    // × 7,200,000.
    const TPictureSize size =
        FitPicture(MetafileRatio(metafile), box.WidthCm * kEmuPerCm, box.HeightCm * kEmuPerCm);
    // The same cx and cy go into both wp:extent and a:ext, so the frame and the picture agree.
    const std::string cx = Rounded(size.Width), cy = Rounded(size.Height);
    const std::string name = "Slika " + std::to_string(number);
    std::string x =
        "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx +
        "\" cy=\"" + cy + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + n +
        "\" name=\"" + name +
        "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
        "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
        n + "\" name=\"image" + n +
        ".emf\"/><pic:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></pic:cNvPicPr></pic:nvPicPr>"
        "<pic:blipFill><a:blip r:embed=\"" +
        pic.RelId +
        "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
        "<a:ext cx=\"" +
        cx + "\" cy=\"" + cy +
        "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
        "</a:graphic></wp:inline></w:drawing></w:r>";
    // Added only after its XML is built, because n was taken from the count before it.
    pictures_.push_back(std::move(pic));
    return x;
}

void TDocumentBuilder::Figure(const TReportFigure& figure) {
    // The picture is drawn to EMF at kReportPictureWidth. Here only its bytes and MetafileRatio
    // are used; the printed size comes from the box.
    const TMetafile metafile = ToMetafile(*figure.Drawing, kReportPictureWidth);
    // The picture keeps with its caption.
    body_ += Paragraph("<w:keepNext/><w:jc w:val=\"center\"/>", PictureXml(metafile, figure), true);
    TRunProps italic;
    italic.Italic = true;
    body_ += Paragraph("<w:jc w:val=\"center\"/>", WholeText(figure.Caption, italic), true);
    last_table_ = false;
}

// A line feed after every `close` in the XML, so a part with many elements reads line by line.
std::string LinePerElement(std::string xml, std::string_view close) {
    // After each hit, at moves past close and the line feed is inserted there, so the next search
    // from at + 1 starts beyond it. With "/>", "<a/><b/>" becomes two lines.
    for (std::size_t at = xml.find(close); at != std::string::npos; at = xml.find(close, at + 1)) {
        at += close.size();
        xml.insert(at, "\n");
    }
    return xml;
}

// w:sz and w:szCs of a size in points.
std::string SizeXml(double pt) {
    const std::string hp = HalfPoints(pt);
    return "<w:sz w:val=\"" + hp + "\"/><w:szCs w:val=\"" + hp + "\"/>";
}

std::string StylesXml() {
    const TDocumentDesign& d = kDocumentDesign;
    const std::string body_after = Num(TwipsFromPt(d.Body.AfterPt));
    std::string x(kXmlDecl);
    // Style ids here must match the ones StyleRef writes: Title, Heading1, Heading2, TOCHeading,
    // TOC1, TOC2, Header and Footer. The TOC styles put a dot-leader right tab at 9636 twips, just
    // inside the text width.
    x +=
        "<w:styles xmlns:w=\"" + std::string(kW) +
        "\"><w:docDefaults><w:rPrDefault><w:rPr>"
        "<w:rFonts w:ascii=\"Calibri\" w:eastAsia=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\"/>" +
        SizeXml(d.Body.SizePt) +
        "<w:lang w:val=\"hr-HR\" w:eastAsia=\"en-US\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"" +
        body_after +
        "\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
        "</w:pPrDefault></w:docDefaults>"
        // Normal: the body text.
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:qFormat/><w:pPr>" +
        SpacingXml(d.Body) +
        "</w:pPr><w:rPr>"
        "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\"/>" +
        SizeXml(d.Body.SizePt) +
        "</w:rPr></w:style>"
        // The built-in names ("Title", "heading 1") let Word and LibreOffice recognise the styles.
        "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
        "<w:pPr>" +
        SpacingXml(d.Title) +
        "<w:jc w:val=\"center\"/></w:pPr>"
        "<w:rPr><w:b/><w:bCs/>" +
        SizeXml(d.Title.SizePt) +
        "</w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
        "<w:pPr><w:keepNext/>" +
        SpacingXml(d.Heading) +
        "<w:outlineLvl w:val=\"0\"/></w:pPr>"
        "<w:rPr><w:b/><w:bCs/>" +
        SizeXml(d.Heading.SizePt) +
        "</w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
        "<w:pPr><w:keepNext/>" +
        SpacingXml(d.Subheading) +
        "<w:outlineLvl w:val=\"1\"/></w:pPr>"
        "<w:rPr><w:b/><w:bCs/>" +
        SizeXml(d.Subheading.SizePt) +
        "</w:rPr></w:style>"
        // The contents: its heading and the entries of both levels, page numbers at the right margin.
        "<w:style w:type=\"paragraph\" w:styleId=\"TOCHeading\"><w:name w:val=\"TOC Heading\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>" +
        SpacingXml(d.Heading) + "</w:pPr><w:rPr><w:b/><w:bCs/>" + SizeXml(d.Heading.SizePt) +
        "</w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"TOC1\"><w:name w:val=\"toc 1\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:tabs><w:tab w:val=\"right\" "
        "w:leader=\"dot\" w:pos=\"" +
        std::to_string(TableWidth() - 1) +
        "\"/></w:tabs><w:spacing w:before=\"60\" "
        "w:after=\"60\"/></w:pPr><w:rPr><w:b/><w:bCs/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"TOC2\"><w:name w:val=\"toc 2\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:tabs><w:tab w:val=\"right\" "
        "w:leader=\"dot\" w:pos=\"" +
        std::to_string(TableWidth() - 1) +
        "\"/></w:tabs><w:spacing w:after=\"20\"/><w:ind w:left=\"340\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Footer\"><w:name w:val=\"footer\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
        "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
        "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
        "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
        "</w:styles>";
    // One line per style and one after the defaults.
    return LinePerElement(LinePerElement(x, "</w:style>"), "</w:docDefaults>");
}

std::string HeaderXml(std::string_view header) {
    TRunProps small;
    small.HalfPoints = static_cast<int>(std::lround(kDocumentDesign.PageHeader.SizePt * 2));
    // An empty header text still leaves one paragraph in w:hdr. The runs are 8 pt, that is 16
    // half-points.
    return std::string(kXmlDecl) + "<w:hdr xmlns:w=\"" + std::string(kW) + "\" xmlns:r=\"" + std::string(kR) +
           "\">" + Paragraph(StyleRef("Header"), WholeText(header, small)) + "</w:hdr>";
}

std::string FooterXml() {
    // "Stranica n od m", at the size of the page header.
    const std::string rpr = "<w:rPr>" + SizeXml(kDocumentDesign.PageHeader.SizePt) + "</w:rPr>";
    auto text = [&rpr](std::string_view t) {
        return "<w:r>" + rpr + "<w:t xml:space=\"preserve\">" + std::string(t) + "</w:t></w:r>";
    };
    return std::string(kXmlDecl) + "<w:ftr xmlns:w=\"" + std::string(kW) + "\" xmlns:r=\"" + std::string(kR) +
           "\"><w:p><w:pPr><w:pStyle w:val=\"Footer\"/><w:jc w:val=\"center\"/></w:pPr>" + text("Stranica ") +
           FieldXml("PAGE", rpr) + text(" od ") + FieldXml("NUMPAGES", rpr) + "</w:p></w:ftr>";
}

std::string SettingsXml() {
    // updateFields asks Word to update the fields when the document opens, which fills in the
    // contents' page numbers and NUMPAGES. defaultTabStop is 708 twips.
    return std::string(kXmlDecl) + "<w:settings xmlns:w=\"" + std::string(kW) +
           "\"><w:defaultTabStop w:val=\"708\"/><w:hyphenationZone w:val=\"425\"/>"
           "<w:characterSpacingControl w:val=\"doNotCompress\"/><w:updateFields w:val=\"true\"/><w:compat>"
           "<w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
           "w:val=\"15\"/></w:compat><w:themeFontLang w:val=\"hr-HR\"/></w:settings>";
}

std::string ContentTypesXml() {
    const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // emf pictures are covered by a Default by extension, so they need no Override. Each XML part
    // that BuildDocxDocumentParts writes under word/ or docProps/ has its own Override here.
    return std::string(kXmlDecl) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
           "<Override PartName=\"/word/document.xml\" ContentType=\"" +
           wml + "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + wml +
           "styles+xml\"/><Override PartName=\"/word/settings.xml\" ContentType=\"" + wml +
           "settings+xml\"/><Override PartName=\"/word/header1.xml\" ContentType=\"" + wml +
           "header+xml\"/><Override PartName=\"/word/footer1.xml\" ContentType=\"" + wml +
           "footer+xml\"/><Override PartName=\"/docProps/core.xml\" "
           "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>";
}

std::string PackageRelsXml() {
    // The package root points to the main document as rId1 and to the core properties as rId2.
    return std::string(kXmlDecl) + "<Relationships xmlns=\"" + std::string(kRelsNs) +
           "\"><Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
           "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
           "Target=\"docProps/core.xml\"/></Relationships>";
}

std::string CoreXml(std::string_view title_markup, std::string_view designer) {
    std::string title;
    // Only the title's text pieces are kept, so tabs and line breaks of the markup vanish from
    // dc:title. Both the title and the creator are XML-escaped.
    for (const TTextPiece& p : SplitControls(MarkupToUnicode(title_markup)))
        if (p.Kind == TPieceKind::Text) title += Utf16ToUtf8(p.Text);
    return std::string(kXmlDecl) +
           "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
           XmlText(title) + "</dc:title><dc:creator>" + XmlText(CleanText(designer)) +
           "</dc:creator><dc:language>hr-HR</dc:language>"
           "</cp:coreProperties>";
}

std::string DocumentRelsXml(const std::vector<TPicture>& pictures) {
    const std::string base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // rIdHeader and rIdFooter match the references of the first w:sectPr, and each picture's RelId
    // matches its r:embed. Targets resolve relative to word/, so media/image1.emf lands at
    // word/media/image1.emf.
    std::string x = std::string(kXmlDecl) + "<Relationships xmlns=\"" + std::string(kRelsNs) + "\">";
    x += "<Relationship Id=\"rIdStyles\" Type=\"" + base + "styles\" Target=\"styles.xml\"/>";
    x += "<Relationship Id=\"rIdSettings\" Type=\"" + base + "settings\" Target=\"settings.xml\"/>";
    x += "<Relationship Id=\"rIdHeader\" Type=\"" + base + "header\" Target=\"header1.xml\"/>";
    x += "<Relationship Id=\"rIdFooter\" Type=\"" + base + "footer\" Target=\"footer1.xml\"/>";
    for (const TPicture& p : pictures)
        x += "<Relationship Id=\"" + p.RelId + "\" Type=\"" + base + "image\" Target=\"" + p.Target + "\"/>";
    x += "</Relationships>";
    // "/>" ends every Relationship element, which gives one relationship per line.
    return LinePerElement(x, "/>");
}

// Owns a libzip handle for the length of one call.
struct TZipCloser {
    // zip_discard frees the archive without writing it. It runs only when leaving through an
    // error, since a successful zip_close is followed by release().
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct TSourceFree {
    // Frees the buffer source on every way out. zip_source_keep below adds the reference that lets
    // the source outlive zip_close.
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

// libzip's own text is English; the step and libzip's error number are enough to trace it.
[[noreturn]] void ZipFailure(const char* what, zip_error_t* error) {
    // Running out of memory gets its own message; any other failure names the step and libzip's
    // code. zip_error_fini releases the error before the throw.
    const int code = zip_error_code_zip(error);
    std::string message = code == ZIP_ER_MEMORY
                              ? std::string("Word dokument nije moguće složiti: nema dovoljno memorije.")
                              : std::string("Word dokument nije moguće složiti (zip, korak \"") + what +
                                    "\", greška " + std::to_string(code) + ").";
    zip_error_fini(error);
    throw std::runtime_error(message);
}

}  // namespace

std::string DocxRunContent(std::u16string_view text) {
    std::string x;
    // SplitControls cuts the text at tabs and line breaks, so "a", a tab and "b" give a text run,
    // w:tab and another text run. Text is escaped and marked xml:space="preserve" so leading and
    // trailing blanks survive; pieces that are empty after escaping write nothing.
    for (const TTextPiece& piece : SplitControls(text)) {
        switch (piece.Kind) {
            case TPieceKind::Tab:
                x += "<w:tab/>";
                break;
            case TPieceKind::Break:
                x += "<w:br/>";
                break;
            case TPieceKind::Text:
                if (const std::string t = XmlText(Utf16ToUtf8(piece.Text)); !t.empty())
                    x += "<w:t xml:space=\"preserve\">" + t + "</w:t>";
                break;
        }
    }
    return x;
}

TDocxParts BuildDocxParts(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                          std::string_view date, const TReportSource& source) {
    // A single report becomes a one-report document and takes the same path as a combined one.
    return BuildDocxDocumentParts(SingleReportDocument(report, in, result, date, source));
}

TDocxParts BuildDocxDocumentParts(const TReportDocument& document) {
    TDocumentBuilder doc;
    // The walk comes first, because the title, header text and pictures it collects are read by
    // the parts below.
    WalkDocument(document, doc);

    TDocxParts parts;
    parts.push_back({"[Content_Types].xml", ContentTypesXml()});
    parts.push_back({"_rels/.rels", PackageRelsXml()});
    parts.push_back({"docProps/core.xml", CoreXml(doc.TitleText(), document.Author)});
    // Called once. It adds the final section, which carries the header references and titlePg when
    // the walk made no section break.
    parts.push_back({"word/document.xml", doc.DocumentXml()});
    parts.push_back({"word/_rels/document.xml.rels", DocumentRelsXml(doc.Pictures())});
    parts.push_back({"word/styles.xml", StylesXml()});
    parts.push_back({"word/settings.xml", SettingsXml()});
    parts.push_back({"word/header1.xml", HeaderXml(doc.Header())});
    parts.push_back({"word/footer1.xml", FooterXml()});
    // Each picture is stored under word/ plus its Target, the path the document relationships
    // point to.
    for (const TPicture& p : doc.Pictures())
        parts.push_back({"word/" + p.Target, p.Bytes});
    return parts;
}

std::string ZipDocxParts(const TDocxParts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer in memory that the archive is written into; nothing touches the disk here.
    std::unique_ptr<zip_source_t, TSourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) ZipFailure("buffer", &error);
    // ZIP_TRUNCATE starts an empty archive on that buffer.
    std::unique_ptr<zip_t, TZipCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) ZipFailure("open", &error);
    zip_source_keep(buffer.get());  // the archive releases it on close; the bytes are read after

    // 1 January 1980 00:00, the first date a zip entry can hold, for every entry.
    constexpr zip_uint16_t kDosTime = 0, kDosDate = (0 << 9) | (1 << 5) | 1;
    // kDosDate packs year offset 0 (bits 9 and up), month 1 (bits 5–8) and day 1 (bits 0–4) into
    // 33. Every entry gets this same fixed stamp, so the time of writing never enters the archive.
    for (const TDocxPart& part : parts) {
        // With freep 0, libzip reads part.Bytes in place without owning it. This works because
        // parts outlives zip_close, where the entries are actually read.
        zip_source_t* src = zip_source_buffer(archive.get(), part.Bytes.data(), part.Bytes.size(), 0);
        if (src == nullptr) ZipFailure("source", zip_get_error(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), part.Name.c_str(), src, ZIP_FL_ENC_UTF_8);
        // A failed zip_file_add leaves the source with the caller, so it is freed here before the
        // throw.
        if (index < 0) {
            zip_source_free(src);
            ZipFailure("add", zip_get_error(archive.get()));
        }
        if (zip_file_set_dostime(archive.get(), static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0) < 0)
            ZipFailure("time", zip_get_error(archive.get()));
    }
    // zip_close compresses and writes every entry into the buffer. If it fails, the archive stays
    // open and the deleter discards it while ZipFailure unwinds.
    if (zip_close(archive.get()) < 0) ZipFailure("close", zip_get_error(archive.get()));
    archive.release();  // closed, and freed by zip_close

    zip_source_t* src = buffer.get();
    // The buffer now holds the finished archive. It is opened for reading, measured by seeking to
    // its end, and copied out whole.
    if (zip_source_open(src) < 0) ZipFailure("read", zip_source_error(src));
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    // A negative tell gives a zero-length string. The read then returns 0, which differs from
    // size, so it is reported as a failure.
    std::string bytes(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)), '\0');
    const zip_int64_t read = zip_source_read(src, bytes.data(), bytes.size());
    zip_source_close(src);
    if (read != size) ZipFailure("read", zip_source_error(src));
    return bytes;
}

std::string DocxReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                       std::string_view date, const TReportSource& source) {
    // Builds the parts and packs them in memory; the caller decides where the bytes go.
    return ZipDocxParts(BuildDocxParts(report, in, result, date, source));
}

bool WriteWordReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                     std::string_view date, const std::string& path, const TReportSource& source) {
    // An empty path fails before any work is done.
    if (path.empty()) throw FileError("Nije zadana datoteka izvještaja.", path);
    std::string ext;
    // The last '.' or '/' decides: only a dot there starts an extension. "out/report" and
    // "a.b/report" have none, while "Report.DOCX" yields .docx after lower-casing.
    if (const std::size_t dot = path.find_last_of("./"); dot != std::string::npos && path[dot] == '.')
        ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".docx") {
        // The whole archive is built in memory first and then written in one atomic step. true
        // tells the caller that a .docx was written.
        WriteFileAtomic(path, DocxReport(report, in, result, date, source));
        return true;
    }
    if (ext == ".rtf") {
        // false: the RTF writer made the file instead.
        WriteRtfReport(report, in, result, date, path, source);
        return false;
    }
    // Any other extension, including .doc or none at all, is refused with the path in the error.
    throw FileError("Izvještaj se sprema kao .docx ili .rtf (format Word 97-2003 nije podržan): " + path,
                    path);
}

}  // namespace vornak
