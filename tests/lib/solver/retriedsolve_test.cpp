// Retried solves: the retries within one sweep budget and the rule each
// attempt stops by, and a retried solve's result against the converged one.
#include "lib/solver/retriedsolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/solver/elementcode.h"
#include "lib/solver/pillar.h"
#include "lib/solver/safetyfactors.h"
#include "lib/solver/seamsolver.h"

namespace nemba {
namespace {

// A scripted solve: each attempt gives the next outcome and is recorded.
struct Script {
  std::vector<SolveOutcome> outcomes;
  std::vector<SolveAttempt> attempts;
  std::vector<std::string> announced;

  // The attempt callback hands back the scripted outcomes in order. outcomes.at throws
  // std::out_of_range if more attempts are made than were scripted. The announce callback records
  // the failed attempt's sweeps, the next factor and whether the next update is scaled.
  SolveOutcome Run(RetriedSolve& retries, int budget, double knownRate = 0.0) {
    return retries.Run(
        budget, knownRate,
        [this](const SolveAttempt& a) {
          attempts.push_back(a);
          return outcomes.at(attempts.size() - 1);
        },
        [this](const SolveOutcome& failed, const SolveMethod& next) {
          announced.push_back(std::to_string(failed.sweeps) + " -> " + std::to_string(next.relaxation) +
                              (next.update == SweepUpdate::kScaledByStiffness ? " scaled" : ""));
        });
  }
};

using State = SorControl::State;
using Stop = SorControl::Stop;

constexpr SolveMethod kModel{1.65, SweepUpdate::kModel};
constexpr SweepUpdate kScaled = SweepUpdate::kScaledByStiffness;
// The retries all scale by stiffness, at descending factors 1.65, 1.0 and 0.5, after the model's
// own method.
const std::vector<SolveMethod> kRetries{{1.65, kScaled}, {1.0, kScaled}, {0.5, kScaled}};

TEST(RetriedSolve, RetriesShareOneBudgetAndStopOnWhatIsLeftToGo) {
  RetriedSolve retries(kModel, kRetries);
  Script s;
  // Sweeps add across attempts: 30000 + 500 + 9000 = 39500.
  s.outcomes = {{State::kStalled, 30000}, {State::kDiverged, 500}, {State::kSuccess, 9000, 0.9995}};
  const SolveOutcome outcome = s.Run(retries, 2000000);
  EXPECT_EQ(outcome.state, State::kSuccess);
  EXPECT_EQ(outcome.sweeps, 39500);
  EXPECT_TRUE(outcome.retried);
  ASSERT_EQ(s.attempts.size(), 3u);
  EXPECT_EQ(s.attempts[0].method, kModel);
  EXPECT_EQ(s.attempts[0].stop, Stop::kOnChange) << "the model's own rule for its own method";
  EXPECT_EQ(s.attempts[0].maxSweeps, 2000000);
  EXPECT_FALSE(s.attempts[0].retry);
  EXPECT_EQ(s.attempts[1].method, kRetries[0]);
  EXPECT_EQ(s.attempts[1].stop, Stop::kOnRemaining);
  // Each attempt gets the budget less the sweeps already spent: 2000000 - 30000, then 2000000 -
  // 30500.
  EXPECT_EQ(s.attempts[1].maxSweeps, 2000000 - 30000);
  EXPECT_TRUE(s.attempts[1].retry);
  EXPECT_EQ(s.attempts[2].method, kRetries[1]);
  EXPECT_EQ(s.attempts[2].maxSweeps, 2000000 - 30500);
  EXPECT_EQ(s.announced, (std::vector<std::string>{"30000 -> " + std::to_string(1.65) + " scaled",
                                                   "500 -> " + std::to_string(1.0) + " scaled"}));
  // The retrier remembers the method that succeeded, for the next solve.
  EXPECT_EQ(retries.Method(), kRetries[1]);

  // The next solve starts with the method that settled, continuing with the
  // rate it had; a failure there goes on down the list, not back up it.
  Script next;
  next.outcomes = {{State::kSuccess, 1, 0.9995}};
  // A first attempt that succeeds is not counted as retried, even when it uses a retry method.
  EXPECT_FALSE(next.Run(retries, 2000000, 0.9995).retried);
  EXPECT_EQ(next.attempts[0].method, kRetries[1]);
  EXPECT_EQ(next.attempts[0].stop, Stop::kOnRemaining);
  EXPECT_EQ(next.attempts[0].knownRate, 0.9995);
  Script failing;
  failing.outcomes = {{State::kStalled, 20000}, {State::kSuccess, 100}};
  failing.Run(retries, 2000000, 0.9995);
  ASSERT_EQ(failing.attempts.size(), 2u);
  EXPECT_EQ(failing.attempts[1].method, kRetries[2]);
  EXPECT_EQ(failing.attempts[1].knownRate, 0.0) << "a rate counts only for the method it was seen with";
}

TEST(RetriedSolve, ASolveThatSettlesByTheModelsMethodIsNeverRetried) {
  RetriedSolve retries(kModel, kRetries);
  Script s;
  s.outcomes = {{State::kSuccess, 4901}};
  // The known rate of 0.5 passed in is not handed to the model's method, which stops on the change
  // of one sweep.
  EXPECT_EQ(s.Run(retries, 2000000, 0.5).sweeps, 4901);
  ASSERT_EQ(s.attempts.size(), 1u);
  EXPECT_EQ(s.attempts[0].stop, Stop::kOnChange);
  EXPECT_EQ(s.attempts[0].knownRate, 0.0);
  EXPECT_EQ(retries.Method(), kModel);
}

TEST(RetriedSolve, TheBudgetEndsTheRetries) {
  RetriedSolve retries(kModel, kRetries);
  Script s;
  // 12000 + 8000 spends the whole 20000 budget, so no third attempt is made. The remembered method
  // stays the model's, since nothing succeeded.
  s.outcomes = {{State::kStalled, 12000}, {State::kIterationLimit, 8000}};
  const SolveOutcome outcome = s.Run(retries, 20000);
  EXPECT_EQ(outcome.state, State::kIterationLimit);
  EXPECT_EQ(outcome.sweeps, 20000);
  EXPECT_EQ(s.attempts.size(), 2u);
  EXPECT_EQ(retries.Method(), kModel);
}

TEST(RetriedSolve, EveryMethodFailedLeavesTheLastFailure) {
  RetriedSolve retries(kModel, kRetries);
  Script s;
  s.outcomes.push_back({State::kDiverged, 100});
  // There is one failure per method: the model's divergence, then one stall for each retry, so
  // four attempts in all.
  for (std::size_t k = 0; k < kRetries.size(); ++k) s.outcomes.push_back({State::kStalled, 100});
  const SolveOutcome outcome = s.Run(retries, 2000000);
  EXPECT_EQ(outcome.state, State::kStalled);
  EXPECT_EQ(s.attempts.size(), kRetries.size() + 1);
  EXPECT_EQ(s.attempts.back().method, kRetries.back());
}

TEST(RetriedSolve, TheCalibrationRetriesTheModelsSweepAtLowerFactorsOnly) {
  // For 1.65 the factors go 1.65, 1.0, 0.5, 0.25. For 0.8 the factor 1.0 is skipped because it is
  // not lower, and only three attempts are made.
  for (double model : {1.65, 0.8}) {
    RetriedSolve retries = CalibrationRetries(model);
    Script s;
    s.outcomes.assign(4, {State::kStalled, 10});
    s.Run(retries, 1000);
    std::vector<double> tried;
    for (const SolveAttempt& a : s.attempts) {
      EXPECT_EQ(a.method.update, SweepUpdate::kModel);
      tried.push_back(a.Relaxation());
    }
    EXPECT_EQ(tried, model == 1.65 ? std::vector<double>({1.65, 1.0, 0.5, 0.25})
                                   : std::vector<double>({0.8, 0.5, 0.25}));
  }
}

// A development panel of 2 x 2 pillars of 3 x 3 elements of yielding coal
// ('B'), between entries two elements wide, in solid coal ('A'): 30 in
// elements under a 400 ft lamination, so soft a support that a sweep at 1
// moves the pillars by a few ten-thousandths of what they still have to go.
struct SlowPanel {
  // kTo = 5 + 10 + 2 = 17, so the panel spans 5..16. Offsets mod 5 of 0 and 1 are entry and 2..4
  // are pillar, which gives two 3 x 3 pillars per side and a closing entry at offsets 10 and 11.
  static constexpr int kSize = 20, kPitch = 5, kEntryWidth = 2, kFrom = 5,
                       kTo = kFrom + 2 * kPitch + kEntryWidth;
  SeamState seam{kSize, kSize};
  SorSettings settings;
  MaterialTable materials{};

  SlowPanel() {
    materials[0] = {kLinearElasticCoal, 3.0e5, 0.0, 0, 0, 0};
    // By Slope this coal rises at 1548 / 0.00516 = 300000 up to strain 0.00516, then at max(0, 0)
    // = 0.
    materials[1] = {kElasticPlasticCoal, 1548.0, 0.00516, 0.0, 0.33, 0};
    settings.elementWidth = 30.0;
    settings.seamThickness = 72.0;
    settings.rockModulus = 3.0e6;
    // The same lamination formula as the report header test, narrowed to float as the settings
    // field takes it.
    settings.lamination = static_cast<float>(std::sqrt(4800.0 * 4800.0 / (12.0 * (1.0 - 0.25 * 0.25))));
    settings.tolerance = 1e-5;
    settings.nThreads = 1;
    for (int i = 1; i <= kSize; ++i) {
      for (int j = 1; j <= kSize; ++j) {
        const bool inPanel = i >= kFrom && i < kTo && j >= kFrom && j < kTo;
        const bool open =
            inPanel && ((i - kFrom) % kPitch < kEntryWidth || (j - kFrom) % kPitch < kEntryWidth);
        // Each panel element is either open or coal code 1; the surround outside the panel is code
        // 0.
        seam.Code(i, j) = static_cast<std::uint8_t>(open ? kOpenElementCode : inPanel ? 1 : 0);
        seam.Overburden(i, j) = 880.0;
      }
    }
  }

  // The mean stress safety factor of the panel's pillars after a solve.
  double Factor(const SorSettings& solve) {
    // Each call solves a copy, so every solve starts from the same unsolved seam.
    SeamState solved = seam;
    const SorResult result = SolveSeam(solved, solve, materials, nullptr);
    EXPECT_EQ(result.state, SorControl::State::kSuccess);
    PillarList pillars;
    pillars.Find(solved, {});
    double sum = 0.0;
    int n = 0;
    for (const Pillar* pillar : pillars.InOrder()) {
      const PillarValues v =
          EvaluatePillar(*pillar, solved, materials, 2, settings.elementWidth, settings.seamThickness);
      // Only pillars with a positive stress safety factor enter the mean, and all four pillars are
      // expected to have one.
      if (v.stressSafetyFactor > 0.0) sum += v.stressSafetyFactor, ++n;
    }
    EXPECT_EQ(n, 4);
    return sum / n;
  }
};

class RetryFactors : public ::testing::TestWithParam<SolveMethod> {};

TEST_P(RetryFactors, ARetriedSolveLiesWithinATenthOfAPercentOfTheConvergedOne) {
  const SolveMethod method = GetParam();
  SlowPanel panel;
  SorSettings converged = panel.settings;
  converged.omega = 1.65;
  // The model's method at a 1e-12 tolerance serves as the converged answer that each retry is
  // measured against.
  converged.tolerance = 1e-12;
  converged.maxIterations = 2000000;
  const double target = panel.Factor(converged);

  // The attempt's factor, update, budget, stop rule and known rate are copied into the settings,
  // as RetriedSolve would hand them to a solve.
  const SolveAttempt retry = RetriedSolve(kModel, kRetries).AttemptWith(method, 2000000);
  SorSettings retried = panel.settings;
  retried.omega = retry.Relaxation();
  retried.update = method.update;
  retried.maxIterations = retry.maxSweeps;
  retried.stop = retry.stop;
  retried.knownRate = retry.knownRate;
  EXPECT_NEAR(panel.Factor(retried), target, 0.001 * target);

  // The panel is slow enough to tell: held to the change of one sweep, the
  // same solve stops farther away.
  SorSettings onChange = retried;
  // Only the stop rule changes here. The result landing outside the 0.1% band shows that stopping
  // on what is left to go, rather than on one sweep's change, is what keeps the retry close.
  onChange.stop = SorControl::Stop::kOnChange;
  EXPECT_GT(std::fabs(panel.Factor(onChange) - target), 0.001 * target);
}

// Each retry method becomes one test case, named Method0 to Method2 by its index in the list.
INSTANTIATE_TEST_SUITE_P(Retries, RetryFactors, ::testing::ValuesIn(kRetries),
                         [](const auto& info) { return "Method" + std::to_string(info.index); });

}  // namespace
}  // namespace nemba
