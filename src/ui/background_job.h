// Work off the interface thread, one way for the whole window: the live calculation, the advice
// above the report and the design assistant's search. The work gets copies of what it needs (it
// touches nothing of the window), a newer start or Cancel() supersedes it (its cancel flag is set
// and its result dropped), and an exception it throws comes back as text to be shown.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vornak {

class TBackgroundJob : public QObject {
    Q_OBJECT

  public:
    explicit TBackgroundJob(QObject* parent = nullptr);
    // Supersedes what runs and waits for it: the work holds only its own copies, so this is short
    // for a cancellable search and never longer than one calculation.
    ~TBackgroundJob() override;

    // Starts `work` on the job's worker thread; any earlier start is superseded. `work` gets the
    // run's cancel flag and must use only what it captured by value. Back on this object's thread,
    // and only while no newer start or Cancel() came: `done` with the result, or `failed` with the
    // text of an exception `work` threw.
    template <class Result>
    void Start(std::function<Result(const std::atomic<bool>& cancel)> work, std::function<void(Result&)> done,
               std::function<void(const QString&)> failed = {});

    // Nothing started so far reaches the window; a running work sees its cancel flag set.
    void Cancel();
    // Sets the running work's cancel flag but keeps its result: a search stopped early still
    // reports what it found.
    void Stop() { cancel_->store(true); }

    bool Busy() const { return running_ > 0; }
    int Started() const { return started_; }
    int Applied() const { return applied_; }
    // Blocks until no work runs; for tests and tools only, never for the window's own commands.
    void WaitForDone() { pool_.waitForDone(); }

  signals:
    // A run ended and was not superseded (after `done` or `failed`).
    void Finished();

  private:
    template <class Result>
    struct TOutcome {
        std::optional<Result> Value;
        QString Error;
    };

    quint64 Supersede();
    static QString ErrorText(std::exception_ptr error);

    std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    // One worker: runs go one after the other; one superseded while queued is skipped.
    QThreadPool pool_;
    int running_ = 0;
    int started_ = 0;
    int applied_ = 0;
};

template <class Result>
void TBackgroundJob::Start(std::function<Result(const std::atomic<bool>&)> work,
                           std::function<void(Result&)> done, std::function<void(const QString&)> failed) {
    const quint64 generation = Supersede();
    ++running_;
    ++started_;
    auto run = [work = std::move(work), cancel = cancel_, latest = generation_, generation]() {
        auto outcome = std::make_shared<TOutcome<Result>>();
        if (latest->load() != generation) return outcome;
        try {
            outcome->Value.emplace(work(*cancel));
        } catch (...) {
            outcome->Error = ErrorText(std::current_exception());
        }
        return outcome;
    };
    // The continuation runs on this object's thread, and not at all once this object is gone.
    QtConcurrent::run(&pool_, std::move(run))
        .then(this, [this, generation, done = std::move(done),
                     failed = std::move(failed)](std::shared_ptr<TOutcome<Result>> outcome) {
            --running_;
            if (generation != generation_->load()) return;
            ++applied_;
            if (outcome->Value)
                done(*outcome->Value);
            else if (failed)
                failed(outcome->Error);
            emit Finished();
        });
}

}  // namespace vornak
