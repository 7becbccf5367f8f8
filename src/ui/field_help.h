// What each input box means: its tooltip (meaning, unit, allowed range, the clause it serves),
// the symbols the captions show, and the short help page of the window (F1).
#pragma once

#include <QString>

class QWidget;

namespace vornak {

// The tooltip of the box or list with this project file key ("B", "GamaC", "Metoda"); empty for
// an unknown key.
QString FieldToolTip(const QString& key);

// A caption with the symbols the report writes: "gama_c" -> "γ_c", "fi'_k" -> "φ'_k",
// "kN/m3" -> "kN/m³", "st." -> "°"; the words stay as they are.
QString CaptionSymbols(const QString& caption);

// The help page as HTML: the window's pages, the ten checks with their clauses, the keys.
QString HelpPageHtml();

// Shows the help page in a window of its own (one at a time).
void ShowHelpPage(QWidget* parent);

}  // namespace vornak
