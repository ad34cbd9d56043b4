// The retries of a solve that swings without end or blows up, for the seam
// solves of a case and the gob calibration's solves alike.
//
// A stiff law far up its curve (a gob element that starts a step already
// closed, the stiff gob that a wide gob under shallow cover needs) can make
// the over-relaxed sweeps overshoot without end, or blow up. Such a solve is
// solved again with each method of its retries in turn, all within one sweep
// budget; the solves that follow keep the method that settled.
//
// A solve by the model's own method stops as the model says, on the largest
// change of one sweep, and so keeps its result bit for bit. A solve by any
// other method stops on what is left to go (RemainingChange), held to the
// same tolerance: it may fall more slowly, and a tolerance on its change per
// sweep would stop it farther from the solution the slower it is.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "lib/solver/solvemethod.h"
#include "lib/solver/sorcontrol.h"

namespace nemba {

// One solve that the retries ask for.
struct SolveAttempt {
  SolveMethod method;
  int maxSweeps = 0;  // what is left of the budget
  SorControl::Stop stop = SorControl::Stop::kOnChange;
  double knownRate = 0.0;  // for kOnRemaining (SorControl)
  bool retry = false;      // after an attempt that failed

  double Relaxation() const { return method.relaxation; }
  SorControl Control(double tolerance) const { return SorControl(maxSweeps, tolerance, stop, knownRate); }
};

// What a solve gave, and in the end what its attempts gave together.
struct SolveOutcome {
  SorControl::State state = SorControl::State::kSuccess;
  int sweeps = 0;     // sweeps run (in the end: by every attempt)
  double rate = 0.0;  // SorControl::Rate of the last attempt
  bool retried = false;
};

class RetriedSolve {
public:
  // The model's own method, then the retries in the order they are tried.
  RetriedSolve(SolveMethod model, std::vector<SolveMethod> retries) : methods_{model} {
    methods_.insert(methods_.end(), retries.begin(), retries.end());
  }

  // The method the next solve starts with: the model's until a retry settled.
  const SolveMethod& Method() const { return methods_[now_]; }

  // The attempt by `method` with `maxSweeps` sweeps; a rate of fall known
  // from the previous solve counts only for the method it was seen with.
  SolveAttempt AttemptWith(const SolveMethod& method, int maxSweeps, double knownRate = 0.0) const {
    if (method == methods_.front()) return {method, maxSweeps, SorControl::Stop::kOnChange, 0.0};
    return {method, maxSweeps, SorControl::Stop::kOnRemaining, method == Method() ? knownRate : 0.0};
  }

  // Runs `solve(const SolveAttempt&)`, which solves (for a retry: again,
  // from where the solve decides) and returns its SolveOutcome, by the
  // present method and then, while it stalls or diverges, by each method
  // after it in turn, all within `sweepBudget` sweeps; before each retry
  // `announce(failed, nextMethod)`. knownRate: the rate of fall of the
  // previous solve that this one continues, by the present method (0 for none).
  template <typename Solve, typename Announce>
  SolveOutcome Run(int sweepBudget, double knownRate, const Solve& solve, const Announce& announce) {
    SolveOutcome outcome = solve(AttemptWith(Method(), sweepBudget, knownRate));
    int used = outcome.sweeps;
    bool retried = false;
    for (std::size_t next = now_ + 1; Unsettled(outcome.state) && next < methods_.size(); ++next) {
      announce(outcome, methods_[next]);
      retried = true;
      SolveAttempt attempt = AttemptWith(methods_[next], sweepBudget - used);
      attempt.retry = true;
      outcome = solve(attempt);
      used += outcome.sweeps;
      if (outcome.state == SorControl::State::kSuccess) now_ = next;
    }
    outcome.sweeps = used;
    outcome.retried = retried;
    return outcome;
  }

private:
  std::vector<SolveMethod> methods_;
  std::size_t now_ = 0;
};

// The seam solves' retries after the model's own update at modelRelaxation:
// the update scaled by stiffness at that factor, at 1 and at 0.5, each from
// the state nearest to the solution that the attempt before it reached.
std::vector<SolveMethod> SeamRetryMethods(double modelRelaxation);

// The gob calibration's retries after the model's update at modelRelaxation:
// the same update at 1, 0.5 and 0.25 (those below modelRelaxation), each from
// the solve's own start.
RetriedSolve CalibrationRetries(double modelRelaxation);

}  // namespace nemba
