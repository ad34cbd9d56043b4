// Persistent worker threads: each spins for a short while after its last
// piece of work, so that work handed out in quick succession (one sweep after
// another) starts at once, then sleeps until it is woken.
#include "lib/solver/threadteam.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <utility>

#include "lib/solver/cpurelax.h"

namespace nemba {
namespace {

// About a quarter of a millisecond of pause instructions: longer than the gap
// between two sweeps, short enough that an idle worker soon frees its core.
constexpr int kSpinsBeforeSleep = 1 << 13;
// Spins of the caller waiting for the workers before it yields its core, in
// case a worker has lost its own.
constexpr int kSpinsBeforeYield = 1 << 12;

}  // namespace

struct ThreadTeam::Worker {
  // Raised by one for each piece of work; 0 is never a piece.
  alignas(64) std::atomic<unsigned> generation{0};
  Job job = nullptr;
  void* context = nullptr;
  int share = 0;
  bool stop = false;
  std::thread thread;
};

ThreadTeam::ThreadTeam() = default;

ThreadTeam::~ThreadTeam() {
  for (auto& worker : workers_) {
    worker->stop = true;
    worker->generation.fetch_add(1, std::memory_order_release);
    worker->generation.notify_one();
  }
  for (auto& worker : workers_) worker->thread.join();
}

int ThreadTeam::Capacity(int nThreads) {
  while (!refused_ && static_cast<int>(workers_.size()) < nThreads - 1) {
    auto worker = std::make_unique<Worker>();
    try {
      worker->thread = std::thread([this, w = worker.get()] { WorkerLoop(*w); });
    } catch (const std::system_error&) {
      refused_ = true;
      break;
    }
    workers_.push_back(std::move(worker));
  }
  return std::min(nThreads, static_cast<int>(workers_.size()) + 1);
}

void ThreadTeam::RunErased(int nThreads, Job job, void* context) {
  const int nStarted = Capacity(nThreads);
  nUnfinished_.store(nStarted - 1, std::memory_order_relaxed);
  for (int k = 1; k < nStarted; ++k) {
    Worker& worker = *workers_[k - 1];
    worker.job = job;
    worker.context = context;
    worker.share = k;
    worker.generation.fetch_add(1, std::memory_order_release);
    worker.generation.notify_one();
  }
  job(context, 0);
  for (int k = nStarted; k < nThreads; ++k) job(context, k);
  for (int spins = 0; nUnfinished_.load(std::memory_order_acquire) > 0; ++spins) {
    CpuRelax();
    if (spins > kSpinsBeforeYield) std::this_thread::yield();
  }
}

void ThreadTeam::WorkerLoop(Worker& worker) {
  for (unsigned seen = 0;;) {
    int spins = 0;
    unsigned now;
    while ((now = worker.generation.load(std::memory_order_acquire)) == seen) {
      if (++spins < kSpinsBeforeSleep) {
        CpuRelax();
      } else {
        worker.generation.wait(seen, std::memory_order_acquire);
      }
    }
    seen = now;
    if (worker.stop) return;
    worker.job(worker.context, worker.share);
    nUnfinished_.fetch_sub(1, std::memory_order_release);
  }
}

namespace {

struct TeamPool {
  std::mutex mutex;
  std::vector<std::unique_ptr<ThreadTeam>> teams;
  std::vector<ThreadTeam*> idle;
};

TeamPool& Pool() {
  static TeamPool pool;
  return pool;
}

}  // namespace

ThreadTeam::Lease ThreadTeam::Borrow() {
  TeamPool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  if (pool.idle.empty()) {
    pool.teams.push_back(std::make_unique<ThreadTeam>());
    return Lease(pool.teams.back().get());
  }
  ThreadTeam* team = pool.idle.back();
  pool.idle.pop_back();
  return Lease(team);
}

ThreadTeam::Lease::~Lease() {
  if (!team_) return;
  TeamPool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  pool.idle.push_back(team_);
}

}  // namespace nemba
