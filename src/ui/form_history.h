// Undo and redo of the whole form: each edit is recorded as a snapshot of what the engineer typed
// (the boxes, the lists and the grid), and one step goes back to the snapshot before it.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "ui/input_form.h"

class QUndoStack;

namespace vornak {

// Everything the engineer typed, as typed: one undo step is the change from one to the next.
struct TFormState {
    TFormTexts Form;
    QList<QStringList> Rows;
    bool operator==(const TFormState&) const = default;
};

class TFormHistory : public QObject {
    Q_OBJECT

  public:
    using TCaptureFn = std::function<TFormState()>;
    using TRestoreFn = std::function<void(const TFormState&)>;

    TFormHistory(TCaptureFn capture, TRestoreFn restore, QObject* parent = nullptr);

    // An edit ended: recorded once the signals of the same edit (a row with its cells, a paste)
    // have all arrived.
    void Schedule();
    // Records what is in the form now as a step, if it differs from the last one.
    void Record();
    // Forgets every step; what the form holds now is the start.
    void Reset();
    void Undo();
    void Redo();
    // True while a step is being put back (the form's signals are then not edits).
    bool Restoring() const { return restoring_; }

    QUndoStack* Stack() const { return undo_; }

  private:
    void Restore(const TFormState& state);

    TCaptureFn capture_;
    TRestoreFn restore_;
    QUndoStack* undo_ = nullptr;
    TFormState last_;
    bool pending_ = false;
    bool restoring_ = false;
};

}  // namespace vornak
