// Which boxes of the input page a validation message is about, so the window can point at them.
#pragma once

#include <QString>
#include <QStringList>

#include "model/input.h"

class QWidget;

namespace vornak {

class TInputForm;
class TLoadGrid;

// The keys of the boxes that a message of the input check names, in the page's order of
// importance; "LC:" + a combination's name for a message about that combination and "LC:" alone
// for one about the combinations as a whole; empty for a message about no box.
QStringList KeysNamedBy(const QString& message);

// What MarkNamedFields marked first: a box of the form, the grid, or nothing.
struct TMarked {
    QWidget* First = nullptr;
};

// Marks every enabled box and every grid row that the validation messages `lines` name, the
// message in its tooltip; the first one marked is brought forward (the grid's current cell).
TMarked MarkNamedFields(const QStringList& lines, const TVornakInput& in, TInputForm& form, TLoadGrid& grid);

}  // namespace vornak
