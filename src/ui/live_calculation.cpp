// Live recalculation: debounce timer, worker thread, generation check before a result is shown.
#include "ui/live_calculation.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vornak {

TLiveCalculation::TLiveCalculation(TSnapshotFn snapshot, TCalculateFn calculate, TApplyFn apply,
                                   QObject* parent)
    : QObject(parent),
      snapshot_(std::move(snapshot)),
      calculate_(std::move(calculate)),
      apply_(std::move(apply)) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    pool_.setMaxThreadCount(1);
    connect(&pause_, &QTimer::timeout, this, &TLiveCalculation::Start);
}

TLiveCalculation::~TLiveCalculation() {
    Cancel();
    pool_.waitForDone();
}

void TLiveCalculation::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Cancel();
}

void TLiveCalculation::Edited() {
    ++*generation_;
    if (!enabled_) return;
    pause_.start();
}

void TLiveCalculation::Cancel() {
    ++*generation_;
    pause_.stop();
}

void TLiveCalculation::Start() {
    if (!enabled_) return;
    std::optional<TLiveSnapshot> snap = snapshot_();
    if (!snap) return;  // a box or cell that is not a number: wait for the next edit
    const quint64 generation = ++*generation_;
    ++running_;
    ++started_;
    auto work = [calculate = calculate_, snap = std::move(*snap), latest = generation_, generation]() {
        if (latest->load() != generation) return std::shared_ptr<TLiveOutcome>();
        auto outcome = std::make_shared<TLiveOutcome>();
        outcome->Input = snap.Input;
        outcome->Key = snap.Key;
        try {
            calculate(outcome->Input, outcome->Result, outcome->Report);
        } catch (const std::exception&) {
            // F5 shows the error; a live calculation that fails shows nothing.
            return std::shared_ptr<TLiveOutcome>();
        }
        return outcome;
    };
    // The continuation runs on this object's thread, and not at all once this object is gone.
    QtConcurrent::run(&pool_, work).then(this, [this, generation](std::shared_ptr<TLiveOutcome> outcome) {
        --running_;
        // Superseded by a newer edit, by F5 or by a new project: the form no longer shows this input.
        if (!outcome || generation != generation_->load()) return;
        ++applied_;
        apply_(*outcome);
    });
}

}  // namespace vornak
