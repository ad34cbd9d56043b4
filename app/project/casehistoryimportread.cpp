#include "app/project/casehistoryimportread.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "app/project/casehistoryimport.h"

namespace kovra {

namespace {

// Often enough that a window moves and a Cancel is taken without a pause
// anyone notices; rarely enough to cost nothing.
constexpr std::chrono::milliseconds kAnswerInterval{25};

// What the two threads share: the row reached and the end, under the mutex.
struct SharedRead {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<int> rowReached;  // reported and not yet shown
  bool ended = false;
};

}  // namespace

WorksheetReadResult ReadCaseWorkbook(const std::string& path, const WorksheetProgress& progress,
                                     const WorksheetStop& stop) {
  return ReadWorksheet(path, kCasesSheetName, kCaseHistoryColumns, progress, stop);
}

WorksheetReadResult ReadWorkbookAside(const CaseWorkbookReader& reader, const std::string& path,
                                      const AsideReadHooks& hooks) {
  SharedRead shared;
  WorksheetReadResult result;
  std::exception_ptr failure;
  // Leaving this function, however, stops the read and waits for its thread.
  std::jthread reading([&](std::stop_token stop) {
    try {
      result = reader(
          path,
          [&](int row) {
            const std::lock_guard lock(shared.mutex);
            shared.rowReached = row;
            shared.changed.notify_one();
          },
          [stop] { return stop.stop_requested(); });
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(shared.mutex);
    shared.ended = true;
    shared.changed.notify_one();
  });

  std::unique_lock lock(shared.mutex);
  for (;;) {
    shared.changed.wait_for(lock, kAnswerInterval, [&] { return shared.ended || shared.rowReached; });
    const std::optional<int> row = std::exchange(shared.rowReached, std::nullopt);
    const bool ended = shared.ended;
    lock.unlock();
    if (row && hooks.showRow) hooks.showRow(*row);
    if (ended) break;
    if (hooks.answer) hooks.answer();
    if (hooks.stopRequested && hooks.stopRequested()) reading.request_stop();
    lock.lock();
  }
  reading.join();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace kovra
