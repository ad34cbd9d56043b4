// A persistent team of worker threads that run one piece of work each on
// request, with the calling thread taking part. The work must not throw.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace nemba {

class ThreadTeam {
public:
  ThreadTeam();
  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  // Runs work(k) for k = 0..nThreads-1 at the same time, k = 0 on the calling
  // thread, and returns when every k is done. Workers are started on first
  // need and kept; a share whose worker cannot be started runs on the calling
  // thread after its own, so work that waits for another share must not be
  // given more threads than the team could start (Capacity tells).
  //
  // work(k) must not throw; make it noexcept. A throw on a worker thread
  // has nobody to catch it, and one on the calling thread would leave Run
  // while the workers still run the work on the caller's stack, and leave
  // the team's count of unfinished shares for the next Run to wait on. So a
  // throw from the work ends the program, on whichever thread it happens.
  template <typename Work>
  void Run(int nThreads, Work& work) {
    RunErased(
        nThreads, [](void* w, int k) noexcept { (*static_cast<Work*>(w))(k); }, &work);
  }

  // Threads that Run(n) can give for certain: n, or fewer when the system
  // refused a worker.
  int Capacity(int nThreads);

  // Lends a team of the process to one caller at a time; a caller that finds
  // every team busy gets a new one, which stays for later callers.
  class Lease;
  static Lease Borrow();

private:
  using Job = void (*)(void*, int) noexcept;
  struct Worker;
  void RunErased(int nThreads, Job job, void* context);
  void WorkerLoop(Worker& worker);

  std::vector<std::unique_ptr<Worker>> workers_;
  bool refused_ = false;  // the system refused to start a worker
  alignas(64) std::atomic<int> nUnfinished_{0};
};

class ThreadTeam::Lease {
public:
  explicit Lease(ThreadTeam* team) : team_(team) {}
  Lease(Lease&& other) noexcept : team_(std::exchange(other.team_, nullptr)) {}
  Lease& operator=(Lease&&) = delete;
  ~Lease();
  ThreadTeam& operator*() const { return *team_; }
  ThreadTeam* operator->() const { return team_; }

private:
  ThreadTeam* team_;
};

}  // namespace nemba
