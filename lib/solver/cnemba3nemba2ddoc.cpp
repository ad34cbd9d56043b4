// The one-row laminated gob calibration model: grid, materials, seam solve and the modulus search.
#include "lib/solver/cnemba3nemba2ddoc.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <new>

#include "common/casefolderfiles.h"
#include "lib/solver/arrays.h"
#include "lib/solver/materiallaw.h"
#include "lib/solver/stallwatch.h"

namespace nemba {
namespace {

// Integer code of an element with no material: '1' gives '1' - 22 = 27 under IntegerCode, the
// character AllocVectors fills in and CreateGrid gives the two gob end elements.
constexpr int kOpenCode = 27;
// A code that ElementStress refuses outright (ES1), just like any negative code.
constexpr int kRefusedCode = 26;

// Maps a material number to its code character: 1..27 map to 'A' onward (12 gives 'L'), higher
// numbers to material + 21, so 28 gives '1'.
char MaterialLetter(int material) {
  return static_cast<char>(material <= 27 ? 'A' + material - 1 : material + 21);
}

// Letters give 0 for 'A' up to 11 for 'L'; other characters lose 22, so '1' gives 27. The rest of
// the file indexes materials by this code + 1.
int IntegerCode(char c) {
  return c >= 'A' ? c - 'A' : c - 22;
}

// Rounds to the nearest integer with halves going up: 21.19 gives 21, 2.5 gives 3, -0.5 gives 0.
int RoundHalfUp(double value) {
  const double whole = std::floor(value);
  return static_cast<int>(whole) + (value - whole >= 0.5 ? 1 : 0);
}

}  // namespace

CNemba3Nemba2DDoc::CNemba3Nemba2DDoc() = default;

CNemba3Nemba2DDoc::~CNemba3Nemba2DDoc() {
  CloseFiles();
}

std::string CNemba3Nemba2DDoc::LogPath() const {
  return kvnm::CaseFolderFileName(prefix, kvnm::CaseFolderFile::kCalibrationLog);
}

std::string CNemba3Nemba2DDoc::ErrorPath() const {
  return kvnm::CaseFolderFileName(prefix, kvnm::CaseFolderFile::kCalibrationErrors);
}

// Writes only in verbose mode and only after OpenFiles has opened the log; otherwise the message
// is dropped.
void CNemba3Nemba2DDoc::Log(const char* format, ...) {
  if (!verbose || !log_) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(log_, format, args);
  va_end(args);
}

void CNemba3Nemba2DDoc::Error(const char* format, ...) {
  if (!verbose || !err_) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(err_, format, args);
  va_end(args);
}

// Must run before AllocVectors and CreateGrid. Besides opening the files, it sets the fixed
// calibration settings and converts the inputs in place (unit code 1: lengths times 12 into
// inches, gradient per inch; 3: stresses from MPa to Pa).
bool CNemba3Nemba2DDoc::OpenFiles() {
  CloseFiles();
  log_ = std::fopen(LogPath().c_str(), "wt");
  err_ = std::fopen(ErrorPath().c_str(), "wt");
  // Unbuffered, so each message reaches its file as soon as it is written.
  if (log_) std::setvbuf(log_, nullptr, _IONBF, 0);
  if (err_) std::setvbuf(err_, nullptr, _IONBF, 0);
  coalPlasticModulus = 0.0;
  nYieldZones = 10;
  gobMaterial = 12;
  eastBoundary = westBoundary = 1;
  coalPoisson = 0.33;
  gobHeightFactor = 1.0;
  gobPoisson = 0.33;
  omega = 1.65;
  // The retry plan is built from the over-relaxation factor set just above, so omega has to be set
  // first.
  retries_ = CalibrationRetries(omega);
  maxSweeps = 100000;
  if (unitCode == 1) {
    t *= 12.0;
    H *= 12.0;
    h *= 12.0;
    gobWidth *= 12.0;
    gradient /= 12.0;
  } else if (unitCode == 3) {
    for (double* stressValue : {&E, &gradient, &sigma0, &coalStrength, &coalModulus, &goalStress})
      *stressValue *= 1000000.0;
  }
  // Lambda needs t already in solver units: t = 12 in and nu = 0.33 give sqrt(144 / (12 * 0.8911))
  // ≈ 3.67.
  lambda = std::sqrt(t * t / (12.0 * (1.0 - nu * nu)));
  const bool english = unitCode == 0 || unitCode == 1;
  // Unit codes 0 and 1 take psi-scale moduli and tolerances, the others Pa-scale ones.
  // finalModulus is also where Search starts its low end.
  finalModulus = english ? 100000.0 : 2e9;
  highStartModulus = english ? 1000000.0 : 2e10;
  displacementTolerance = english ? 1e-8 : 1e-10;
  stressTolerance = english ? 0.01 : 1000.0;
  // The search must not run on without its log and error file.
  return log_ && err_;
}

void CNemba3Nemba2DDoc::CloseFiles() {
  if (log_) std::fclose(log_);
  if (err_) std::fclose(err_);
  log_ = err_ = nullptr;
}

void CNemba3Nemba2DDoc::AllocVectors() {
  try {
    // Index 0 is unused in every vector; codes start as '1' (open) until CreateGrid writes
    // elements 1..n.
    codes.assign(static_cast<std::size_t>(n) + 1, '1');
    intCodes.assign(static_cast<std::size_t>(n) + 1, 0);
  } catch (const std::bad_alloc&) {
    FatalError("allocation failure in ivector()");
  }
  try {
    // u has two extra slots, 0 and n + 1, for the ghost elements that SolveSeam sets from the
    // boundary flags.
    u.assign(static_cast<std::size_t>(n) + 2, 0.0);
    stress.assign(static_cast<std::size_t>(n) + 1, 0.0);
    pillarFlags.assign(static_cast<std::size_t>(n) + 1, 0);
  } catch (const std::bad_alloc&) {
    FatalError("allocation failure in dvector()");
  }
}

void CNemba3Nemba2DDoc::FreeVectors() {
  codes = {};
  intCodes = {};
  u = {};
  stress = {};
  pillarFlags = {};
}

void CNemba3Nemba2DDoc::SetIntCodes() {
  for (int i = 1; i <= n; ++i) intCodes[i] = IntegerCode(codes[i]);
}

bool CNemba3Nemba2DDoc::CreateGrid() {
  if (unitCode == 0 || unitCode == 1) {
    // Each side barrier is twice 9.3 sqrt(H) with H in feet. H is in inches here, so H = 1200 in
    // gives 2 * 9.3 * 10 * 12 = 2232 in.
    sideWidth = 2.0 * 9.3 * std::sqrt(H / 12.0) * 12.0;
  } else if (unitCode == 2 || unitCode == 3) {
    // The same 9.3 sqrt(H) rule with H in feet, the width back in metres.
    sideWidth = 2.0 * 9.3 * std::sqrt(H / 0.3048) * 0.3048;
  } else {
    Error("Unit Code Out of Range in Grid Creation Routine - CG1\n");
    return false;
  }
  modelWidth = 2.0 * sideWidth + gobWidth;
  // Worked through with n = 100 and gobWidth = 1200: the model is 5664 wide, the trial width
  // 56.64, giving 21 gob elements of 57.14 and 39 side elements. The gob spans elements 40..60,
  // and element 100 stays in the east barrier.
  const double trialWidth = modelWidth / n;
  nGobElements = RoundHalfUp(gobWidth / trialWidth);
  // At least one gob element keeps elementWidth finite and the divisor in AverageGobStress
  // nonzero.
  if (nGobElements < 1) nGobElements = 1;
  elementWidth = gobWidth / nGobElements;
  nSideElements = static_cast<int>(sideWidth / elementWidth);
  // When two whole barriers do not fit, the sides share what is left of the n elements; any
  // leftover element stays coal at the east end.
  if (2 * nSideElements + nGobElements > n) nSideElements = (n - nGobElements) / 2;
  firstGobElement = nSideElements + 1;
  lastGobElement = nSideElements + nGobElements;
  for (int i = 1; i <= n; ++i)
    codes[i] = (i >= firstGobElement && i <= lastGobElement) ? MaterialLetter(gobMaterial) : 'A';
  // The gob's two end elements become open elements (code 27): FindPillars treats them as
  // non-coal, and they carry no stress until closed.
  codes[firstGobElement] = '1';
  codes[lastGobElement] = '1';
  // Order matters here. DefineMaterials needs elementWidth, and FindPillars reads the integer
  // codes and the material table, then rewrites character codes in its yield zones, so the integer
  // codes are rebuilt afterwards.
  SetIntCodes();
  DefineMaterials();
  FindPillars();
  SetIntCodes();
  return true;
}

// Builds the material table at index code + 1: [1] is elastic coal for code 0 ('A'), [2..11] the
// elastic-plastic yield materials for codes 1..10, and [12] the strain-hardening gob for code 11
// ('L').
void CNemba3Nemba2DDoc::DefineMaterials() {
  materials = {};
  materials[1].type = 1;
  materials[1].p = {0.0, coalModulus, coalPoisson, 0.0, 0.0, 0.0};
  for (int k = 1; k <= 10; ++k) {
    // Yield material k sits x from the rib, so k = 10 is the element at the rib, half an element
    // width out. Its peak grows with x / h from 0.64 times coalStrength, and its peak strain is
    // peak / coalModulus.
    const double x = (10 - k + 0.5) * elementWidth;
    const double peak = coalStrength * (0.64 + 2.16 * x / h);
    materials[k + 1].type = 3;
    materials[k + 1].p = {0.0, peak, peak / coalModulus, coalPlasticModulus, coalPoisson, coalModulus};
  }
  materials[12].type = 5;
  // p[2], the gob's final modulus, is the value that SolveWith overwrites for each trial of the
  // search.
  materials[12].p = {0.0, gobInitialModulus, finalModulus, gobPeakStress, gobHeightFactor, gobPoisson};
}

void CNemba3Nemba2DDoc::FindPillars() {
  // Coal means a code 0..11 whose material type is 1..3; open elements, gob and unknown codes end
  // a pillar.
  auto isCoal = [this](int i) {
    const int code = intCodes[i];
    if (code == kOpenCode || code < 0 || code > 11) return false;
    return materials[code + 1].type < 4;
  };
  int start = 0;
  // Flags are 0 for non-coal, 1 inside a pillar, 2 for its first element and 3 for its last. A
  // one-element pillar ends up as 3, because the end flag is written second.
  for (int i = 1; i <= n; ++i) {
    if (!isCoal(i)) {
      pillarFlags[i] = 0;
      if (start) {
        pillarFlags[start] = 2;
        pillarFlags[i - 1] = 3;
        ApplyYieldZones(start, i - 1);
        start = 0;
      }
      continue;
    }
    pillarFlags[i] = 1;
    if (!start) start = i;
  }
  // A pillar still open at the east edge ends at element n.
  if (start) {
    pillarFlags[start] = 2;
    pillarFlags[n] = 3;
    ApplyYieldZones(start, n);
  }
}

// Rewrites the ends of pillar a..b that face an opening with yield letters: the rib element gets
// 'A' + z, the material with the lowest peak, and each element inward gets one less.
void CNemba3Nemba2DDoc::ApplyYieldZones(int a, int b) {
  const int z = nYieldZones;
  auto letter = [](int value) { return static_cast<char>('A' + value); };
  // A pillar spanning the whole grid faces no opening and keeps its codes.
  if (a == 1 && b == n) return;
  // A pillar touching the west edge opens only at b: with b = 39 and z = 10, this writes 'K' at 39
  // down to 'B' at 30.
  if (a == 1) {
    for (int i = b, v = z; i >= std::max(1, b - z + 1); --i, --v) codes[i] = letter(v);
  } else if (b == n) {
    for (int i = a, v = z; i <= std::min(n, a + z - 1); ++i, --v) codes[i] = letter(v);
  } else {
    // An interior pillar yields from both ends, at most z elements each and no further than its
    // middle. For example, a = 5 and b = 12 give m = 8, writing 'K', 'J', 'I', 'H' inward from
    // each end until they meet.
    const int m = std::min((a + b) / 2, a + z - 1);
    for (int d = 1; d <= m - a + 1; ++d) {
      codes[a - 1 + d] = letter(z - d + 1);
      codes[b - d + 1] = letter(z - d + 1);
    }
  }
}

// Stress of each element from its strain u / h under its material's law. The next displacement
// sweep reads these values. Returns 0, or 1..3 for a code or material type it cannot take.
int CNemba3Nemba2DDoc::ElementStress() {
  for (int i = 1; i <= n; ++i) {
    const double e = u[i] / h;
    const int code = intCodes[i];
    if (code == kOpenCode) {
      // An open element takes no load until its closure exceeds the seam thickness (strain above
      // 1). After that it moves a tenth of the way per sweep toward (e - 1) E.
      stress[i] = e <= 1.0 ? 0.0 : 0.9 * stress[i] + 0.1 * (e - 1.0) * E;
      continue;
    }
    if (code == kRefusedCode || code < 0) {
      Error("Material Code Out of Range in Element Stress Routine - ES1\n");
      return 1;
    }
    if (code > 11) {
      Error("Material Code Out of Range in Element Stress Routine - ES2\n");
      return 2;
    }
    const Material& m = materials[code + 1];
    const auto& p = m.p;
    switch (m.type) {
      case 1:
        stress[i] = p[1] * e;
        break;
      case 2:
        // Strain-softening: linear up to peak p[1] at strain p[2], then a straight line down to
        // residual p[3] at strain p[4], and constant after that.
        stress[i] = e < p[2]   ? p[1] / p[2] * e
                    : e < p[4] ? p[1] + (e - p[2]) / (p[4] - p[2]) * (p[3] - p[1])
                               : p[3];
        break;
      case 3:
        // Elastic-plastic: linear up to p[1] at strain p[2], then slope p[3], the plastic modulus,
        // which OpenFiles sets to 0.
        stress[i] = e < p[2] ? p[1] / p[2] * e : p[1] + (e - p[2]) * p[3];
        break;
      case 4: {
        // The bi-linear gob scales the strain by p[4], then applies the same two-slope law as type
        // 3.
        const double r = e / p[4];
        stress[i] = r < p[2] ? p[1] / p[2] * r : p[1] + (r - p[2]) * p[3];
        break;
      }
      case 5:
        stress[i] = StrainHardeningGobStress({kStrainHardeningGob, p[1], p[2], p[3], p[4], p[5]}, e);
        break;
      case 6:
        stress[i] = p[1] * e / p[3];
        break;
      default:
        Error("Material Code Out of Range in Element Stress Routine - ES3\n");
        return 3;
    }
  }
  return 0;
}

SolveOutcome CNemba3Nemba2DDoc::SolveSeam(const SolveAttempt& attempt) {
  const double relaxation = attempt.Relaxation();
  // K = w^2 * relaxation / (lambda * E); it scales how far the imbalance stress - sigma0 moves
  // each displacement.
  const double K = 2.0 / (lambda * E) * elementWidth * elementWidth * relaxation / 2.0;
  SorControl control = attempt.Control(displacementTolerance);
  StallWatch stall(displacementTolerance, attempt.maxSweeps);
  for (int sweep = 1;; ++sweep) {
    // An element code the stresses cannot take fails every retry alike.
    if (ElementStress() != 0) return {SorControl::State::kDiverged, sweep};
    // A flag of 1 copies the edge displacement (zero slope), and any other value pins the ghost at
    // zero. This is redone every sweep because u[1] and u[n] change.
    u[0] = westBoundary == 1 ? u[1] : 0.0;
    u[n + 1] = eastBoundary == 1 ? u[n] : 0.0;
    double largest = 0.0;
    int where = 0;
    // A change that is not a number never passes for the largest, so the
    // displacements themselves are checked: a solve gone to NaN has diverged.
    bool allFinite = true;
    for (int i = 1; i <= n; ++i) {
      // Updated in place from west to east, so u[i - 1] already holds this sweep's value: an
      // over-relaxed average of the neighbours minus the stress term.
      const double next =
          (relaxation / 2.0) * (u[i - 1] + u[i + 1]) + (1.0 - relaxation) * u[i] - K * (stress[i] - sigma0);
      const double change = next - u[i];
      allFinite = allFinite && std::isfinite(next);
      u[i] = next;
      // The largest change keeps its sign and its element, for the log and for the stall check.
      if (std::fabs(change) > std::fabs(largest)) {
        largest = change;
        where = i;
      }
    }
    const bool finite = allFinite && std::isfinite(largest);
    if (finite && sweep % 100 == 0)
      Log("Interation = %i, Maximum Displacement Error = %g, at grid element %i \n", sweep, largest, where);
    const SorControl::State state = control.Check(sweep, largest, finite);
    // A solve that leaves the numbers has failed; it must not pass as converged.
    if (state == SorControl::State::kDiverged) Error("Solution diverged in the Seam Solve - SS2\n");
    if (state == SorControl::State::kIterationLimit) {
      Log("Maximum Number of Iterations (%i) Reached \n\n", maxSweeps);
      Error("Maximum Number of Iterations (%i) Reached \n\n", maxSweeps);
    }
    // Stall detection runs only while the control still asks for sweeps; a stall ends this attempt
    // at once.
    if (state == SorControl::State::kIterate && stall.Stalled(sweep, largest, where, 1)) {
      Log("The Seam Solve stalled at Iteration %i \n\n", sweep);
      return {SorControl::State::kStalled, sweep};
    }
    if (state != SorControl::State::kIterate) return {state, sweep, control.Rate()};
  }
}

int CNemba3Nemba2DDoc::CalcSeamDisplacements() {
  Log("Calculating Seam Displacements \n\n");
  // Snapshot taken before the first attempt; each retry restores it, so every attempt starts from
  // the same displacements and stresses.
  const std::vector<double> uStart = u, stressStart = stress;
  // The stresses of a sweep are those of the sweep before, so a stiff gob (the high
  // moduli that a wide gob under shallow cover needs) makes the over-relaxed sweeps swing
  // without end: the retries solve the same equations again from the same start.
  const SolveOutcome outcome = retries_.Run(
      maxSweeps, 0.0,
      [&](const SolveAttempt& attempt) {
        if (attempt.retry) {
          u = uStart;
          stress = stressStart;
        }
        return SolveSeam(attempt);
      },
      [&](const SolveOutcome&, const SolveMethod& next) {
        Log("Solving again with an Over-Relaxation Factor of %g \n\n", next.relaxation);
      });
  if (outcome.state != SorControl::State::kSuccess) {
    CloseFiles();
    // Any failure closes the log and error files: -12 marks the iteration limit, and -11 every
    // other failed state.
    return outcome.state == SorControl::State::kIterationLimit ? -12 : -11;
  }
  Log("\nThe Seam took %i Iterations to Converge \n\n", outcome.sweeps);
  return 0;
}

double CNemba3Nemba2DDoc::AverageGobStress() const {
  double sum = 0.0;
  // The mean includes the two open end elements at firstGobElement and lastGobElement; CreateGrid
  // keeps nGobElements at least 1.
  for (int i = firstGobElement; i <= lastGobElement; ++i) sum += stress[i];
  return sum / nGobElements;
}

// One trial of the search. Sets the gob's final modulus, solves the seam starting from what the
// previous trial left in u and stress, and yields the mean gob stress, or nothing when the solve
// fails or the mean is not finite.
std::optional<double> CNemba3Nemba2DDoc::SolveWith(double modulus) {
  materials[gobMaterial].p[2] = modulus;
  if (CalcSeamDisplacements() != 0) return std::nullopt;
  const double average = AverageGobStress();
  if (!std::isfinite(average)) return std::nullopt;
  return average;
}

// Full calibration: files and unit conversion, then vectors, grid and materials, then the search
// with the seam model as its response. The vectors are emptied on every path after allocation;
// each failing path and Search close the files.
int CNemba3Nemba2DDoc::CalcGobModulus() {
  if (!OpenFiles()) {
    CloseFiles();
    return kGobFilesFailed;
  }
  AllocVectors();
  if (!CreateGrid()) {
    CloseFiles();
    FreeVectors();
    return kGobUnitCodeOutOfRange;
  }
  PrintModelData();
  Log("Starting iteration to calculate gob modulus\n\n");
  const int result = Search([this](double modulus) { return SolveWith(modulus); });
  FreeVectors();
  return result;
}

// Runs the same search against a caller's response, without a grid or vectors. OpenFiles still
// sets the tolerances, starting moduli and unit conversion that the search reads.
int CNemba3Nemba2DDoc::CalcGobModulus(const GobStressResponse& response) {
  if (!OpenFiles()) {
    CloseFiles();
    return kGobFilesFailed;
  }
  Log("Starting iteration to calculate gob modulus\n\n");
  return Search(response);
}

// Finds the gob modulus whose response meets goalStress within stressTolerance, treating the
// response as growing with modulus. It widens a bracket around the goal, then narrows it by false
// position. Returns the number of trials, or a kGob code after closing the files.
int CNemba3Nemba2DDoc::Search(const GobStressResponse& response) {
  auto fail = [this](int code) {
    CloseFiles();
    return code;
  };
  const double goal = goalStress;
  double eHi = highStartModulus;
  std::optional<double> s = response(eHi);
  if (!s) return fail(kGobHighSolveFailed);
  double sHi = *s;
  double eLo = finalModulus;
  s = response(eLo);
  if (!s) return fail(kGobLowSolveFailed);
  double sLo = *s;

  // Bracket the goal; a goal that no modulus reaches would widen the bracket without end.
  for (int steps = 0; goal > sHi; ++steps) {
    if (steps >= kGobMaxBracketSteps) {
      Error("Maximum Number of Bracket Steps (%i) Reached in Gob Modulus Calculation \n\n",
            kGobMaxBracketSteps);
      boundStress = sHi;
      return fail(kGobBracketLimit);
    }
    eLo = eHi;
    sLo = sHi;
    eHi *= 1.2;
    if (!(s = response(eHi))) return fail(kGobHighSolveFailed);
    sHi = *s;
  }
  // In the same way, while even the low modulus gives more than the goal, the bracket moves down
  // by dividing by 1.2.
  for (int steps = 0; sLo > goal; ++steps) {
    if (steps >= kGobMaxBracketSteps) {
      Error("Maximum Number of Bracket Steps (%i) Reached in Gob Modulus Calculation \n\n",
            kGobMaxBracketSteps);
      boundStress = sLo;
      return fail(kGobBracketLimit);
    }
    eHi = eLo;
    sHi = sLo;
    eLo /= 1.2;
    if (!(s = response(eLo))) return fail(kGobLowSolveFailed);
    sLo = *s;
  }

  auto interpolate = [&] {
    // A bracket of one stress already meets the goal at both ends.
    double e = sHi == sLo ? eLo : eLo + (goal - sLo) / (sHi - sLo) * (eHi - eLo);
    return e < 0.0 ? 100.0 : e;
  };
  double eTest = interpolate();
  Log("Iteration = %i, Stress Error = %g \n", 0, goal - sLo);
  Log("low stress = %g, goal stress = %g, high stress = %g \n", sLo, goal, sHi);
  Log("low modulus = %g, test modulus = %g, high modulus = %g \n\n", eLo, eTest, eHi);

  int count = 0;
  double current = sLo;
  // The first test compares the goal with the low stress, so if sLo is already within tolerance no
  // trial runs and the interpolated modulus is returned with count 0.
  while (std::fabs(goal - current) > stressTolerance) {
    ++count;
    if (count >= kGobMaxSearchIterations) {
      Error("Maximum Number of Iterations (%i) Reached in Gob Modulus Calculation \n\n",
            kGobMaxSearchIterations);
      return fail(kGobSearchLimit);
    }
    if (!(s = response(eTest))) return fail(kGobSearchSolveFailed);
    current = *s;
    Log("Iteration = %i, Stress Error = %g \n", count, goal - current);
    Log("low stress = %g, test stress = %g, high stress = %g, goal stress = %g \n", sLo, current, sHi, goal);
    Log("low modulus = %g, test modulus = %g, high modulus = %g \n\n", eLo, eTest, eHi);
    // The trial replaces whichever end lies on its side of the goal, so the bracket keeps
    // straddling it.
    if (current < goal) {
      eLo = eTest;
      sLo = current;
    } else {
      eHi = eTest;
      sHi = current;
    }
    eTest = interpolate();
  }
  // finalModulus, the low starting point, now holds the result, so a later search starts its low
  // end there.
  finalModulus = eTest;
  resultModulus = eTest;
  Log("Freeing Program Memory\n\n");
  CloseFiles();
  return count;
}

// Dumps the codes, flags, sizes and materials 1..gobMaterial to the log; a material type other
// than 1, 3 or 5 goes to the error file as number k - 1.
void CNemba3Nemba2DDoc::PrintModelData() {
  if (!verbose || !log_) return;
  Log("Seam Character Codes with Yield Zones Applied\n");
  for (int i = 1; i <= n; ++i) Log("%c", codes[i]);
  Log("\n");
  Log("Seam Integer Codes with Yield Zones Applied\n");
  for (int i = 1; i <= n; ++i) Log("%i", intCodes[i]);
  Log("\n");
  Log("Pillar Integer Codes \n");
  Log("The Integer Codes for Seam One\n");
  for (int i = 1; i <= n; ++i) Log("%i", pillarFlags[i]);
  Log("\n\n");
  Log("  GENERAL MODEL DATA (adjusted for units)\n\n");
  Log("  Width of Elements      -- %f\n", elementWidth);
  Log("  Number of Elements     -- %i\n", n);
  Log("  Seam Overburden        -- %f\n", H);
  Log("  Seam Thickness         -- %f\n\n", h);
  Log("  GOB PARAMETERS (adjusted for units)\n\n");
  Log("  Width of Gob               -- %f\n", gobWidth);
  Log("  Number of Gob Elements     -- %i\n", nGobElements);
  Log("  Width of Barrier           -- %f\n", sideWidth);
  Log("  Number of Barrier ELements -- %i\n", nSideElements);
  Log("  Number of Yield Zones      -- %i\n\n", nYieldZones);
  Log("  ROCK MASS PROPERTIES\n\n");
  Log("  Modulus of Elasticity      - %f\n", E);
  Log("  Poisson's Ratio            - %f\n", nu);
  Log("  Lamination Thickness       - %f\n", t);
  Log("  Lambda Value               - %f\n", lambda);
  Log("  Stress Gradient            - %f\n", gradient);
  Log("  Overburden Stress          - %f\n\n", sigma0);
  Log("  COAL AND YIELD ZONE PROPERTIES\n\n");
  Log("  Coal Strength         - %f\n", coalStrength);
  Log("  Coal Elastic Modulus  - %f\n", coalModulus);
  Log("  Coal Poisson's Ratio  - %f\n", coalPoisson);
  Log("  Coal Plastic Modulus  - %f\n\n", coalPlasticModulus);
  Log("  IN_SEAM MATERIAL PROPERTIES \n");
  Log("  The number of in-seam materials is: %i \n\n", gobMaterial);
  for (int k = 1; k <= gobMaterial; ++k) {
    const Material& m = materials[k];
    const auto& p = m.p;
    Log("  Material Number     - %i\n", k);
    switch (m.type) {
      case 1:
        Log("  Linear Elastic Coal\n");
        Log("  Elastic Modulus     - %12.5g\n  Poisson's Ratio     - %12.5g\n", p[1], p[2]);
        break;
      case 3:
        Log("  Elastic-Plastic Coal\n");
        Log("  Peak Stress         - %12.5g\n  Peak Strain         - %12.5g\n", p[1], p[2]);
        Log("  Plastic Modulus     - %12.5g\n  Poisson's Ratio      - %12.5g\n", p[3], p[4]);
        break;
      case 5:
        Log("  Strain Hardening Gob\n");
        Log("  Initial Modulus at Zero Stress - %12.5g\n  Final Modulus at Peak Stress   - %12.5g\n", p[1],
            p[2]);
        Log("  Upper Limit Stress             - %12.5g\n  Gob Height Factor              - %12.5g\n", p[3],
            p[4]);
        Log("  Poisson's Ratio                - %12.5g\n", p[5]);
        break;
      default:
        Error("Invalid Material Type #%i - Must Be Between 1 and 6 - PI3\n", k - 1);
        break;
    }
    Log("\n");
  }
  Log("  PROGRAM FLOW CONTROL PARAMETERS\n\n");
  Log("  Over-Relaxation Factor              -- %f\n", omega);
  Log("  Maximum No. of Iterations           -- %i\n", maxSweeps);
  Log("  Displacement Convergence Criterion  -- %8.5g\n", displacementTolerance);
  Log("  Stress Convergence Criterion        -- %f\n\n", stressTolerance);
  Log("  BOUNDARY CONDITION VALUES\n\n");
  Log("  The West Boundary Condition  -- %i\n", westBoundary);
  Log("  The East Boundary Condition  -- %i\n\n", eastBoundary);
}

}  // namespace nemba
