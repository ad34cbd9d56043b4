// Leave rows A and B, the pillar rows at the panel's edges left standing, and
// the active mining zone (AMZ) they leave: a rule the model's input checks, the
// parameter form and the plan share.
#pragma once

#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

struct AMZRowsRefusal {
  int row = 0;  // the row box to change: 0 row A, 1 row B
  std::string message;
};

// From development load on (loading condition 1 to 3) the models take rows A and
// B out of the AMZ; a panel whose left rows take every pillar row has no AMZ to
// give a factor for. The laminated model's calibration also needs a pillar
// row of a development panel of two entries. For a record of 2 to 10 entries
// that leaves no pillar row so, the ticked row and a message that names the
// rows and what to change, or nothing.
std::optional<AMZRowsRefusal> AMZRowsRefusalOf(const ProjectParms& record);

}  // namespace kovra
