// The solution driver: passes, safety-factor stage, step output and the
// STABILITY FACTOR table of one case.
#include "lib/solver/solutiondriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/numbertext.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/elementcode.h"
#include "lib/solver/localminestiffness.h"
#include "lib/solver/materiallaw.h"
#include "lib/solver/offseam.h"
#include "lib/solver/panelmodellink.h"
#include "lib/solver/pillar.h"
#include "lib/solver/resultfiles.h"
#include "lib/solver/retriedsolve.h"
#include "lib/solver/safetyfactors.h"
#include "lib/solver/seamsolver.h"
#include "lib/solver/seamstate.h"

namespace nemba {
namespace {

constexpr int kInitialLevel = 3;

// What a pass gives instead of its sweep count when a seam's solve failed.
constexpr int kPassDiverged = -1;   // diverged, and no other relaxation was tried
constexpr int kPassUnsettled = -2;  // stalled or diverged at every relaxation tried

// Which calculation a code check belongs to; it names the routine in the
// fatal message.
enum class CodeCheck { kElementStress, kElementSafetyFactor };

class SolutionDriver {
public:
  explicit SolutionDriver(CModelDat& model)
      : m_(model), retries_({model.omega, SweepUpdate::kModel}, SeamRetryMethods(model.omega)) {}
  int Run();

private:
  int SolveStep(int step);
  // One SOR solution of every seam at `level`; the largest sweep count, or
  // kPassDiverged / kPassUnsettled when a seam's solve failed. lmsIndex >= 0 names the local mine stiffness
  // index in the report lines (when there are such pillars).
  int RunPass(int step, int level, int lmsIndex = -1);
  // The passes from detail level 3 down to 0; a SolveFailure.
  int RunDetailPasses(int step, int lmsIndex);
  // Local mine stiffness: mining pillar k out, and the bookkeeping after the
  // passes of index k (0: the unmined solution). CalcLms returns a SolveFailure.
  void InitLmsPillar(int k);
  int CalcLms(int step, int k);
  const Pillar* LmsPillarAt(int k) const;
  int OffSeamStage(int step);
  // The sweeps of one seam's solution, or kPassDiverged / kPassUnsettled.
  int SolveSeamSOR(int seam);
  SorSettings SeamSettings(int seam, const SolveAttempt& attempt) const;
  SorResult SolveLoadedSeam(int seam, const SolveAttempt& attempt);
  void SafetyFactorStage(int step, int seam);
  void CalcElementSafetyFactors(const SeamState& seam, int s);
  void CalcPillarSafetyFactors(const PillarList& pillars, const SeamState& seam, int s);
  void WriteStabilityFactorTable();
  void DeleteStepCodeFiles();

  void LoadSeam(int s);
  void StoreSeam(int s);
  // Ends the process on an element code the calculation cannot evaluate.
  void CheckCodes(int s, CodeCheck check);
  void CloseReport();
  [[noreturn]] void Fatal(const char* stdoutText, const std::string& outText, int exitCode);
  int FailCase(const char* message, int failure);
  // The case failure of a pass that gave kPassDiverged or kPassUnsettled.
  int FailPass(int pass) {
    return pass == kPassUnsettled ? FailCase(kUnsettledMessage, kSolveUnsettled)
                                  : FailCase("Solution diverged - SOR2", kSolveDiverged);
  }
  std::int64_t TimingPoint() { return lastTimingPoint_ = static_cast<std::int64_t>(std::time(nullptr)); }

  CModelDat& m_;
  std::FILE* report_ = nullptr;
  MaterialTable materials_{};
  SeamState seam_;                      // the seam being worked on, in the kernel's layout
  PillarList lmsPillars_;               // seam 1's pillars of the unmined solution of a step
  std::vector<char> minedPillarCodes_;  // the codes of the LMS pillar mined out now
  std::int64_t lastTimingPoint_ = 0;
  RetriedSolve retries_;  // the method the seam solves use now
  // By seam: the rate of fall of its last solve that stopped on what was left
  // to go, and the method it was solved by; the next pass continues it.
  struct KnownRate {
    SolveMethod method;
    double rate = 0.0;
  };
  std::array<KnownRate, kMaxSeams + 1> knownRates_{};
};

MaterialTable MakeMaterialTable(const CModelDat& m) {
  MaterialTable table{};
  for (int k = 0; k < kMaterialTableSize; ++k) {
    const Material& source = m.materials[k];
    table[k] = {source.type, source.p[1], source.p[2], source.p[3], source.p[4], source.p[5]};
  }
  return table;
}

void SolutionDriver::LoadSeam(int s) {
  if (seam_.Nx() != m_.nx || seam_.Ny() != m_.ny) seam_ = SeamState(m_.nx, m_.ny);
  for (int i = 0; i <= m_.nx + 1; ++i)
    for (int j = 0; j <= m_.ny + 1; ++j) seam_.U(i, j) = m_.convergence(s, i, j);
  for (int i = 1; i <= m_.nx; ++i) {
    for (int j = 1; j <= m_.ny; ++j) {
      seam_.Sigma(i, j) = m_.totalStress(s, i, j);
      seam_.Overburden(i, j) = m_.overburdenStressCube(s, i, j);
      seam_.Code(i, j) = static_cast<std::uint8_t>(ElementCodeIndex(m_.codes(s, i, j)));
    }
  }
}

void SolutionDriver::StoreSeam(int s) {
  for (int i = 0; i <= m_.nx + 1; ++i)
    for (int j = 0; j <= m_.ny + 1; ++j) m_.convergence(s, i, j) = seam_.U(i, j);
  for (int i = 1; i <= m_.nx; ++i)
    for (int j = 1; j <= m_.ny; ++j) m_.totalStress(s, i, j) = seam_.Sigma(i, j);
}

void SolutionDriver::Fatal(const char* stdoutText, const std::string& outText, int exitCode) {
  if (stdoutText) std::fputs(stdoutText, stdout);
  std::fflush(stdout);
  // The error writer replaces the ".OUT" that the report still has open.
  CloseReport();
  m_.WriteErrorToOut(outText);
  std::exit(exitCode);
}

int SolutionDriver::FailCase(const char* message, int failure) {
  CloseReport();
  m_.WriteErrorToOut(message);
  DeleteStepCodeFiles();
  return failure;
}

void SolutionDriver::CloseReport() {
  if (report_) std::fclose(report_);
  report_ = nullptr;
}

void SolutionDriver::CheckCodes(int s, CodeCheck check) {
  const CodeFault fault = FindCodeFault(seam_, materials_);
  if (fault.kind == CodeFault::Kind::kNone) return;
  std::string text = check == CodeCheck::kElementStress
                         ? "Material Code Out of Range in Element Stress Routine"
                         : "Material Code Out of Range in Element Safety Factor Routine";
  const int value = fault.kind == CodeFault::Kind::kUnknownCode
                        ? static_cast<unsigned char>(m_.codes(s, fault.i, fault.j))
                        : fault.code;
  char where[96];
  std::snprintf(where, sizeof where, "i = %i, j = %i, integer code = %i\n", fault.i, fault.j, value);
  if (fault.kind == CodeFault::Kind::kInvalidCode) {
    text += " - ES1\n";
    Fatal((text + where).c_str(), text, 1);
  }
  if (fault.kind == CodeFault::Kind::kUndefinedType) {
    text += " - ES5\n";
    Fatal((text + where).c_str(), text, 5);
  }
  // A character with no material: reported, and no table entry is read for it.
  CloseReport();
  m_.WriteErrorToOut("Error in converting character code to an integer");
  text += " - ES2\n";
  std::fputs((text + where).c_str(), stdout);
  m_.WriteErrorToOut(text);
  Fatal(nullptr, where, 2);
}

SorSettings SolutionDriver::SeamSettings(int s, const SolveAttempt& attempt) const {
  SorSettings settings;
  settings.elementWidth = m_.w;
  settings.seamThickness = m_.seamThickness[s];
  settings.rockModulus = m_.E;
  settings.lamination = m_.lambda;
  settings.omega = attempt.Relaxation();
  settings.update = attempt.method.update;
  settings.tolerance = m_.convergenceCriterion;
  settings.maxIterations = attempt.maxSweeps;
  settings.stop = attempt.stop;
  settings.knownRate = attempt.knownRate;
  settings.boundary = {m_.boundaryNorth, m_.boundaryEast, m_.boundarySouth, m_.boundaryWest};
  return settings;
}

SorResult SolutionDriver::SolveLoadedSeam(int s, const SolveAttempt& attempt) {
  return SolveSeam(seam_, SeamSettings(s, attempt), materials_, [this](const SorProgress& p) {
    TimingPoint();
    std::fprintf(report_, "iteration number = %i, maximum displacement = %13.9lg\n", p.sweep, p.maxChange);
    std::fprintf(report_, "X grid location = %i, Y grid location = %i\n\n", p.i, p.j);
  });
}

int SolutionDriver::SolveSeamSOR(int s) {
  LoadSeam(s);
  CheckCodes(s, CodeCheck::kElementStress);
  SorResult result;
  KnownRate& known = knownRates_[static_cast<std::size_t>(s)];
  const double knownRate = known.method == retries_.Method() ? known.rate : 0.0;
  const SolveOutcome outcome = retries_.Run(
      m_.maxIterations, knownRate,
      [&](const SolveAttempt& attempt) {
        // A retry starts from the nearest the failed solve came to the
        // solution, or from the solve's own start where it never came near.
        if (attempt.retry && !result.leftAtLowest) LoadSeam(s);
        result = SolveLoadedSeam(s, attempt);
        return SolveOutcome{result.state, result.sweeps, result.rate, false};
      },
      [&](const SolveOutcome& failed, const SolveMethod& next) {
        const std::string from =
            result.leftAtLowest ? kvnm::FormatC("from iteration %i, its lowest change,", result.lowestSweep)
                                : std::string("from its start");
        std::fprintf(
            report_, "%s at iteration %i; solving again %s with an Over-Relaxation Factor of %g%s\n\n",
            failed.state == SorControl::State::kStalled ? "The solution stalled" : "The solution diverged",
            failed.sweeps, from.c_str(), next.relaxation,
            next.update == SweepUpdate::kScaledByStiffness ? " scaled by each element's stiffness" : "");
      });
  if (result.overclosed.count > 0) {
    // Once per solution, not once per element and sweep: the closure of an
    // opening beyond the seam height persists over thousands of sweeps.
    std::fputs("Material Strain Greater Than 1 in Element Stress Routine - ES1a\n", stdout);
    std::printf("i = %i, j = %i, integer code = %i\n", result.overclosed.firstI, result.overclosed.firstJ,
                kOpenElementCode);
  }
  if (outcome.state == SorControl::State::kIterationLimit)
    Fatal(nullptr, IterationLimitMessage(m_.maxIterations), 1);
  if (outcome.state == SorControl::State::kDiverged && !outcome.retried) return kPassDiverged;
  if (Unsettled(outcome.state)) return kPassUnsettled;
  known = {retries_.Method(), outcome.rate};
  StoreSeam(s);
  return outcome.sweeps;
}

int SolutionDriver::RunPass(int step, int level, int lmsIndex) {
  const bool lmsLines = lmsIndex >= 0 && m_.nLmsPillars > 0;
  int largest = 0;
  for (int s = 1; s <= m_.nSeams; ++s) {
    if (lmsLines)
      std::fprintf(report_, "Entering SOR - Step %i, LMS Pillar %i, Seam %i, Level %i\n\n", step, lmsIndex, s,
                   level);
    else
      std::fprintf(report_, "Entering SOR - Step %i, Seam %i, Level %i\n\n", step, s, level);
    const std::int64_t start = TimingPoint();
    const int sweeps = SolveSeamSOR(s);
    if (sweeps < 0) return sweeps;
    const std::int64_t seconds = TimingPoint() - start;
    SolverProfile& profile = m_.profiles[s];
    profile.solutionLoops[level] += 1;
    profile.sorIterations[level] += sweeps;
    profile.sorSeconds[level] += seconds;
    if (lmsLines)
      std::fprintf(
          report_,
          "Step %i, LMS Pillar %i, Seam %i, Level %i - SOR took %i iterations %i secs to converge \n\n", step,
          lmsIndex, s, level, sweeps, static_cast<int>(seconds));
    else
      std::fprintf(report_, "Step %i, Seam %i, Level %i - SOR took %i iterations %i secs to converge \n\n",
                   step, s, level, sweeps, static_cast<int>(seconds));
    largest = std::max(largest, sweeps);
  }
  return largest;
}

int SolutionDriver::SolveStep(int step) {
  m_.ReadStepCodes(m_.previousCodes, m_.codes, step, report_);
  // A new step's first pass starts a new solve, whose rate of fall is its own.
  knownRates_ = {};
  for (int s = 1; s <= m_.nSeams; ++s) {
    // Records 1..4 hold the current step only; record 0 collects the run.
    SolverProfile& p = m_.profiles[s];
    p.solutionLoops = {}, p.sorIterations = {}, p.sorSeconds = {}, p.surfaceSeconds = {},
    p.interseamSeconds = {};
  }
  if (const int pass = RunPass(step, kInitialLevel); pass < 0) return FailPass(pass);
  for (int index = 0; index <= m_.nLmsPillars; ++index) {
    if (index > 0) InitLmsPillar(index);
    if (const int failure = RunDetailPasses(step, index); failure != kSolveOk) return failure;
    if (const int failure = CalcLms(step, index); failure != kSolveOk) return failure;
  }
  lmsPillars_.Clear();
  if (m_.safetyFactors == 1)
    for (int s = 1; s <= m_.nSeams; ++s) SafetyFactorStage(step, s);
  if (const int failure = OffSeamStage(step); failure != kSolveOk) return failure;
  PrintStepProfile(m_, step, report_);
  std::fflush(report_);
  // With local mine stiffness pillars the first block of step 1 created the files already.
  if (WriteElementResults(m_, step == 1 && m_.nLmsPillars > 0 ? 2 : step) != 0) {
    // The error writer has replaced the ".OUT" already; close our handle on it.
    CloseReport();
    DeleteStepCodeFiles();
    return kSolveResultFileFailed;
  }
  if (const PanelModelLink* link = m_.handOver.Find<PanelModelLink>(); link && link->collectCellLoads)
    link->collectCellLoads(m_, step);
  return kSolveOk;
}

int SolutionDriver::RunDetailPasses(int step, int lmsIndex) {
  int level = kInitialLevel, nPassesAtLevel = 0;
  for (;;) {
    const int largest = RunPass(step, level, lmsIndex);
    if (largest < 0) return FailPass(largest);
    const int next = NextDetailLevel(level, largest);
    if (next < 0) break;
    if (next < level) {
      nPassesAtLevel = 0;
    } else if (++nPassesAtLevel >= kMaxPassesPerLevel) {
      return FailCase("Maximum Number of Solution Passes Reached - SOR3", kSolveTooManyPasses);
    }
    level = next;
  }
  return kSolveOk;
}

const Pillar* SolutionDriver::LmsPillarAt(int k) const {
  const LmsPillar& p = m_.lmsPillars[k];
  // A location off the grid lies in no pillar.
  if (p.i < 1 || p.i > m_.nx || p.j < 1 || p.j > m_.ny) return nullptr;
  return lmsPillars_.At(p.i, p.j);
}

void SolutionDriver::InitLmsPillar(int k) {
  const Pillar* pillar = LmsPillarAt(k);
  const LmsPillar& p = m_.lmsPillars[k];
  if (!pillar)
    Fatal(nullptr,
          kvnm::FormatC("Grid Location X= %i, Y= %i for LMS Pillar %i is not in a pillar - LIC1\n", p.i, p.j,
                        k),
          1);
  minedPillarCodes_.clear();
  for (const Element& e : pillar->Elements()) {
    minedPillarCodes_.push_back(m_.codes(1, e.i, e.j));
    m_.codes(1, e.i, e.j) = '1';
  }
}

int SolutionDriver::CalcLms(int step, int k) {
  if (m_.nLmsPillars <= 0) return kSolveOk;
  LoadSeam(1);
  if (k == 0) {
    const PanelModelLink* link = m_.handOver.Find<PanelModelLink>();
    std::vector<ZoneCellList> zones;
    if (link && link->zoneCells && (m_.loadCondition == 3 || m_.loadCondition == 4))
      zones = link->zoneCells(m_);
    lmsPillars_.Find(seam_, zones);
    for (int n = 1; n <= m_.nLmsPillars; ++n) {
      LmsPillar& record = m_.lmsPillars[n];
      const Pillar* pillar = LmsPillarAt(n);
      if (!pillar)
        Fatal(nullptr,
              kvnm::FormatC("Grid Location X= %i, Y= %i for LMS Pillar %i is not in a pillar - LMSC1\n",
                            record.i, record.j, n),
              1);
      const PillarCurve curve =
          PillarStressDisp(*pillar, seam_, materials_, m_.nMaterials, m_.seamThickness[1]);
      if (!curve.allCoal) Fatal(nullptr, "Invalid Material Type - Must Be Coal in LMS Pillar - PSD1\n", 2);
      record.initialStress = curve.means.stress;
      record.initialDisplacement = curve.means.displacement;
      record.pillarStiffness = curve.stiffness;
    }
  } else {
    LmsPillar& record = m_.lmsPillars[k];
    const Pillar* pillar = LmsPillarAt(k);
    const PillarMeans mined = PillarAverage(*pillar, seam_);
    record.finalStress = mined.stress;
    record.finalDisplacement = mined.displacement;
    record.mineStiffness =
        (record.finalStress - record.initialStress) / (record.finalDisplacement - record.initialDisplacement);
    std::size_t n = 0;
    for (const Element& e : pillar->Elements()) m_.codes(1, e.i, e.j) = minedPillarCodes_[n++];
  }
  if (k == m_.nLmsPillars) {
    PrintLmsTable(m_, step, report_);
    return kSolveOk;
  }
  std::fflush(report_);
  if (WriteElementResults(m_, step == 1 && k > 0 ? 2 : step) != 0) {
    CloseReport();
    DeleteStepCodeFiles();
    return kSolveResultFileFailed;
  }
  return kSolveOk;
}

int SolutionDriver::OffSeamStage(int step) {
  if (m_.offSeamPlanesSelected >= 1) {
    const std::int64_t start = TimingPoint();
    if (CalcOffSeamDisplacements(m_, step) != 0)
      Fatal(nullptr, "Error in Opening Off-Seam Displacement Output File - OSD1\n", 1);
    const std::int64_t seconds = TimingPoint() - start;
    std::fprintf(report_, "Time for Off-Seam Disp. Calc. for Step %i was %i secs.\n\n", step,
                 static_cast<int>(seconds));
    m_.profiles[0].offSeamSeconds += seconds;
  }
  if (m_.offSeamStressPlanes >= 1 && m_.nOffSeamBlocks > 0) {
    const std::int64_t start = TimingPoint();
    std::fflush(report_);
    if (CalcOffSeamStresses(m_, step) != 0) {
      // POSS1 has replaced the ".OUT" already.
      CloseReport();
      DeleteStepCodeFiles();
      return kSolveResultFileFailed;
    }
    const std::int64_t seconds = TimingPoint() - start;
    std::fprintf(report_, "Time for Off-Seam Stress Calc. for Step %i was %i secs.\n\n", step,
                 static_cast<int>(seconds));
    m_.profiles[0].offSeamSeconds += seconds;
  }
  return kSolveOk;
}

void SolutionDriver::SafetyFactorStage(int step, int s) {
  const std::int64_t start = TimingPoint();
  std::fprintf(report_, "Calculating Safety Factors for Seam %i\n\n", s);
  LoadSeam(s);
  const PanelModelLink* link = m_.handOver.Find<PanelModelLink>();
  std::vector<ZoneCellList> zones;
  if (link && link->zoneCells && (m_.loadCondition == 3 || m_.loadCondition == 4))
    zones = link->zoneCells(m_);
  PillarList pillars;
  pillars.Find(seam_, zones);
  CalcElementSafetyFactors(seam_, s);
  CalcPillarSafetyFactors(pillars, seam_, s);
  if (link && link->collectSpecialPillars) link->collectSpecialPillars(m_, step);
  if (link && link->collectPillarStrengths) link->collectPillarStrengths(m_);
  pillars.Clear();
  std::fprintf(report_, "Safety Factor Calculation for Seam %i took %i secs.\n\n", s,
               static_cast<int>(TimingPoint() - start));
}

void SolutionDriver::CalcElementSafetyFactors(const SeamState& seam, int s) {
  CheckCodes(s, CodeCheck::kElementSafetyFactor);
  const double h = m_.seamThickness[s];
  for (int i = 1; i <= m_.nx; ++i) {
    for (int j = 1; j <= m_.ny; ++j) {
      const int code = seam.Code(i, j);
      m_.elementStrainSF(s, i, j) =
          code == kOpenElementCode ? 0.0 : ElementStrainSafetyFactor(materials_[code], seam.U(i, j) / h);
    }
  }
}

void SolutionDriver::CalcPillarSafetyFactors(const PillarList& pillars, const SeamState& seam, int s) {
  // Every pillar value is cleared, not only the two factors, so that an
  // element mined in this step keeps nothing of the previous step's pillar.
  for (DCube* cube :
       {&m_.pillarStressSF, &m_.pillarStrainSF, &m_.pillarStrength, &m_.pillarArea, &m_.pillarLoad})
    (*cube)[s].Fill(0.0);
  for (const Pillar* pillar : pillars.InOrder()) {
    const PillarValues v =
        EvaluatePillar(*pillar, seam, materials_, m_.nMaterials, m_.w, m_.seamThickness[s]);
    for (const Element& e : pillar->Elements()) {
      m_.pillarStressSF(s, e.i, e.j) = v.stressSafetyFactor;
      m_.pillarStrainSF(s, e.i, e.j) = v.strainSafetyFactor;
      m_.pillarStrength(s, e.i, e.j) = v.strength;
      m_.pillarArea(s, e.i, e.j) = v.area;
      m_.pillarLoad(s, e.i, e.j) = v.load;
    }
  }
}

void SolutionDriver::WriteStabilityFactorTable() {
  const KovraResults& r = m_.results;
  std::fputs(
      "====================================== STABILITY FACTOR ======================================\n",
      report_);
  std::fputs(
      "Total Step     Load Cond     AMZ_SF_Development     AMZ_SF_Retreat     RP3_SF_Development     "
      "BP3_SF_Development     RP3_SF_Retreat     BP3_SF_Retreat     RP4_SF_Development     "
      "BP4_SF_Development     "
      "RP4_SF_Retreat     BP4_SF_Retreat\n",
      report_);
  std::fprintf(
      report_,
      "     %d             %i            %8.2f              %6.2f               %6.2f                %6.2f"
      "               %6.2f               %6.2f               %6.2f                %6.2f                "
      "%6.2f            %6.2f\n",
      m_.nSteps, m_.loadCondition, r.AMZ_SF_Dev, r.AMZ_SF_Ret, r.RP3_SF_Dev, r.BP3_SF_Dev, r.RP3_SF_Ret,
      r.BP3_SF_Ret, r.RP4_SF_Dev, r.BP4_SF_Dev, r.RP4_SF_Ret, r.BP4_SF_Ret);
}

void SolutionDriver::DeleteStepCodeFiles() {
  for (int step = 1; step <= m_.nSteps; ++step) {
    std::error_code ignored;
    std::filesystem::remove(m_.GetStepCodeFileName(step), ignored);
  }
}

int SolutionDriver::Run() {
  TimingPoint();
  if (m_.nLmsPillars < 0 || m_.nLmsPillars > kMaxLmsPillars)
    return FailCase("The Number of LMS Pillars Must Be Between 0 and 5 - LMSC2\n", kSolveInvalidLmsPillars);
  AllocateArrays(m_);
  materials_ = MakeMaterialTable(m_);
  TimingPoint();
  // The report header sets both; a model solved without it still writes
  // beside its model input.
  if (m_.caseFolder.empty()) m_.caseFolder = m_.inputPath.parent_path();
  if (m_.reportPath.empty()) m_.reportPath = m_.CaseFolderPath(kvnm::CaseFolderFile::kReport);
  m_.elementResultPath = m_.CaseFolderPath(kvnm::CaseFolderFile::kSeamResults, 1);
  report_ = std::fopen(m_.reportPath.c_str(), "a");
  if (!report_) Fatal(nullptr, "Error in Opening Output File - M1\n", 1);
  for (int step = 1; step <= m_.nSteps; ++step)
    if (const int failure = SolveStep(step); failure != kSolveOk) return failure;
  PrintTotalProfile(m_, report_);
  std::fprintf(report_, "Total program running time was %i secs\n\n",
               static_cast<int>(lastTimingPoint_ - m_.startTime));
  WriteStabilityFactorTable();
  CloseReport();
  DeleteStepCodeFiles();
  return kSolveOk;
}

}  // namespace

std::string IterationLimitMessage(int maxIterations) {
  return kvnm::FormatC(
      "The solution has not settled within %i iterations, the model's limit: try another depth of cover, "
      "abutment angle, crosscut angle or pillar size (entry width, centre distances, crosscut spacing) - "
      "SOR1",
      maxIterations);
}

int Solve(CModelDat& model) {
  return SolutionDriver(model).Run();
}

void AllocateArrays(CModelDat& m) {
  const int n = m.nSeams, nx = m.nx, ny = m.ny;
  m.convergence = dcubix(n, 0, nx + 1, 0, ny + 1);
  // Only what a result is computed or written from is held: 8 bytes per element
  // and cube each, so a cube nothing reads is left out (the surface-effect
  // stress without surface effects, the multiple-seam stresses of one seam).
  for (DCube* cube : {&m.totalStress, &m.overburdenStressCube}) *cube = dcubix(n, 1, nx, 1, ny);
  if (m.surfaceEffects == 1) m.surfaceStress = dcubix(n, 1, nx, 1, ny);
  if (n >= 2)
    for (DCube* cube : {&m.multiSeamStressA, &m.multiSeamStressB}) *cube = dcubix(n, 1, nx, 1, ny);
  if (m.safetyFactors == 1)
    for (DCube* cube : {&m.elementStrainSF, &m.pillarStrainSF, &m.pillarStressSF})
      *cube = dcubix(n, 1, nx, 1, ny);
  // The energy switch keeps the previous step's codes; nothing of this solver
  // computes energies, so their result columns hold zeros.
  if (m.energy == 1 && m.nSteps > 1) m.previousCodes = ccubix(n, nx, ny);

  m.lambda = static_cast<float>(std::sqrt(m.t * m.t / (12.0 * (1.0 - m.nu * m.nu))));
  for (int record = 0; record <= n; ++record) m.profiles[record] = SolverProfile{};

  for (int s = 1; s <= n; ++s) {
    m.overburdenStress = -(m.stressGradient * m.seamZ[s]);
    m.convergence[s].Fill(0.0);
    for (DCube* cube : {&m.surfaceStress, &m.multiSeamStressA, &m.multiSeamStressB, &m.totalStress})
      if (!cube->empty()) (*cube)[s].Fill(0.0);
    if (m.topographicStress != 1) m.overburdenStressCube[s].Fill(m.overburdenStress);
  }
  AllocateOffSeamArrays(m);
  if (m.safetyFactors != 1 && m.nLmsPillars < 1) return;
  for (DCube* cube : {&m.pillarStrength, &m.pillarArea, &m.pillarLoad}) *cube = dcubix(n, 1, nx, 1, ny);
  // The records start empty; the locations are the caller's.
  for (LmsPillar& p : m.lmsPillars) p = LmsPillar{p.i, p.j};
}

void FreeArrays(CModelDat& m) {
  for (DCube* cube :
       {&m.convergence, &m.totalStress, &m.overburdenStressCube, &m.surfaceStress, &m.multiSeamStressA,
        &m.multiSeamStressB, &m.elementStrainSF, &m.pillarStrainSF, &m.pillarStressSF})
    cube->Clear();
  m.previousCodes.Clear();
  m.codes.Clear();
  FreeOffSeamArrays(m);
}

void FreeSolverModelData(CModelDat& m) {
  FreeArrays(m);
  for (DCube* cube : {&m.pillarStrength, &m.pillarArea, &m.pillarLoad}) cube->Clear();
  ClearModelData(m);
}

}  // namespace nemba
