// "O programu" reached from the window: version, standards and licence shown, the icon built in.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "common/version.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"

using namespace vornak;

// Each private slot is one test case run by QTEST_MAIN.
class TAboutDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void windowActionShowsVersionStandardsAndLicence();
    void iconHasEverySizeWithoutATheme();
};

void TAboutDialogTest::windowActionShowsVersionStandardsAndLicence() {
    TFrmMain window;
    QAction* about = nullptr;
    // Ampersands mark keyboard mnemonics in action texts, so they are removed before comparing.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text().remove('&') == "O programu") about = a;
    QVERIFY2(about != nullptr, "the window has no action \"O programu\"");

    QString shownText;
    bool hasIcon = false;
    // The dialog is modal: read it from inside its own event loop, then close it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shownText = box->text();
        hasIcon = !box->iconPixmap().isNull();
        box->accept();
    });
    about->trigger();

    QVERIFY2(!shownText.isEmpty(), "no dialog appeared");
    QVERIFY(shownText.contains(QString("Vornak ") + kVornakVersion));
    for (const char* standard : {"HRN EN 1990", "HRN EN 1992-1-1", "HRN EN 1997-1", "Licenca"})
        QVERIFY2(shownText.contains(standard), standard);
    QVERIFY(hasIcon);
}

// With no theme name and no search paths, no theme icon is available, so every size must come from
// VornakIcon's own pixmaps.
void TAboutDialogTest::iconHasEverySizeWithoutATheme() {
    QIcon::setThemeName(QString());
    QIcon::setThemeSearchPaths({});
    const QIcon icon = VornakIcon();
    for (int size : {16, 32, 48, 256}) {
        const QPixmap p = icon.pixmap(size, size);
        QCOMPARE(p.width(), size);
    }
}

QTEST_MAIN(TAboutDialogTest)
#include "about_dialog_test.moc"
