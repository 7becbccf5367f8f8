// The main window's project commands: new, open, save, the recent files, the question about
// unsaved changes, and the dialogs every question of the window goes through.
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <vector>

#include "common/file_io.h"
#include "model/project_file.h"
#include "ui/actions_page.h"
#include "ui/advice_panel.h"
#include "ui/drawing_page.h"
#include "ui/file_choice.h"
#include "ui/live_calculation.h"
#include "ui/load_grid.h"
#include "ui/main_window.h"
#include "ui/results_page.h"

namespace vornak {

namespace {

const char* const kFileFilter = "Vornak (*.vrk);;Sve datoteke (*)";
constexpr int kMaxRecentFiles = 8;
const char* const kRecentKey = "recentFiles";
const char* const kGeometryKey = "windowGeometry";

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A path as the file system wants it (the locale's 8-bit encoding, UTF-8 on a current desktop).
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Project commands

void TFrmMain::CmdNew() {
    if (!ConfirmDiscard()) return;
    SetExampleData(Input);
    FileName.clear();
    saveBack_ = nullptr;
    FillForm();
    ResetResults();
    MarkSaved();
    ResetHistory();
    UpdateTitle();
}

// A new or opened project has no results yet.
void TFrmMain::ResetResults() {
    ResultsValid = false;
    hasResults_ = false;
    live_->Cancel();
    memo_->clear();
    resultsPage_->Clear();
    advice_->Clear();
    SetStatus("Unesite podatke i pokrenite proračun.", TStatusColor::WindowText);
    drawingPage_->SetCombinations(Input, Result, false);
    RefreshDrawing();
}

void TFrmMain::CmdOpen() {
    if (!ConfirmDiscard()) return;
    const QString path = ChooseOpenFile();
    if (path.isEmpty()) return;
    if (!LoadFile(path)) return;
    ShowMessage("Učitano: " + QFileInfo(path).fileName());
}

bool TFrmMain::OpenRecent(const QString& path) {
    if (!ConfirmDiscard()) return false;
    if (!LoadFile(path)) {
        // A file that has gone away leaves the list.
        QSettings settings("Vornak", "Vornak");
        QStringList files = settings.value(kRecentKey).toStringList();
        files.removeAll(path);
        settings.setValue(kRecentKey, files);
        UpdateRecentMenu();
        return false;
    }
    ShowMessage("Učitano: " + QFileInfo(path).fileName());
    return true;
}

bool TFrmMain::LoadFile(const QString& path) {
    return LoadFileStatus(path) == 0;
}

int TFrmMain::LoadFileStatus(const QString& path) {
    // Loaded into a copy, so a file that cannot be read leaves the project as it was.
    TVornakInput loaded = Input;
    std::vector<std::string> warnings;
    try {
        warnings = LoadProject(loaded, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return 3;
    } catch (const ProjectContentError& e) {
        ShowError(Q(e.what()));
        return 2;
    }
    Input = loaded;
    FileName = path;
    saveBack_ = nullptr;
    FillForm();
    ResetResults();
    MarkSaved();
    ResetHistory();
    AddRecent(path);
    UpdateTitle();
    // Values that could not be read, all in one message once the project is shown.
    if (!warnings.empty()) {
        QStringList lines{"Neke vrijednosti datoteke " + QFileInfo(path).fileName() +
                          " nisu pročitane; uzete su zadane:"};
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return 0;
}

bool TFrmMain::CmdSave() {
    if (!CheckForm()) return false;
    ReadForm();
    const QString proposed = FileName.isEmpty() ? Q(Input.Pozicija) + ".vrk" : FileName;
    const QString path = ChooseSaveFile(proposed);
    if (path.isEmpty()) return false;
    return SaveTo(path);
}

bool TFrmMain::CmdSaveToCurrent() {
    if (saveBack_) return SaveBack();
    if (FileName.isEmpty()) return CmdSave();
    if (!CheckForm()) return false;
    ReadForm();
    return SaveTo(FileName);
}

bool TFrmMain::SaveTo(const QString& path) {
    std::vector<std::string> warnings;
    try {
        // A project saved for the first time gets its identity, which its IFC models keep.
        EnsureProjectUuid(Input);
        warnings = SaveProject(Input, NativePath(path));
    } catch (const FileError& e) {
        ShowError(Q(e.what()));
        return false;
    }
    // The status line keeps the verdict; the save is told at the foot of the window.
    ShowMessage("Spremljeno: " + QFileInfo(path).fileName());
    AddRecent(path);
    // A plan's footing saved as a file of its own is a copy: the window stays the plan's.
    if (!saveBack_) {
        FileName = path;
        MarkSaved();
        UpdateTitle();
    }
    if (!warnings.empty()) {
        QStringList lines;
        for (const std::string& w : warnings)
            lines << Q(w);
        ShowWarning(lines.join('\n'));
    }
    return true;
}

void TFrmMain::OpenPlanFooting(const TVornakInput& in, const QString& title, TSaveBack saveBack) {
    Input = in;
    FileName.clear();
    saveBack_ = std::move(saveBack);
    planTitle_ = title;
    FillForm();
    ResetResults();
    MarkSaved();
    ResetHistory();
    UpdateTitle();
}

bool TFrmMain::SaveBack() {
    if (!CheckForm()) return false;
    ReadForm();
    const QString error = saveBack_(Input);
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    ShowMessage("Spremljeno u plan: " + planTitle_);
    MarkSaved();
    UpdateTitle();
    return true;
}

int TFrmMain::OpenFromCommandLine(const QStringList& args) {
    // A file that is missing, a dangling link or a loop is told, naming the file, as the command
    // line does; the example stays in the window.
    if (args.isEmpty()) return 0;
    return LoadFileStatus(QFileInfo(args.first()).absoluteFilePath());
}

QStringList TFrmMain::RecentFiles() const {
    return QSettings("Vornak", "Vornak").value(kRecentKey).toStringList();
}

void TFrmMain::AddRecent(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QSettings settings("Vornak", "Vornak");
    QStringList files = settings.value(kRecentKey).toStringList();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    settings.setValue(kRecentKey, files);
    UpdateRecentMenu();
}

void TFrmMain::UpdateRecentMenu() {
    recentMenu_->clear();
    const QStringList files = RecentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action =
            recentMenu_->addAction("&" + QString::number(i + 1) + "  " + QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

bool TFrmMain::ConfirmDiscard() {
    grid_->CommitEdit();
    actions_->CommitEdit();
    if (!InputChanged()) return true;
    switch (AskUnsaved()) {
        case TUnsavedAnswer::Save:
            return CmdSaveToCurrent();
        case TUnsavedAnswer::Discard:
            return true;
        case TUnsavedAnswer::Cancel:
            break;
    }
    return false;
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard()) {
        SaveWindowGeometry();
        event->accept();
    } else {
        event->ignore();
    }
}

void TFrmMain::SaveWindowGeometry() const {
    QSettings("Vornak", "Vornak").setValue(kGeometryKey, saveGeometry());
}

bool TFrmMain::RestoreWindowGeometry() {
    const QByteArray saved = QSettings("Vornak", "Vornak").value(kGeometryKey).toByteArray();
    // Qt puts a window whose screen has gone back onto one that is there.
    return !saved.isEmpty() && restoreGeometry(saved);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

bool TFrmMain::AskYesNo(const QString& question) {
    return QMessageBox::question(this, "Vornak", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

TUnsavedAnswer TFrmMain::AskUnsaved() {
    QMessageBox box(QMessageBox::Warning, "Vornak",
                    "Ulazni podaci su promijenjeni i nisu spremljeni.\nŽelite li ih spremiti?",
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton("Spremi", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Ne spremaj", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Odustani", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return TUnsavedAnswer::Save;
    if (box.clickedButton() == discard) return TUnsavedAnswer::Discard;
    return TUnsavedAnswer::Cancel;
}

QString TFrmMain::ChooseOpenFile() {
    return ChooseFileToOpen(this, "Otvori projekt", kFileFilter, "vrk", FileName);
}

QString TFrmMain::ChooseSaveFile(const QString& proposed) {
    return ChooseFileToSave(this, "Spremi projekt", kFileFilter, "vrk", proposed);
}

void TFrmMain::ShowError(const QString& text) {
    QMessageBox::critical(this, "Vornak", text);
}

void TFrmMain::ShowWarning(const QString& text) {
    QMessageBox::warning(this, "Vornak", text);
}

}  // namespace vornak
