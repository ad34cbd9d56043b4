// Pillar identification of a seam.
#include "lib/solver/pillar.h"

#include "lib/solver/elementcode.h"

namespace nemba {

// The other pillar keeps its slot in the list but ends up empty; Absorb relies on this to retire a
// pillar without shifting any index.
void Pillar::Merge(Pillar& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  other.elements_.clear();
}

// The returned index is the pillar's position in pillars_, and alive_ grows in step with it, so
// both vectors always have the same length.
int PillarList::NewPillar(const Element& first) {
  pillars_.emplace_back(first);
  alive_.push_back(true);
  return static_cast<int>(pillars_.size()) - 1;
}

void PillarList::Absorb(int survivor, int absorbed) {
  // The absorbed cells must be repointed before Merge empties the absorbed list, because this loop
  // reads that list.
  for (const Element& e : pillars_[absorbed].Elements()) GridAt(e.i, e.j) = survivor;
  pillars_[survivor].Merge(pillars_[absorbed]);
  alive_[absorbed] = false;
}

void PillarList::Find(const SeamState& seam, const std::vector<ZoneCellList>& zones) {
  Clear();
  nx_ = seam.Nx();
  ny_ = seam.Ny();
  // The grid has a border of one cell on every side, (nx + 2) by (ny + 2), and the border cells
  // stay -1.
  grid_.assign(static_cast<std::size_t>(nx_ + 2) * (ny_ + 2), -1);
  for (int i = 1; i <= nx_; ++i) {
    bool inRun = false;
    for (int j = 1; j <= ny_; ++j) {
      const int code = seam.Code(i, j);
      if (code == kOpenElementCode) {
        inRun = false;
        continue;
      }
      const Element element{i, j, code};
      if (!inRun) {
        const int above = i > 1 ? GridAt(i - 1, j) : -1;
        if (above < 0) {
          GridAt(i, j) = NewPillar(element);
        } else {
          pillars_[above].Append(element);
          GridAt(i, j) = above;
        }
        inRun = true;
        continue;
      }
      // Example: column i-1 holds pillar 0 at j=1 and pillar 1 at j=3, and column i is solid from
      // j=1 to 3. j=1 and j=2 join pillar 0, then at j=3 the element above is 1, so Absorb(1, 0)
      // moves every cell of 0 into 1.
      const int run = GridAt(i, j - 1);
      pillars_[run].Append(element);
      GridAt(i, j) = run;
      const int above = i > 1 ? GridAt(i - 1, j) : -1;
      if (above >= 0 && above != run) Absorb(above, run);
    }
  }
  for (const ZoneCellList& zone : zones) {
    int zonePillar = -1;
    for (const auto& [row, column] : zone) {
      // Rows count from the top: with ny = 20, row 3 maps to j = 18.
      const int i = column, j = ny_ - row + 1;
      if (i < 1 || i > nx_ || j < 1 || j > ny_) continue;
      const Element element{i, j, seam.Code(i, j)};
      // A zone list that is empty, or whose cells all lie outside the grid, makes no pillar.
      if (zonePillar < 0) {
        zonePillar = NewPillar(element);
      } else {
        pillars_[zonePillar].Append(element);
      }
      GridAt(i, j) = zonePillar;
    }
  }
}

std::vector<const Pillar*> PillarList::InOrder() const {
  std::vector<const Pillar*> order;
  for (std::size_t k = 0; k < pillars_.size(); ++k)
    if (alive_[k]) order.push_back(&pillars_[k]);
  return order;
}

const Pillar* PillarList::At(int i, int j) const {
  const int k = GridAt(i, j);
  return k < 0 ? nullptr : &pillars_[k];
}

void PillarList::Clear() {
  pillars_.clear();
  alive_.clear();
  grid_.clear();
}

// The sort loop starts at k = 2 and never moves a value below index 1, so a[0] stays put. The
// repeat pass compares downward, a[1] with a[0] included, and fills each freed end slot with 0.
// Example: n=5, {0,3,1,3,0} sorts to {0,0,1,3,3}, then the repeat pass gives {0,1,3}, and the
// function returns 3.
int SortUnique(int n, double* a) {
  for (int k = 2; k < n; ++k) {
    const double v = a[k];
    int m = k;
    while (m > 1 && a[m - 1] > v) {
      a[m] = a[m - 1];
      --m;
    }
    a[m] = v;
  }
  for (int k = n - 1; k >= 1; --k) {
    if (a[k] != a[k - 1]) continue;
    for (int m = k; m < n - 1; ++m) a[m] = a[m + 1];
    a[n - 1] = 0.0;
    --n;
  }
  return n;
}

int IndexOfMax(int n, const double* a) {
  // On a tie the earlier index is kept, and n <= 1 returns 0 without reading a.
  int best = 0;
  for (int k = 1; k < n; ++k)
    if (a[k] > a[best]) best = k;
  return best;
}

}  // namespace nemba
