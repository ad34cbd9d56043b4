// Synthetic seam models for the kernel tests and the solver benchmark: solid
// coal around a panel of entries and crosscuts with yield-zone ribs, and a gob
// over part of the panel.
#pragma once

#include "lib/solver/materiallaw.h"
#include "lib/solver/seamsolver.h"
#include "tests/lib/solver/referencesor.h"

namespace nemba::test {

struct SyntheticModel {
  ReferenceSeam seam;
  SorSettings settings;
  MaterialTable materials{};
};

// Materials: 'A' linear elastic coal, 'B' elastic-plastic rib coal, 'C'
// strain-softening coal of the second rib ring, 'D' strain-hardening gob;
// English units (inches, psi), overburden 880 psi.
// withGob: the upper half of the panel is gob instead of pillars.
SyntheticModel MakeSyntheticModel(int nx, int ny, bool withGob = true);

}  // namespace nemba::test
