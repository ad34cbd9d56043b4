// The search behind the values the laminated refusals state: the first value of one field, going
// away from the record's own, that every check of the panel takes.
//
// A panel's checks do not turn from refusing to taking once and for all as a length grows: the
// element the library's grid search chooses moves with the panel, so that windows of values that
// compute lie between values that do not. The search steps in whole units of the record's unit
// (coarse), then in hundredths over the last whole step (fine), so that the value found is taken
// and its hundredth nearer the record's own is refused; a window of taken values that holds no
// whole step is passed over.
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
  // The whole steps grow to a hundredth of the distance gone once it passes 200 units, for a check
  // whose every probe costs a calibration of the overburden: the search then passes over windows
  // narrower than its step there.
  bool widening = false;
};

// The first value past `from` (two decimals, the record's unit) that `probe` takes, within `reach`;
// nothing when none does.
std::optional<double> FirstTakenValue(double from, const SearchReach& reach,
                                      const std::function<SearchProbe(double)>& probe);

}  // namespace kovra
