// Results summary reader: header check, the first data line, unit system and loading condition.
#include "app/engine/nembasummaryreader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "app/shell/texthelpers.h"
#include "common/resultssummarylayout.h"

namespace kovra {

namespace fs = std::filesystem;
namespace col = kvnm::sumcol;

namespace {

// getline leaves a '\r' on lines that end in CRLF. Stripping it lets such a header match, and
// makes a data line holding only '\r' count as empty.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// Narrows the summary's double values to the float fields they fill.
float Single(double value) {
  return static_cast<float>(value);
}

// Arrays are filled from index 1, and index 0 keeps its default value, matching the 1-based loops
// of the report.
NembaResults FromRow(const kvnm::ResultsSummaryRow& row) {
  NembaResults r;
  r.NembaSF[1] = row[col::kAMZ_SF_Dev];
  r.NembaSF[2] = row[col::kAMZ_SF_Ret];
  // Development then retreat of BP3, BP4, then of RP3, RP4.
  for (int b = 3; b <= 4; ++b) {
    for (int p = 1; p <= 2; ++p) {
      // Columns run BP3 development, BP3 retreat, BP4 development, BP4 retreat, then the same from
      // RP3; for example, b 4 with p 2 reads kBP3_SF_Dev + 3.
      r.NembaBarrierSF[p][b] = Single(row[col::kBP3_SF_Dev + 2 * (b - 3) + (p - 1)]);
      r.NembaRemnantSF[p][b] = Single(row[col::kRP3_SF_Dev + 2 * (b - 3) + (p - 1)]);
    }
  }
  // Nine consecutive strength columns fill pillars 1 to 9.
  for (int i = 1; i <= 9; ++i) r.NembaPillarStrength[i] = Single(row[col::kPillar1_Strength + i - 1]);
  for (int k = 1; k <= 2; ++k) {
    // Each zone has four consecutive columns starting at its strength column; the report reads v 1
    // as strength, 2 as area, and 3 and 4 as development and retreat loads.
    const int barrier = k == 1 ? col::kBP3_Strength : col::kBP4_Strength;
    const int remnant = k == 1 ? col::kRP3_Strength : col::kRP4_Strength;
    for (int v = 1; v <= 4; ++v) {
      r.NembaBarrierData[k][v] = Single(row[barrier + v - 1]);
      r.NembaRemnantData[k][v] = Single(row[remnant + v - 1]);
    }
  }
  return r;
}

// A factor that is negative or not a number is no result, whatever the model computed.
bool HasUnsoundFactor(const NembaResults& r, int loadingCondition) {
  // A factor of exactly 0 passes this test; MissesAPillar judges it.
  const auto unsound = [](double factor) { return !std::isfinite(factor) || factor < 0; };
  // Both passes are checked whether or not the report prints the retreat. Zones are checked only
  // up to the expected loading condition: 3 checks BP3 and RP3 alone, and 4 adds BP4 and RP4.
  for (int p = 1; p <= 2; ++p) {
    if (unsound(r.NembaSF[p])) return true;
    for (int b = 3; b <= std::min(loadingCondition, 4); ++b)
      if (unsound(r.NembaBarrierSF[p][b]) || unsound(r.NembaRemnantSF[p][b])) return true;
  }
  return false;
}

// The model gives 0 to a pillar that is not whole in its grid (one that meets the
// model's edge or holds unmarked coal): a factor or strength of 0 for a pillar the
// panel has is a failed run, not a result.
bool MissesAPillar(const NembaResults& r, const SummaryExpectation& expected) {
  if (r.NembaSF[1] == 0) return true;
  // A retreat factor is expected only from loading condition 2 up, so a retreat factor of 0 under
  // condition 1 is accepted.
  if (expected.loadingCondition >= 2 && r.NembaSF[2] == 0) return true;
  // Only the pillars the panel has are checked: 4 columns check strengths 1 to 4, and a count of 0
  // or less checks none.
  for (int i = 1; i <= std::min(expected.pillarColumns, 9); ++i)
    if (r.NembaPillarStrength[i] == 0) return true;
  return false;
}

}  // namespace

SummaryExpectation ExpectationOf(const ProjectParms& calcParms, int units) {
  // Pillar columns are the gaps between entries, so 5 entries expect 4.
  return {units, ModelLoadingCondition(calcParms), calcParms.NumberEntries - 1};
}

SummaryRead ReadNembaSummary(const fs::path& csvPath, const SummaryExpectation& expected) {
  SummaryRead read;
  std::ifstream in(csvPath, std::ios::binary);
  // A file that cannot be opened returns SummaryRead's default status.
  if (!in) return read;
  std::string header;
  std::string data;
  // Only the header and the first data line are read; any lines after them are ignored.
  if (!std::getline(in, header) || !std::getline(in, data) || WithoutLineEnd(data).empty()) {
    read.status = SummaryStatus::kNoData;
    return read;
  }
  // The checks run in this order and the first to fail sets the status, so a file with a bad
  // header and wrong units reports the header.
  if (WithoutLineEnd(header) != WithoutLineEnd(kvnm::kResultsSummaryHeader)) {
    read.status = SummaryStatus::kBadHeader;
    return read;
  }
  const std::optional<kvnm::ResultsSummaryRow> row = kvnm::ParseResultsSummaryLine(data);
  if (!row) {
    read.status = SummaryStatus::kBadDataLine;
    return read;
  }
  if ((*row)[col::kUnit] != expected.units) {
    read.status = SummaryStatus::kWrongUnits;
    return read;
  }
  if ((*row)[col::kLoadCond] != expected.loadingCondition) {
    read.status = SummaryStatus::kWrongLoading;
    return read;
  }
  // results is set only when every check passes.
  const NembaResults results = FromRow(*row);
  if (HasUnsoundFactor(results, expected.loadingCondition)) {
    read.status = SummaryStatus::kUnsoundFactor;
    return read;
  }
  if (MissesAPillar(results, expected)) {
    read.status = SummaryStatus::kNoPillarFound;
    return read;
  }
  read.status = SummaryStatus::kRead;
  read.results = results;
  return read;
}

SummaryStatus ReadNembaSafetyFactors(const fs::path& csvPath, const SummaryExpectation& expected,
                                     NembaResults& results) {
  // Copies only the three factor arrays and leaves the caller's pillar strengths and zone data as
  // they were; on any failure results is untouched.
  const SummaryRead read = ReadNembaSummary(csvPath, expected);
  if (read.status != SummaryStatus::kRead) return read.status;
  results.NembaSF = read.results.NembaSF;
  results.NembaBarrierSF = read.results.NembaBarrierSF;
  results.NembaRemnantSF = read.results.NembaRemnantSF;
  return read.status;
}

std::string SummaryProblemText(SummaryStatus status, const fs::path& csvPath) {
  // A summary that is removed with the run's files is not named.
  const std::string path = csvPath.empty() ? std::string() : ": " + csvPath.string();
  switch (status) {
    case SummaryStatus::kRead:
      return {};
    case SummaryStatus::kMissing:
      return "The laminated model left no results summary" + path;
    case SummaryStatus::kNoData:
      return "The results summary holds no results" + path;
    case SummaryStatus::kBadHeader:
      return "The results summary does not start with its header line" + path;
    case SummaryStatus::kBadDataLine:
      return "The results line of the summary is incomplete or damaged" + path;
    case SummaryStatus::kWrongUnits:
      return "The results summary was written for the other unit system" + path;
    case SummaryStatus::kWrongLoading:
      return "The results summary was written for another loading condition" + path;
    case SummaryStatus::kUnsoundFactor:
      return "The laminated model gave a negative or undefined stability factor, so no result is shown" +
             path;
    case SummaryStatus::kNoPillarFound:
      // Only this message adds a second line, through kLineBreak, naming the inputs to change.
      return "The laminated model gave a stability factor or pillar strength of 0 for pillars the panel has "
             "(it did not find them whole in its grid), so no result is shown" +
             path + kLineBreak +
             "Try another crosscut angle, depth of cover or pillar size (entry width, centre distances, "
             "crosscut spacing).";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace kovra
