// Start of the window program `vornak`: `vornak [PROJECT.vrk]`, or
// `vornak --screenshots DIR [PROJECT.vrk]` to save a picture of every page without a display.
#include <QApplication>
#include <QScreen>
#include <cstring>

#include "ui/main_window.h"
#include "ui/screenshots.h"

int main(int argc, char* argv[]) {
    bool screenshots = false;
    for (int i = 1; i < argc; ++i)
        screenshots = screenshots || std::strcmp(argv[i], "--screenshots") == 0;
    // Pictures need no display: draw off screen unless the caller chose a platform.
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Vornak");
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
