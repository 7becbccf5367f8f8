// Pagination of the report and placement of the drawings at scale. The report is first cut into
// slices that never break across pages (a line of a paragraph, a table row, a figure with its
// caption), then the slices are laid onto pages top to bottom; headings and table titles keep
// with what follows them, and a table that runs onto a new page repeats its header row there.
#include "export/print_layout.h"

#include <algorithm>
#include <cmath>

#include "drawing/cairo_canvas.h"
#include "drawing/drawing_by_key.h"
#include "drawing/emf_canvas.h"
#include "drawing/geometry_drawing.h"
#include "drawing/pressure_drawing.h"
#include "drawing/reinforcement_sheet.h"
#include "export/document_design.h"
#include "export/report_runs.h"
#include "export/report_walker.h"
#include "text/markup.h"
#include "text/number_text.h"

namespace vornak {

namespace {

constexpr double kPxPerPt = kPagePxPerMm * 25.4 / 72.0;
constexpr std::uint32_t Colour(const TRgb& c) {
    return Rgb(c.R, c.G, c.B);
}
constexpr std::uint32_t kBlack = Colour(kDocumentDesign.Text);
constexpr std::uint32_t kGreen = Colour(kDocumentDesign.Pass);
constexpr std::uint32_t kRed = Colour(kDocumentDesign.Fail);
constexpr std::uint32_t kHeaderGrey = Colour(kDocumentDesign.HeaderFill);

// Subscripts are set at two thirds of the size and lowered, as a word processor does
// (kSubSize, kSubDrop).

// Table cells: 9 pt text, 60 twips (1.06 mm) of room left and right, 0.5 pt rules.
constexpr double kCellGapMm = 60.0 / 56.7;
constexpr double kCellPadMm = 0.3;
constexpr double kRuleWidthPt = 0.5;

// Pens of a sheet at true scale: the outline and bar layers (2 screen pixels) 0.35 mm, the others
// 0.18 mm, in page pixels per nominal pixel.
constexpr double kSheetPenFactor = 0.175 * kPagePxPerMm;

int Px(double v) {
    return static_cast<int>(std::nearbyint(v));
}

double Pt(double pt) {
    return pt * kPxPerPt;
}

double Mm(double mm) {
    return mm * kPagePxPerMm;
}

TFont MakeFont(const char* face, double pt, bool bold = false, bool italic = false) {
    TFont f;
    f.Face = face;
    f.Height = Px(Pt(pt));
    f.Weight = bold ? 700 : 400;
    f.Italic = italic;
    return f;
}

// ---- Styled text and line breaking ----

struct TSpan {
    std::u16string Text;
    TFont Font;
    std::uint32_t Color = kBlack;
    bool Sub = false;
};

TFont SubFont(const TFont& f) {
    TFont s = f;
    s.Height = Px(f.Height * kSubSize);
    return s;
}

void AppendSpans(std::vector<TSpan>& spans, const std::string& markup, const TFont& font,
                 std::uint32_t color = kBlack) {
    for (const TRun& run : SplitRuns(markup)) {
        // Tabs and line breaks print as blanks; other control characters are left out.
        std::u16string u;
        for (const TTextPiece& piece : SplitControls(MarkupToUnicode(run.Text)))
            u += piece.Kind == TPieceKind::Text ? piece.Text : u" ";
        if (u.empty()) continue;
        spans.push_back({std::move(u), run.Subscript ? SubFont(font) : font, color, run.Subscript});
    }
}

std::vector<TSpan> Spans(const std::string& markup, const TFont& font, std::uint32_t color = kBlack) {
    std::vector<TSpan> spans;
    AppendSpans(spans, markup, font, color);
    return spans;
}

struct TPlaced {
    double X = 0;  // from the line's left end
    std::u16string Text;
    std::size_t Span = 0;
};

struct TLine {
    std::vector<TPlaced> Runs;
    double Width = 0;
};

struct TPiece {
    std::size_t Span;
    std::u16string Text;
};

// Greedy line breaking at blanks; a word wider than the line is broken between characters.
std::vector<TLine> Wrap(const std::vector<TSpan>& spans, double avail) {
    struct TWord {
        std::vector<TPiece> Spaces, Pieces;
    };
    std::vector<TWord> words(1);
    for (std::size_t s = 0; s < spans.size(); ++s) {
        for (char16_t c : spans[s].Text) {
            const bool blank = c == u' ';
            if (blank && !words.back().Pieces.empty()) words.emplace_back();
            auto& list = blank ? words.back().Spaces : words.back().Pieces;
            if (list.empty() || list.back().Span != s) list.push_back({s, {}});
            list.back().Text += c;
        }
    }
    auto width = [&](const std::vector<TPiece>& ps) {
        double w = 0;
        for (const TPiece& p : ps)
            w += TextAdvance(p.Text, spans[p.Span].Font);
        return w;
    };

    std::vector<TLine> lines(1);
    auto place = [&](const TPiece& p) {
        TLine& line = lines.back();
        if (!line.Runs.empty() && line.Runs.back().Span == p.Span) {
            line.Runs.back().Text += p.Text;
        } else {
            line.Runs.push_back({line.Width, p.Text, p.Span});
        }
        line.Width += TextAdvance(p.Text, spans[p.Span].Font);
    };
    for (const TWord& word : words) {
        if (word.Pieces.empty()) continue;
        const double ww = width(word.Pieces);
        TLine& line = lines.back();
        if (!line.Runs.empty() && line.Width + width(word.Spaces) + ww > avail) lines.emplace_back();
        if (!lines.back().Runs.empty()) {
            for (const TPiece& p : word.Spaces)
                place(p);
        }
        if (ww <= avail || !lines.back().Runs.empty()) {
            for (const TPiece& p : word.Pieces)
                place(p);
            continue;
        }
        for (const TPiece& p : word.Pieces) {
            for (char16_t c : p.Text) {
                const TPiece one{p.Span, std::u16string(1, c)};
                if (!lines.back().Runs.empty() &&
                    lines.back().Width + TextAdvance(one.Text, spans[p.Span].Font) > avail)
                    lines.emplace_back();
                place(one);
            }
        }
    }
    return lines;
}

// ---- Slices ----

enum class TBreak { None, Page, Landscape };

// An unbreakable piece of the report: its items are placed relative to its top edge (y = 0) with
// absolute x.
struct TSlice {
    double Height = 0;
    double SpaceBefore = 0, SpaceAfter = 0;
    bool KeepWithNext = false;
    TBreak Before = TBreak::None;              // Landscape: the slice gets a landscape page of its own
    double PageWidthMm = 0, PageHeightMm = 0;  // that page's size
    int HeaderOf = -1;                         // a table row: the index of its table's header slice
    int Heading = -1;  // the first line of the n-th heading or subheading (contents entry)
    int PageOf = -1;   // a contents line: the entry whose page its last item shows
    std::vector<TPageItem> Items;
};

struct TPageFrame {
    double Left, Width;
};

// The text column of a page `w` mm wide.
TPageFrame Frame(double w) {
    return {Mm(kMarginLeftMm), Mm(w - kMarginLeftMm - kMarginRightMm)};
}

double Baseline(const TFont& f) {
    const TLineMetrics m = LineMetrics(f);
    return (m.LineHeight - m.Ascent - m.Descent) / 2 + m.Ascent;
}

void EmitLine(std::vector<TPageItem>& items, const TLine& line, const std::vector<TSpan>& spans, double x,
              double baseline) {
    for (const TPlaced& r : line.Runs) {
        const TSpan& s = spans[r.Span];
        // The subscript drops by a share of the size of the text it belongs to.
        const double drop = s.Sub ? kSubDrop * s.Font.Height / kSubSize : 0;
        TPageItem t;
        t.Kind = pkText;
        t.At = {Px(x + r.X), Px(baseline + drop)};
        t.Text = r.Text;
        t.Font = s.Font;
        t.Color = s.Color;
        items.push_back(std::move(t));
    }
}

struct TParaStyle {
    TFont Font;
    int Align = 0;  // 0 left, 1 centre
    double Indent = 0;
    double SpaceBefore = 0, SpaceAfter = 0;
    bool KeepWithNext = false;
};

// A paragraph as one slice per line; the spacing goes to its first and last line.
void AddParagraph(std::vector<TSlice>& out, const std::vector<TSpan>& spans, const TParaStyle& st,
                  const TPageFrame& frame) {
    const double lh = LineMetrics(st.Font).LineHeight;
    const double avail = frame.Width - st.Indent;
    std::vector<TLine> lines = spans.empty() ? std::vector<TLine>(1) : Wrap(spans, avail);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TSlice s;
        s.Height = lh;
        s.KeepWithNext = st.KeepWithNext;
        if (i == 0) s.SpaceBefore = st.SpaceBefore;
        if (i + 1 == lines.size()) s.SpaceAfter = st.SpaceAfter;
        const double x = frame.Left + st.Indent + (st.Align == 1 ? (avail - lines[i].Width) / 2 : 0);
        EmitLine(s.Items, lines[i], spans, x, Baseline(st.Font));
        out.push_back(std::move(s));
    }
}

// The paragraph style of a paragraph design.
TParaStyle Style(const TParaDesign& d, bool bold = false, bool keep = false, const char* face = "Calibri") {
    return TParaStyle{MakeFont(face, d.SizePt, bold), 0, 0, Pt(d.BeforePt), Pt(d.AfterPt), keep};
}

void AddTable(std::vector<TSlice>& out, const TRepItem& item, const TPageFrame& frame) {
    if (item.Rows.empty()) return;
    if (!item.Text.empty()) {
        const TParaStyle st = Style(kDocumentDesign.TableTitle, true, true);
        AddParagraph(out, Spans(item.Text, st.Font), st, frame);
    }
    const TTableGrid grid = SplitTable(item.Rows);
    const std::vector<std::vector<std::string>>& rows = grid.Rows;
    const std::size_t n = std::max<std::size_t>(1, grid.Columns);
    // The columns of the Word document: each as wide as its texts ask, a column of numbers never
    // narrower than its widest number (widths in twips, 1/1440 inch).
    const double px_per_twip = kPagePxPerMm * 25.4 / 1440.0;
    const std::vector<int> twips = TableColumnWidths(grid, static_cast<int>(frame.Width / px_per_twip), 4);
    std::vector<double> colx(n + 1, 0.0);  // left edge of each column from the frame's left
    for (std::size_t c = 0; c < n; ++c)
        colx[c + 1] = colx[c] + std::floor((c < twips.size() ? twips[c] : 0) * px_per_twip);
    auto colw = [&colx](std::size_t c) { return colx[c + 1] - colx[c]; };
    const double gap = Mm(kCellGapMm);
    const double pad = Mm(kCellPadMm);
    const int rule = std::max(1, Px(Pt(kRuleWidthPt)));
    int header = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool head = r == 0;
        const TFont font = MakeFont("Calibri", kDocumentDesign.TableCell.SizePt, head);
        const double lh = LineMetrics(font).LineHeight;
        struct TCell {
            std::vector<TSpan> Spans;
            std::vector<TLine> Lines;
            int Align;
        };
        std::vector<TCell> cells(n);
        std::size_t most = 1;
        for (std::size_t c = 0; c < std::min(n, rows[r].size()); ++c) {
            cells[c].Spans = Spans(rows[r][c], font);
            cells[c].Align = head ? 1 : IsNumericCell(rows[r][c]) ? 2 : 0;
            if (!cells[c].Spans.empty()) cells[c].Lines = Wrap(cells[c].Spans, colw(c) - 2 * gap);
            most = std::max(most, cells[c].Lines.size());
        }
        TSlice s;
        s.Height = static_cast<double>(most) * lh + 2 * pad;
        s.HeaderOf = head ? -1 : header;
        s.KeepWithNext = head;
        const int top = 0, bottom = Px(s.Height);
        const int left = Px(frame.Left), right = Px(frame.Left + colx[n]);
        if (head) {
            TPageItem fill;
            fill.Kind = pkFill;
            fill.Rect = {left, top, right, bottom};
            fill.Color = kHeaderGrey;
            s.Items.push_back(fill);
        }
        for (std::size_t c = 0; c < n; ++c) {
            const double x0 = frame.Left + colx[c];
            for (std::size_t l = 0; l < cells[c].Lines.size(); ++l) {
                const TLine& line = cells[c].Lines[l];
                const double room = colw(c) - 2 * gap;
                const double x = x0 + gap +
                                 (cells[c].Align == 1   ? (room - line.Width) / 2
                                  : cells[c].Align == 2 ? room - line.Width
                                                        : 0);
                EmitLine(s.Items, line, cells[c].Spans, x,
                         pad + static_cast<double>(l) * lh + Baseline(font));
            }
        }
        auto add_rule = [&](TPixel from, TPixel to) {
            TPageItem line_rule;
            line_rule.Kind = pkRule;
            line_rule.At = from;
            line_rule.To = to;
            line_rule.Width = rule;
            s.Items.push_back(line_rule);
        };
        add_rule({left, top}, {right, top});
        add_rule({left, bottom}, {right, bottom});
        for (std::size_t c = 0; c <= n; ++c) {
            const int x = Px(frame.Left + colx[c]);
            add_rule({x, top}, {x, bottom});
        }
        if (head) header = static_cast<int>(out.size());
        out.push_back(std::move(s));
    }
    // The empty paragraph that closes a table.
    AddParagraph(out, {}, Style(kDocumentDesign.AfterTable), frame);
}

// Figure size as the document embeds it: the proportions of the figure's metafile in a box of at
// most max_w by max_h mm.
TPictureSize FigureSizeMm(const TDrawing& d, double max_w, double max_h) {
    return FitPicture(MetafileRatio(ToMetafile(d, kReportPictureWidth)), max_w, max_h);
}

void AddFigure(std::vector<TSlice>& out, const TReportFigure& figure) {
    const TDrawing& drawing = *figure.Drawing;
    const TPageFrame frame = Frame(figure.Sheet ? figure.PageWidthMm : 210);
    const TFigureBox box = figure.Sheet ? kDocumentDesign.Sheet : kDocumentDesign.Figure;
    const TPictureSize size = figure.Scale > 0 ? PictureSizeAtScale(drawing, figure.Scale)
                                               : FigureSizeMm(drawing, box.WidthCm * 10, box.HeightCm * 10);
    const double w = size.Width, h = size.Height;
    TSlice s;
    s.Before = figure.Sheet ? TBreak::Landscape : TBreak::None;
    s.PageWidthMm = figure.PageWidthMm;
    s.PageHeightMm = figure.PageHeightMm;
    const double x = frame.Left + (frame.Width - Mm(w)) / 2;
    const TPixRect rect{Px(x), 0, Px(x + Mm(w)), Px(Mm(h))};
    TPageItem pic;
    pic.Kind = pkDrawing;
    pic.Drawing = figure.Drawing;
    pic.Rect = rect;
    // Pens widened with the picture, as in the document's metafile (picture width / 1000).
    pic.PenFactor = (rect.Right - rect.Left) / 1000.0;
    if (figure.Scale > 0) {
        // Exactly at its scale, centred in its box as the documents centre it.
        const double k = kPagePxPerMm / figure.Scale;
        const TExtents e = PictureExtents(drawing, 0.5 / k, 1.0 / k);
        pic.AtScale = true;
        pic.Fit = {k, e.MinX, e.MaxY, (rect.Left + rect.Right - (e.MaxX - e.MinX) * k) / 2,
                   (rect.Top + rect.Bottom - (e.MaxY - e.MinY) * k) / 2};
    }
    s.Items.push_back(std::move(pic));
    // The caption below the picture, italic and centred.
    const TFont cap = MakeFont("Calibri", kDocumentDesign.Caption.SizePt, false, true);
    const std::vector<TSpan> spans = Spans(figure.Caption, cap);
    const double lh = LineMetrics(cap).LineHeight;
    double y = Mm(h);
    for (const TLine& line : Wrap(spans, frame.Width)) {
        EmitLine(s.Items, line, spans, frame.Left + (frame.Width - line.Width) / 2, y + Baseline(cap));
        y += lh;
    }
    s.Height = y;
    s.SpaceAfter = Pt(kDocumentDesign.Caption.AfterPt);
    out.push_back(std::move(s));
}

// The line shortened at its end until it holds an ellipsis within `avail`.
TLine Ellipsized(TLine line, const std::vector<TSpan>& spans, double avail) {
    const std::u16string dots = u"\u2026";
    while (!line.Runs.empty()) {
        TPlaced& last = line.Runs.back();
        const TFont& font = spans[last.Span].Font;
        if (last.X + TextAdvance(last.Text + dots, font) <= avail) {
            last.Text += dots;
            line.Width = last.X + TextAdvance(last.Text, font);
            return line;
        }
        if (!last.Text.empty()) {
            const bool pair = last.Text.back() >= 0xDC00 && last.Text.back() <= 0xDFFF;
            last.Text.pop_back();
            if (pair && !last.Text.empty()) last.Text.pop_back();
        }
        if (last.Text.empty()) line.Runs.pop_back();
    }
    line.Width = 0;
    return line;
}

// The report as slices, in the order of the walk.
class TSliceSink final : public TReportSink {
  public:
    void PageHeader(std::string_view markup) override { Header = markup; }
    void TitlePage(const TTitlePage& page) override;
    void Contents(const std::vector<TContentsEntry>& entries) override;
    void Title(std::string_view markup) override {
        TParaStyle st = Style(kDocumentDesign.Title, true);
        st.Align = 1;
        Paragraph(markup, st);
    }
    void Basis(std::string_view markup) override { Paragraph(markup, Style(kDocumentDesign.Basis)); }
    void Heading(std::string_view markup) override {
        Headline(markup, Style(kDocumentDesign.Heading, true, true));
    }
    void Subheading(std::string_view markup) override {
        Headline(markup, Style(kDocumentDesign.Subheading, true, true));
    }
    void MinorHeading(std::string_view markup) override {
        Paragraph(markup, Style(kDocumentDesign.MinorHeading, true, true));
    }
    void Text(std::string_view markup) override { Paragraph(markup, Style(kDocumentDesign.Body)); }
    void Formula(std::string_view markup) override {
        TParaStyle st = Style(kDocumentDesign.Formula, false, false, "Cambria");
        st.Indent = Mm(kDocumentDesign.FormulaIndentCm * 10);
        Paragraph(markup, st);
    }
    void Table(const TRepItem& table) override { AddTable(Slices, table, Frame(210)); }
    void BeginLandscape(const TReportFigure&) override {}
    void Figure(const TReportFigure& figure) override { AddFigure(Slices, figure); }
    void EndLandscape(const TReportFigure&) override {}
    void PageBreak() override {
        TSlice s;
        s.Before = TBreak::Page;
        Slices.push_back(std::move(s));
    }
    void Check(std::string_view text, std::string_view utilisation, std::string_view verdict,
               bool ok) override {
        const TParaStyle st = Style(kDocumentDesign.Check, true);
        std::vector<TSpan> spans = Spans(std::string(text) + std::string(utilisation), st.Font);
        AppendSpans(spans, std::string(verdict), st.Font, ok ? kGreen : kRed);
        AddParagraph(Slices, spans, st, Frame(210));
    }

    std::vector<TSlice> Slices;
    std::string Header;
    std::vector<TContentsEntry> Entries;

  private:
    void Paragraph(std::string_view markup, const TParaStyle& st) {
        AddParagraph(Slices, Spans(std::string(markup), st.Font), st, Frame(210));
    }
    void Headline(std::string_view markup, const TParaStyle& st) {
        const std::size_t first = Slices.size();
        Paragraph(markup, st);
        if (first < Slices.size()) Slices[first].Heading = headings_;
        ++headings_;
    }
    void Gap(double height) {
        TSlice s;
        s.Height = height;
        Slices.push_back(std::move(s));
    }

    int headings_ = 0;
};

void TSliceSink::TitlePage(const TTitlePage& page) {
    const TPageFrame frame = Frame(210);
    if (!page.Company.empty()) {
        TParaStyle st = Style(kDocumentDesign.Subheading, true);
        st.Align = 1;
        Paragraph(page.Company, st);
    }
    TParaStyle title = Style(kDocumentDesign.Title, true);
    title.Align = 1;
    title.SpaceBefore = Mm(30);
    title.SpaceAfter = Mm(20);
    Paragraph(page.Title, title);

    // The project's data in two columns, labels in bold; a long value wraps in its column.
    const TFont label = MakeFont("Calibri", kDocumentDesign.Body.SizePt, true);
    const TFont value = MakeFont("Calibri", kDocumentDesign.Body.SizePt);
    const double lh = LineMetrics(value).LineHeight;
    const double column = Mm(45);
    for (const auto& [name, text] : page.Rows) {
        TSlice s;
        const std::vector<TSpan> head = Spans(name + ":", label);
        EmitLine(s.Items, Wrap(head, column).front(), head, frame.Left, Baseline(value));
        const std::vector<TSpan> spans = Spans(text, value);
        const std::vector<TLine> lines =
            spans.empty() ? std::vector<TLine>(1) : Wrap(spans, frame.Width - column);
        for (std::size_t l = 0; l < lines.size(); ++l)
            EmitLine(s.Items, lines[l], spans, frame.Left + column,
                     static_cast<double>(l) * lh + Baseline(value));
        s.Height = static_cast<double>(lines.size()) * lh;
        s.SpaceAfter = Pt(4);
        Slices.push_back(std::move(s));
    }
    Gap(Mm(10));

    // The signatures side by side: role and name, then the line to sign on.
    TSlice sign;
    const TFont small = MakeFont("Calibri", kDocumentDesign.PageHeader.SizePt);
    const double half = frame.Width / static_cast<double>(std::max<std::size_t>(1, page.Signatures.size()));
    const double rule_y = 2 * lh + Mm(15);
    for (std::size_t i = 0; i < page.Signatures.size(); ++i) {
        const double x = frame.Left + half * static_cast<double>(i);
        const std::vector<TSpan> role = Spans(page.Signatures[i].first + ":", label);
        EmitLine(sign.Items, Wrap(role, half).front(), role, x, Baseline(value));
        const std::vector<TSpan> name = Spans(page.Signatures[i].second, value);
        if (!name.empty()) {
            const std::vector<TLine> lines = Wrap(name, half - Mm(5));
            EmitLine(sign.Items, Ellipsized(lines.front(), name, half - Mm(5)), name, x,
                     lh + Baseline(value));
        }
        TPageItem rule;
        rule.Kind = pkRule;
        rule.At = {Px(x), Px(rule_y)};
        rule.To = {Px(x + Mm(65)), Px(rule_y)};
        rule.Width = std::max(1, Px(Pt(kRuleWidthPt)));
        sign.Items.push_back(rule);
        const std::vector<TSpan> note = Spans("(potpis)", small);
        EmitLine(sign.Items, Wrap(note, half).front(), note, x, rule_y + Baseline(small));
    }
    sign.Height = rule_y + LineMetrics(small).LineHeight;
    Slices.push_back(std::move(sign));

    TParaStyle program = Style(kDocumentDesign.PageHeader);
    program.Align = 1;
    program.SpaceBefore = Mm(15);
    Paragraph(page.Program, program);
    PageBreak();
}

void TSliceSink::Contents(const std::vector<TContentsEntry>& entries) {
    Entries = entries;
    Paragraph("Sadržaj", Style(kDocumentDesign.Heading, true));
    const TPageFrame frame = Frame(210);
    const double number_room = Mm(15);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool top = entries[i].Level == 1;
        const TFont font = MakeFont("Calibri", kDocumentDesign.Body.SizePt, top);
        const double indent = top ? 0 : Mm(6);
        const double lh = LineMetrics(font).LineHeight;
        const std::vector<TSpan> spans = Spans(entries[i].Text, font);
        const std::vector<TLine> lines = Wrap(spans, frame.Width - indent - number_room);
        TSlice s;
        for (std::size_t l = 0; l < lines.size(); ++l)
            EmitLine(s.Items, lines[l], spans, frame.Left + indent,
                     static_cast<double>(l) * lh + Baseline(font));
        // The page number, right-aligned at the margin once the pages are laid out.
        TPageItem number;
        number.Kind = pkText;
        number.At = {Px(frame.Left + frame.Width),
                     Px(static_cast<double>(lines.size() - 1) * lh + Baseline(font))};
        number.Font = font;
        s.Items.push_back(std::move(number));
        s.Height = static_cast<double>(lines.size()) * lh;
        s.SpaceBefore = top ? Pt(4) : 0;
        s.SpaceAfter = Pt(1);
        s.PageOf = static_cast<int>(i);
        Slices.push_back(std::move(s));
    }
    PageBreak();
}

// An A4 page, or a sheet's page of the size given (A4 landscape or its fold-out page).
TPrintPage NewReportPage(bool landscape, double width = 0, double height = 0) {
    TPrintPage p;
    if (landscape) std::swap(p.WidthMm, p.HeightMm);
    if (width > 0 && height > 0) {
        p.WidthMm = width;
        p.HeightMm = height;
        const double area = width * height;
        p.Paper = area > 400000 ? "A1" : area > 200000 ? "A2" : area > 100000 ? "A3" : "A4";
    }
    return p;
}

void Place(TPrintPage& page, const TSlice& s, double y) {
    const int dy = Px(y);
    for (TPageItem item : s.Items) {
        item.At.Y += dy;
        item.To.Y += dy;
        item.Rect.Top += dy;
        item.Rect.Bottom += dy;
        item.Fit.OffY += dy;
        page.Items.push_back(std::move(item));
    }
}

// Header and page number of every report page, in the top and bottom margins; `total` is the
// number of pages printed, the report's and those printed after it.
void AddHeaderFooter(std::vector<TPrintPage>& pages, const std::string& header, std::size_t total) {
    const TFont small = MakeFont("Calibri", kDocumentDesign.PageHeader.SizePt);
    const std::vector<TSpan> head = Spans(header, small);
    const TLineMetrics m = LineMetrics(small);
    // The title page, the first, has neither; it counts in the number of pages.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        TPrintPage& p = pages[i];
        const TPageFrame frame = Frame(p.WidthMm);
        const double top = Mm(kDocumentDesign.HeaderCm * 10) + m.Ascent;
        // At most two lines, as a word processor wraps the header in its room above the text; what
        // does not fit ends in an ellipsis, so the header never pushes into the text.
        std::vector<TLine> lines = Wrap(head, frame.Width);
        if (lines.size() > 2) {
            lines.resize(2);
            lines[1] = Ellipsized(lines[1], head, frame.Width);
        }
        for (std::size_t l = 0; l < lines.size(); ++l)
            EmitLine(p.Items, lines[l], head, frame.Left + (frame.Width - lines[l].Width) / 2,
                     top + static_cast<double>(l) * m.LineHeight);
        const std::vector<TSpan> num =
            Spans("Stranica " + std::to_string(i + 1) + " od " + std::to_string(total), small);
        const std::vector<TLine> number = Wrap(num, frame.Width);
        EmitLine(p.Items, number.front(), num, frame.Left + (frame.Width - number.front().Width) / 2,
                 Mm(p.HeightMm - kDocumentDesign.HeaderCm * 10) - m.Descent);
    }
}

// The report's pages numbered among `pages_after` more printed after them.
std::vector<TPrintPage> LayoutReportPages(const TReport& report, const TVornakInput& in,
                                          const TCalcResult& result, const std::string& date,
                                          const TReportSource& source, std::size_t pages_after) {
    return LayoutDocumentPages(SingleReportDocument(report, in, result, date, source), pages_after);
}

}  // namespace

std::vector<TPrintPage> LayoutReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                     const std::string& date, const TReportSource& source) {
    return LayoutReportPages(report, in, result, date, source, 0);
}

std::vector<TPrintPage> LayoutDocumentPages(const TReportDocument& doc, std::size_t pages_after) {
    TSliceSink sink;
    WalkDocument(doc, sink);
    // Where each contents entry's heading landed (page index), and where its number stands.
    std::vector<std::size_t> heading_page(sink.Entries.size(), 0);
    struct TNumberAt {
        std::size_t Page, Item;
        int Entry;
    };
    std::vector<TNumberAt> numbers;
    const std::vector<TSlice>& slices = sink.Slices;
    std::vector<TPrintPage> pages{NewReportPage(false)};
    double y = Mm(kMarginTopMm);
    bool fresh = true;              // nothing on the current page yet
    bool back_to_portrait = false;  // the last slice had a landscape page of its own
    double pending_after = 0;

    auto new_page = [&](bool landscape, double width = 0, double height = 0) {
        if (fresh) {
            pages.back() = NewReportPage(landscape, width, height);
        } else {
            pages.push_back(NewReportPage(landscape, width, height));
        }
        y = Mm(kMarginTopMm);
        fresh = true;
        pending_after = 0;
    };
    auto bottom = [&] { return Mm(pages.back().HeightMm - kMarginBottomMm); };
    auto need = [&](std::size_t i) {
        return (fresh ? 0 : pending_after + slices[i].SpaceBefore) + slices[i].Height;
    };

    for (std::size_t i = 0; i < slices.size(); ++i) {
        const TSlice& s = slices[i];
        if (s.Before == TBreak::Page) {
            new_page(false);
            back_to_portrait = false;
            continue;
        }
        if (s.Before == TBreak::Landscape) {
            new_page(true, s.PageWidthMm, s.PageHeightMm);
        } else if (back_to_portrait || pages.back().Landscape()) {
            new_page(false);
        }
        back_to_portrait = s.Before == TBreak::Landscape;

        // What must share the page with this slice: the run of slices kept with their next one,
        // and the slice that ends it.
        double block = need(i);
        for (std::size_t j = i; j + 1 < slices.size() && slices[j].KeepWithNext &&
                                slices[j + 1].Before == TBreak::None && block < bottom() - Mm(kMarginTopMm);
             ++j)
            block += slices[j + 1].SpaceBefore + slices[j].SpaceAfter + slices[j + 1].Height;
        if (!fresh && y + block > bottom()) new_page(false);

        if (!fresh && y + need(i) > bottom()) new_page(false);
        if (fresh && s.HeaderOf >= 0) {
            // A table continued on a new page starts with its header row again.
            Place(pages.back(), slices[static_cast<std::size_t>(s.HeaderOf)], y);
            y += slices[static_cast<std::size_t>(s.HeaderOf)].Height;
            fresh = false;
            pending_after = 0;
        }
        y += fresh ? 0 : pending_after + s.SpaceBefore;
        if (s.Heading >= 0 && static_cast<std::size_t>(s.Heading) < sink.Entries.size()) {
            const TContentsEntry& entry = sink.Entries[static_cast<std::size_t>(s.Heading)];
            heading_page[static_cast<std::size_t>(s.Heading)] = pages.size() - 1;
            pages.back().Marks.push_back({entry.Level, MarkupToPlain(entry.Text), y / kPagePxPerMm});
        }
        if (s.PageOf >= 0)
            numbers.push_back({pages.size() - 1, pages.back().Items.size() + s.Items.size() - 1, s.PageOf});
        Place(pages.back(), s, y);
        y += s.Height;
        pending_after = s.SpaceAfter;
        fresh = false;
    }
    if (fresh && pages.size() > 1) pages.pop_back();
    for (const TNumberAt& n : numbers) {
        TPageItem& item = pages[n.Page].Items[n.Item];
        for (const char c : std::to_string(heading_page[static_cast<std::size_t>(n.Entry)] + 1))
            item.Text += static_cast<char16_t>(c);
        item.At.X -= Px(TextAdvance(item.Text, item.Font));
    }
    AddHeaderFooter(pages, sink.Header, pages.size() + pages_after);
    return pages;
}

TPrintPage LayoutDrawingAtScale(std::shared_ptr<const TDrawing> drawing) {
    const double S = drawing->Scale > 0 ? drawing->Scale : 1;
    // The box the drawing covers as printed, texts in Arial included, plus a millimetre all round.
    TExtents e = PictureExtents(*drawing);
    e.MinX -= S;
    e.MinY -= S;
    e.MaxX += S;
    e.MaxY += S;
    const double w = (e.MaxX > e.MinX ? e.MaxX - e.MinX : 0) / S;  // paper mm
    const double h = (e.MaxY > e.MinY ? e.MaxY - e.MinY : 0) / S;
    const double mx = kMarginLeftMm + kMarginRightMm, my = kMarginTopMm + kMarginBottomMm;

    struct TPaper {
        const char* Name;
        double Short, Long;
    };
    static constexpr TPaper kPapers[] = {
        {"A4", 210, 297}, {"A3", 297, 420}, {"A2", 420, 594}, {"A1", 594, 841}};
    // Beyond A1 the drawing is printed smaller, on A1 turned as it fits best: a page cut to an
    // absurd drawing would be metres wide. The page says so, for a warning.
    TPrintPage page;
    page.Paper = "A1";
    const double a1_short = 594 - mx, a1_long = 841 - mx;
    const double land = std::min(a1_long / std::max(w, 1e-9), (594 - my) / std::max(h, 1e-9));
    const double port = std::min(a1_short / std::max(w, 1e-9), (841 - my) / std::max(h, 1e-9));
    page.WidthMm = land >= port ? 841 : 594;
    page.HeightMm = land >= port ? 594 : 841;
    double shrink = std::max(land, port);
    if (!std::isfinite(shrink) || shrink <= 0) shrink = 1;
    const bool wide = w > h;
    for (const TPaper& p : kPapers) {
        const bool fits_landscape = w <= p.Long - mx && h <= p.Short - my;
        const bool fits_portrait = w <= p.Short - mx && h <= p.Long - my;
        if (!fits_landscape && !fits_portrait) continue;
        const bool landscape = fits_landscape && (wide || !fits_portrait);
        page.Paper = p.Name;
        page.WidthMm = landscape ? p.Long : p.Short;
        page.HeightMm = landscape ? p.Short : p.Long;
        shrink = 1;
        break;
    }
    page.ScaledToFit = shrink < 1;

    const double k = kPagePxPerMm / S * shrink;
    const double usable_w = Mm(page.WidthMm - mx), usable_h = Mm(page.HeightMm - my);
    TPageItem d;
    d.Kind = pkDrawing;
    d.Drawing = drawing;
    d.AtScale = true;
    d.Fit = {k, e.MinX, e.MaxY, Mm(kMarginLeftMm) + (usable_w - w * shrink * kPagePxPerMm) / 2,
             Mm(kMarginTopMm) + (usable_h - h * shrink * kPagePxPerMm) / 2};
    d.PenFactor = kSheetPenFactor;
    page.Items.push_back(d);
    return page;
}

std::vector<TPrintPage> LayoutPrint(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                                    const std::string& date, TPrintContent content,
                                    const TReportSource& source) {
    std::vector<TDrawingKey> keys;
    if (content == TPrintContent::SheetOnly) keys = {TDrawingKey::Sheet};
    if (content == TPrintContent::All)
        keys = {TDrawingKey::Geometry, TDrawingKey::Pressure, TDrawingKey::Sheet};
    std::vector<TPrintPage> pages;
    // The report's footers count every page printed, the drawings' after them too.
    if (content != TPrintContent::SheetOnly)
        pages = LayoutReportPages(report, in, result, date, source, keys.size());
    for (const TDrawingKey key : keys) {
        auto drawing = std::make_shared<TDrawing>();
        BuildDrawingByKey(key, in, result, *drawing);
        pages.push_back(LayoutDrawingAtScale(drawing));
    }
    return pages;
}

void PaintPage(const TPrintPage& page, TCanvas& canvas) {
    for (const TPageItem& item : page.Items) {
        switch (item.Kind) {
            case pkText:
                canvas.Text(item.At, item.Text, item.Font, item.Color, TTextAlign::Left);
                break;
            case pkFill:
                canvas.SetSolidBrush(item.Color);
                canvas.FillRect(item.Rect);
                break;
            case pkRule:
                canvas.SetPen({TPenStyle::Solid, kBlack, item.Width});
                canvas.Line(item.At, item.To);
                break;
            case pkDrawing:
                if (!item.Drawing) break;
                if (item.AtScale)
                    DrawOnCanvasAt(*item.Drawing, canvas, item.Fit, true, item.PenFactor);
                else
                    DrawOnCanvas(*item.Drawing, canvas, item.Rect, true, item.PenFactor);
                break;
        }
    }
}

}  // namespace vornak
