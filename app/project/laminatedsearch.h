// The search behind the values the laminated refusals state: the first value of one field, going
// away from the record's own, that every check of the panel takes.
//
// A panel's checks do not turn from refusing to taking once and for all as a length grows: the
// element the library's grid search chooses moves with the panel, so that windows of values that
// compute, some a hundredth wide, lie between values that do not. So the search judges every
// hundredth in turn, as a user types them, until one is taken, its reach ends, or the check says that
// every value further on is refused; what it then finds is true of every hundredth it passed. A
// hundredth can cost a calibration of the overburden, and a search has a budget (about a third of a
// second): where that is spent first, it goes on in whole steps, which grow with the distance gone,
// for a value that computes, and what it finds says how far the hundredths were judged.
#pragma once

#include <functional>
#include <optional>

namespace kovra {

// What a search's check finds of one value.
enum class SearchProbe {
  kRefused,
  kTaken,
  kRefusedFromHereOn,  // refused, and so is every value further from the record's own
};

struct SearchReach {
  int direction = +1;  // +1 up from the record's value, -1 down
  double limit = 0;    // the last value searched (a length searched down stops above 0 as well)
};

// What a search may spend, in estimated nanoseconds of its checks' work (the panels count theirs:
// LaminatedPanelGrid). The estimates lie above the time measured, so that a search ends within its
// budget's time on the machines measured.
class SearchBudget {
public:
  // A refusal runs at most two searches and two scans of every crosscut angle (some milliseconds
  // each): the longest refusal of thousands of hostile panels took 0.6 s of CPU, well within two.
  static constexpr double kSearchNs = 3.5e8;

  explicit SearchBudget(double ns = kSearchNs) : leftNs_(ns) {}
  void Spend(double ns) { leftNs_ -= ns; }
  double LeftNs() const { return leftNs_; }
  bool Spent() const { return !(leftNs_ > 0); }

private:
  double leftNs_;
};

// What a search found.
struct SearchFinding {
  std::optional<double> taken;  // a value that every check takes, two decimals
  // Every hundredth before `taken` was judged and refused (`taken` is then the first value that
  // computes); with nothing taken, every value within the reach is refused.
  bool everyHundredth = false;
  // Every hundredth from the one past the record's value to this one was judged, in turn, and refused;
  // nothing where none was.
  std::optional<double> refusedTo;

  bool IsFirst() const { return taken && everyHundredth; }
  bool NoneInReach() const { return !taken && everyHundredth; }
};

// The first value past `from` (two decimals, the record's unit) that `probe` takes, within `reach`
// and `budget`: `probe` spends on the budget what its check costs.
SearchFinding FirstTakenValue(double from, const SearchReach& reach, SearchBudget& budget,
                              const std::function<SearchProbe(double)>& probe);

// The first hundredth strictly past `value` going `direction`, in hundredths.
long long FirstHundredthPast(double value, int direction);

}  // namespace kovra
