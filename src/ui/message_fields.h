// Which boxes of the input page a validation message is about, so the window can point at them.
#pragma once

#include <QString>
#include <QStringList>

namespace vornak {

// The keys of the boxes that a message of the input check names, in the page's order of
// importance; "LC:" + a combination's name for a message about that combination and "LC:" alone
// for one about the combinations as a whole; empty for a message about no box.
QStringList KeysNamedBy(const QString& message);

}  // namespace vornak
