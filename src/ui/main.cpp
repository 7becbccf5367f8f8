// Start of the window program `vornak`: `vornak [PROJECT.vrk]`, or
// `vornak --screenshots DIR [PROJECT.vrk]` to save a picture of every page without a display,
// or `vornak --version`.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "common/version.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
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

    vornak::TFrmMain window(args);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
