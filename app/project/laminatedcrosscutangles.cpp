// The crosscut angles the laminated library's layout takes, from its first line of pillars.
#include "app/project/laminatedcrosscutangles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "app/project/laminatedlimits.h"
#include "app/project/laminatedshallowcover.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// A run of crosscut angles the panel takes, in hundredths of a degree, both ends taken.
struct AngleRun {
  int from = 0, to = 0;
  int Width() const { return to - from; }
};

constexpr int kLowestAngle = 3000, kSquareAngle = 9000;

double Degrees(int hundredths) {
  return hundredths / 100.0;
}

// Every angle from 30 to 90, to two decimals as a user types them. No coarser step is safe: the
// element the library's grid search chooses moves with the pillar length between the crosscuts, so
// runs and holes of a single hundredth occur.
std::vector<AngleRun> TakenRuns(const LaminatedPanelGrid& panel, double spacingFt) {
  std::vector<AngleRun> runs;
  bool taking = false;
  for (int angle = kLowestAngle; angle <= kSquareAngle; ++angle) {
    const bool taken = panel.Takes(Degrees(angle), spacingFt);
    if (taken && !taking) runs.push_back({angle, angle});
    if (taken) runs.back().to = angle;
    taking = taken;
  }
  return runs;
}

// The runs a message states, in ascending order: every run where there are at most four; else the run
// holding the panel's own angle, or the nearest runs below and above it, the widest run, and the run
// reaching square crosscuts.
constexpr std::size_t kMostRunsStated = 4;

std::vector<AngleRun> StatedRuns(const std::vector<AngleRun>& runs, int angle) {
  if (runs.size() <= kMostRunsStated) return runs;
  std::vector<bool> stated(runs.size(), false);
  // The first run that reaches the angle holds it or lies next above it.
  const std::size_t next = static_cast<std::size_t>(
      std::find_if(runs.begin(), runs.end(), [angle](const AngleRun& run) { return run.to >= angle; }) -
      runs.begin());
  if (next < runs.size()) stated[next] = true;
  if (next > 0 && (next == runs.size() || runs[next].from > angle)) stated[next - 1] = true;
  const auto widest = std::max_element(
      runs.begin(), runs.end(), [](const AngleRun& a, const AngleRun& b) { return a.Width() < b.Width(); });
  stated[static_cast<std::size_t>(widest - runs.begin())] = true;
  if (runs.back().to == kSquareAngle) stated.back() = true;
  std::vector<AngleRun> chosen;
  for (std::size_t k = 0; k < runs.size(); ++k)
    if (stated[k]) chosen.push_back(runs[k]);
  return chosen;
}

std::string RunsText(const std::vector<AngleRun>& runs) {
  if (runs.empty()) return "no angle";
  std::string text;
  for (const AngleRun& run : runs) {
    if (!text.empty()) text += " or ";
    text += FormatGeneral(Degrees(run.from));
    if (run.to != run.from) text += "-" + FormatGeneral(Degrees(run.to));
  }
  return text;
}

// What a search of the depth of cover found: "the depth of cover must be at least 52.61 ft", or where
// it could not judge every hundredth on the way, "a depth of cover of 60 ft computes, and no depth of
// cover from 37 to 45 ft does".
std::string DepthText(const ProjectParms& r, int units, const SearchFinding& depth) {
  if (depth.IsFirst()) return "the depth of cover must be at least " + LengthText(*depth.taken, units);
  std::string text = "a depth of cover of " + LengthText(*depth.taken, units) + " computes";
  if (depth.refusedTo)
    text += ", and no depth of cover from " + FormatGeneral(r.DepthCover) + " to " +
            LengthText(*depth.refusedTo, units) + " does";
  return text;
}

// The same of the crosscut spacing searched down: "the crosscut spacing must be at most 119.37 ft" (with
// `after`, following the depth, "the crosscut spacing at most 119.37 ft"), or "crosscuts 100 ft apart
// compute, and no crosscut spacing from 150 down to 120 ft does".
std::string SpacingText(const ProjectParms& r, int units, const SearchFinding& spacing, bool after) {
  if (spacing.IsFirst())
    return std::string(after ? "the crosscut spacing at most " : "the crosscut spacing must be at most ") +
           LengthText(*spacing.taken, units);
  std::string text = "crosscuts " + LengthText(*spacing.taken, units) + " apart compute";
  if (spacing.refusedTo)
    text += ", and no crosscut spacing from " + FormatGeneral(r.XcutSpacing) + " down to " +
            LengthText(*spacing.refusedTo, units) + " does";
  return text;
}

// Where no crosscut angle computes at the panel's depth of cover: the least depth of cover, and
// the greatest crosscut spacing at this depth, that compute, or as much as their searches found;
// nothing when neither found a value that computes.
std::optional<std::string> ShallowCoverMessage(const ProjectParms& r, int units) {
  SearchBudget depthBudget, spacingBudget;
  const SearchFinding depth = LaminatedLeastDepthOfCover(r, units, depthBudget);
  const SearchFinding spacing = LaminatedGreatestXcutSpacing(r, units, spacingBudget);
  if (!depth.taken && !spacing.taken) return std::nullopt;
  std::string what;
  if (depth.taken) what = DepthText(r, units, depth);
  if (spacing.taken) what += (what.empty() ? "" : ", or ") + SpacingText(r, units, spacing, depth.IsFirst());
  what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  return std::string("Invalid depth of cover") + kLineBreak +
         "Under the laminated model no crosscut angle computes for this panel at this depth of "
         "cover: the model reaches below the panel by a distance that grows with the cover, here too "
         "short to hold the pillars whose values are read. " +
         what;
}

bool IsLayoutCheck(LaminatedGridCheck check) {
  return check == LaminatedGridCheck::kFirstLineLow || check == LaminatedGridCheck::kMeasuredPillarsLow ||
         check == LaminatedGridCheck::kFirstLineHigh;
}

}  // namespace

std::string LaminatedAngleRangeText(const LaminatedPanelGrid& panel, double spacingFt) {
  const int angle = static_cast<int>(std::lround(panel.angleDeg() * 100));
  return RunsText(StatedRuns(TakenRuns(panel, spacingFt), angle));
}

std::optional<LaminatedLayoutRefusal> LaminatedLayoutRefusalOf(const ProjectParms& r, int units) {
  using Field = LaminatedLayoutRefusal::Field;
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  if (!verdict || !IsLayoutCheck(verdict->check)) return std::nullopt;
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
  const std::string range = LaminatedAngleRangeText(*panel, panel->spacingFt());
  if (range == "no angle") {
    if (auto cover = ShallowCoverMessage(r, units)) return LaminatedLayoutRefusal{Field::kDepthCover, *cover};
  }
  return LaminatedLayoutRefusal{Field::kXcutAngle,
                                std::string("Invalid crosscut angle") + kLineBreak +
                                    "Valid range for this panel under the laminated model is: " + range};
}

std::optional<std::string> LaminatedXcutAngleRefusal(const ProjectParms& r, int units) {
  std::optional<LaminatedLayoutRefusal> refusal = LaminatedLayoutRefusalOf(r, units);
  if (!refusal) return std::nullopt;
  return std::move(refusal->message);
}

}  // namespace kovra
