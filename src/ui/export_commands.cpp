// The export commands of the main window: the report as a Word or RTF document, the three DXF
// drawings and the IFC model, each calculated afresh from the form before anything is written.
#include "ui/export_commands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <exception>
#include <string>

#include "common/file_io.h"
#include "export/docx_writer.h"
#include "export/dxf_writer.h"
#include "export/ifc_writer.h"
#include "export/report_runs.h"
#include "loads/combinations.h"
#include "ui/project_handle.h"
#include "ui/report_source.h"

namespace vornak {

namespace {

const char* const kWordFilter = "Word dokument (*.docx)";
const char* const kRtfFilter = "RTF dokument (*.rtf)";
const char* const kDxfFilter = "AutoCAD DXF (*.dxf)";
const char* const kIfcFilter = "IFC 2x3 (*.ifc)";

// A path as the file system wants it, and back.
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString FromNative(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString NameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// The hourglass for as long as a file is written, also when the writer throws.
class TBusyCursor {
  public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The save dialog, the extension made to fit the filter, and the question before an existing file
// is replaced. Empty when the user cancels anywhere.
QString ChooseTarget(TExportDialogs& dialogs, const QString& title, const QStringList& filters,
                     const QString& proposed) {
    QString filter = filters.first();
    const QString chosen = dialogs.ChooseExportFile(title, filters, proposed, filter);
    if (chosen.isEmpty()) return QString();
    QStringList accepted;
    for (const QString& f : filters)
        accepted << FilterExtension(f);
    QString extension = FilterExtension(filter);
    if (extension.isEmpty()) extension = accepted.first();
    return WithExtension(chosen, extension, accepted);
}

bool ConfirmReplace(TExportDialogs& dialogs, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return dialogs.AskYesNo("Datoteka " + NameOf(path) + " već postoji.\nŽelite li je zamijeniti?");
}

// Runs a writer; a failure reaches the user as a message naming the file, the status line stays.
template <class Write>
bool RunWriter(TExportDialogs& dialogs, Write write) {
    try {
        TBusyCursor busy;
        write();
        return true;
    } catch (const std::exception& e) {
        dialogs.ShowError(QString::fromStdString(ErrorMessage(e)));
        return false;
    }
}

}  // namespace

QString TExportDialogs::ChooseExportFile(const QString& title, const QStringList& filters,
                                         const QString& proposed, QString& chosen_filter) {
    QFileDialog dialog(parent_, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // The command may still append the filter's extension, so it asks about the final name itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    chosen_filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

bool TExportDialogs::AskYesNo(const QString& question) {
    return QMessageBox::question(parent_, "Vornak", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TExportDialogs::ShowError(const QString& text) {
    QMessageBox::critical(parent_, "Vornak", text);
}

void TExportDialogs::OpenDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString TExportDialogs::Today() {
    return QString::fromStdString(TodayReportDate());
}

QString SafeFileName(const QString& text) {
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    QString out = text;
    for (QChar& c : out)
        if (kForbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
    // Windows drops trailing blanks and dots from a name, and a name ending in a dot loses the
    // extension appended after it to some file managers.
    for (qsizetype i = out.size() - 1; i >= 0 && (out[i] == u' ' || out[i] == u'.'); --i)
        out[i] = u'_';
    return out.isEmpty() ? QStringLiteral("Temelj") : out;
}

QString FilterExtension(const QString& filter) {
    const qsizetype star = filter.indexOf("*.");
    if (star < 0) return QString();
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end] != u')' && filter[end] != u' ' && filter[end] != u';')
        ++end;
    return filter.mid(star + 1, end - star - 1);
}

QString WithExtension(const QString& path, const QString& extension, const QStringList& accepted) {
    const QString name = NameOf(path);
    for (const QString& ext : accepted)
        if (!ext.isEmpty() && name.size() > ext.size() && name.endsWith(ext, Qt::CaseInsensitive))
            return path;
    return path + extension;
}

void CmdWord(TProjectHandle& project, TExportDialogs& dialogs) {
    if (!project.CalculateNow()) return;
    const QString path = ChooseTarget(
        dialogs, "Ispis u Word", {kWordFilter, kRtfFilter},
        SafeFileName(QString::fromStdString("Proracun_" + project.ProjectInput().Pozicija)) + ".docx");
    if (path.isEmpty() || !ConfirmReplace(dialogs, path)) return;
    const std::string date = dialogs.Today().toStdString();
    if (!RunWriter(dialogs, [&] {
            WriteWordReport(project.ProjectReport(), WithGeneratedCombinations(project.ProjectInput()),
                            project.ProjectResult(), date, NativePath(path), ProjectReportSource(project));
        }))
        return;
    project.ShowMessage("Izvještaj spremljen: " + NameOf(path));
    dialogs.OpenDocument(path);
}

void CmdDxf(TProjectHandle& project, TExportDialogs& dialogs) {
    if (!project.CalculateNow()) return;
    const QString path = ChooseTarget(
        dialogs, "Izvoz DXF", {kDxfFilter},
        SafeFileName(QString::fromStdString("Nacrt_" + project.ProjectInput().Pozicija)) + ".dxf");
    if (path.isEmpty()) return;
    // The two drawings written beside the chosen file may exist without the dialog having asked:
    // one question names all three files before any is replaced.
    const TDxfExportPaths paths = DxfExportPaths(NativePath(path));
    const QString files[] = {path, FromNative(paths.Geometry), FromNative(paths.Pressure)};
    bool exists = false;
    QString list;
    for (const QString& f : files) {
        const bool e = QFileInfo::exists(f);
        exists = exists || e;
        list += "\n  " + NameOf(f) + (e ? "  (postoji)" : "");
    }
    if (exists && !dialogs.AskYesNo("Izvoz DXF zapisuje datoteke:" + list +
                                    "\nPostojeće datoteke bit će zamijenjene. Nastaviti?"))
        return;
    if (!RunWriter(dialogs, [&] {
            WriteDxfExport(WithGeneratedCombinations(project.ProjectInput()), project.ProjectResult(),
                           NativePath(path));
        }))
        return;
    project.ShowMessage("DXF spremljen: " + NameOf(path) + " (+ geometrija, naprezanja)");
}

void CmdIfc(TProjectHandle& project, TExportDialogs& dialogs) {
    if (!project.CalculateNow()) return;
    const QString path = ChooseTarget(
        dialogs, "Izvoz IFC", {kIfcFilter},
        SafeFileName(QString::fromStdString("Temelj_" + project.ProjectInput().Pozicija)) + ".ifc");
    if (path.isEmpty() || !ConfirmReplace(dialogs, path)) return;
    if (!RunWriter(dialogs, [&] {
            WriteIfc(WithGeneratedCombinations(project.ProjectInput()), project.ProjectResult(),
                     NativePath(path));
        }))
        return;
    project.ShowMessage("IFC spremljen: " + NameOf(path));
}

}  // namespace vornak
