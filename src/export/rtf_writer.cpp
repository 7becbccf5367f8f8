// WriteRtfReport: one RTF line per paragraph, table row or section change; pictures as hex lines.
#include "export/rtf_writer.h"

#include <cmath>
#include <sstream>

#include "common/file_io.h"
#include "export/document_design.h"
#include "export/report_runs.h"
#include "export/report_walker.h"
#include "text/markup.h"
#include "text/user_text.h"

namespace vornak {

namespace {

constexpr std::string_view kEol = "\r\n";
constexpr double kTwipsPerCm = 567;
// Page width less the margins is 9637; the grid divides 9638, so three columns end at 9636.
constexpr int kTableWidth = 9638;

void EscapeUnits(std::u16string_view text, std::string& out) {
    for (const char16_t u : text) {
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u < 128) {
            out += static_cast<char>(u);
        } else {
            // RTF keywords take signed 16-bit numbers; "?" is the fallback "\uc1" announces.
            const int n = u <= 32767 ? static_cast<int>(u) : static_cast<int>(u) - 65536;
            out += "\\u" + std::to_string(n) + "?";
        }
    }
}

std::string LongText(double twips) {
    // Halves to the even neighbour: the default rounding mode of nearbyint.
    return std::to_string(static_cast<long long>(std::nearbyint(twips)));
}

std::string Size(double pt) {
    return "\\fs" + std::to_string(std::lround(pt * 2));
}

// "\\sbN\\saN" of a paragraph design, the parts that are not zero.
std::string Spacing(const TParaDesign& p) {
    std::string x;
    if (p.BeforePt > 0) x += "\\sb" + std::to_string(TwipsFromPt(p.BeforePt));
    if (p.AfterPt > 0) x += "\\sa" + std::to_string(TwipsFromPt(p.AfterPt));
    return x;
}

std::string ColourEntry(const TRgb& c) {
    return "\\red" + std::to_string(c.R) + "\\green" + std::to_string(c.G) + "\\blue" + std::to_string(c.B) +
           ";";
}

std::string PaperSize(bool landscape) {
    const TDocumentDesign& d = kDocumentDesign;
    const std::string w = std::to_string(landscape ? d.PageLongTwips : d.PageShortTwips);
    const std::string h = std::to_string(landscape ? d.PageShortTwips : d.PageLongTwips);
    return "\\pgwsxn" + w + "\\pghsxn" + h;
}

// The style of a heading of the level (1 heading, 2 subheading): the stylesheet's entry and the
// outline level a table of contents collects.
std::string HeadingStyle(int level) {
    return "\\s" + std::to_string(level) + "\\outlinelevel" + std::to_string(level - 1);
}

// The bookmark of the n-th heading, which the contents' page reference names.
std::string ContentsBookmark(int n) {
    return "_Toc" + std::to_string(n);
}

// The document's properties; a text in them is plain, without line breaks.
std::string InfoText(std::string_view text) {
    std::string out;
    for (const TTextPiece& piece : SplitControls(MarkupToUnicode(text)))
        if (piece.Kind == TPieceKind::Text)
            EscapeUnits(piece.Text, out);
        else
            out += ' ';
    return out;
}

class TRtfSink final : public TReportSink {
  public:
    explicit TRtfSink(std::ostream& out) : out_(out) {}

    void PageHeader(std::string_view markup) override {
        // Header and footer name the body font and give the page field a result: a reader that starts
        // them from its own defaults otherwise shows a serif header and a 12 pt page number.
        const std::string size = Size(kDocumentDesign.PageHeader.SizePt);
        // The title page has neither: a first page of its own, with no first-page header or footer.
        out_ << "\\titlepg" << kEol;
        out_ << "{\\header\\pard\\qc\\f0" << size << " " << RtfText(markup) << "\\par}" << kEol;
        out_ << "{\\footer\\pard\\qc\\f0" << size
             << " Stranica {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} od {\\field{\\*\\fldinst "
                "NUMPAGES}{\\fldrslt 1}}\\par}"
             << kEol;
    }
    void TitlePage(const TTitlePage& page) override;
    void Contents(const std::vector<TContentsEntry>& entries) override;
    void Title(std::string_view markup) override {
        out_ << "{\\pard" << Spacing(kDocumentDesign.Title) << "\\qc\\b" << Size(kDocumentDesign.Title.SizePt)
             << " " << RtfText(markup) << "\\par}" << kEol;
    }
    void Basis(std::string_view markup) override { Paragraph(kDocumentDesign.Basis, "", markup); }
    void Heading(std::string_view markup) override { Headline(kDocumentDesign.Heading, 1, markup); }
    void Subheading(std::string_view markup) override { Headline(kDocumentDesign.Subheading, 2, markup); }
    void MinorHeading(std::string_view markup) override {
        const TParaDesign& p = kDocumentDesign.MinorHeading;
        out_ << "{\\pard" << Spacing(p) << "\\keepn\\b" << Size(p.SizePt) << " " << RtfText(markup)
             << "\\par}" << kEol;
    }
    void Text(std::string_view markup) override { Paragraph(kDocumentDesign.Body, "", markup); }
    void Formula(std::string_view markup) override {
        const std::string indent = "\\li" + std::to_string(TwipsFromCm(kDocumentDesign.FormulaIndentCm));
        out_ << "{\\pard" << indent << Spacing(kDocumentDesign.Formula) << "\\f1 " << RtfText(markup)
             << "\\par}" << kEol;
    }
    void Table(const TRepItem& item) override;
    void BeginLandscape(const TReportFigure& figure) override {
        // The sheet's own page: A4 landscape as always, or its fold-out page.
        const bool landscape = figure.PageWidthMm > figure.PageHeightMm;
        out_ << "\\sect\\sectd" << (landscape ? "\\lndscpsxn" : "") << "\\pgwsxn"
             << TwipsFromMm(figure.PageWidthMm) << "\\pghsxn" << TwipsFromMm(figure.PageHeightMm) << kEol;
    }
    void Figure(const TReportFigure& figure) override {
        TFigureBox box = figure.Sheet ? kDocumentDesign.Sheet : kDocumentDesign.Figure;
        if (figure.Scale > 0) {
            // Exactly as wide as its scale says; the height follows the picture's proportions.
            const TPictureSize size = PictureSizeAtScale(*figure.Drawing, figure.Scale);
            box = {size.Width / 10, 1e6};
        }
        // The picture keeps with its caption.
        out_ << "{\\pard\\qc\\keepn " << RtfPicture(*figure.Drawing, box.WidthCm, box.HeightCm) << "\\par}"
             << kEol;
        out_ << "{\\pard\\qc\\i" << Spacing(kDocumentDesign.Caption) << " " << RtfText(figure.Caption)
             << "\\par}" << kEol;
    }
    void EndLandscape(const TReportFigure&) override { out_ << "\\sect\\sectd" << PaperSize(false) << kEol; }
    void PageBreak() override { out_ << "\\page" << kEol; }
    void Check(std::string_view text, std::string_view utilisation, std::string_view verdict,
               bool ok) override {
        out_ << "{\\pard" << Spacing(kDocumentDesign.Check) << "\\b "
             << RtfText(std::string(text) + std::string(utilisation)) << (ok ? "{\\cf2 " : "{\\cf3 ")
             << verdict << "}\\par}" << kEol;
    }

  private:
    void Paragraph(const TParaDesign& p, std::string_view format, std::string_view markup) {
        out_ << "{\\pard" << Spacing(p) << format << " " << RtfText(markup) << "\\par}" << kEol;
    }
    // A heading in the style of its level, its text inside the bookmark the contents refer to.
    void Headline(const TParaDesign& p, int level, std::string_view markup) {
        const std::string mark = ContentsBookmark(++headings_);
        out_ << "{\\pard" << HeadingStyle(level) << Spacing(p) << "\\keepn\\b" << Size(p.SizePt)
             << " {\\*\\bkmkstart " << mark << "}" << RtfText(markup) << "{\\*\\bkmkend " << mark << "}\\par}"
             << kEol;
    }

    std::ostream& out_;
    int headings_ = 0;
};

void TRtfSink::Table(const TRepItem& item) {
    if (!item.Text.empty())
        out_ << "{\\pard" << Spacing(kDocumentDesign.TableTitle) << "\\keepn\\b " << RtfText(item.Text)
             << "\\par}" << kEol;

    const TTableGrid grid = SplitTable(item.Rows);
    const int n = static_cast<int>(grid.Columns);
    const int width = kTableWidth / n;
    // Equal widths, or fitted to the contents; the right edge of column k is the sum up to it.
    const std::vector<int> widths =
        item.FitColumns ? TableColumnWidths(grid, kTableWidth, 4) : std::vector<int>(grid.Columns, width);
    std::vector<int> right(grid.Columns);
    for (std::size_t k = 0, edge = 0; k < grid.Columns; ++k)
        right[k] = static_cast<int>(edge += static_cast<std::size_t>(widths[k]));
    const std::string cell_size = Size(kDocumentDesign.TableCell.SizePt);
    for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
        const bool header = r == 0;
        // No row is split across two pages.
        out_ << "\\trowd\\trgaph60\\trleft0\\trkeep";
        if (header) out_ << "\\trhdr";
        for (int k = 1; k <= n; ++k) {
            out_ << "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                    "\\clbrdrr\\brdrs\\brdrw10";
            if (header) out_ << "\\clcbpat4";
            out_ << "\\cellx" << right[static_cast<std::size_t>(k - 1)];
        }
        out_ << kEol;

        const std::vector<std::string>& cells = grid.Rows[r];
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            if (k >= cells.size()) {
                out_ << "\\pard\\intbl\\cell ";
                continue;
            }
            const std::string_view align = header ? "\\qc\\b " : IsNumericCell(cells[k]) ? "\\qr " : "\\ql ";
            out_ << "\\pard\\intbl" << cell_size << align << RtfText(cells[k]) << "\\b0\\cell ";
        }
        out_ << "\\row" << kEol;
    }
    // Back to the body size: the cells' size would otherwise carry into every later paragraph.
    out_ << "\\pard" << Size(kDocumentDesign.AfterTable.SizePt) << Spacing(kDocumentDesign.AfterTable)
         << "\\par" << kEol;
}

void TRtfSink::TitlePage(const TTitlePage& page) {
    const TDocumentDesign& d = kDocumentDesign;
    if (!page.Company.empty())
        out_ << "{\\pard\\qc\\b" << Size(d.Subheading.SizePt) << " " << RtfText(page.Company) << "\\par}"
             << kEol;
    out_ << "{\\pard\\qc\\sb" << TwipsFromCm(3) << "\\sa" << TwipsFromCm(2) << "\\b" << Size(d.Title.SizePt)
         << " " << RtfText(page.Title) << "\\par}" << kEol;
    // The project's data in a table of two columns without rules, labels in bold.
    const long label = TwipsFromCm(4.5);
    for (const auto& [name, value] : page.Rows) {
        out_ << "\\trowd\\trgaph60\\trleft0\\trkeep\\cellx" << label << "\\cellx" << kTableWidth << kEol;
        out_ << "\\pard\\intbl\\sa" << TwipsFromPt(4) << "\\b " << RtfText(name)
             << ":\\b0\\cell \\pard\\intbl\\sa" << TwipsFromPt(4) << " " << RtfText(value) << "\\cell \\row"
             << kEol;
    }
    // The signatures side by side: role and name, then the line to sign on.
    out_ << "\\pard\\sb" << TwipsFromCm(1) << "\\par" << kEol;
    const int half = kTableWidth / 2;
    out_ << "\\trowd\\trgaph60\\trleft0\\trkeep\\cellx" << half << "\\cellx" << kTableWidth << kEol;
    for (const auto& [role, name] : page.Signatures)
        out_ << "\\pard\\intbl\\b " << RtfText(role) << ":\\b0\\line " << RtfText(name) << "\\cell ";
    out_ << "\\row" << kEol;
    out_ << "\\trowd\\trgaph60\\trleft0\\trkeep\\cellx" << half << "\\cellx" << kTableWidth << kEol;
    for (std::size_t i = 0; i < page.Signatures.size(); ++i)
        out_ << "\\pard\\intbl\\sb" << TwipsFromCm(1.5) << " ______________________________\\line "
             << Size(d.PageHeader.SizePt) << "(potpis)" << Size(d.Body.SizePt) << "\\cell ";
    out_ << "\\row" << kEol;
    out_ << "{\\pard\\qc\\sb" << TwipsFromCm(1.5) << Size(d.PageHeader.SizePt) << " " << RtfText(page.Program)
         << "\\par}" << kEol;
    out_ << "\\pard\\page" << kEol;
}

void TRtfSink::Contents(const std::vector<TContentsEntry>& entries) {
    const TDocumentDesign& d = kDocumentDesign;
    out_ << "{\\pard" << Spacing(d.Heading) << "\\b" << Size(d.Heading.SizePt) << " " << RtfText("Sadržaj")
         << "\\par}" << kEol;
    // One paragraph per heading with a page reference to its bookmark, which a word processor fills
    // in as it lays the pages out. No TOC field around them: a reader that does not rebuild the
    // field would print its stored result, stale page numbers, instead of the references.
    const long right = kTableWidth - 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TContentsEntry& e = entries[i];
        out_ << "{\\pard\\li" << (e.Level == 1 ? 0 : TwipsFromCm(0.6)) << "\\sa"
             << TwipsFromPt(e.Level == 1 ? 3 : 1) << "\\tqr\\tldot\\tx" << right
             << (e.Level == 1 ? "\\b " : " ") << RtfText(e.Text) << "\\tab {\\field{\\*\\fldinst PAGEREF "
             << ContentsBookmark(static_cast<int>(i + 1)) << " \\\\h}{\\fldrslt }}\\par}" << kEol;
    }
    out_ << "\\pard\\page" << kEol;
}

}  // namespace

std::string RtfEscape(std::string_view markup) {
    std::string out;
    for (const TTextPiece& piece : SplitControls(MarkupToUnicode(markup))) {
        switch (piece.Kind) {
            case TPieceKind::Tab:
                out += "\\tab ";
                break;
            case TPieceKind::Break:
                out += "\\line ";
                break;
            case TPieceKind::Text:
                EscapeUnits(piece.Text, out);
                break;
        }
    }
    return out;
}

std::string RtfText(std::string_view markup) {
    std::string out;
    for (const TRun& run : SplitRuns(markup)) {
        if (run.Subscript)
            out += "{\\sub " + RtfEscape(run.Text) + "}";
        else
            out += RtfEscape(run.Text);
    }
    return out;
}

std::string RtfPicture(const TMetafile& metafile, double max_width_cm, double max_height_cm) {
    const TEmfFrame frame = MetafileFrame(metafile);
    const TPictureSize goal =
        FitPicture(MetafileRatio(metafile), max_width_cm * kTwipsPerCm, max_height_cm * kTwipsPerCm);

    std::string out = "{\\pict\\emfblip\\picw" + std::to_string(frame.Width) + "\\pich" +
                      std::to_string(frame.Height) + "\\picwgoal" + LongText(goal.Width) + "\\pichgoal" +
                      LongText(goal.Height);
    out += kEol;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string& bytes = metafile.Bytes;
    out.reserve(out.size() + bytes.size() * 2 + bytes.size() / 32 + 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
        if (i % 64 == 63 || i + 1 == bytes.size()) out += kEol;
    }
    out += "}";
    out += kEol;
    return out;
}

std::string RtfPicture(const TDrawing& drawing, double max_width_cm, double max_height_cm) {
    return RtfPicture(ToMetafile(drawing, kReportPictureWidth), max_width_cm, max_height_cm);
}

void WriteRtfDocument(const TReportDocument& doc, std::ostream& out) {
    out << "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1" << kEol;
    out << "{\\fonttbl{\\f0\\fswiss\\fcharset238 Calibri;}{\\f1\\froman\\fcharset238 Cambria;}}" << kEol;
    // Colours 1 text, 2 a passed check, 3 a failed one, 4 the header row of a table.
    out << "{\\colortbl;" << ColourEntry(kDocumentDesign.Text) << ColourEntry(kDocumentDesign.Pass)
        << ColourEntry(kDocumentDesign.Fail) << ColourEntry(kDocumentDesign.HeaderFill) << "}" << kEol;
    const TDocumentDesign& d = kDocumentDesign;
    // Styles of the two heading levels, which a table of contents collects by their outline level.
    out << "{\\stylesheet{\\f0" << Size(d.Body.SizePt) << " Normal;}{" << HeadingStyle(1) << "\\keepn\\b\\f0"
        << Size(d.Heading.SizePt) << "\\sbasedon0\\snext0 heading 1;}{" << HeadingStyle(2) << "\\keepn\\b\\f0"
        << Size(d.Subheading.SizePt) << "\\sbasedon0\\snext0 heading 2;}}" << kEol;
    out << "{\\info{\\title " << InfoText(doc.Title) << "}{\\author " << InfoText(UserText(doc.Author))
        << "}}" << kEol;
    out << "\\paperw" << d.PageShortTwips << "\\paperh" << d.PageLongTwips << "\\margl"
        << TwipsFromCm(d.MarginLeftCm) << "\\margr" << TwipsFromCm(d.MarginRightCm) << "\\margt"
        << TwipsFromCm(d.MarginTopCm) << "\\margb" << TwipsFromCm(d.MarginBottomCm) << "\\f0"
        << Size(d.Body.SizePt) << kEol;
    TRtfSink sink(out);
    WalkDocument(doc, sink);
    out << "}" << kEol;
}

void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, std::ostream& out, const TReportSource& source) {
    WriteRtfDocument(SingleReportDocument(report, in, result, date, source), out);
}

void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, const std::string& path, const TReportSource& source) {
    std::ostringstream out;
    WriteRtfReport(report, in, result, date, out, source);
    WriteFileAtomic(path, out.view());
}

}  // namespace vornak
