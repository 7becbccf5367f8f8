// What every report document writer (RTF, Word, PDF) shares: subscript runs of a marked-up text,
// the pieces of a text around its control characters, numeric table cells, the table grid, the fit
// of a picture into its box and the fixed texts of the report's first lines, figures and checks.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/emf_canvas.h"
#include "model/input.h"

namespace vornak {

// A piece of a marked-up text, either normal or set as a subscript. Still markup: each run is
// converted with MarkupToUnicode on its own, after the split.
struct TRun {
    std::string Text;
    bool Subscript = false;

    bool operator==(const TRun&) const = default;
};

// "f_ck" -> "f", sub "ck"; "\sig_Rd = 5" -> "\sig", sub "Rd", " = 5"; "A_s,req" -> "A", sub "s,req".
// An underscore opens a subscript only before an ASCII letter or digit (or a token); a subscript
// goes on over ASCII letters, digits, apostrophes, tokens and ",x". Empty runs are left out.
std::vector<TRun> SplitRuns(std::string_view text);

// A text in UTF-16 cut at its control characters: tabs and line breaks are kept as pieces of their
// own, every other control character (C0, DEL, C1) is dropped, since no document format takes them
// as text and a single one can make a reader refuse the whole file.
enum class TPieceKind : std::uint8_t { Text, Tab, Break };
struct TTextPiece {
    TPieceKind Kind = TPieceKind::Text;
    std::u16string Text;  // Text pieces only

    bool operator==(const TTextPiece&) const = default;
};
// CR LF, a lone CR and a lone LF are one break each. Empty text pieces are left out.
std::vector<TTextPiece> SplitControls(std::u16string_view text);

// True when the cell begins like a number ("12,5", "-3", "+0,7"), so it is right-aligned.
bool IsNumericCell(std::string_view cell);

// A table item's rows split into cells, and its column count: the most cells of any row, but at
// most kMaxTableColumns; cells beyond that are left out.
inline constexpr std::size_t kMaxTableColumns = 31;
struct TTableGrid {
    std::vector<std::vector<std::string>> Rows;
    std::size_t Columns = 0;
};
TTableGrid SplitTable(const std::vector<std::string>& rows);

// Widths of the table's columns in whole units, summing to `total`: in proportion to the longest cell
// text of each column, counting at least `min_chars` characters.
std::vector<int> TableColumnWidths(const TTableGrid& grid, int total, std::size_t min_chars);

// The size a picture gets in a document: `max_width` wide, and if it is then higher than
// `max_height`, exactly that high and narrower in proportion. Both in the caller's unit; ratio is
// height / width. Not rounded.
struct TPictureSize {
    double Width = 0;
    double Height = 0;
};
TPictureSize FitPicture(double ratio, double max_width, double max_height);

// The size in millimetres at which the report's picture of `drawing` (its metafile,
// kReportPictureWidth pixels wide, with the drawing fitted inside) shows the drawing at 1:scale.
// Zero for a drawing with nothing to fit.
TPictureSize PictureSizeAtScale(const TDrawing& drawing, double scale);

// The frame the metafile records (rclFrame: right - left, bottom - top), hundredths of a mm.
struct TEmfFrame {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
TEmfFrame MetafileFrame(const TMetafile& metafile);
// Height / width of the picture: from the recorded frame, or from the pixel size when the frame
// has no positive width or height.
double MetafileRatio(const TMetafile& metafile);

// Width in pixels of the metafile a report embeds for each figure.
inline constexpr int kReportPictureWidth = 2400;

// The date every report states, "dd.mm.yyyy" of `when` in the local time zone; the window and the
// command line give it to the writers, which print it as given.
std::string ReportDateText(std::time_t when);
// ReportDateText of now.
std::string TodayReportDate();

// Fixed texts of the report documents, with markup.
std::string ReportHeaderText(const TVornakInput& in);  // the page header
std::string ReportTitleText(const TVornakInput& in);
// The basis line with the date text as the caller gives it; a date that already ends in "." gets
// no second one.
std::string ReportBasisText(std::string_view date);
// "Slika N: caption", N counting the figures of one document from 1.
std::string FigureCaptionText(int number, std::string_view caption);
// What a check line shows between its text and the verdict: "   (\eta = 98,7 %)   ", or three
// blanks when the check has no ratio (negative).
std::string CheckUtilisationText(double ratio);
std::string_view VerdictText(bool ok);

}  // namespace vornak
