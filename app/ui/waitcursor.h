// The program's hourglass pointer, shown through BusyGuard while work runs.
#pragma once

namespace kovra {

// Holds the hourglass over every window of the program while SetBusy(true)
// calls outnumber SetBusy(false) calls; what is still held goes with it.
// Use it through BusyGuard (app/project/busyguard.h), never by hand.
class WaitCursor {
public:
  WaitCursor() = default;
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  void SetBusy(bool busy);
  bool Busy() const { return depth_ > 0; }

private:
  int depth_ = 0;
};

}  // namespace kovra
