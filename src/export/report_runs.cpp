// Runs, control characters, table grid, picture fit and fixed texts shared by the report writers.
#include "export/report_runs.h"

#include <algorithm>

#include "drawing/picture_size.h"
#include "drawing/render.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/report.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// ASCII letters and digits only: "č" neither opens nor continues a subscript.
bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool AlnumAt(std::string_view s, std::size_t i) {
    return i < s.size() && IsAlnum(s[i]);
}

std::int32_t I32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return static_cast<std::int32_t>(v);
}

// Room a number needs in a Word table cell, in twips: a digit of Calibri 9 pt is about 91 twips
// wide (the comma and minus less), and the cell's margins take 60 on each side.
constexpr int kNumberCharTwips = 100;
constexpr int kCellRoomTwips = 140;

// Length of a cell as it is shown: its runs' characters without the markup.
std::size_t ShownLength(std::string_view cell) {
    std::size_t n = 0;
    for (const TRun& run : SplitRuns(cell)) {
        for (const char16_t u : MarkupToUnicode(run.Text))
            n += (u >= 0xDC00 && u <= 0xDFFF) ? 0 : 1;  // a surrogate pair is one character
    }
    return n;
}

}  // namespace

std::vector<TRun> SplitRuns(std::string_view text) {
    // Byte by byte: every byte of a UTF-8 sequence is outside ASCII, so it behaves exactly as the
    // non-alphanumeric character it belongs to.
    std::vector<TRun> runs;
    TRun current;
    auto close = [&](bool next_subscript) {
        if (!current.Text.empty()) runs.push_back(std::move(current));
        current = TRun{std::string(), next_subscript};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!current.Subscript) {
            if (c == '_' && (AlnumAt(text, i + 1) ||
                             (i + 1 < text.size() && text[i + 1] == '\\' && AlnumAt(text, i + 2)))) {
                close(true);  // the underscore itself is dropped
            } else {
                current.Text += c;
            }
            continue;
        }
        const bool continues = IsAlnum(c) || c == '\'' || ((c == '\\' || c == ',') && AlnumAt(text, i + 1));
        if (continues) {
            current.Text += c;
        } else {
            // The closing character starts the next normal run, even an underscore.
            close(false);
            current.Text += c;
        }
    }
    close(false);
    return runs;
}

std::vector<TTextPiece> SplitControls(std::u16string_view text) {
    std::vector<TTextPiece> pieces;
    std::u16string run;
    auto flush = [&] {
        if (!run.empty()) pieces.push_back(TTextPiece{TPieceKind::Text, std::move(run)});
        run.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u == u'\t') {
            flush();
            pieces.push_back(TTextPiece{TPieceKind::Tab, {}});
        } else if (u == u'\r' || u == u'\n') {
            flush();
            pieces.push_back(TTextPiece{TPieceKind::Break, {}});
            if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            // dropped
        } else {
            run.push_back(u);
        }
    }
    flush();
    return pieces;
}

bool IsNumericCell(std::string_view cell) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (cell.empty()) return false;
    if (digit(cell[0])) return true;
    return cell.size() >= 2 && (cell[0] == '+' || cell[0] == '-') && digit(cell[1]);
}

TTableGrid SplitTable(const std::vector<std::string>& rows) {
    TTableGrid grid;
    grid.Rows.reserve(rows.size());
    std::vector<std::string> cells;
    for (const std::string& row : rows) {
        SplitCells(row, cells);
        if (cells.size() > kMaxTableColumns) cells.resize(kMaxTableColumns);
        grid.Columns = std::max(grid.Columns, cells.size());
        grid.Rows.push_back(cells);
    }
    return grid;
}

std::vector<int> TableColumnWidths(const TTableGrid& grid, int total, std::size_t min_chars) {
    const std::size_t n = grid.Columns;
    std::vector<std::size_t> weight(n, min_chars);
    // The widest number of each column below its header: a number must never break across lines.
    std::vector<std::size_t> number(n, 0);
    for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
        const auto& row = grid.Rows[r];
        for (std::size_t k = 0; k < row.size() && k < n; ++k) {
            const std::size_t shown = ShownLength(row[k]);
            weight[k] = std::max(weight[k], shown);
            if (r > 0 && IsNumericCell(row[k])) number[k] = std::max(number[k], shown);
        }
    }
    std::vector<int> widths(n, 0);
    std::vector<int> least(n, 0);
    for (std::size_t k = 0; k < n; ++k)
        if (number[k] > 0) least[k] = static_cast<int>(number[k]) * kNumberCharTwips + kCellRoomTwips;

    // Whole twips in proportion to the weights of the columns not held at their least width; the
    // last of them takes what rounding down leaves, so the columns fill the width exactly. A column
    // that comes out narrower than its numbers is held at their width and the rest spread again.
    std::vector<bool> held(n, false);
    for (std::size_t round = 0; round <= n; ++round) {
        long long rest = total;
        long long sum = 0;
        std::size_t last = n;
        for (std::size_t k = 0; k < n; ++k) {
            if (held[k]) {
                rest -= least[k];
                widths[k] = least[k];
            } else {
                sum += static_cast<long long>(weight[k]);
                last = k;
            }
        }
        if (last == n || sum == 0 || rest <= 0) break;
        int used = 0;
        for (std::size_t k = 0; k < last; ++k) {
            if (held[k]) continue;
            widths[k] = static_cast<int>(rest * static_cast<long long>(weight[k]) / sum);
            used += widths[k];
        }
        widths[last] = static_cast<int>(rest) - used;
        bool changed = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (!held[k] && widths[k] < least[k]) {
                held[k] = true;
                changed = true;
            }
        }
        if (!changed) return widths;
    }
    // The numbers alone are wider than the table: in proportion to their widths.
    long long sum = 0;
    for (std::size_t k = 0; k < n; ++k)
        sum += std::max(least[k], 1);
    int used = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        widths[k] = static_cast<int>(static_cast<long long>(total) * std::max(least[k], 1) / sum);
        used += widths[k];
    }
    if (n > 0) widths[n - 1] = total - used;
    return widths;
}

TPictureSize FitPicture(double ratio, double max_width, double max_height) {
    // Width first; only a picture higher than the box is limited by its height (equality keeps
    // the width).
    TPictureSize s{max_width, max_width * ratio};
    if (max_height < s.Height) {
        s.Height = max_height;
        s.Width = s.Height / ratio;
    }
    return s;
}

TPictureSize PictureSizeAtScale(const TDrawing& drawing, double scale) {
    // The metafile maps drawing millimetres to K pixels each; printed W mm wide, its
    // kReportPictureWidth pixels are W mm, so one drawing millimetre prints as K * W / width mm,
    // which is 1 / scale for W = width / (K * scale).
    const int width = kReportPictureWidth;
    const int height = PictureHeight(drawing, width);
    TFit fit;
    if (!(scale > 0) || !FitPlacement(drawing, {0, 0, width, height}, fit)) return {};
    const double w = width / (fit.K * scale);
    return {w, w * height / width};
}

TEmfFrame MetafileFrame(const TMetafile& metafile) {
    // EMR_HEADER: type, size, rclBounds (16 bytes), then rclFrame left, top, right, bottom.
    const std::string& b = metafile.Bytes;
    if (b.size() < 40) return {};
    return TEmfFrame{I32At(b, 32) - I32At(b, 24), I32At(b, 36) - I32At(b, 28)};
}

double MetafileRatio(const TMetafile& metafile) {
    const TEmfFrame f = MetafileFrame(metafile);
    if (f.Width > 0 && f.Height > 0) return static_cast<double>(f.Height) / f.Width;
    return static_cast<double>(std::max(metafile.Height, 1)) / std::max(metafile.Width, 1);
}

std::string ReportDateText(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

std::string TodayReportDate() {
    return ReportDateText(std::time(nullptr));
}

std::string ReportHeaderText(const TVornakInput& in) {
    return UserText(in.Projekt) + " - " + UserText(in.Gradjevina) + "   |   Vornak " + UserText(in.Pozicija);
}

std::string ReportTitleText(const TVornakInput& in) {
    return "Statički proračun temelja samca " + UserText(in.Pozicija);
}

std::string ReportBasisText(std::string_view date) {
    std::string text = "Proračun prema HRN EN 1997-1 i HRN EN 1992-1-1. Datum: ";
    text += date;
    if (date.empty() || date.back() != '.') text += ".";
    return text;
}

std::string FigureCaptionText(int number, std::string_view caption) {
    std::string text = "Slika " + std::to_string(number) + ": ";
    text += caption;
    return text;
}

std::string CheckUtilisationText(double ratio) {
    if (ratio >= 0) return "   (\\eta = " + FloatToTextComma(1, ratio * 100) + " %)   ";
    return "   ";
}

std::string_view VerdictText(bool ok) {
    return ok ? "ZADOVOLJAVA" : "NE ZADOVOLJAVA";
}

}  // namespace vornak
