// The retries of a solve that swings without end or blows up, for the seam
// solves of a case and the gob calibration's solves alike.
//
// A stiff law far up its curve (a gob element that starts a step already
// closed, the stiff gob that a wide gob under shallow cover needs) can make
// the over-relaxed sweeps overshoot without end, or blow up. Such a solve is
// solved again from its own start with each factor of kRetryRelaxations below
// the one that failed, in turn, all within one sweep budget; the solves that
// follow keep the factor that settled.
//
// A solve at the model's own factor stops as the model says, on the largest
// change of one sweep, and so keeps its result bit for bit. A solve at any
// other factor stops on what is left to go (RemainingChange), held to the
// same tolerance: it falls more slowly, and a tolerance on its change per
// sweep would stop it farther from the solution the slower it is.
#pragma once

#include "lib/solver/retryrelaxations.h"
#include "lib/solver/sorcontrol.h"

namespace nemba {

// One solve that the retries ask for.
struct SolveAttempt {
  double relaxation = 0.0;  // the over-relaxation factor
  int maxSweeps = 0;        // what is left of the budget
  SorControl::Stop stop = SorControl::Stop::kOnChange;
  double knownRate = 0.0;  // for kOnRemaining (SorControl)
  bool retry = false;      // after an attempt that failed: the solve starts again from its own start

  SorControl Control(double tolerance) const { return SorControl(maxSweeps, tolerance, stop, knownRate); }
};

// What a solve gave, and in the end what its attempts gave together.
struct SolveOutcome {
  SorControl::State state = SorControl::State::kSuccess;
  int sweeps = 0;     // sweeps run (in the end: by every attempt)
  double rate = 0.0;  // SorControl::Rate of the last attempt
  bool retried = false;
};

inline bool Unsettled(SorControl::State state) {
  return state == SorControl::State::kStalled || state == SorControl::State::kDiverged;
}

class RetriedSolve {
public:
  explicit RetriedSolve(double modelRelaxation) : model_(modelRelaxation), now_(modelRelaxation) {}

  // The factor the next solve starts with: the model's until a retry settled.
  double Relaxation() const { return now_; }

  // The attempt at `relaxation` with `maxSweeps` sweeps; a rate of fall
  // known from the previous solve counts only at the factor it was seen at.
  SolveAttempt AttemptAt(double relaxation, int maxSweeps, double knownRate = 0.0) const {
    if (relaxation == model_) return {relaxation, maxSweeps, SorControl::Stop::kOnChange, 0.0};
    return {relaxation, maxSweeps, SorControl::Stop::kOnRemaining, relaxation == now_ ? knownRate : 0.0};
  }

  // Runs `solve(const SolveAttempt&)`, which solves (from the solve's own
  // start again for a retry) and returns its SolveOutcome, at the present factor and then, while it stalls
  // or diverges, at each retry factor below the one that failed, all within
  // `sweepBudget` sweeps; before each retry `announce(failed, nextRelaxation)`.
  // knownRate: the rate of fall of the previous solve that this one
  // continues, at the present factor (0 for none).
  template <typename Solve, typename Announce>
  SolveOutcome Run(int sweepBudget, double knownRate, const Solve& solve, const Announce& announce) {
    SolveOutcome outcome = solve(AttemptAt(now_, sweepBudget, knownRate));
    int used = outcome.sweeps;
    bool retried = false;
    const double failedAt = now_;
    for (double relaxation : kRetryRelaxations) {
      if (!Unsettled(outcome.state) || relaxation >= failedAt) continue;
      announce(outcome, relaxation);
      retried = true;
      SolveAttempt attempt = AttemptAt(relaxation, sweepBudget - used);
      attempt.retry = true;
      outcome = solve(attempt);
      used += outcome.sweeps;
      if (outcome.state == SorControl::State::kSuccess) now_ = relaxation;
    }
    outcome.sweeps = used;
    outcome.retried = retried;
    return outcome;
  }

private:
  double model_;
  double now_;
};

}  // namespace nemba
