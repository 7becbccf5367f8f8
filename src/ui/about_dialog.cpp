// "O programu" and the program icon.
#include "ui/about_dialog.h"

#include <QMessageBox>
#include <QPushButton>

#include "common/version.h"

namespace vornak {

// Builds a fallback icon from the embedded PNGs at six square sizes. QIcon::fromTheme returns the
// theme's icon of that name when the desktop has one, and otherwise this built-in set.
QIcon VornakIcon() {
    // The built-in sizes are the ones installed into the icon theme, so both look the same.
    QIcon builtIn;
    for (int size : {16, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/hr.vornak.Vornak-%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("hr.vornak.Vornak"), builtIn);
}

QString AboutText() {
    // %1 takes the program's version, and %2 takes the Qt version reported at run time by
    // qVersion, not the one built against.
    return QStringLiteral(
               "<h3>Vornak %1</h3>"
               "<p>Proračun armiranobetonskog temelja samca ispod stupa.</p>"
               "<p>Norme:<br>"
               "HRN EN 1990 – Osnove projektiranja konstrukcija<br>"
               "HRN EN 1992-1-1 – Projektiranje betonskih konstrukcija<br>"
               "HRN EN 1997-1 – Geotehničko projektiranje</p>"
               "<p>Licenca: vlasnički program, sva prava pridržana.<br>"
               "Program koristi biblioteku Qt %2 pod licencom GNU LGPL 3.</p>")
        .arg(QString::fromUtf8(kVornakVersion), QString::fromUtf8(qVersion()));
}

void ShowAboutDialog(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("O programu"));
    box.setTextFormat(Qt::RichText);
    box.setText(AboutText());
    // The icon is drawn at 64×64 from whichever source VornakIcon chose.
    box.setIconPixmap(VornakIcon().pixmap(64, 64));
    QPushButton* aboutQt = box.addButton(QStringLiteral("O Qt-u"), QMessageBox::HelpRole);
    box.addButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // exec blocks until the box closes; clickedButton then tells whether the help-role button
    // closed it. Only in that case does Qt's own about box open, over the same parent.
    if (box.clickedButton() == aboutQt) QMessageBox::aboutQt(parent, QStringLiteral("O Qt-u"));
}

}  // namespace vornak
