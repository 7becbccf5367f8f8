// Pointing at the boxes of the input page and the rows of the grid that the input check names.
#pragma once

#include <vector>

#include "calc/input_message.h"
#include "model/input.h"

class QWidget;

namespace vornak {

class TInputForm;
class TLoadGrid;

// What MarkNamedFields marked first: a box of the form, the grid, or nothing.
struct TMarked {
    QWidget* First = nullptr;
};

// Marks the enabled boxes and the grid rows that the messages name, each message in its tooltip;
// the first one marked is brought forward (the grid's current cell). Of several boxes a message
// names, the one the engineer typed in last is marked alone: that is the value that broke the rule.
TMarked MarkNamedFields(const std::vector<TInputMessage>& messages, const TVornakInput& in, TInputForm& form,
                        TLoadGrid& grid);

}  // namespace vornak
