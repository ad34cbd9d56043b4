// What the two overburden models cannot take, as rules that the model's input
// checks and the parameter form's checks both apply: the retreat loads of the
// traditional model that turn negative, and the inputs the laminated model's
// library refuses.
#pragma once

#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

// ---- Traditional model --------------------------------------------------------

enum class RetreatLoadCause {
  kSlabCutsTooWide,    // wider than the front abutment carries at this cover and angle
  kActiveGobTooShort,  // the active gob, too short, limits the front abutment
};

struct RetreatLoadFault {
  RetreatLoadCause cause = RetreatLoadCause::kSlabCutsTooWide;
  std::string message;  // the cause, the load that turns negative and what to change
};

// In the retreat pass the active gob's front abutment loads the AMZ and hands a
// strip to each slab cut; what it does not put on the AMZ is left for the
// remnant barriers. The first of these loads that turns negative for `record`
// (project unit system `units`) as entered - a slab strip's load, the load on
// the AMZ, the load left for a remnant - or nothing when none does. Expects a
// record that passes every other check.
std::optional<RetreatLoadFault> RetreatLoadFaultOf(const ProjectParms& record, int units);

// ---- Laminated model (overburden model 1 or 2) --------------------------------
//
// The library reads every value as the case file writes it (15 significant
// digits, lengths of a Metric case converted to feet), so each rule looks at
// the value it will read.

bool UsesLaminatedModel(const ProjectParms& record);

// A crosscut angle below 30 degrees.
bool LaminatedRefusesXcutAngle(double degrees);

// An abutment angle below 10 degrees (0 excepted: the library reads it as 21),
// of any gob, whether or not the loading condition uses it.
bool LaminatedRefusesAbutmentAngle(double degrees);

// One active retreat section without an active gob.
bool LaminatedRefusesActiveGobExtent(const ProjectParms& record);

// A development panel at 90 degrees has one grid size, 1 ft, and an entry as
// wide as a cell leaves the grid search without a size.
bool LaminatedRefusesEntryWidth(const ProjectParms& record, int units);

// A development panel of two entries with rows A and B both left has no width
// left for the library's calibration.
bool LaminatedRefusesRowsAAndB(const ProjectParms& record);

struct LeaveRowRefusal {
  int row = 0;  // 0..3 for rows A..D
  std::string message;
};

// A leave row the loading condition has no side gob for (row C without the
// first side gob under one active retreat section, row D without the second),
// or a row flag that is neither 0 nor 1: the row and its message, or nothing.
std::optional<LeaveRowRefusal> LaminatedRowRefusal(const ProjectParms& record);

}  // namespace kovra
