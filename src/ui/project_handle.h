// What the window's commands (exports, printing, the design assistant) may ask of the project the
// window holds: calculate it now, read it, read or set the form's input, and tell the user. The
// commands see this and nothing else of the window, so they neither include the window nor call
// back into its pages.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

class QWidget;

namespace vornak {

class TProjectHandle {
  public:
    // Reads the form and calculates it now, as F5 does. False when the form cannot be read or the
    // calculation fails; the window has then said why and points at the boxes concerned.
    virtual bool CalculateNow() = 0;
    // The project as last calculated (after a successful CalculateNow: the form's input).
    virtual const TVornakInput& ProjectInput() const = 0;
    virtual const TCalcResult& ProjectResult() const = 0;
    virtual const TReport& ProjectReport() const = 0;
    // The project file; empty for a project never saved.
    virtual QString ProjectFileName() const = 0;
    // The input as the form holds it now, without calculating.
    virtual TVornakInput FormInput() const = 0;
    // Writes values by field key into the form as one edit and one undo step; a key with no box on
    // the input page (the unit prices) goes straight into the input record.
    virtual void ApplyValues(const std::vector<std::pair<QString, double>>& values) = 0;
    // A message for the status bar (saved, exported): it never replaces the verdict.
    virtual void ShowMessage(const QString& text) = 0;
    // The window, as the parent of a command's dialogs.
    virtual QWidget* DialogParent() = 0;

  protected:
    ~TProjectHandle() = default;
};

}  // namespace vornak
