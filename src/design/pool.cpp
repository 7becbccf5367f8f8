// A fixed set of helper threads that take turns at the jobs handed to them.
#include "design/pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vornak {

namespace {

// One job: `work` to be run by `wanted` helpers; the caller waits until `running` drops to 0.
struct TJob {
    const std::function<void()>* Work = nullptr;
    int Wanted = 0;
    int Running = 0;
    std::mutex Mutex;
    std::condition_variable Done;
};

class TPool {
  public:
    explicit TPool(int helpers) {
        for (int i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { Serve(); });
    }
    ~TPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;

    void Run(int helpers, const std::function<void()>& work) {
        TJob job;
        job.Work = &work;
        {
            std::lock_guard lock(mutex_);
            // Only free helpers are taken, so that a job never waits behind another.
            helpers = std::min(helpers,
                               static_cast<int>(threads_.size()) - busy_ - static_cast<int>(queue_.size()));
            for (int i = 0; i < helpers; ++i)
                queue_.push_back(&job);
            job.Wanted = std::max(helpers, 0);
            job.Running = job.Wanted;
        }
        for (int i = 0; i < job.Wanted; ++i)
            wake_.notify_one();
        work();
        std::unique_lock lock(job.Mutex);
        job.Done.wait(lock, [&] { return job.Running == 0; });
    }

  private:
    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_ && queue_.empty()) return;
            TJob* job = queue_.front();
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            (*job->Work)();
            {
                // Notified under the lock: the job lives on its caller's stack, which may leave as
                // soon as the count reaches 0.
                std::lock_guard job_lock(job->Mutex);
                --job->Running;
                job->Done.notify_all();
            }
            lock.lock();
            --busy_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TJob*> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stop_ = false;
};

TPool& SharedPool() {
    static TPool pool(HardwareThreads() - 1);
    return pool;
}

}  // namespace

int HardwareThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void RunOnPool(int threads, const std::function<void()>& work) {
    if (threads <= 0) threads = HardwareThreads();
    if (threads <= 1) {
        work();
        return;
    }
    SharedPool().Run(threads - 1, work);
}

}  // namespace vornak
