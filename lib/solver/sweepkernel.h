// The sweep's update of one element and of a strip of rows, one column
// behind each other, over a range of steps.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "lib/solver/elementstress.h"
#include "lib/solver/seamstate.h"
#include "lib/solver/sweepupdate.h"

namespace nemba {

// What every update reads: the seam's arrays (with their ghost lines) and
// the constants of the update, K = stiffness.
struct SweepContext {
  double* u;
  double* sigma;
  const double* overburden;
  const std::uint8_t* code;
  const KernelLaw* laws;
  std::ptrdiff_t stride;
  int nx, ny;
  BoundaryFlags boundary;
  double h, rockModulus, quarterOmega, oneMinusOmega, stiffness;
  // For the update scaled by stiffness: the factor, and the reaction of the
  // laminations to a stress, per unit of stress (w^2 / (2 lambda E)) and per
  // unit of stress over the seam thickness.
  double omega = 0, reaction = 0, reactionPerStrain = 0;
  SweepUpdate update = SweepUpdate::kModel;
};

// Per-row bookkeeping, combined in row order after the sweep so that ties
// keep the first element in sweep order.
struct alignas(64) RowTrack {
  double maxChange;
  int maxJ;
  int overclosedJ;
  long nOverclosed;
};

// Evaluates the stress of element k (column j) from its sweep-start value,
// then gives it its new value.
template <SweepUpdate kUpdate>
[[gnu::always_inline]] inline void UpdateElement(const SweepContext& c, std::ptrdiff_t k, int j,
                                                 RowTrack& t) {
  const double old = c.u[k];
  const double e = old / c.h;
  const KernelLaw& law = c.laws[c.code[k]];
  double slope = 0.0;
  const double s = kUpdate == SweepUpdate::kModel
                       ? LawStress(law, e, c.sigma[k], c.rockModulus)
                       : LawStressAndSlope(law, e, c.sigma[k], c.rockModulus, slope);
  if (law.law.type == kOpenLaw && OpenElementOverclosed(e)) {
    if (t.nOverclosed++ == 0) t.overclosedJ = j;
  }
  c.sigma[k] = s;
  const double neighbours = c.u[k - c.stride] + c.u[k + c.stride] + c.u[k - 1] + c.u[k + 1];
  double fresh;
  if constexpr (kUpdate == SweepUpdate::kModel) {
    fresh = c.quarterOmega * neighbours + c.oneMinusOmega * old - c.stiffness * (s - c.overburden[k]);
  } else {
    const double residual = 0.25 * neighbours - old - c.reaction * (s - c.overburden[k]);
    fresh = old + c.omega * residual / (1.0 + c.reactionPerStrain * slope);
  }
  c.u[k] = fresh;
  const double d = fresh - old;
  if (std::fabs(d) > std::fabs(t.maxChange)) {
    t.maxChange = d;
    t.maxJ = j;
  }
}

// Steps [s0, s1) of the R rows of a strip whose first row is `skew` rows
// below its thread block's first row: at step s, row r updates column
// s - skew - r + 1, so that each row of the block is one column behind the
// row above it and the R updates of one step are independent of each other.
// Each row's update is its own copy of the code, so that each row's material
// branches stay as predictable as in a single-row sweep. `tracks` holds the
// strip's R rows. Inlined into its one caller, the block sweep, as when both
// lived in one file.
template <SweepUpdate kUpdate, int R>
[[gnu::always_inline]] inline void SweepStrip(const SweepContext& context, int firstRow, int skew, int s0,
                                              int s1, RowTrack* tracks) noexcept {
  // A private copy: stores through the array pointers cannot change it, so
  // its values stay in registers.
  const SweepContext c = context;
  const int ny = c.ny;
  const int lo = std::max(s0, skew), hi = std::min(s1, skew + ny + R - 1);
  if (lo >= hi) return;
  const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(firstRow) * c.stride + 1 - skew;
  std::array<RowTrack, R> t;
  for (int r = 0; r < R; ++r) t[r] = tracks[r];
  auto steadyStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    (UpdateElement<kUpdate>(c, base + r * c.stride + (step - r), step - skew - r + 1, t[r]), ...);
  };
  auto edgeStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    ((step - skew - r >= 0 && step - skew - r < ny
          ? UpdateElement<kUpdate>(c, base + r * c.stride + (step - r), step - skew - r + 1, t[r])
          : void()),
     ...);
  };
  const int steadyLo = std::clamp(skew + R - 1, lo, hi), steadyHi = std::clamp(skew + ny, steadyLo, hi);
  for (int step = lo; step < steadyLo; ++step) edgeStep(step, std::make_integer_sequence<int, R>{});
  for (int step = steadyLo; step < steadyHi; ++step) steadyStep(step, std::make_integer_sequence<int, R>{});
  for (int step = steadyHi; step < hi; ++step) edgeStep(step, std::make_integer_sequence<int, R>{});
  for (int r = 0; r < R; ++r) tracks[r] = t[r];
}

}  // namespace nemba
