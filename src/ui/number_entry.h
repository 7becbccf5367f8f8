// Numbers as the engineer types them into a box or a grid cell: what counts as a number, how a
// refused text is explained, and how a value is shown so that the box holds what is used.
#pragma once

#include <QString>

namespace vornak {

struct TNumberEntry {
    bool Ok = false;
    double Value = 0;
    QString Problem;  // why the text is refused, e.g. "\"abc\" nije broj."
};

// A decimal comma or point, an optional sign and exponent, blanks around. Refused: letters,
// units, two separators, an empty box, and a point followed by exactly three digits without a
// comma ("2.100"), which a Croatian reader may mean as thousands.
TNumberEntry ReadNumberEntry(const QString& text);

// The value rounded to `fileDecimals` (what the project file keeps) and shown with a decimal
// comma and at least `formDecimals`, more only where the digits are needed: 2.4 -> "2,40",
// 2.4568 -> "2,4568", 0.04 -> "0,04" with 2 and 4 decimals.
QString NumberForForm(double value, int formDecimals, int fileDecimals);

// The value as the project file would keep it.
double RoundToDecimals(double value, int decimals);

}  // namespace vornak
