// The traditional model's retreat loads that turn negative, as a rule that the
// model's input checks and the parameter form's checks both apply.
#pragma once

#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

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

}  // namespace kovra
