// Start of the window program `vornak`.
#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vornak");
    return 0;
}
