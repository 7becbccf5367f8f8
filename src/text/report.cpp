// Report model and its plain-text rendering for the results page and the command line.
#include "text/report.h"

#include <algorithm>
#include <cmath>

#include "text/markup.h"
#include "text/number_text.h"
#include "text/user_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

// Rows wider than this lose their extra cells in the plain-text table. This only trims the
// rendering and is not treated as an error.
constexpr std::size_t kMaxColumns = 31;

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Writes the title line, then a box with the header row (Rows[0]) ruled off from the body. The
// first column is left-aligned and the others right-aligned. Each width is the largest code-point
// count in that column after markup is converted, so "m²" measures 2, not its bytes.
void RenderTable(const TRepItem& item, std::vector<std::string>& lines) {
    if (!item.Text.empty()) lines.push_back(MarkupToPlain(item.Text));

    std::vector<std::vector<std::string>> rows;
    rows.reserve(item.Rows.size());
    std::size_t columns = 0;
    for (const std::string& row : item.Rows) {
        std::vector<std::string> cells;
        // Conversion happens before the split. A user's '|' has already been turned into U+00A6 by
        // CellText, so it cannot open a new cell here.
        SplitCells(MarkupToPlain(row), cells);
        columns = std::max(columns, cells.size());
        rows.push_back(std::move(cells));
    }
    // Cells past kMaxColumns in any row are ignored both for widths and for output.
    columns = std::min(columns, kMaxColumns);

    std::vector<std::size_t> widths(columns, 0);
    for (const auto& cells : rows) {
        for (std::size_t j = 0; j < columns && j < cells.size(); ++j)
            widths[j] = std::max(widths[j], Utf8Length(cells[j]));
    }

    // Each column takes its width plus one blank on either side, so widths {3, 5} give "
    // +-----+-------+".
    std::string border = "  +";
    for (std::size_t w : widths)
        border += Repeat('-', w + 2) + "+";

    // A row shorter than the widest row gets empty padded cells. This keeps every row line the
    // same length as the border.
    auto row_line = [&](const std::vector<std::string>& cells) {
        std::string line = "  |";
        for (std::size_t j = 0; j < columns; ++j) {
            const std::string cell = j < cells.size() ? cells[j] : std::string();
            line += " ";
            line += j == 0 ? PadRight(cell, widths[j]) : PadLeft(cell, widths[j]);
            line += " |";
        }
        return line;
    };

    lines.push_back(border);
    // With no rows, only two borders follow the title. Otherwise the first row is the header, with
    // a border under it.
    if (!rows.empty()) {
        lines.push_back(row_line(rows[0]));
        lines.push_back(border);
        for (std::size_t r = 1; r < rows.size(); ++r)
            lines.push_back(row_line(rows[r]));
    }
    lines.push_back(border);
}

}  // namespace

// Items are kept behind unique_ptr, so the reference returned stays valid when later push_backs
// reallocate items_.
TRepItem& TReport::AddItem(TRepKind kind, std::string text) {
    auto item = std::make_unique<TRepItem>();
    item->Kind = kind;
    item->Text = std::move(text);
    items_.push_back(std::move(item));
    return *items_.back();
}

TRepItem& TReport::AddFigure(std::string key, std::string caption) {
    TRepItem& item = AddItem(rkFigure, std::move(key));
    item.Caption = std::move(caption);
    return item;
}

// Away from 100 %, the value is written plainly. For example, ratio 0.9996 gives percent 99.96 and
// shown 1, and since it passes, floor(999.6 + 1e-6) / 10 gives "99,9 %". Ratio 1.0004 fails, and
// ceil(1000.04 - 1e-6) / 10 gives "100,1 %".
std::string PercentText(double ratio, int decimals) {
    const double percent = ratio * 100;
    // Written as a negated comparison so that a NaN percent also takes the plain branch.
    if (!(std::abs(percent - 100) < 0.5)) return FloatToTextComma(decimals, percent) + " %";
    const int shown = std::max(decimals, 1);
    const double scale = std::pow(10.0, shown);
    // The small allowance keeps 99.6 from being read as 99.59999... and rounded down to 99.5.
    const double rounded = ratio <= kRatioTolerance ? std::floor(percent * scale + 1e-6) / scale
                                                    : std::ceil(percent * scale - 1e-6) / scale;
    return FloatToTextComma(shown, rounded) + " %";
}

bool TReport::AddCheck(std::string text, double ratio) {
    TRepItem& item = AddItem(rkCheck, std::move(text));
    item.Ratio = ratio;
    item.Ok = ratio <= kRatioTolerance;
    return item.Ok;
}

// Ratio -1 tells AsText to leave out the utilisation part for this check.
TRepItem& TReport::AddVerdict(std::string text, bool verdict) {
    TRepItem& item = AddItem(rkCheck, std::move(text));
    item.Ratio = -1.0;
    item.Ok = verdict;
    return item;
}

std::string TReport::AsText() const {
    std::vector<std::string> lines;
    for (const auto& p : items_) {
        const TRepItem& item = *p;
        switch (item.Kind) {
            case rkHeading:
            case rkSubheading: {
                const std::string text = MarkupToPlain(item.Text);
                lines.emplace_back();
                lines.push_back(text);
                // The underline has one mark per code point, so it matches the heading's width in
                // characters, not bytes.
                lines.push_back(Repeat(item.Kind == rkHeading ? '=' : '-', Utf8Length(text)));
                break;
            }
            case rkText:
                lines.push_back(MarkupToPlain(item.Text));
                break;
            case rkFormula:
                lines.push_back("    " + MarkupToPlain(item.Text));
                break;
            case rkFigure:
                lines.push_back("[Slika: " + MarkupToPlain(item.Caption) + "]");
                break;
            case rkPageBreak:
                lines.emplace_back();
                break;
            case rkCheck: {
                std::string line = "  >> " + MarkupToPlain(item.Text);
                if (item.Ratio >= 0)
                    line += "   (iskoristivost " + FloatToTextComma(1, item.Ratio * 100) + " %)";
                line += item.Ok ? "  ... ZADOVOLJAVA" : "  ... NE ZADOVOLJAVA";
                lines.push_back(std::move(line));
                break;
            }
            case rkTable:
                RenderTable(item, lines);
                break;
        }
    }
    // Each line plus its CR LF is counted, so the output is allocated only once.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// A user text is never read as markup either: UserText first.
std::string CellText(std::string_view text) {
    // UserText runs first so the user's backslashes, underscores and ampersands become references.
    // Then each '|' becomes the two UTF-8 bytes of U+00A6, so the reserve is only a starting size.
    std::string out;
    out.reserve(text.size());
    for (char c : UserText(text)) {
        if (c == '|')
            out += "\u00A6";
        else
            out += c;
    }
    return out;
}

// Splits on every '|' with no escaping. "a||b" gives "a", "", "b"; a trailing '|' gives a trailing
// empty cell; an empty text gives one empty cell.
int SplitCells(std::string_view text, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            cells.emplace_back(text.substr(start));
            break;
        }
        cells.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return static_cast<int>(cells.size());
}

}  // namespace vornak
