// CNemba3Nemba2DDoc: the one-row laminated model that calibrates a strain-hardening gob's final modulus.
//
// A line of 400 elements: coal, a gob of the given width, coal. The gob's final modulus is
// searched (bracketing by factors of 1.2, then regula falsi) until the average gob stress
// matches the goal stress. While it works the model keeps a log "<prefix>Nemba3Nemba2D.out"
// and an error file "<prefix>Nemba3Nemba2D.err"; the caller deletes both after a success.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/solver/retriedsolve.h"

namespace nemba {

// Failure results of CNemba3Nemba2DDoc::CalcGobModulus (any negative value is a failure).
enum GobModulusFailure : int {
  kGobLowSolveFailed = -1,      // a solve with the low modulus failed
  kGobHighSolveFailed = -2,     // a solve with the high modulus failed
  kGobSearchSolveFailed = -3,   // a solve inside the regula-falsi loop failed
  kGobSearchLimit = -12,        // the regula-falsi loop reached its iteration limit
  kGobBracketLimit = -13,       // no modulus within the bracket guard reaches the goal stress
  kGobFilesFailed = -14,        // a scratch file could not be created
  kGobUnitCodeOutOfRange = -15  // unit code outside 0..3
};

// Regula-falsi iteration count at which the search gives up.
inline constexpr int kGobMaxSearchIterations = 2000;
// Bracket widenings (each a factor of 1.2) at which the search gives up on either side.
inline constexpr int kGobMaxBracketSteps = 200;

// The average gob stress of one solve with the given final modulus, or nothing when the
// solve failed.
using GobStressResponse = std::function<std::optional<double>(double finalModulus)>;

class CNemba3Nemba2DDoc {
public:
  struct Material {
    int type = 0;
    std::array<double, 6> p{};  // p[1..5]
  };

  CNemba3Nemba2DDoc();
  ~CNemba3Nemba2DDoc();
  CNemba3Nemba2DDoc(const CNemba3Nemba2DDoc&) = delete;
  CNemba3Nemba2DDoc& operator=(const CNemba3Nemba2DDoc&) = delete;

  // Runs the whole calibration; the number of regula-falsi iterations (0 or more) with the
  // result in finalModulus, or a GobModulusFailure.
  int CalcGobModulus();
  // The same search over an injected response in place of the laminated solve (the
  // scratch files are still written).
  int CalcGobModulus(const GobStressResponse& response);

  // The scratch file paths: prefix + "Nemba3Nemba2D" + ".out" / ".err".
  std::string LogPath() const;
  std::string ErrorPath() const;

  // Steps of the calibration, public so that tests can run them one by one.
  bool OpenFiles();
  void CloseFiles();
  void AllocVectors();
  void FreeVectors();
  bool CreateGrid();
  void DefineMaterials();
  void FindPillars();
  void ApplyYieldZones(int a, int b);
  // 0 after a converged solve with the current gob modulus, else a negative code.
  int CalcSeamDisplacements();
  double AverageGobStress() const;

  // --- Inputs set by the caller.
  int unitCode = 0;      // 0 in/psi, 1 ft/psi, 2 m/Pa, 3 m/MPa
  std::string prefix;    // scratch-file prefix: the case file's full path
  double E = 3000000.0;  // rock mass modulus
  double nu = 0.25;      // rock mass Poisson's ratio
  double t = 600.0;      // lamination thickness
  double gradient = 0.09375;
  double H = 0.0;       // seam depth
  double h = 0.0;       // seam thickness
  double sigma0 = 0.0;  // overburden stress
  double coalStrength = 900.0;
  double coalModulus = 300000.0;
  double coalPoisson = 0.33;
  double coalPlasticModulus = 0.0;
  double gobInitialModulus = 100.0;
  double gobPeakStress = 4000.0;
  double gobHeightFactor = 1.0;
  double gobPoisson = 0.33;
  double gobWidth = 0.0;  // W
  double goalStress = 0.0;

  // --- Result.
  double finalModulus = 100000.0;  // the low start modulus, then the result
  double resultModulus = 0.0;      // copy of the result
  // After kGobBracketLimit: the average gob stress of the last modulus the bracket reached,
  // the least (a goal below it) or the most (a goal above it) this gob carries.
  double boundStress = 0.0;

  // --- Fixed settings and the grid.
  int verbose = 1;
  int gobMaterial = 12;
  int nYieldZones = 10;
  int n = 400;
  double elementWidth = 60.0;  // w
  double modelWidth = 0.0;
  double sideWidth = 0.0;  // D
  int firstGobElement = 1, lastGobElement = 1, nGobElements = 1, nSideElements = 0;
  int eastBoundary = 1, westBoundary = 1;
  double lambda = 0.0;
  double highStartModulus = 1000000.0;
  double omega = 1.65;
  double displacementTolerance = 1e-8;
  double stressTolerance = 0.01;
  int maxSweeps = 100000;                // of one solve, across its retries
  std::array<Material, 13> materials{};  // materials 1..12 at [1..12]

  // --- Work vectors: codes [1..n], integer codes [1..n], displacements [0..n+1],
  // stresses [1..n], pillar flags [1..n].
  std::vector<char> codes;
  std::vector<int> intCodes;
  std::vector<double> u;
  std::vector<double> stress;
  std::vector<int> pillarFlags;

private:
  int Search(const GobStressResponse& response);
  std::optional<double> SolveWith(double modulus);
  void SetIntCodes();
  SolveOutcome SolveSeam(const SolveAttempt& attempt);
  int ElementStress();
  void PrintModelData();
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));

  RetriedSolve retries_ =
      CalibrationRetries(1.65);  // the over-relaxation of the next solve: omega until a solve needed less
  std::FILE* log_ = nullptr;
  std::FILE* err_ = nullptr;
};

}  // namespace nemba
