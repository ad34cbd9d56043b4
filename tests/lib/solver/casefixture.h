// A small hand-written model input in a temporary case folder, read into a
// model of its own, for the solution driver's tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lib/solver/cmodeldat.h"

namespace nemba::test {

struct CaseInput {
  // Code map of each step, north row first, one character per element.
  std::vector<std::vector<std::string>> steps;
  int maxIterations = 2000000;
  double tolerance = 1e-5;
  int unitCode = 1;
  int energy = 0;                                         // the energy switch of the flow-control line
  int surfaceEffects = 0;                                 // the surface-effects switch
  int offSeamPlanes = 0;                                  // off-seam planes selected
  std::string offSeamLine;                                // written after the boundary line when not empty
  std::string gobLine = "5, 100, 300000, 4000, 1, 0.25";  // material 3, 'C'
};

// Solid coal 'A' (linear elastic), pillar coal 'B' (elastic-plastic, flat
// beyond 1548 psi at 0.00516) and gob 'C' (strain-hardening); inches and psi;
// element width 30, seam height 72, overburden 1.1/12 psi per inch at 9600.
CaseInput TwoPillarCase();

class CaseFolder {
public:
  explicit CaseFolder(const std::string& name);
  ~CaseFolder();
  // Writes "<name>.INP" and points the model at it; returns the reader's result.
  int Read(CModelDat& model, const CaseInput& input);
  std::filesystem::path Path(const std::string& suffix) const { return folder_ / (name_ + suffix); }
  std::string Text(const std::string& suffix) const;

private:
  std::filesystem::path folder_;
  std::string name_;
};

// Lines of a text, each with its line end.
std::vector<std::string> Lines(const std::string& text);

}  // namespace nemba::test
