// Calculation while the engineer types: a short pause after the last edit starts a calculation of
// a copy of the input on a worker thread; an edit made meanwhile supersedes it, so a result only
// reaches the window while it still belongs to the input in the form.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"
#include "ui/background_job.h"

namespace vornak {

// One finished calculation with the input it was made from and that input's form key.
struct TLiveOutcome {
    TVornakInput Input;
    TCalcResult Result;
    TReport Report;
    QByteArray Key;
};

// The input as the form shows it with its key, or nothing while some box or cell is not usable.
struct TLiveSnapshot {
    TVornakInput Input;
    QByteArray Key;
};

class TLiveCalculation : public QObject {
    Q_OBJECT

  public:
    using TSnapshotFn = std::function<std::optional<TLiveSnapshot>()>;
    // Runs on a worker thread: it may touch only its arguments.
    using TCalculateFn = std::function<void(const TVornakInput&, TCalcResult&, TReport&)>;
    using TApplyFn = std::function<void(TLiveOutcome&)>;
    // A calculation that threw: its text, shown without a modal box so typing goes on.
    using TFailFn = std::function<void(const QString&)>;

    static constexpr int kPauseMs = 200;

    TLiveCalculation(TSnapshotFn snapshot, TCalculateFn calculate, TApplyFn apply, TFailFn fail,
                     QObject* parent = nullptr);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // An edit: (re)starts the pause; any calculation under way no longer counts.
    void Edited();
    // The window calculates itself (F5, an export) or drops its results: nothing pending counts.
    void Cancel();

    // Replaces the calculation (tests slow it down or count its calls).
    void SetCalculation(TCalculateFn calculate) { calculate_ = std::move(calculate); }
    // Blocks until no calculation runs any more (the window waits before it goes).
    void WaitForDone() { job_.WaitForDone(); }

    bool Busy() const { return job_.Busy(); }
    int Started() const { return job_.Started(); }
    int Applied() const { return applied_; }

  private:
    void Start();

    TSnapshotFn snapshot_;
    TCalculateFn calculate_;
    TApplyFn apply_;
    TFailFn fail_;
    QTimer pause_;
    bool enabled_ = true;
    // Calculations run one after the other; the newest wins.
    TBackgroundJob job_;
    int applied_ = 0;
};

}  // namespace vornak
