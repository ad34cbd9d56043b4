// What is left to go for a solve whose largest change falls linearly: when
// the change falls by a ratio r a sweep, the sweeps still to come add up to
// about change * r / (1 - r), however small the change of one sweep is. A
// slow solve (r near 1) has much left for a small change; the model's own
// rule, a tolerance on the change of one sweep, would stop it early.
//
// r is read from the fall of the largest change itself, block by block of
// kBlockSweeps sweeps (each block's highest change): the slower of its fall
// over the last block and over the latter half of the blocks so far, so that
// a solve whose fast parts have settled and whose slow parts are left is
// read at its slow rate, and a single low sweep counts for nothing. A rate
// the caller knows (the same solve's rate in its previous pass, which it
// continues) stands for the rate until two blocks are in, and bounds it from
// below after.
#pragma once

#include <array>
#include <vector>

namespace nemba {

class RemainingChange {
public:
  static constexpr int kBlockSweeps = 16;

  // knownRate: a rate of fall, in (0, 1), that the solve is known to have; 0 for none.
  explicit RemainingChange(double knownRate = 0.0) : knownRate_(knownRate), rate_(knownRate) {}

  // Takes the largest change of the next sweep.
  void Add(double maxChange);

  // What is left to go, in the change's unit: 0 when the last sweeps changed
  // nothing, +infinity while no rate is known or the change does not fall.
  double Remaining() const;

  // The rate of fall the estimate uses now, 0 while none is known.
  double Rate() const { return rate_; }

private:
  double RecentHigh() const;
  void TakeBlock();

  double knownRate_;
  double rate_;
  int nSweeps_ = 0;
  std::array<double, kBlockSweeps> recent_{};  // the last sweeps' change sizes, by sweep modulo the size
  std::vector<double> blockHighs_;             // the highest change size of each complete block
};

}  // namespace nemba
