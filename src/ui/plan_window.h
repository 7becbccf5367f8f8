// The plan window: the footings of a whole building in one window. The plan is created from the
// analysis program's tables or by hand, its shared data and every footing open as ordinary
// projects that save back into it, and all footings are designed and grouped into types on a
// background job, with progress and cancel; the summary and the types are shown as tables.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "plan/plan_design.h"

class QAction;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vornak {

class TBackgroundJob;
class TDrawingView;
class TFrmMain;

// What one design run gives: the plan as it was designed, the designs, the types and the overlaps.
struct TPlanRun {
    TPlan Plan;
    TPlanDesign Design;
    TPlanGrouping Grouping;
    std::vector<std::string> Overlaps;
    TDrawing Drawing;  // the plan drawing of the grouped footings
    bool Cancelled = false;
};

// The same answers as the main window's question about unsaved changes.
enum class TPlanUnsaved { Save, Discard, Cancel };

class TPlanWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit TPlanWindow(QWidget* parent = nullptr);
    ~TPlanWindow() override;

    // The plan as the window holds it (with the grouping settings of the window).
    const TPlan& Plan() const { return plan_; }
    QString FileName() const { return fileName_; }
    bool PlanChanged() const;
    // Replaces the plan (a new plan: no file, counted as changed when it has footings).
    void SetPlan(const TPlan& plan);

    // Commands.
    bool CmdImport();  // "Novi plan iz tablica...": false when the dialog was cancelled
    void CmdOpen();
    bool OpenFile(const QString& path);  // errors are shown; false when nothing was loaded
    bool CmdSave();                      // to the current file; asks for one for a new plan
    bool CmdSaveAs();
    void CmdAddFooting();
    void CmdEditFooting();
    void CmdRemoveFooting();
    // The selected footing (or `index`) as a single-footing project in a main window of its own.
    TFrmMain* OpenFooting(int index);
    TFrmMain* OpenShared();
    void StartDesign();
    void CancelDesign();
    bool Designing() const;

    // Results of the last finished run, when they still belong to the plan.
    const TPlanRun* Run() const { return run_.get(); }

    QTableWidget* Footings() const { return footings_; }
    QTableWidget* Types() const { return types_; }
    QTabWidget* Pages() const { return pages_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Message() const { return message_; }
    QLabel* Problems() const { return problems_; }
    QSpinBox* TypesBox() const { return typesBox_; }
    QDoubleSpinBox* ExtraBox() const { return extraBox_; }
    TDrawingView* DrawingView() const { return drawingView_; }
    const TDrawing& Drawing() const { return drawing_; }
    // The project window open for a footing (by mark; empty for the shared data), or nullptr.
    TFrmMain* FootingWindow(const QString& mark) const;

    // Page indices.
    static constexpr int kFootingsPage = 0;
    static constexpr int kTypesPage = 1;
    static constexpr int kPlanPage = 2;

  signals:
    void DesignFinished();

  protected:
    // Every question goes through these, so tests can answer them.
    virtual TPlanUnsaved AskUnsaved();
    virtual bool AskYesNo(const QString& question);
    virtual QString ChooseOpenFile();
    virtual QString ChooseSaveFile(const QString& proposed);
    virtual void ShowError(const QString& text);
    virtual void ShowWarning(const QString& text);
    // The window a footing opens in.
    virtual TFrmMain* NewProjectWindow();
    virtual bool RunImportDialog(TPlan& plan);
    // Mark, position and column of a footing typed by hand; false when cancelled.
    virtual bool AskFooting(TPlanFooting& footing, const QString& title);

    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void BuildPanel(QWidget* central);
    bool ConfirmDiscard();
    bool SaveTo(const QString& path);
    void MarkSaved();
    // The plan changed: results no longer belong to it, a running design is dropped.
    void PlanEdited();
    void UpdateTitle();
    void Fill();  // the tables from the plan and the run
    void FillTypes();
    void UpdateSharedLabel();
    void FinishDesign(std::shared_ptr<TPlanRun>& run);
    void SetBusy(bool busy);
    int CurrentFooting() const;
    QString TakeFooting(const QString& mark, const TVornakInput& in);
    QString TakeShared(const TVornakInput& in);
    TFrmMain* ShowProject(const QString& key, const TVornakInput& in, const QString& title,
                          std::function<QString(const TVornakInput&)> back);
    bool CloseProjects();

    TPlan plan_;
    QString fileName_;
    std::string savedText_;
    std::shared_ptr<const TPlanRun> run_;
    TBackgroundJob* job_ = nullptr;
    std::map<QString, QPointer<TFrmMain>> projects_;
    bool filling_ = false;

    QTabWidget* pages_ = nullptr;
    QTableWidget* footings_ = nullptr;
    QTableWidget* types_ = nullptr;
    QLabel* typesNote_ = nullptr;
    TDrawing drawing_;  // what the plan page shows
    TDrawingView* drawingView_ = nullptr;
    QLabel* problems_ = nullptr;
    QLabel* shared_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* design_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QSpinBox* typesBox_ = nullptr;
    QDoubleSpinBox* extraBox_ = nullptr;
    std::vector<QAction*> editActions_;
};

// "Novi plan temelja..." and "Otvori plan temelja..." in the main window's file menu.
void AddPlanCommands(TFrmMain& window);

// A plan window of its own (deleted when closed) showing the plan file `path`; nullptr, after the
// error was shown, when the file cannot be opened.
TPlanWindow* OpenPlanWindow(const QString& path);

// True for a file name the plan window opens (.vrkp).
bool IsPlanFile(const QString& path);

}  // namespace vornak
