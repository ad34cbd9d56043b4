// The laminated library's grid and layout checks of one record, short of solving: the element
// its grid search chooses (common/gridsizesearch.h, the library's own code), whether that
// element holds the entries and pillars whole (common/laminatedresolution.h), and whether the
// first line of pillars stays in the model with the pillars whose values are read at least one
// element above its bottom. The program's laminated limits ask it at the panel as entered, and
// at the values a refusal states, so that every stated value computes when followed.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/project/laminatedsearch.h"
#include "app/project/projectparms.h"
#include "common/firstlineofpillars.h"
#include "common/gridsizesearch.h"

namespace kovra {

// The first of the library's checks that refuses the panel, in the library's order.
enum class LaminatedGridCheck {
  kTaken,
  kNoPillarLength,      // the crosscut spacing leaves no pillar (KOVRA_IR_GS2a1)
  kNoGridSize,          // the search's only size is the entry width (no size chosen)
  kEntryNarrow,         // KOVRA_IR_GS3a
  kPillarNarrow,        // KOVRA_IR_GS3b
  kPillarShort,         // across the crosscuts, KOVRA_IR_GS3c
  kFirstLineLow,        // the first line of pillars below the model's bottom, KOVRA_GEN_DN1a/DN2b
  kMeasuredPillarsLow,  // within one element of the bottom, KOVRA_GEN_DN3a
  kFirstLineHigh,       // a development panel's first pillar above the top, KOVRA_GEN_UP1a/UP2b
};

// The library's code in the message of a check ("" for kTaken; "no grid size" for kNoGridSize).
const char* LibraryCodeOf(LaminatedGridCheck check);

struct LaminatedGridVerdict {
  LaminatedGridCheck check = LaminatedGridCheck::kTaken;
  double elementFt = 0;  // the element chosen; 0 when none
  int pillar = 0;        // kPillarNarrow: the first pillar (1..NumberEntries - 1) too narrow
  bool Taken() const { return check == LaminatedGridCheck::kTaken; }
};

// One record's panel as the library reads it (feet, case text), with the calibration done once,
// judged at any crosscut angle and spacing.
class LaminatedPanelGrid {
public:
  // Nothing where the record's values are left to other checks: entries outside 2..10, a length
  // that is not positive or beyond the longest the model takes, no gob width left for the
  // calibration. Where `budget` is given, what making the panel and its calibration cost is spent on
  // it, whether or not the panel is made (as by the two below).
  static std::optional<LaminatedPanelGrid> Of(const ProjectParms& record, int units,
                                              SearchBudget* budget = nullptr);
  // The same panel with the least edge extent any calibration gives it (laminatededgeextent.h), made
  // without calibrating: its grid search's smallest element is at most the smallest the record's own
  // search may choose (the model, and with it the search's lower limit, only grows with the extent).
  // Its layout checks are not the library's.
  static std::optional<LaminatedPanelGrid> WithLeastEdgeExtent(const ProjectParms& record, int units,
                                                               SearchBudget* budget = nullptr);
  // This panel, made by WithLeastEdgeExtent from `record`, at the edge extent of the record's own
  // calibration: what Of(record, ...) makes.
  std::optional<LaminatedPanelGrid> Calibrated(const ProjectParms& record, int units,
                                               SearchBudget* budget = nullptr) const;

  // At a crosscut angle (degrees) and spacing (ft), both as the library reads them.
  LaminatedGridVerdict At(double angleDeg, double spacingFt) const;
  // Whether every check passes at a crosscut angle (degrees) and spacing (ft), as At(...).Taken(). Each
  // check refuses a larger element sooner, and the element chosen lies between the search's limits: where
  // the smallest is refused, or the largest taken, the search is not run (a scan of every angle costs a
  // few milliseconds instead of tens).
  bool Takes(double angleDeg, double spacingFt) const;
  // At the record's own angle and spacing.
  LaminatedGridVerdict AsEntered() const;
  // Whether the layout refuses the panel at this angle and spacing (ft) for a reason that holds at
  // every greater spacing: from a spacing of the AMZ breadth on, the pillars whose values are read
  // lie in the first line alone and go down with the spacing (the bottom with them only under
  // development load, where they keep their height above it), the first line's upper corners stay,
  // and a development panel's first pillar one spacing up stays as high; judged at the smallest
  // element the grid search may choose, so that whatever element it chooses is refused too.
  // Also where the entry or a pillar is narrower than the smallest element the grid search may
  // choose: that element never shrinks as the spacing grows.
  bool RefusesEveryGreaterSpacing(double angleDeg, double spacingFt) const;

  // The items the smallest element the grid search may choose cannot hold whole, at the panel's own
  // angle and spacing: no element it chooses holds them either.
  struct Unresolved {
    bool entry = false;
    std::array<bool, kMaxNumberEntries> pillar{};  // [1..NumberEntries - 1]
    bool lengthAcross = false;                     // the pillar length across the crosscuts
    // Whether any pillar is, but pillar `except` (0: none excepted).
    bool AnyPillar(int except = 0) const {
      for (int k = 1; k < kMaxNumberEntries; ++k)
        if (k != except && pillar[static_cast<std::size_t>(k)]) return true;
      return false;
    }
    bool Any() const { return entry || lengthAcross || AnyPillar(); }
  };
  Unresolved UnresolvedAtSmallestElement() const;

  // What the panel's judgements have cost so far, in estimated nanoseconds (a search's budget counts
  // it, laminatedsearch.h; making the panel is spent where it is made).
  double WorkNs() const { return workNs_; }

  int LoadingCondition() const { return case_.lcond; }  // the library's, 1..4
  double angleDeg() const { return case_.phiDeg; }
  double spacingFt() const { return case_.xcutSpacingFt; }

private:
  LaminatedPanelGrid() = default;
  static std::optional<LaminatedPanelGrid> WithEdgeExtent(const ProjectParms& record, int units,
                                                          double edgeFt);
  const kvnm::GridSizeSearch& SearchBetween(double lower, double upper) const;
  kvnm::GridCase CaseAt(double angleDeg, double spacingFt) const;
  kvnm::GridExtents ExtentsOf(const kvnm::GridCase& atAngle) const;
  // The verdict at an angle and spacing as CaseAt sets them, in the model ExtentsOf gives them.
  LaminatedGridVerdict VerdictOf(const kvnm::GridCase& atAngle, const kvnm::GridExtents& extents) const;
  // The first grid or layout check that fails at an element of `elementFt` (kTaken for none), and in
  // `pillar` the pillar too narrow for it.
  LaminatedGridCheck CheckAt(const kvnm::GridCase& atAngle, double elementFt, int& pillar) const;
  // Whether the grid and layout checks pass at an element of `elementFt`.
  bool PassesAt(const kvnm::GridCase& atAngle, double elementFt) const;
  // The record at an angle and spacing (as At sets them) against the library's first line of
  // pillars, laid out from the library's origin.
  LaminatedGridCheck LayoutCheck(const kvnm::GridCase& atAngle, double elementFt) const;

  kvnm::GridCase case_;
  std::array<double, kMaxNumberEntries> centresFt_{};
  double edgeExtentFt_ = 0;
  bool leaveRowA_ = false, leaveRowB_ = false;
  mutable std::map<std::pair<double, double>, kvnm::GridSizeSearch> searches_;
  mutable double workNs_ = 0;
};

// The verdict of the record as entered; nothing where its values are left to other checks. The
// last record judged on a thread is remembered: the model's checks and the form ask once for each
// field of the same record.
std::optional<LaminatedGridVerdict> LaminatedGridVerdictOf(const ProjectParms& record, int units);

}  // namespace kovra
