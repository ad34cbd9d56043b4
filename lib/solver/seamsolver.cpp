// Seam SOR kernel: fused stress evaluation and row-skewed Gauss-Seidel sweep.
#include "lib/solver/seamsolver.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "lib/solver/elementcode.h"

namespace nemba {
namespace {

constexpr int kOpenLaw = 0;  // law slot type of an open element
constexpr int kLawSlots = kOpenElementCode + 1;
constexpr int kRowsPerBlock = 4;

// Material table widened by the open element's slot, indexed by integer code.
using LawTable = std::array<MaterialLaw, kLawSlots>;

LawTable MakeLawTable(const MaterialTable& materials) {
  LawTable laws{};
  for (int m = 0; m < kMaterialTableSize; ++m) laws[m] = materials[m];
  laws[kInvalidElementCode].type = -1;
  laws[kOpenElementCode].type = kOpenLaw;
  return laws;
}

struct SweepContext {
  double* u;
  double* sigma;
  const double* overburden;
  const std::uint8_t* code;
  const MaterialLaw* laws;
  std::ptrdiff_t stride;
  int ny;
  double h, rockModulus, quarterOmega, oneMinusOmega, stiffness;
};

// Per-row bookkeeping, combined in row order after the sweep so that ties
// keep the first element in sweep order.
struct RowTrack {
  double maxChange;
  int maxJ;
  bool finite;
  int overclosedJ;
  long nOverclosed;
};

inline double LawStress(const MaterialLaw& law, double e, double previous, double rockModulus) {
  switch (law.type) {
    case kOpenLaw:
      return OpenElementStress(e, previous, rockModulus);
    case kLinearElasticCoal:
      return LinearElasticCoalStress(law, e);
    case kStrainSofteningCoal:
      return StrainSofteningCoalStress(law, e);
    case kElasticPlasticCoal:
      return ElasticPlasticCoalStress(law, e);
    case kBilinearHardeningGob:
      return BilinearHardeningGobStress(law, e);
    case kStrainHardeningGob:
      return StrainHardeningGobStress(law, e);
    default:
      return LinearElasticGobStress(law, e);
  }
}

inline void UpdateElement(const SweepContext& c, std::ptrdiff_t k, int j, RowTrack& t) {
  const double old = c.u[k];
  const double e = old / c.h;
  const MaterialLaw& law = c.laws[c.code[k]];
  const double s = LawStress(law, e, c.sigma[k], c.rockModulus);
  if (law.type == kOpenLaw && OpenElementOverclosed(e)) {
    if (t.nOverclosed++ == 0) t.overclosedJ = j;
  }
  c.sigma[k] = s;
  const double neighbours = c.u[k - c.stride] + c.u[k + c.stride] + c.u[k - 1] + c.u[k + 1];
  const double fresh =
      c.quarterOmega * neighbours + c.oneMinusOmega * old - c.stiffness * (s - c.overburden[k]);
  c.u[k] = fresh;
  const double d = fresh - old;
  if (std::fabs(d) > std::fabs(t.maxChange)) {
    t.maxChange = d;
    t.maxJ = j;
  }
  t.finite = t.finite && std::isfinite(fresh);
}

// Rows i0..i0+R-1; row r handles column step - r + 1 at each step, so the R
// updates of one step are independent of each other.
template <int R>
void SweepRowBlock(const SweepContext& c, int i0, RowTrack* tracks) {
  const int ny = c.ny;
  const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(i0) * c.stride + 1;
  for (int step = 0; step < ny + R - 1; ++step) {
    if (step >= R - 1 && step < ny) {
      for (int r = 0; r < R; ++r) UpdateElement(c, base + r * c.stride + (step - r), step - r + 1, tracks[r]);
    } else {
      for (int r = 0; r < R; ++r) {
        const int j = step - r + 1;
        if (j >= 1 && j <= ny) UpdateElement(c, base + r * c.stride + (j - 1), j, tracks[r]);
      }
    }
  }
}

}  // namespace

CodeFault FindCodeFault(const SeamState& seam, const MaterialTable& materials) {
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const int code = seam.Code(i, j);
      if (code == kOpenElementCode) continue;
      if (code == kInvalidElementCode) return {CodeFault::Kind::kInvalidCode, i, j, code};
      if (code > kOpenElementCode) return {CodeFault::Kind::kUnknownCode, i, j, code};
      if (!IsKnownMaterialType(materials[code].type)) return {CodeFault::Kind::kUndefinedType, i, j, code};
    }
  }
  return {};
}

void EvaluateElementStresses(SeamState& seam, const MaterialTable& materials, double seamThickness,
                             double rockModulus, OverclosureLog* overclosed) {
  const LawTable laws = MakeLawTable(materials);
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const double e = seam.U(i, j) / seamThickness;
      const MaterialLaw& law = laws[seam.Code(i, j)];
      seam.Sigma(i, j) = LawStress(law, e, seam.Sigma(i, j), rockModulus);
      if (overclosed && law.type == kOpenLaw && OpenElementOverclosed(e)) overclosed->Add(i, j);
    }
  }
}

SorResult SolveSeam(SeamState& seam, const SorSettings& settings, const MaterialTable& materials,
                    const SorProgressSink& progress) {
  assert(FindCodeFault(seam, materials).kind == CodeFault::Kind::kNone);
  const LawTable laws = MakeLawTable(materials);
  const SweepContext c{seam.u.data(),
                       seam.sigma.data(),
                       seam.overburden.data(),
                       seam.code.data(),
                       laws.data(),
                       seam.Stride(),
                       seam.Ny(),
                       settings.seamThickness,
                       settings.rockModulus,
                       settings.omega / 4.0,
                       1.0 - settings.omega,
                       SorStiffness(settings)};
  SorControl control(settings.maxIterations, settings.tolerance);
  SorResult result;
  std::vector<RowTrack> tracks(static_cast<std::size_t>(seam.Nx()) + 1);
  for (int sweep = 1; control.RunsAnySweep(); ++sweep) {
    ApplyBoundaryConditions(seam, settings.boundary);
    for (auto& t : tracks) t = RowTrack{0.0, 0, true, 0, 0};
    int i = 1;
    for (; i + kRowsPerBlock - 1 <= seam.Nx(); i += kRowsPerBlock)
      SweepRowBlock<kRowsPerBlock>(c, i, &tracks[i]);
    for (; i <= seam.Nx(); ++i) SweepRowBlock<1>(c, i, &tracks[i]);

    double maxChange = 0.0;
    bool finite = true;
    for (int row = 1; row <= seam.Nx(); ++row) {
      const RowTrack& t = tracks[row];
      if (std::fabs(t.maxChange) > std::fabs(maxChange)) {
        maxChange = t.maxChange;
        result.last.i = row;
        result.last.j = t.maxJ;
      }
      finite = finite && t.finite;
      if (t.nOverclosed > 0) {
        if (result.overclosed.count == 0)
          result.overclosed.firstI = row, result.overclosed.firstJ = t.overclosedJ;
        result.overclosed.count += t.nOverclosed;
      }
    }
    result.sweeps = sweep;
    result.last.sweep = sweep;
    result.last.maxChange = maxChange;
    if (sweep % 100 == 0 && progress) progress(result.last);
    result.state = control.Check(sweep, maxChange, finite);
    if (result.state != SorControl::State::kIterate) break;
  }
  EvaluateElementStresses(seam, materials, settings.seamThickness, settings.rockModulus, &result.overclosed);
  return result;
}

}  // namespace nemba
