// Rules and texts of the warnings and advisory notes of the stability-factor page.
#include "app/engine/kovrawarnings.h"

#include "app/engine/outputunits.h"
#include "app/project/databasenotes.h"
#include "app/project/derivedvalues.h"
#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// The depth and width limits are in feet. Metric depths and widths are converted to feet in
// ComputeWarningQuantities before any comparison, and only the texts use the metric figures.
constexpr float kShallowFt = 650.0f;
constexpr float kDeepFt = 1000.0f;
constexpr float kVeryDeepFt = 2000.0f;
constexpr float kNarrowPanelFt = 425.0f;
constexpr float kRequiredSF = 1.5f;
constexpr float kDeepNarrowSF = 1.3f;
constexpr float kStrongBarrierSF = 2.0f;
constexpr float kSlenderSF = 2.0f;
constexpr float kSlenderRatio = 4.0f;
constexpr float kBarrierRequiredSF = 1.5f;

constexpr const char* kHelpPointer = "  For more information, consult Help/Stability Factors.";

// Depth, width and limit pieces of the texts, by unit system.
struct TextPieces {
  const char* D650;
  const char* D1000;
  const char* D1000dot;
  const char* D2000;
  const char* W425;
  const char* unitWord;
};
constexpr TextPieces kEnglishPieces{"650 ft", "1000 ft", "1000 ft. ", "2000 ft", "425 ft", " ft"};
constexpr TextPieces kMetricPieces{"200 m", "300 m", "300 m. ", "600 m", "130 m", " m"};

// The limit falls linearly from 1.5 at 650 ft to 1.3 at 1000 ft and is then rounded like the SFs.
// For example, 825 ft gives 1.5 - 0.2*175/350 = 1.4. WarningB uses it only for depths in (650,
// 1000].
float SlidingLimit(float depthFt, int roundKOVRASF) {
  return RoundSF(static_cast<float>(1.5 - 0.2 * (depthFt - 650) / 350), roundKOVRASF);
}

// Load conditions 3 and 4 are the ones counted as having side gobs.
bool SideGobs(const WarningQuantities& q) {
  return q.LoadCond == 3 || q.LoadCond == 4;
}

// The warning applies only when an SF is below 1.5 at a depth in (650, 1000] ft. It is waived for
// a panel of at most 425 ft whose SF reaches the sliding limit, when there are no side gobs or the
// smallest barrier SF is at least 2.0. For example, at 825 ft with a 400 ft panel and no side
// gobs, SF 1.42 is waived (limit 1.4), but 1.38 warns.
bool WarningB(const WarningQuantities& q, float sf) {
  if (!(sf < kRequiredSF && q.DepthFt > kShallowFt && q.DepthFt <= kDeepFt)) return false;
  const bool excepted = q.PanelWidthFt <= kNarrowPanelFt && sf >= q.SlidingLimit &&
                        (!SideGobs(q) || q.BSFmin >= kStrongBarrierSF);
  return !excepted;
}

// Same rule as WarningB beyond 1000 ft, with a fixed relaxed limit of 1.3 in place of the sliding
// one.
bool WarningC(const WarningQuantities& q, float sf) {
  if (!(sf < kRequiredSF && q.DepthFt > kDeepFt)) return false;
  const bool excepted = q.PanelWidthFt <= kNarrowPanelFt && sf >= kDeepNarrowSF &&
                        (!SideGobs(q) || q.BSFmin >= kStrongBarrierSF);
  return !excepted;
}

// Metric unit weights and strengths are compared as the form shows them, to two decimals.
bool DiffersFromDataBase(double value, double english, double metric, int units) {
  if (units == UnitSystem::kMetric) return RoundHalfEven(value, 2) != metric;
  return value != english;
}

// An abutment angle counts only when the load condition includes its gob: the active gob from 2,
// the first gob from 3, and the second gob only at 4. Any angle other than 21 raises the note.
bool AngleNote(const ProjectParms& r, int lc) {
  return (r.AbutmentAngleActiveGob != 21 && lc >= 2) || (r.AbutmentAngleFirstGob != 21 && lc >= 3) ||
         (r.AbutmentAngleSecondGob != 21 && lc == 4);
}

// Entries 1..14 match the warning numbers, and index 0 stays false. Warnings 1, 2, 3 and 5 hold if
// either pass (SF[1] or SF[2]) meets the rule; the others depend only on single quantities.
std::array<bool, 15> WarningsThatHold(const WarningQuantities& q, const ProjectParms& r, int units,
                                      float archFactorUsed) {
  std::array<bool, 15> holds{};
  const bool activeGob = r.ExtentActiveGob > 0;
  for (int p = 1; p <= 2; ++p) {
    const float sf = q.SF[p];
    holds[1] = holds[1] || (sf < kRequiredSF && q.DepthFt <= kShallowFt);
    holds[2] = holds[2] || WarningB(q, sf);
    holds[3] = holds[3] || WarningC(q, sf);
    holds[5] = holds[5] || (sf < kSlenderSF && q.WidthToHeight < kSlenderRatio);
  }
  // Warning 4 tests the smallest barrier SF, not the panel SFs, and only with side gobs below 650
  // ft of cover.
  holds[4] = q.DepthFt > kShallowFt && SideGobs(q) && q.BSFmin < kBarrierRequiredSF;
  holds[6] = activeGob && q.DepthFt > kVeryDeepFt;
  holds[7] = activeGob && q.DepthFt > kDeepFt;
  holds[8] = r.AutoAMZ != 1;
  holds[9] = DiffersFromDataBase(r.UnitWeight, 162, 25.45, units);
  holds[10] = DiffersFromDataBase(r.CoalStrength, 900, 6.21, units);
  holds[11] = q.LoadCond == 4;
  holds[12] = AngleNote(r, q.LoadCond);
  holds[13] = r.AutoArch != 1;
  holds[14] = archFactorUsed < 1.0f;
  return holds;
}

KovraWarning WarningBText(const WarningQuantities& q, const ProjectParms& r, const TextPieces& t) {
  // The limit is formatted to two decimals. Just past 650 ft it can round to "1.50" (651 ft gives
  // 1.4994). The last four characters, "or (", are then cut so the sentence ends at "1.5 " without
  // repeating the same limit.
  const std::string limit = FormatNumber(1.5 - 0.2 * (static_cast<double>(q.DepthFt) - 650) / 350, "0.00");
  std::string piece = ", the risk of pillar failure is increased when the KOVRA SF is less than 1.5 or (";
  std::string text =
      "B. Analysis of the KOVRA case history data base suggests that when the depth of cover is " +
      FormatNumber(r.DepthCover, "0") + t.unitWord;
  if (limit == "1.50") {
    piece.erase(piece.size() - 4);
    text += piece;
  } else {
    text += piece + limit + " if the panel width is less than " + t.W425 +
            " and the Barrier Pillar SF exceeds 2.0.) ";
  }
  return {2, text + kHelpPointer, text};
}

// Warnings 1..7 other than B: the message and whether the page adds the Help pointer.
KovraWarning RiskWarning(int number, const TextPieces& t) {
  const std::string d1000 = t.D1000;
  const std::string d2000 = t.D2000;
  switch (number) {
    case 1: {
      const std::string text =
          "A. Analysis of the KOVRA case history data base suggests that the risk of pillar failure is "
          "increased "
          "when the KOVRA SF is less than 1.5.";
      return {1, text + kHelpPointer, text};
    }
    case 3: {
      const std::string text =
          "C. Analysis of the KOVRA case history data base suggests that when the depth of cover is greater "
          "than " +
          d1000 +
          ", the risk of pillar failure is increased when the KOVRA SF is less than 1.5 or (1.3 if the panel "
          "width "
          "is less than " +
          t.W425 + " and the Barrier Pillar SF exceeds 2.0.) ";
      return {3, text + kHelpPointer, text};
    }
    case 4: {
      const std::string text =
          std::string(
              "Analysis of the KOVRA case history data base suggests that when the depth of cover is greater "
              "than ") +
          t.D650 + ", the risk of pillar failure is increased when the Barrier Pillar SF is less than 1.5. ";
      return {4, text + kHelpPointer, text};
    }
    case 5: {
      const std::string text =
          "Analysis of the KOVRA case history data base suggests that large groups of slender pillars, with "
          "width-to-height ratios of less than 4.0, may collapse suddenly.  To minimize this potentially "
          "severe "
          "hazard, an KOVRA SF of at least 2.0 is recommended when such slender pillars are used.  An "
          "alternative "
          "is to minimize the size of the area supported by slender pillars.";
      return {5, text + kHelpPointer, text};
    }
    case 6: {
      const std::string text =
          "The KOVRA database includes only 7 retreat mining cases where the depth of cover "
          "exceeded " +
          d2000 +
          ", and three of those were failures.  Retreat mining should be avoided when the depth "
          "of cover exceeds " +
          d2000;
      return {6, text + "." + kHelpPointer, text};
    }
    default: {
      const std::string text =
          "The KOVRA database includes 44 failures that occurred where the depth of cover exceeded " +
          std::string(t.D1000dot) +
          " Of these, 20 were caused by coal bursts.  VARNOS recommends that deep cover room-and-pillar "
          "retreat "
          "coal mines conduct regular burst hazard assessments for any areas where retreat mining is "
          "proposed and "
          "the depth of cover exceeds " +
          t.D1000dot;
      return {7, text, text};
    }
  }
}

// Entry n - 8 is the text of note n, so the order must stay 8 to 14.
constexpr const char* kNoteTexts[] = {
    kAutoAMZNote,        // 8
    kUnitWeightNote,     // 9
    kCoalStrengthNote,   // 10
    kTwoSideGobsNote,    // 11
    kAbutmentAngleNote,  // 12
    kAutoArchNote,       // 13
    // 14
    "The Pressure Arch loading model used in KOVRA v6 was derived from analysis of case history data from "
    "the "
    "Western and Central Appalachian coalfields in the US.  The overburden rock in these two coalfields is "
    "relatively strong.  No research has been conducted to test the applicability of the pressure arch "
    "loading "
    "model in other coalfields.",
};

constexpr int kFirstNote = 8;
constexpr int kLastWarning = 14;

}  // namespace

// The pillar rows are NumberEntries - 1, and the width-to-height ratio is the panel width minus
// the entry widths, over rows times entry height. For example, a 400 ft panel with 5 entries 20 ft
// wide and 8 ft high gives (400 - 80) / (4*8) = 10.
WarningQuantities ComputeWarningQuantities(const TraditionalModel& model, const ProjectParms& r,
                                           int roundKOVRASF, float bsfMin) {
  WarningQuantities q;
  const int nRows = r.NumberEntries - 1;
  const float panelWidth = SinglePanelWidth(r, r.NumberEntries);
  const bool metric = model.Inputs.Units == UnitSystem::kMetric;
  q.DepthFt = static_cast<float>(metric ? r.DepthCover * kFeetPerMetre : r.DepthCover);
  q.PanelWidthFt = static_cast<float>(metric ? panelWidth * kFeetPerMetre : panelWidth);
  // A panel without pillar rows is refused by the model's checks; it is never slender here.
  q.WidthToHeight = nRows > 0
                        ? static_cast<float>((panelWidth - nRows * r.EntryWidth) / (nRows * r.EntryHeight))
                        : kSlenderRatio;
  // Only passes 1 and 2 are kept, rounded by RoundSF before every comparison; SF[0] is not set
  // here.
  for (int p = 1; p <= 2; ++p) q.SF[p] = RoundSF(model.KovraSF[p], roundKOVRASF);
  q.SlidingLimit = SlidingLimit(q.DepthFt, roundKOVRASF);
  q.BSFmin = bsfMin;
  q.LoadCond = model.Inputs.LoadCond;
  return q;
}

// Walks numbers 1 to 14 in order, so the list comes out sorted by number. Warning 2 gets the
// depth-dependent text, 1 and 3..7 get the risk texts, and 8..14 get the note texts with an empty
// third field.
std::vector<KovraWarning> KovraWarnings(const WarningQuantities& q, const ProjectParms& calcParms, int units,
                                        float archFactorUsed) {
  const std::array<bool, 15> holds = WarningsThatHold(q, calcParms, units, archFactorUsed);
  const TextPieces& pieces = units == UnitSystem::kMetric ? kMetricPieces : kEnglishPieces;
  std::vector<KovraWarning> warnings;
  for (int n = 1; n <= kLastWarning; ++n) {
    if (!holds[n]) continue;
    if (n == 2)
      warnings.push_back(WarningBText(q, calcParms, pieces));
    else if (n < kFirstNote)
      warnings.push_back(RiskWarning(n, pieces));
    else
      warnings.push_back({n, kNoteTexts[n - kFirstNote], ""});
  }
  return warnings;
}

}  // namespace kovra
