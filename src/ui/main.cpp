// Start of the window program `vornak`: `vornak [PROJECT.vrk]`, `vornak PLAN.vrkp`, or
// `vornak --screenshots DIR [PROJECT.vrk]` to save a picture of every page without a display,
// or `vornak --version`.
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "common/version.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/plan_window.h"
#include "ui/screenshots.h"

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vornak %s\n", vornak::kVornakVersion);
        return 0;
    }
    bool screenshots = false;
    for (int i = 1; i < argc; ++i)
        screenshots = screenshots || std::strcmp(argv[i], "--screenshots") == 0;
    // Pictures need no display: draw off screen unless the caller chose a platform.
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Vornak");
    // The standard dialogs and buttons in Croatian, like the rest of the window.
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QApplication::setApplicationVersion(vornak::kVornakVersion);
    // Ties the window to its desktop entry (Wayland app id) and so to the entry's icon.
    QGuiApplication::setDesktopFileName("hr.vornak.Vornak");
    QApplication::setWindowIcon(vornak::VornakIcon());
    QStringList args = QApplication::arguments().mid(1);

    if (!args.isEmpty() && args.first() == "--screenshots") {
        if (args.size() < 2) {
            std::fputs("Upotreba: vornak --screenshots MAPA [PROJEKT.vrk]\n", stderr);
            return 64;
        }
        return vornak::SaveScreenshots(args.at(1), args.mid(2));
    }

    // A foundation plan opens in the plan window alone.
    if (!args.isEmpty() && vornak::IsPlanFile(args.first())) {
        if (vornak::OpenPlanWindow(QFileInfo(args.first()).absoluteFilePath()) == nullptr) return 2;
        return QApplication::exec();
    }

    vornak::TFrmMain window(args);
    vornak::AddPlanCommands(window);
    // Where and how large the engineer left it last time; else centred on the screen.
    const bool restored = window.RestoreWindowGeometry();
    window.show();
    // The frame is known once the window manager has put one around the window.
    QApplication::processEvents();
    if (const QScreen* screen = window.screen(); screen != nullptr && !restored) {
        const QRect frame = window.frameGeometry();
        const QRect inner = window.geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                               frame.right() - inner.right(), frame.bottom() - inner.bottom());
        window.setGeometry(vornak::PlaceOnScreen(window.size(), margins, screen->availableGeometry()));
    }
    return QApplication::exec();
}
