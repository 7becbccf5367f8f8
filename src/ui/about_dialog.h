// "O programu": the program's name, version, licence and the standards it follows, and the
// program icon that the window and the dialog share.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace vornak {

// The icon from the desktop's theme when the program is installed, else the copy built in.
QIcon VornakIcon();

// The dialog's text (rich text): version, purpose, standards, licence.
QString AboutText();

// Shows the dialog modally over `parent`.
void ShowAboutDialog(QWidget* parent);

}  // namespace vornak
