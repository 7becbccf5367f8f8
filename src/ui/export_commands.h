// The export commands of the main window: the report as a Word or RTF document, the three DXF
// drawings and the IFC model, each calculated afresh from the form before anything is written.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vornak {

class TProjectHandle;

// Every dialog and outside effect of the export commands, so tests can answer them without a modal
// box and without starting a desktop program.
class TExportDialogs {
  public:
    explicit TExportDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    virtual ~TExportDialogs() = default;

    // Save dialog with the name filters (the first one selected) and the proposed file name. Returns
    // the chosen path (empty when cancelled) and the filter in use in `chosen_filter`. The dialog
    // does not ask about existing files: the command does, once the extension is settled.
    virtual QString ChooseExportFile(const QString& title, const QStringList& filters,
                                     const QString& proposed, QString& chosen_filter);
    virtual bool AskYesNo(const QString& question);
    virtual void ShowError(const QString& text);
    // Opens a written document with the desktop's default program for its type.
    virtual void OpenDocument(const QString& path);
    // Today's date as the report writes it: dd.MM.yyyy.
    virtual QString Today();

  private:
    QWidget* parent_;
};

// The text with each of \ / : * ? " < > | replaced by "_", and also every control character, DEL
// and blanks or dots at the end (names the file systems and file managers handle badly); an empty
// result is "Temelj".
QString SafeFileName(const QString& text);

// The extension of a name filter such as "Word dokument (*.docx)": ".docx"; empty when it has none.
QString FilterExtension(const QString& filter);

// `path` when its name already ends in one of `accepted` (".docx", any case), else `path` with
// `extension` appended.
QString WithExtension(const QString& path, const QString& extension, const QStringList& accepted);

// The three commands: calculate (stop when that fails), ask for the file, write it.
void CmdWord(TProjectHandle& project, TExportDialogs& dialogs);
void CmdDxf(TProjectHandle& project, TExportDialogs& dialogs);
void CmdIfc(TProjectHandle& project, TExportDialogs& dialogs);

}  // namespace vornak
