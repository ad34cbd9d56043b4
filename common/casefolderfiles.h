// The files the library writes into a case folder, each named after the case's base: the library
// names them from here, and the program removes exactly these names when it stops a run.
#pragma once

#include <string>
#include <string_view>

namespace kvnm {

enum class CaseFolderFile {
  kModelInput,            // base.INP
  kReport,                // base.OUT: errors, the check report and the solver's report
  kDrawing,               // base.DXF
  kOffSeamStresses,       // base.sms
  kSeamResults,           // base.f<seam>
  kOffSeamDisplacements,  // base.of<plane>
  kStepCodes,             // base_Step<step>.chr
  kCalibrationLog,        // baseNemba3Nemba2D.out
  kCalibrationErrors,     // baseNemba3Nemba2D.err
};

// The name of `file` for `base`; `number` (from 1) is the seam, plane or step
// of the numbered ones and is ignored by the others.
std::string CaseFolderFileName(std::string_view base, CaseFolderFile file, int number = 0);

// Whether `name` (a file name, no folder) is one the library writes for
// `base`: one of the names above, a numbered one with a number from 1 and no
// leading zero. Nothing else that merely begins with the base ("base copy.DXF",
// "base-notes.txt", "basement.txt") is.
bool IsCaseFolderFileName(std::string_view base, std::string_view name);

}  // namespace kvnm
