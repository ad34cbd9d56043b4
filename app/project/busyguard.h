// Keeps the hourglass for the lifetime of the guard, whatever way the command
// leaves: `Host` is whatever shows it (SetBusy(true), then SetBusy(false)).
#pragma once

namespace kovra {

template <typename Host>
class BusyGuard {
public:
  explicit BusyGuard(Host& host) : host_(host) { host_.SetBusy(true); }
  ~BusyGuard() { host_.SetBusy(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

private:
  Host& host_;
};

}  // namespace kovra
