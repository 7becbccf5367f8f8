// The report document that the calculation fills, and its plain-text rendering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

enum TRepKind : std::uint8_t {
    rkHeading = 0,
    rkSubheading = 1,
    rkText = 2,
    rkFormula = 3,
    rkTable = 4,
    rkFigure = 5,
    rkPageBreak = 6,
    rkCheck = 7,
};

// A check passes up to this ratio, so that 1 up to rounding still passes.
inline constexpr double kRatioTolerance = 1.000000001;

// A utilisation as a percentage with `decimals` decimals, "87 %". Within half a percent of the
// limit one decimal at least, rounded away from the limit's other side (down for a ratio that
// passes, up for one that fails), so a check that passes and one that fails never read the same:
// "99,9 %" and "100,1 %", never both "100 %".
std::string PercentText(double ratio, int decimals = 0);

struct TRepItem {
    TRepKind Kind = rkText;
    std::string Text;               // markup; the drawing key for rkFigure; the title for rkTable
    std::string Caption;            // rkFigure only
    std::vector<std::string> Rows;  // rkTable only: cells joined by '|', header first
    bool Ok = true;                 // rkCheck only
    double Ratio = 0.0;             // rkCheck only; -1 when the check has no ratio
    // rkTable only: the RTF document sizes the columns to their contents, as the Word and printed
    // documents size every table, instead of giving each the same width (wide tables of many columns).
    bool FitColumns = false;

    void AddRow(std::string row) { Rows.push_back(std::move(row)); }
};

class TReport {
  public:
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TRepItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

    // The returned references stay valid until Clear (items live on the heap).
    TRepItem& AddItem(TRepKind kind, std::string text);
    TRepItem& AddHeading(std::string text) { return AddItem(rkHeading, std::move(text)); }
    TRepItem& AddSubheading(std::string text) { return AddItem(rkSubheading, std::move(text)); }
    TRepItem& AddText(std::string text) { return AddItem(rkText, std::move(text)); }
    TRepItem& AddFormula(std::string text) { return AddItem(rkFormula, std::move(text)); }
    TRepItem& AddTable(std::string title) { return AddItem(rkTable, std::move(title)); }
    TRepItem& AddFigure(std::string key, std::string caption);
    TRepItem& AddPageBreak() { return AddItem(rkPageBreak, std::string()); }
    bool AddCheck(std::string text, double ratio);
    TRepItem& AddVerdict(std::string text, bool verdict);

    // Plain text, every line ended by CR LF.
    std::string AsText() const;

  private:
    std::vector<std::unique_ptr<TRepItem>> items_;
};

// Cells of a table row between '|'; always at least one. Returns the number of cells.
int SplitCells(std::string_view text, std::vector<std::string>& cells);

// A user text (project, building, position, designer, combination name) as one cell of a table
// row: a '|' in it would end the cell and shift every column after it, so it is written as the
// broken bar U+00A6, which code page 1250 also holds.
std::string CellText(std::string_view text);

}  // namespace vornak
