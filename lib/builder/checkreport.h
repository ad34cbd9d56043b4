// CheckReport: the builder's check report, the first part of a case's ".OUT".
//
// Lists every record input as the builder understood it (feet and psi), the calibration
// and model-extent figures, the grid-size result and the material calibration.
#pragma once

#include <string>

namespace nemba {

class CKOVRADat;

// The report text of a case whose model input file was written.
std::string FormatCheckReport(CKOVRADat& kovra);

// Replaces the case ".OUT" with the report: 0 when written; 1 when the file cannot be
// opened; 2 when its first lines cannot be written (messages KOVRA_PI1d, KOVRA_PI2d).
int WriteCheckReport(CKOVRADat& kovra);

}  // namespace nemba
