// Live recalculation: debounce timer, then the calculation as a background job of its own.
#include "ui/live_calculation.h"

namespace vornak {

TLiveCalculation::TLiveCalculation(TSnapshotFn snapshot, TCalculateFn calculate, TApplyFn apply, TFailFn fail,
                                   QObject* parent)
    : QObject(parent),
      snapshot_(std::move(snapshot)),
      calculate_(std::move(calculate)),
      apply_(std::move(apply)),
      fail_(std::move(fail)) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TLiveCalculation::Start);
}

void TLiveCalculation::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Cancel();
}

void TLiveCalculation::Edited() {
    job_.Cancel();
    if (!enabled_) return;
    pause_.start();
}

void TLiveCalculation::Cancel() {
    job_.Cancel();
    pause_.stop();
}

void TLiveCalculation::Start() {
    if (!enabled_) return;
    std::optional<TLiveSnapshot> snap = snapshot_();
    if (!snap) return;  // a box or cell that is not a number: wait for the next edit
    job_.Start<TLiveOutcome>(
        [calculate = calculate_, snap = std::move(*snap)](const std::atomic<bool>&) {
            TLiveOutcome outcome;
            outcome.Input = snap.Input;
            outcome.Key = snap.Key;
            calculate(outcome.Input, outcome.Result, outcome.Report);
            return outcome;
        },
        // Superseded by a newer edit, by F5 or by a new project: the job drops it unseen.
        [this](TLiveOutcome& outcome) {
            ++applied_;
            apply_(outcome);
        },
        [this](const QString& error) {
            if (fail_) fail_(error);
        });
}

}  // namespace vornak
