// The main window: the input pages bound to the input record, the load combinations, the
// calculation with its verdict, the report, the drawing page and the project commands.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"
#include "text/report.h"
#include "ui/form_history.h"
#include "ui/input_form.h"
#include "ui/project_handle.h"
#include "ui/screen_fit.h"
#include "ui/verdict_label.h"

class QComboBox;
class QMenu;
class QUndoStack;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace vornak {

class TDrawingPage;
class TAdvicePanel;
class TDrawingView;
class TExportDialogs;
class TFormHistory;
class TLiveCalculation;
class TLoadGrid;
class TActionsPage;
class TLoadsPage;
class TResultsPage;
struct TLiveOutcome;
struct TLiveSnapshot;

// The answer to "save the changed input first?".
enum class TUnsavedAnswer { Save, Discard, Cancel };

// Colours of the status line on the tool bar.
enum class TStatusColor { WindowText, Red, Green };

class TFrmMain : public QMainWindow, public TProjectHandle {
    Q_OBJECT

  public:
    // `args` are the command-line arguments without the program name; the first, when it names
    // an existing file, is opened as the project.
    explicit TFrmMain(const QStringList& args = {}, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The design data the window owns for the whole run.
    TVornakInput Input;
    TCalcResult Result;
    TReport Report;
    bool ResultsValid = false;
    QString FileName;  // the current project file; empty for a new project
    TDrawing Drawing;  // the drawing on the drawing page

    // Binding of the input record to the controls.
    // throws std::logic_error for an unknown key
    QLineEdit* FieldByKey(const QString& key) const { return form_->FieldByKey(key); }
    void SetFieldNumber(const QString& key, int decimals, double value) {
        form_->SetFieldNumber(key, decimals, value);
    }
    double GetFieldNumber(const QString& key, double fallback) const {
        return form_->GetFieldNumber(key, fallback);
    }
    void FillForm();
    void ReadForm();
    void UpdateEnabled();

    // Commands.
    bool RunCalculation();
    void CmdCalculate();
    void CmdNew();
    void CmdOpen();
    bool CmdSave();           // "Spremi kao...": asks for the file; true when the project was written
    bool CmdSaveToCurrent();  // to the current file without a dialog; asks only for a new project
    // Opens the project named by the first argument, if any: 0 opened or none named, 2 the file
    // holds no project, 3 it cannot be read (as vornak-cli's exit status); errors are shown.
    int OpenFromCommandLine(const QStringList& args);
    // A footing of a foundation plan as a project: "Spremi" hands the input to `saveBack`, which
    // takes it into the plan and returns an empty text, or the message why it cannot. `title` names
    // the footing and its plan in the caption. A new or opened project ends the link.
    using TSaveBack = std::function<QString(const TVornakInput&)>;
    void OpenPlanFooting(const TVornakInput& in, const QString& title, TSaveBack saveBack);
    bool IsPlanFooting() const { return static_cast<bool>(saveBack_); }
    bool OpenRecent(const QString& path);
    void AddCombination();            // "Dodaj kombinaciju": a last row, its name being edited
    void InsertCombination();         // Insert from the menu: a row below the current one
    void DeleteLastCombination();     // "Obriši zadnju": asks with the combination's name first
    void DeleteCombination(int row);  // asks with the combination's name first
    void CmdPasteRows();              // rows from the clipboard into the load grid
    void CmdUndo();
    void CmdRedo();
    // The window's place and size (and whether it is maximised), kept for the next start when the
    // window closes; false when none is kept.
    void SaveWindowGeometry() const;
    bool RestoreWindowGeometry();
    // "Automatski proračun" on or off; remembered for the next start.
    void SetLiveCalculation(bool on);
    void RefreshDrawing();

    // The project handle the commands get.
    bool CalculateNow() override { return RunCalculation(); }
    const TVornakInput& ProjectInput() const override { return Input; }
    const TCalcResult& ProjectResult() const override { return Result; }
    const TReport& ProjectReport() const override { return Report; }
    QString ProjectFileName() const override { return FileName; }
    // The input as the form holds it now: Input with the form read into a copy.
    TVornakInput FormInput() const override;
    // Writes the values into their boxes (two decimals) as one edit and one undo step: the
    // dimensions the design assistant chose; the unit prices, which have no box, into Input.
    void ApplyValues(const std::vector<std::pair<QString, double>>& values) override;
    void ApplyFieldValues(const std::vector<std::pair<QString, double>>& values) { ApplyValues(values); }
    void ShowMessage(const QString& text) override;
    QWidget* DialogParent() override { return this; }
    // "Zašto ove dimenzije?" above the report.
    TAdvicePanel* AdvicePanel() const { return advice_; }

    // True when the form holds input that differs from what was last opened, saved or reset
    // (a box whose text is not a number always counts as a change).
    bool InputChanged() const;
    // True when the report and the drawing on the pages no longer match the form.
    bool ResultsStale() const { return stale_; }
    // The most recently opened or saved project files, the newest first (at most 8).
    QStringList RecentFiles() const;

    // The controls, for the screenshots and the tests.
    QTabWidget* Pages() const { return pages_; }
    TVerdictLabel* StatusLabel() const { return status_; }
    QString StatusText() const;
    QColor StatusColor() const;
    TStatusColor StatusKind() const { return statusColor_; }
    void SetStatus(const QString& text, TStatusColor color);
    // The export commands' dialogs; tests put in their own.
    TExportDialogs& ExportDialogs() const { return *exportDialogs_; }
    void SetExportDialogs(std::unique_ptr<TExportDialogs> dialogs);
    TInputForm* Form() const { return form_; }
    QComboBox* ShapeList() const { return form_->ShapeList(); }
    QComboBox* ClassList() const { return form_->ClassList(); }
    QComboBox* MethodList() const { return form_->MethodList(); }
    QComboBox* ViewList() const { return viewList_; }
    TLoadGrid* Grid() const { return grid_; }
    QPlainTextEdit* Memo() const { return memo_; }
    TDrawingView* DrawingView() const { return drawingView_; }
    TDrawingPage* DrawingPage() const { return drawingPage_; }
    TResultsPage* ResultsPage() const { return resultsPage_; }
    // Calculation after each edit, and its switch in the menu "Proračun".
    TLiveCalculation* Live() const { return live_; }
    QAction* LiveAction() const { return liveAction_; }
    QPushButton* ToolButton(const QString& caption) const;
    QLabel* StaleBar(int page) const;  // the bar above the report or the drawing
    QLabel* GridCounter() const;
    QUndoStack* UndoStack() const;
    QString TransientText() const;  // the message at the foot of the window, e.g. after a save

    // The menu bar. Commands hooked in later go into these menus: printing and PDF into the file
    // menu before PrintAnchor() (a separator above "Izlaz"), exports into ExportMenu(), "O
    // programu" into HelpMenu().
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* CalcMenu() const { return calcMenu_; }
    QMenu* ExportMenu() const { return exportMenu_; }
    QMenu* HelpMenu() const { return helpMenu_; }
    QAction* PrintAnchor() const { return printAnchor_; }
    const std::vector<std::pair<QString, QLineEdit*>>& Fields() const { return form_->Fields(); }

    // Page indices in their order on the page control.
    static constexpr int kInputPage = 0;
    static constexpr int kLoadsPage = 1;
    static constexpr int kResultsPage = 2;
    static constexpr int kDrawingPage = 3;

  protected:
    // Every question and message goes through these, so tests and the screenshot tool can
    // answer them without a modal box.
    virtual bool AskYesNo(const QString& question);
    virtual TUnsavedAnswer AskUnsaved();
    virtual QString ChooseOpenFile();
    virtual QString ChooseSaveFile(const QString& proposed);
    virtual void ShowError(const QString& text);
    virtual void ShowWarning(const QString& text);
    // Fills Result and Report from Input.
    virtual void CalculateProject();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCommands(QVBoxLayout* outer);
    void BuildInputPage();
    void BuildLoadsPage();
    void BuildResultsPage();
    void BuildDrawingPage();
    void BuildActionsPage();
    // The note on the loads page that the load cases' combinations replace the grid's.
    void UpdateActionsNote();

    void ReadFormInto(TVornakInput& in) const;
    bool ShowOutcome(bool interactive);
    std::optional<TLiveSnapshot> LiveSnapshot() const;
    void ApplyLive(TLiveOutcome& outcome);
    QByteArray FormKey() const;
    bool CheckForm();
    void PointAtMessages();
    void InputEdited();
    void SetStale(bool stale);
    void ScheduleRecord();
    TFormState CaptureState() const;
    void RestoreState(const TFormState& state);
    void ResetHistory();
    void ResetResults();
    bool SaveTo(const QString& path);
    bool SaveBack();
    void AddRecent(const QString& path);
    void UpdateRecentMenu();
    void UpdateGridCounter();
    void ShapeChanged();
    void MethodChanged();
    void ViewChanged();
    void ShowFailedDrawing(const QString& why);
    void MarkSaved();
    void UpdateTitle();
    bool ConfirmDiscard();
    bool LoadFile(const QString& path);
    int LoadFileStatus(const QString& path);  // 0, 2 or 3 as OpenFromCommandLine

    TInputForm* form_ = nullptr;
    QTabWidget* pages_ = nullptr;
    TVerdictLabel* status_ = nullptr;
    TStatusColor statusColor_ = TStatusColor::WindowText;
    std::vector<QPushButton*> toolButtons_;
    QComboBox* viewList_ = nullptr;
    TLoadGrid* grid_ = nullptr;
    TActionsPage* actions_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    TDrawingView* drawingView_ = nullptr;
    TDrawingPage* drawingPage_ = nullptr;
    TResultsPage* resultsPage_ = nullptr;
    TLiveCalculation* live_ = nullptr;
    QAction* liveAction_ = nullptr;
    bool filling_ = false;
    QByteArray savedText_;  // the project file text of the input as last opened, saved or reset
    QByteArray calcKey_;    // the same of the input the report on the page was calculated from
    bool hasResults_ = false;
    bool stale_ = false;
    QLabel* staleReport_ = nullptr;
    TAdvicePanel* advice_ = nullptr;
    QLabel* staleDrawing_ = nullptr;
    TLoadsPage* loadsPage_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* calcMenu_ = nullptr;
    QMenu* exportMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* printAnchor_ = nullptr;
    TFormHistory* history_ = nullptr;
    std::unique_ptr<TExportDialogs> exportDialogs_;
    TSaveBack saveBack_;
    QString planTitle_;
};

}  // namespace vornak
