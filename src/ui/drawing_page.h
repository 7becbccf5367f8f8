// The page "Crtež / nacrt armature": the choice of drawing, the combination the pressure drawing
// shows, the view commands (fit, 1:1, copy, save, print) and the drawing view.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "model/input.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vornak {

class TDrawingView;

// The drawing written as SVG, PNG or PDF (by the path's extension; PDF at the drawing's true scale on
// the smallest sheet that holds it); the error text, or empty on success.
QString SaveDrawingFile(const TDrawing& drawing, const QString& title, const QString& path);

// The drawing at its true scale in a print preview, from which it goes to a printer.
void PrintDrawing(const TDrawing& drawing, const QString& title, QWidget* parent);

// The pressure drawing's result: `result` with the contact pressure of combination `lc` (1-based)
// in place of the governing one.
TCalcResult WithPressureOf(const TCalcResult& result, const TVornakInput& in, int lc);

class TDrawingPage : public QWidget {
    Q_OBJECT

  public:
    // `staleBar` goes below the tool row; the view shows `drawing`.
    TDrawingPage(const TDrawing& drawing, QLabel* staleBar, QWidget* parent = nullptr);

    QComboBox* ViewList() const { return viewList_; }
    QComboBox* CombinationList() const { return combinationList_; }
    TDrawingView* View() const { return view_; }

    // Fills the combination list from a calculation, the governing combination first; empty input
    // (no valid results) empties it. Keeps the choice of combination where it still exists.
    void SetCombinations(const TVornakInput& in, const TCalcResult& result, bool valid);
    // The combination chosen for the pressure drawing, 1-based; 0 for the governing one.
    int ChosenCombination() const;

    // The drawing buttons ("Cijeli crtež", "1:1", "Kopiraj", "Spremi crtež...", "Ispis crteža...")
    // only while there is a drawing.
    void SetExportsEnabled(bool on);

    // Asks for a file and saves the drawing shown; the title names the project in PDF properties.
    void CmdSaveDrawing(const QString& title, const QString& proposedBase);

  signals:
    // The choice of view or of combination changed: the drawing must be rebuilt.
    void DrawingChoiceChanged();
    void PrintRequested();
    void SaveRequested();
    void CopyRequested();

  protected:
    // Answers the save dialog; tests put in their own.
    virtual QString ChooseDrawingFile(const QString& proposed);

  private:
    void UpdateCombinationVisibility();

    const TDrawing& drawing_;
    QComboBox* viewList_;
    QLabel* combinationLabel_;
    QComboBox* combinationList_;
    TDrawingView* view_;
    std::vector<QPushButton*> exports_;
};

}  // namespace vornak
