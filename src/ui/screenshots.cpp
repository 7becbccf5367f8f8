// Pictures of every page of the window with a calculated project, for documentation and review.
#include "ui/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>

#include "ui/main_window.h"

namespace vornak {

namespace {

// Answers every question without a box: nobody is there to click.
class TUnattendedFrmMain : public TFrmMain {
  public:
    using TFrmMain::TFrmMain;

  protected:
    bool AskYesNo(const QString&) override { return false; }
    TUnsavedAnswer AskUnsaved() override { return TUnsavedAnswer::Discard; }
    QString ChooseOpenFile() override { return QString(); }
    QString ChooseSaveFile(const QString&) override { return QString(); }
    void ShowError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void ShowWarning(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& window, const QDir& dir, const QString& name) {
    Settle();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "Slika %s nije spremljena.\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int SaveScreenshots(const QString& dir, const QStringList& args) {
    QDir out(dir);
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "Mapa %s ne može se stvoriti.\n", qPrintable(dir));
        return 1;
    }
    // Opened after construction, so that a file error reaches this class's ShowError, not a box.
    TUnattendedFrmMain window;
    // A project that cannot be opened gives no pictures of the example in its place.
    if (const int status = window.OpenFromCommandLine(args); status != 0) return status;
    window.show();
    Settle();
    window.CmdCalculate();

    bool ok = true;
    const struct {
        int Page;
        const char* Name;
    } pages[] = {
        {TFrmMain::kInputPage, "1-ulazni-podaci.png"},
        {TFrmMain::kLoadsPage, "2-opterecenja.png"},
        {TFrmMain::kResultsPage, "3-rezultati.png"},
    };
    for (const auto& p : pages) {
        window.Pages()->setCurrentIndex(p.Page);
        ok = Save(window, out, p.Name) && ok;
    }
    window.Pages()->setCurrentIndex(TFrmMain::kDrawingPage);
    const char* views[] = {"4-crtez-nacrt-armature.png", "4-crtez-geometrija.png", "4-crtez-naprezanja.png"};
    for (int v = 0; v < 3; ++v) {
        window.ViewList()->setCurrentIndex(v);
        ok = Save(window, out, views[v]) && ok;
    }
    // The load cases page comes last among the pages.
    window.Pages()->setCurrentIndex(window.Pages()->count() - 1);
    ok = Save(window, out, "5-djelovanja.png") && ok;
    return ok ? 0 : 1;
}

}  // namespace vornak
