// WriteRtfReport: one RTF line per paragraph, table row or section change; pictures as hex lines.
#include "export/rtf_writer.h"

#include <cmath>
#include <sstream>

#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "drawing/render.h"
#include "export/report_runs.h"
#include "text/markup.h"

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

void WriteTable(const TRepItem& item, std::ostream& out) {
    if (item.Rows.empty()) return;
    if (!item.Text.empty()) out << "{\\pard\\sa40\\keepn\\b " << RtfText(item.Text) << "\\par}" << kEol;

    const TTableGrid grid = SplitTable(item.Rows);
    const int n = static_cast<int>(grid.Columns);
    const int width = kTableWidth / n;
    for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
        const bool header = r == 0;
        out << "\\trowd\\trgaph60\\trleft0";
        if (header) out << "\\trhdr";
        for (int k = 1; k <= n; ++k) {
            out << "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                   "\\clbrdrr\\brdrs\\brdrw10";
            if (header) out << "\\clcbpat4";
            out << "\\cellx" << k * width;
        }
        out << kEol;

        const std::vector<std::string>& cells = grid.Rows[r];
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            if (k >= cells.size()) {
                out << "\\pard\\intbl\\cell ";
                continue;
            }
            const std::string_view align = header ? "\\qc\\b " : IsNumericCell(cells[k]) ? "\\qr " : "\\ql ";
            out << "\\pard\\intbl\\fs18" << align << RtfText(cells[k]) << "\\b0\\cell ";
        }
        out << "\\row" << kEol;
    }
    // Back to the body size: the cells' \fs18 would otherwise carry into every later paragraph.
    out << "\\pard\\fs20\\sa120\\par" << kEol;
}

void WriteFigure(const TRepItem& item, int number, const TVornakInput& in, const TCalcResult& result,
                 TDrawing& drawing, std::ostream& out) {
    BuildDrawingByKey(item.Text, in, result, drawing);
    const bool sheet = item.Text == kSheetKey;
    if (sheet) out << "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906" << kEol;
    out << "{\\pard\\qc " << (sheet ? RtfPicture(drawing, 25, 15) : RtfPicture(drawing, 16, 20)) << "\\par}"
        << kEol;
    out << "{\\pard\\qc\\i\\sa200 " << RtfText(FigureCaptionText(number, item.Caption)) << "\\par}" << kEol;
    if (sheet) out << "\\sect\\sectd\\pgwsxn11906\\pghsxn16838" << kEol;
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

void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, std::ostream& out) {
    out << "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1" << kEol;
    out << "{\\fonttbl{\\f0\\fswiss\\fcharset238 Calibri;}{\\f1\\froman\\fcharset238 Cambria;}}" << kEol;
    out << "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red200\\green0\\blue0;"
           "\\red217\\green217\\blue217;}"
        << kEol;
    out << "\\paperw11906\\paperh16838\\margl1418\\margr851\\margt1134\\margb1134\\f0\\fs20" << kEol;
    // Header and footer name the body font and give the page field a result: a reader that starts
    // them from its own defaults otherwise shows a serif header and a 12 pt page number.
    out << "{\\header\\pard\\qc\\f0\\fs16 " << RtfText(ReportHeaderText(in)) << "\\par}" << kEol;
    out << "{\\footer\\pard\\qc\\f0\\fs16 {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}" << kEol;
    out << "{\\pard\\sa240\\qc\\b\\fs36 " << RtfText(ReportTitleText(in)) << "\\par}" << kEol;
    out << "{\\pard\\sa120 " << RtfText(ReportBasisText(date)) << "\\par}" << kEol;

    TDrawing drawing;
    int figures = 0;
    for (int i = 0; i < report.Count(); ++i) {
        const TRepItem& item = report.Item(i);
        switch (item.Kind) {
            case rkHeading:
                out << "{\\pard\\sb300\\sa120\\keepn\\b\\fs28 " << RtfText(item.Text) << "\\par}" << kEol;
                break;
            case rkSubheading:
                out << "{\\pard\\sb200\\sa80\\keepn\\b\\fs24 " << RtfText(item.Text) << "\\par}" << kEol;
                break;
            case rkText:
                out << "{\\pard\\sa60 " << RtfText(item.Text) << "\\par}" << kEol;
                break;
            case rkFormula:
                out << "{\\pard\\li567\\sa40\\f1 " << RtfText(item.Text) << "\\par}" << kEol;
                break;
            case rkTable:
                WriteTable(item, out);
                break;
            case rkFigure:
                WriteFigure(item, ++figures, in, result, drawing, out);
                break;
            case rkPageBreak:
                out << "\\page" << kEol;
                break;
            case rkCheck:
                out << "{\\pard\\sa80\\b " << RtfText(item.Text + CheckUtilisationText(item.Ratio))
                    << (item.Ok ? "{\\cf2 " : "{\\cf3 ") << VerdictText(item.Ok) << "}\\par}" << kEol;
                break;
            default:
                break;
        }
    }
    out << "}" << kEol;
}

void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, const std::string& path) {
    std::ostringstream out;
    WriteRtfReport(report, in, result, date, out);
    WriteFileAtomic(path, out.view());
}

}  // namespace vornak
