// Reads the laminated model's results from the first data line of the results summary.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

// The laminated results of the last run, as the summary holds them: stability
// factors without unit; strengths, areas and loads in the solver's units (psi,
// square inches and pounds for an English case; pascals, square metres and
// newtons for a Metric one). Indexes: pass p = 1 development, 2 retreat;
// barrier or remnant b = 3 first side, 4 second side; pillar row 1..9; in the
// data tables k = 1 first, 2 second side and value 1 strength, 2 area,
// 3 development load, 4 retreat load. Lower elements are unused.
struct NembaResults {
  std::array<double, 3> NembaSF{};
  std::array<std::array<float, 5>, 3> NembaBarrierSF{};
  std::array<std::array<float, 5>, 3> NembaRemnantSF{};
  std::array<float, 10> NembaPillarStrength{};
  std::array<std::array<float, 5>, 3> NembaBarrierData{};
  std::array<std::array<float, 5>, 3> NembaRemnantData{};
};

enum class SummaryStatus {
  kRead,
  kMissing,        // no summary file (or it cannot be read)
  kNoData,         // empty, or the header line alone
  kBadHeader,      // the first line is not the summary's header
  kBadDataLine,    // the first data line does not hold 47 numbers
  kWrongUnits,     // written for the other unit system
  kWrongLoading,   // written for another loading condition
  kUnsoundFactor,  // a stability factor of the case's loading condition is negative or not finite
  kNoPillarFound,  // an AMZ factor, or the strength of a pillar that exists, is 0
};

// What a run's summary must describe: the case that was written.
struct SummaryExpectation {
  int units = 0;             // 0 English, 1 Metric
  int loadingCondition = 1;  // 1..4, as in the case file
  int pillarColumns = 0;     // the panel's pillars across it, one fewer than its entries
};

// What the summary of a run of `calcParms` must describe.
SummaryExpectation ExpectationOf(const ProjectParms& calcParms, int units);

struct SummaryRead {
  SummaryStatus status = SummaryStatus::kMissing;
  NembaResults results;  // filled when status is kRead
};

// Reads and checks the header and the first data line of `csvPath`: the AMZ
// factors, and the barrier and remnant factors of the sides the loading
// condition has (3 from 3 on, 4 under 4), must be finite and not negative.
// The AMZ factors of the condition's passes (development, and retreat from
// condition 2 on) and the strengths of pillars 1 to pillarColumns must not be 0:
// the model gives 0 to a pillar it could not find in its grid, which is no result.
SummaryRead ReadNembaSummary(const std::filesystem::path& csvPath, const SummaryExpectation& expected);

// The stability factors only (the laminated graph points): on success copies
// NembaSF, NembaBarrierSF and NembaRemnantSF into `results` and leaves its other
// values alone; on failure changes nothing. Returns the status.
SummaryStatus ReadNembaSafetyFactors(const std::filesystem::path& csvPath, const SummaryExpectation& expected,
                                     NembaResults& results);

// What is wrong with the summary, ending with its path (empty for kRead): one sentence,
// and for kNoPillarFound a second line with the inputs to change. An empty path (a
// summary removed with the run's files) is not named.
std::string SummaryProblemText(SummaryStatus status, const std::filesystem::path& csvPath);

}  // namespace kovra
