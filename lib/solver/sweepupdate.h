// How the seam sweep gives an element its new value.
#pragma once

namespace nemba {

enum class SweepUpdate {
  // The model's update: the over-relaxed mean of the neighbours, less the
  // laminations' reaction to the element's stress at the sweep's start.
  kModel,
  // The model's step divided by 1 + the laminations' reaction to the
  // element's stiffness (its law's slope at the sweep's start). The model's
  // update takes the element's stress as it was before the step, so a stiff
  // element (a gob far up its hardening curve) steps that factor too far,
  // and once an over-relaxed step passes twice its distance it swings
  // without end. Scaled, each element steps as far as its own balance asks;
  // where the step is 0 is where the model's is, so both share their solution.
  kScaledByStiffness,
};

}  // namespace nemba
