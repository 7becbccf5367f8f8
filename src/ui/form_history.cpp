// Snapshots of the form on an undo stack.
#include "ui/form_history.h"

#include <QTimer>
#include <QUndoStack>
#include <utility>

namespace vornak {

namespace {

// One undo step: the form and the grid as they were before and after an edit.
class TSnapshotCommand : public QUndoCommand {
  public:
    TSnapshotCommand(std::function<void(const TFormState&)> apply, TFormState before, TFormState after)
        : QUndoCommand("unos"),
          apply_(std::move(apply)),
          before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { apply_(before_); }
    void redo() override {
        // Pushed after the edit has happened: the first redo has nothing to do.
        if (first_)
            first_ = false;
        else
            apply_(after_);
    }

  private:
    std::function<void(const TFormState&)> apply_;
    TFormState before_, after_;
    bool first_ = true;
};

}  // namespace

TFormHistory::TFormHistory(TCaptureFn capture, TRestoreFn restore, QObject* parent)
    : QObject(parent),
      capture_(std::move(capture)),
      restore_(std::move(restore)),
      undo_(new QUndoStack(this)) {}

void TFormHistory::Schedule() {
    if (restoring_ || pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, &TFormHistory::Record);
}

void TFormHistory::Record() {
    pending_ = false;
    if (restoring_) return;
    TFormState now = capture_();
    if (now == last_) return;
    undo_->push(new TSnapshotCommand([this](const TFormState& s) { Restore(s); }, last_, now));
    last_ = std::move(now);
}

void TFormHistory::Reset() {
    undo_->clear();
    last_ = capture_();
    pending_ = false;
}

void TFormHistory::Undo() {
    // What is being typed counts as the last edit.
    Record();
    undo_->undo();
}

void TFormHistory::Redo() {
    Record();
    undo_->redo();
}

void TFormHistory::Restore(const TFormState& state) {
    restoring_ = true;
    restore_(state);
    restoring_ = false;
    last_ = state;
}

}  // namespace vornak
