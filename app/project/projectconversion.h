// Conversion of a project between the English (ft, psi, pcf) and the Metric
// (m, MPa, kN/m3) unit system.
//
// Converted: every length (entry height, depth, entry width, crosscut spacing,
// the used entry centres 1..N-1, AMZ breadth, gob extents, barrier widths,
// slab cuts, the two row widths), the coal strength and the unit weight.
// Angles and every other field stay. To Metric, lengths and the strength are
// rounded to 2 decimals and the unit weight to 3; to English everything to 2.
// Halves go to the even digit. The conversion is lossy by design: 900 psi
// becomes 6.21 MPa, which comes back as 900.68 psi.
#pragma once

#include <string>

#include "app/project/projectparms.h"

namespace kovra {

class Messages;
struct ProjectState;

// The record in the target system (UnitSystem); the caller knows it is in the other one.
ProjectParms ConvertProjectParms(const ProjectParms& parms, int target);

// The converted project's name: "Metric_" or "English_" before the file name,
// in the same folder. A project without a file keeps "Untitled" (Save asks for a name).
std::string ConvertedFileName(const std::string& fileName, int target);

// Converts the stored record, renames the project and marks it unsaved; the
// first save asks before it replaces a file that already has the new name.
// CalcParms, the title, the description and the data flags are not touched.
void ConvertProjectUnits(ProjectState& state, int target);

// The conversion dialog's steps, so the dialog only shows and forwards:
// on opening (message titles of dialog 13, history line) ...
void BeginFileConversion(Messages& messages);
// ... and on Convert (the conversion, then "Conversion Completed: ...").
void RunFileConversion(ProjectState& state, int target, Messages& messages);

}  // namespace kovra
