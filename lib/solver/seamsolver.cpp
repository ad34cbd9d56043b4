// Seam SOR kernel: fused stress evaluation and row-skewed Gauss-Seidel sweep.
#include "lib/solver/seamsolver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "lib/solver/elementcode.h"

namespace nemba {
namespace {

// Law slot type of an open element: none of the material types, so that an
// undefined material entry (type 0) can never pass for an opening.
constexpr int kOpenLaw = kLinearElasticGob + 1;
constexpr int kLawSlots = kOpenElementCode + 1;
constexpr int kRowsPerBlock = 4;

// A material law with the quotients of its parameters worked out once per
// solve. Each is the very quotient the law evaluates (p1 / p2, and b and
// p1 / b of the strain-hardening gob), so the stress keeps every bit.
struct KernelLaw {
  MaterialLaw law;
  double elasticSlope = 0;  // p1 / p2 (types 2, 3, 4)
  double gobB = 0;          // (p2 - p1) / p3 (type 5)
  double gobScale = 0;      // p1 / b (type 5)
};

// Material table widened by the open element's slot, indexed by integer code.
using LawTable = std::array<KernelLaw, kLawSlots>;

LawTable MakeLawTable(const MaterialTable& materials) {
  LawTable laws{};
  for (int m = 0; m < kMaterialTableSize; ++m) {
    const MaterialLaw& law = materials[m];
    laws[m].law = law;
    if (law.type == kStrainSofteningCoal || law.type == kElasticPlasticCoal ||
        law.type == kBilinearHardeningGob)
      laws[m].elasticSlope = law.p1 / law.p2;
    if (law.type == kStrainHardeningGob) {
      laws[m].gobB = (law.p2 - law.p1) / law.p3;
      laws[m].gobScale = law.p1 / laws[m].gobB;
    }
  }
  laws[kInvalidElementCode].law.type = -1;
  laws[kOpenElementCode].law.type = kOpenLaw;
  return laws;
}

struct SweepContext {
  double* u;
  double* sigma;
  const double* overburden;
  const std::uint8_t* code;
  const KernelLaw* laws;
  std::ptrdiff_t stride;
  int ny;
  double h, rockModulus, quarterOmega, oneMinusOmega, stiffness;
};

// Per-row bookkeeping, combined in row order after the sweep so that ties
// keep the first element in sweep order.
struct RowTrack {
  double maxChange;
  int maxJ;
  int overclosedJ;
  long nOverclosed;
};

// The laws of materiallaw.h with the quotients taken from the table, tested
// in the order of how many elements of a panel model usually hold them:
// solid coal, openings, yield zones, gob.
[[gnu::always_inline]] inline double LawStress(const KernelLaw& k, double e, double previous,
                                               double rockModulus) {
  const MaterialLaw& m = k.law;
  switch (m.type) {
    case kLinearElasticCoal:
      return m.p1 * e;
    case kOpenLaw:
      return OpenElementStress(e, previous, rockModulus);
    default:
      break;
  }
  if (m.type == kElasticPlasticCoal) return e < m.p2 ? k.elasticSlope * e : m.p1 + (e - m.p2) * m.p3;
  if (m.type == kStrainSofteningCoal) {
    if (e < m.p2) return k.elasticSlope * e;
    if (e < m.p4) return m.p1 + (e - m.p2) / (m.p4 - m.p2) * (m.p3 - m.p1);
    return m.p3;
  }
  if (m.type == kStrainHardeningGob) return k.gobScale * (std::exp(k.gobB * e / m.p4) - 1.0);
  if (m.type == kBilinearHardeningGob) {
    const double eGob = e / m.p4;
    return eGob < m.p2 ? k.elasticSlope * eGob : m.p1 + (eGob - m.p2) * m.p3;
  }
  return LinearElasticGobStress(m, e);
}

[[gnu::always_inline]] inline void UpdateElement(const SweepContext& c, std::ptrdiff_t k, int j,
                                                 RowTrack& t) {
  const double old = c.u[k];
  const double e = old / c.h;
  const KernelLaw& law = c.laws[c.code[k]];
  const double s = LawStress(law, e, c.sigma[k], c.rockModulus);
  if (law.law.type == kOpenLaw && OpenElementOverclosed(e)) {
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
}

// How many columns of a block's last row this sweep has updated; padded so
// that the two threads never share a cache line through it.
struct alignas(64) BlockProgress {
  std::atomic<int> columns{0};
};

// Waits until the block above has updated `column` of its last row (the row
// just above this block's first row), so that this block reads new values
// above and leaves values below old until the block above has read them.
// Once it has to wait, it waits for a stretch of columns ahead (an eighth of
// the row, at most 32), so that the two threads touch the shared counter
// once per stretch, not once per column.
inline int PipelineLag(int ny) {
  return std::clamp(ny / 8, 1, 32);
}

inline void WaitForColumn(const BlockProgress* above, int column, int lastColumn, int lag, int& known) {
  if (!above || column <= known) return;
  const int wanted = std::min(column + lag, lastColumn);
  for (int spins = 0; (known = above->columns.load(std::memory_order_acquire)) < wanted; ++spins) {
    if (spins > 256) std::this_thread::yield();
  }
}

// Rows i0..i0+R-1; row r handles column step - r + 1 at each step, so the R
// updates of one step are independent of each other. Each row's update is
// its own copy of the code, so that each row's material branches stay as
// predictable as in a single-row sweep.
template <int R>
void SweepRowBlock(const SweepContext& context, int i0, RowTrack* tracks, const BlockProgress* above,
                   BlockProgress* done) {
  // A private copy: stores through the array pointers cannot change it, so
  // its values stay in registers.
  const SweepContext c = context;
  const int ny = c.ny;
  const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(i0) * c.stride + 1;
  std::array<RowTrack, R> t;
  for (int r = 0; r < R; ++r) t[r] = tracks[r];
  int knownAbove = 0;
  const int lag = PipelineLag(ny);
  auto steadyStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    (UpdateElement(c, base + r * c.stride + (step - r), step - r + 1, t[r]), ...);
  };
  auto edgeStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    ((step - r + 1 >= 1 && step - r + 1 <= ny
          ? UpdateElement(c, base + r * c.stride + (step - r), step - r + 1, t[r])
          : void()),
     ...);
  };
  for (int step = 0; step < ny + R - 1; ++step) {
    WaitForColumn(above, std::min(step + 1, ny), ny, lag, knownAbove);
    if (step >= R - 1 && step < ny) {
      steadyStep(step, std::make_integer_sequence<int, R>{});
    } else {
      edgeStep(step, std::make_integer_sequence<int, R>{});
    }
    const int lastRowColumn = step - R + 2;
    if (done && lastRowColumn >= 1) done->columns.store(lastRowColumn, std::memory_order_release);
  }
  for (int r = 0; r < R; ++r) tracks[r] = t[r];
}

struct RowBlock {
  int firstRow;
  int nRows;  // kRowsPerBlock, or 1 for the rows left over
};

std::vector<RowBlock> MakeRowBlocks(int nx) {
  std::vector<RowBlock> blocks;
  int i = 1;
  for (; i + kRowsPerBlock - 1 <= nx; i += kRowsPerBlock) blocks.push_back({i, kRowsPerBlock});
  for (; i <= nx; ++i) blocks.push_back({i, 1});
  return blocks;
}

// Runs the blocks of one sweep that belong to one thread: every
// `nThreads`-th block from `first`, each pipelined behind the block above.
void SweepBlocks(const SweepContext& c, const std::vector<RowBlock>& blocks, RowTrack* tracks,
                 BlockProgress* progress, int first, int nThreads) {
  for (std::size_t b = first; b < blocks.size(); b += nThreads) {
    const BlockProgress* above = b > 0 && nThreads > 1 ? &progress[b - 1] : nullptr;
    BlockProgress* done = nThreads > 1 ? &progress[b] : nullptr;
    RowTrack* rows = tracks + blocks[b].firstRow;
    if (blocks[b].nRows == kRowsPerBlock) {
      SweepRowBlock<kRowsPerBlock>(c, blocks[b].firstRow, rows, above, done);
    } else {
      SweepRowBlock<1>(c, blocks[b].firstRow, rows, above, done);
    }
  }
}

// Two threads sweeping alternate row blocks: the calling thread takes the
// even blocks, a worker the odd ones, each block a few columns behind the
// block above it, which gives the same order of updates as one thread.
class SweepTeam {
public:
  SweepTeam(const SweepContext& c, const std::vector<RowBlock>& blocks, RowTrack* tracks)
      : c_(c), blocks_(blocks), tracks_(tracks), progress_(blocks.size()), worker_([this] {
          WorkerLoop();
        }) {}
  ~SweepTeam() {
    stop_.store(true, std::memory_order_release);
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
    worker_.join();
  }
  void Sweep() {
    for (BlockProgress& p : progress_) p.columns.store(0, std::memory_order_relaxed);
    const int sweep = started_.fetch_add(1, std::memory_order_acq_rel) + 1;
    started_.notify_one();
    SweepBlocks(c_, blocks_, tracks_, progress_.data(), 0, 2);
    for (int spins = 0; finished_.load(std::memory_order_acquire) < sweep; ++spins)
      if (spins > 256) std::this_thread::yield();
  }

private:
  void WorkerLoop() {
    for (int seen = 0;;) {
      // Spin briefly for the next sweep, then sleep, so that a worker left
      // idle by one-thread sweeps does not hold a core.
      for (int spins = 0; started_.load(std::memory_order_acquire) == seen; ++spins)
        if (spins > 4096) started_.wait(seen, std::memory_order_acquire);
      if (stop_.load(std::memory_order_acquire)) return;
      seen = started_.load(std::memory_order_acquire);
      SweepBlocks(c_, blocks_, tracks_, progress_.data(), 1, 2);
      finished_.store(seen, std::memory_order_release);
    }
  }

  const SweepContext& c_;
  const std::vector<RowBlock>& blocks_;
  RowTrack* tracks_;
  std::vector<BlockProgress> progress_;
  std::atomic<int> started_{0}, finished_{0};
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

// Chooses between two threads and one for the sweeps of a solve. Both give
// the same bits; which is faster depends on where the system puts the worker
// thread and how busy the machine is, so one sweep of each is timed every
// kPeriod sweeps and the faster one runs the others.
class SweepModeChooser {
public:
  explicit SweepModeChooser(bool adaptive) : adaptive_(adaptive) {}
  bool TwoThreads(int sweep) const {
    if (!adaptive_) return true;
    const int phase = sweep % kPeriod;
    return phase == kTimeTwo ? true : phase == kTimeOne ? false : twoFaster_;
  }
  void Record(int sweep, double seconds) {
    const int phase = sweep % kPeriod;
    if (phase == kTimeTwo) twoSeconds_ = seconds;
    if (phase == kTimeOne) twoFaster_ = twoSeconds_ <= seconds;
  }

private:
  static constexpr int kPeriod = 128, kTimeTwo = 2, kTimeOne = 3;
  bool adaptive_;
  bool twoFaster_ = true;
  double twoSeconds_ = 0;
};

// Below this many elements a sweep is too short to pay for handing it over
// between two threads.
constexpr long kMinElementsForTwoThreads = 20000;

int ThreadsFor(const SorSettings& settings, int nx, int ny, int nBlocks) {
  int nThreads = settings.nThreads;
  if (nThreads <= 0) {
    const bool large = static_cast<long>(nx) * ny >= kMinElementsForTwoThreads;
    nThreads = large && std::thread::hardware_concurrency() >= 2 ? 2 : 1;
  }
  return nBlocks >= 4 ? std::min(nThreads, 2) : 1;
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
      const KernelLaw& law = laws[seam.Code(i, j)];
      seam.Sigma(i, j) = LawStress(law, e, seam.Sigma(i, j), rockModulus);
      if (overclosed && law.law.type == kOpenLaw && OpenElementOverclosed(e)) overclosed->Add(i, j);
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
  const std::vector<RowBlock> blocks = MakeRowBlocks(seam.Nx());
  std::optional<SweepTeam> team;
  if (control.RunsAnySweep() &&
      ThreadsFor(settings, seam.Nx(), seam.Ny(), static_cast<int>(blocks.size())) == 2)
    team.emplace(c, blocks, tracks.data());
  SweepModeChooser mode(settings.nThreads <= 0);
  for (int sweep = 1; control.RunsAnySweep(); ++sweep) {
    ApplyBoundaryConditions(seam, settings.boundary);
    for (auto& t : tracks) t = RowTrack{0.0, 0, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    if (team && mode.TwoThreads(sweep)) {
      team->Sweep();
    } else {
      SweepBlocks(c, blocks, tracks.data(), nullptr, 0, 1);
    }
    if (team)
      mode.Record(sweep, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    double maxChange = 0.0;
    bool finite = true;
    for (int row = 1; row <= seam.Nx(); ++row) {
      const RowTrack& t = tracks[row];
      if (std::fabs(t.maxChange) > std::fabs(maxChange)) {
        maxChange = t.maxChange;
        result.last.i = row;
        result.last.j = t.maxJ;
      }
      // A value that is not finite spoils every later update of its row
      // (each update adds the one before it), so the row's last value tells
      // whether any update of the row gave one.
      finite = finite && std::isfinite(seam.U(row, seam.Ny()));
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
