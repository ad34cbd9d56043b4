// InpWriter: the model input file (".INP") of a case: header with the material table, then one code grid per
// step.
//
// The file is the solver's only view of the case. An English case is written in inches and
// psi (unit code 1), a metric case in metres and pascals (unit code 2); the case's own
// values stay in feet and psi, the conversions work on a copy.
#pragma once

#include <string>

#include "lib/builder/materialmodels.h"
#include "lib/builder/rastermaterials.h"
#include "lib/solver/arrays.h"

namespace nemba {

class CKOVRADat;

// Pascals per psi and inches per metre of the metric model file.
inline constexpr double kPascalPerPsi = 6894.759086775369;
inline constexpr double kInchesPerMetre = 39.3700787;

// Writes the header (replacing any earlier file) after SetNembaDefaults; sets kovra.nx and
// kovra.ny to the element counts cut down to multiples of 10. false after a message when
// the file cannot be created or the materials cannot be defined (the file is removed).
bool WriteInpHeader(CKOVRADat& kovra, const GobCalibrator& calibrate = DefaultGobCalibrator());

// Rasterises the current mining step (kovra.MiningStep) and appends its code grid; after
// the grid of step LCOND one empty line closes the file. false after a message.
bool WriteInpGrid(CKOVRADat& kovra);

// The header text of a model already in the file's units (lines 1 to the boundary line).
std::string FormatInpHeader(const MaterialModels& fileModel, int sort, int nx, int ny);

// Unit conversions of the file, on a copy of the case's model.
void ConvertUnitsForInp(MaterialModels& m);  // feet to inches (unit code 1)
void EnglishToSI(MaterialModels& m);         // inches and psi to metres and pascals (unit code 2)
void SIToEnglish(MaterialModels& m);         // the inverse of EnglishToSI

// What the raster and the yield zones need of the material table.
RasterMaterials RasterMaterialsOf(const MaterialModels& m);

// The grid lines of one step: rows 1..ny of columns 1..nx, each ended by "\n" (a NUL code is
// not written).
std::string FormatStepGrid(const CMatrix& codes, int nx, int ny);

}  // namespace nemba
