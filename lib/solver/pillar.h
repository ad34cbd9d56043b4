// Pillars of a seam: groups of non-open elements in 4-neighbour contact, and
// the zone pillars of the barrier and remnant zones.
#pragma once

#include <utility>
#include <vector>

#include "lib/solver/seamstate.h"

namespace nemba {

// One grid element of a pillar.
struct Element {
  int i = 0, j = 0;  // 1..nx, 1..ny
  int code = 0;      // integer element code when the pillar was built
};

class Pillar {
public:
  explicit Pillar(const Element& first) : elements_{first} {}

  const std::vector<Element>& Elements() const { return elements_; }
  int Count() const { return static_cast<int>(elements_.size()); }
  void Append(const Element& e) { elements_.push_back(e); }
  // This pillar's list continues with other's elements, in their order; other
  // is left empty.
  void Merge(Pillar& other);
  void RemoveAll() { elements_.clear(); }

private:
  std::vector<Element> elements_;
};

// A zone's grid cells: row counted from the top of the model (1 = top row ny)
// and column (= i).
using ZoneCell = std::pair<int, int>;
using ZoneCellList = std::vector<ZoneCell>;

// The pillar list of one seam and the pillar grid (which pillar each element
// belongs to; a zone cell points to its zone pillar).
class PillarList {
public:
  // Groups the seam's non-open elements by 4-neighbour contact in one scan
  // (i outer, j inner; a run along j joins the pillar of its element at
  // i - 1, and where it meets another pillar there, that pillar absorbs the
  // run's pillar), then appends one zone pillar per non-empty zone list in
  // the order given. Zone cells outside the grid are left out.
  void Find(const SeamState& seam, const std::vector<ZoneCellList>& zones);

  // Pillars in list order.
  std::vector<const Pillar*> InOrder() const;
  // The pillar of element (i, j), or null for an open element.
  const Pillar* At(int i, int j) const;
  void Clear();

private:
  int& GridAt(int i, int j) { return grid_[static_cast<std::size_t>(i) * (ny_ + 2) + j]; }
  int GridAt(int i, int j) const { return grid_[static_cast<std::size_t>(i) * (ny_ + 2) + j]; }
  int NewPillar(const Element& first);
  void Absorb(int survivor, int absorbed);

  std::vector<Pillar> pillars_;  // in creation order; absorbed pillars stay empty
  std::vector<bool> alive_;
  std::vector<int> grid_;  // pillar index per element, -1 when open
  int nx_ = 0, ny_ = 0;
};

// Sorts values[1..n-1] ascending (values[0] holds 0) and removes repeats,
// including values equal to values[0]; returns the new n.
int SortUnique(int n, double* values);
// Index of the first strict maximum of values[0..n-1]; 0 when n < 2.
int IndexOfMax(int n, const double* values);

}  // namespace nemba
