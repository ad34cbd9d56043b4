// Result files of the solver and the unit labels they are written in: the
// per-seam element result files (".f1" .. ".f4") and the profile tables of
// the report.
#pragma once

#include <cstdio>

namespace nemba {

class CModelDat;

// Unit labels and factors by unit code (0 in/psi, 1 ft/psi, 2 m/Pa, 3 m/MPa)
// and the two column header lines of the element result files, built from
// the model's switches. A unit code outside 0..3 writes "Unit Code Out of
// Range in Input File - PU1" to standard output and the case ".OUT" and ends
// the process with exit code 1.
void SetUnits(CModelDat& model);

// Writes one result block (every element of the seam, i outer, j inner) of
// every seam into "<case folder>/<base>.f<seam>". selector 1 creates the
// files and writes their headers first; any other value appends. Returns 0,
// or 1 after "Error in Opening Output File - PES1" went to the case ".OUT".
int WriteElementResults(CModelDat& model, int selector);

// The profile table of each seam for step `step`; adds each seam's counts and
// seconds into the run's cumulative profile (record 0) while printing.
void PrintStepProfile(CModelDat& model, int step, std::FILE* report);
// The cumulative profile table of the whole run.
void PrintTotalProfile(const CModelDat& model, std::FILE* report);

}  // namespace nemba
