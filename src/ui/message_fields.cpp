// Pointing at the boxes and rows the input check names.
#include "ui/message_fields.h"

#include <QLineEdit>
#include <QStringList>

#include "text/markup.h"
#include "ui/input_form.h"
#include "ui/load_grid.h"

namespace vornak {

namespace {

// Highlights the grid rows of the combinations a message names, with the message as each row's
// tooltip: one combination, or with kEveryCombination each of the first NumLC, capped at
// kMaxLoadCases. A combination the grid has no row for (negative row) is skipped. The first row
// marked across all messages becomes the grid's current cell, in column 2.
void MarkCombinations(const TInputMessage& m, const QString& why, const TVornakInput& in, TLoadGrid& grid,
                      TMarked& marked) {
    for (int k = 0; k < in.NumLC && k < kMaxLoadCases; ++k) {
        if (m.Combination != kEveryCombination && m.Combination != k) continue;
        const int row = grid.RowOfCombination(k);
        if (row < 0) continue;
        grid.HighlightRow(row, why);
        if (marked.First == nullptr) {
            marked.First = &grid;
            grid.setCurrentCell(row, 2);
        }
    }
    // A message about every combination still points at the grid when none of its rows could be
    // marked.
    if (marked.First == nullptr && m.Combination == kEveryCombination) marked.First = &grid;
}

}  // namespace

TMarked MarkNamedFields(const std::vector<TInputMessage>& messages, const TVornakInput& in, TInputForm& form,
                        TLoadGrid& grid) {
    TMarked marked;
    for (const TInputMessage& m : messages) {
        const QString why = QString::fromStdU16String(MarkupToUnicode(m.Text));
        if (m.Combination != kNoCombination) MarkCombinations(m, why, in, grid, marked);
        QStringList keys;
        for (std::string_view key : m.Keys) {
            const QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
            // Names the form lacks, or whose box is disabled, are dropped.
            if (form.HasField(k) && form.FieldByKey(k)->isEnabled()) keys << k;
        }
        const QString changed = form.LastEdited(keys);
        // When LastEdited picks one of the remaining keys, only that one is marked.
        if (!changed.isEmpty()) keys = {changed};
        for (const QString& key : keys) {
            form.HighlightField(key, why);
            if (marked.First == nullptr) marked.First = form.FieldByKey(key);
        }
    }
    return marked;
}

}  // namespace vornak
