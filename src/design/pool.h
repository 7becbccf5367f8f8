// The design assistant's worker threads: one pool for the whole program, started on first use, so
// that a search or an advice never starts threads of its own.
#pragma once

#include <atomic>
#include <functional>

namespace vornak {

// A request to stop, shared between whoever starts a piece of work and the threads doing it.
using TCancelFlag = std::atomic<bool>;

inline bool IsCancelled(const TCancelFlag* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The number of threads the machine offers (at least 1).
int HardwareThreads();

// Runs `work` on `threads` threads at once (the caller's among them) and returns when every one of
// them has returned. The helpers come from the pool; a call made while the pool serves another
// caller runs on fewer helpers (at worst on the caller's thread alone) rather than waiting.
// `threads` <= 0 takes HardwareThreads().
void RunOnPool(int threads, const std::function<void()>& work);

}  // namespace vornak
