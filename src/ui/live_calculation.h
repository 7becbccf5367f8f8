// Calculation while the engineer types: a short pause after the last edit starts a calculation of
// a copy of the input on a worker thread; an edit made meanwhile supersedes it, so a result only
// reaches the window while it still belongs to the input in the form.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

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

    static constexpr int kPauseMs = 200;

    TLiveCalculation(TSnapshotFn snapshot, TCalculateFn calculate, TApplyFn apply, QObject* parent = nullptr);
    ~TLiveCalculation() override;

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // An edit: (re)starts the pause; any calculation under way no longer counts.
    void Edited();
    // The window calculates itself (F5, an export) or drops its results: nothing pending counts.
    void Cancel();

    // Replaces the calculation (tests slow it down or count its calls).
    void SetCalculation(TCalculateFn calculate) { calculate_ = std::move(calculate); }
    // Blocks until no calculation runs any more (the window waits before it goes).
    void WaitForDone() { pool_.waitForDone(); }

    bool Busy() const { return running_ > 0; }
    int Started() const { return started_; }
    int Applied() const { return applied_; }

  private:
    void Start();

    TSnapshotFn snapshot_;
    TCalculateFn calculate_;
    TApplyFn apply_;
    QTimer pause_;
    bool enabled_ = true;
    // Read by the worker too: a calculation still queued behind a newer edit is skipped.
    std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
    // One worker: calculations run one after the other, the newest wins.
    QThreadPool pool_;
    int running_ = 0;
    int started_ = 0;
    int applied_ = 0;
};

}  // namespace vornak
