// Yield zones: coal cells next to openings and gobs take the yield-zone letters, layer by layer inward.
#include "lib/builder/yieldzones.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace nemba {
namespace {

using Cell = std::pair<int, int>;

constexpr int kNeighbourRows[8] = {-1, -1, -1, 0, 0, 1, 1, 1};  // NW, N, NE, W, E, SW, S, SE
constexpr int kNeighbourColumns[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// Which codes belong to a layer's target set.
class TargetSet {
public:
  explicit TargetSet(const std::string& letters) {
    for (int ch = 1; ch < 256; ++ch) {
      const char code = static_cast<char>(ch);
      member_[static_cast<unsigned char>(code)] = CountSubstring(letters, std::string_view(&code, 1)) > 0;
    }
  }
  bool Contains(char code) const { return member_[static_cast<unsigned char>(code)]; }

private:
  std::array<bool, 256> member_{};
};

class LayerPeeler {
public:
  LayerPeeler(CMatrix& codes, char coal)
      : codes_(codes), coal_(coal), ny_(codes.rowHigh()), nx_(codes.colHigh()) {}

  // How many of the eight neighbours of (r, c) inside the grid hold a target code.
  int CountTargets(int r, int c, const TargetSet& targets) const {
    int count = 0;
    for (int k = 0; k < 8; ++k) {
      const int rr = r + kNeighbourRows[k], cc = c + kNeighbourColumns[k];
      if (rr >= 1 && rr <= ny_ && cc >= 1 && cc <= nx_ && targets.Contains(codes_[rr][cc])) ++count;
    }
    return count;
  }

  // Gives one coal cell its layer letter when it touches a target; records the change.
  void Visit(int r, int c, const TargetSet& targets, char few, char many, std::vector<Cell>& changed) {
    if (codes_[r][c] != coal_) return;
    const int count = CountTargets(r, c, targets);
    if (count == 0) return;
    codes_[r][c] = count >= 4 ? many : few;
    changed.emplace_back(r, c);
  }

  // A layer over every cell. Cells changed here carry letters outside the target set,
  // so the scan order does not matter.
  std::vector<Cell> FullLayer(const TargetSet& targets, char few, char many) {
    std::vector<Cell> changed;
    for (int r = 1; r <= ny_; ++r) {
      for (int c = 1; c <= nx_; ++c) Visit(r, c, targets, few, many, changed);
    }
    return changed;
  }

  // A layer over the coal neighbours of the previous layer's cells: when the previous
  // layer's letters occur nowhere else, only those can touch a target.
  std::vector<Cell> FrontLayer(const std::vector<Cell>& previous, const TargetSet& targets, char few,
                               char many) {
    std::vector<Cell> changed;
    for (const Cell& cell : previous) {
      for (int k = 0; k < 8; ++k) {
        const int rr = cell.first + kNeighbourRows[k], cc = cell.second + kNeighbourColumns[k];
        if (rr >= 1 && rr <= ny_ && cc >= 1 && cc <= nx_) Visit(rr, cc, targets, few, many, changed);
      }
    }
    return changed;
  }

  // True when a code of `letters` already occurs in the grid.
  bool Holds(const TargetSet& letters) const {
    for (int r = 1; r <= ny_; ++r) {
      for (int c = 1; c <= nx_; ++c) {
        if (letters.Contains(codes_[r][c])) return true;
      }
    }
    return false;
  }

private:
  CMatrix& codes_;
  char coal_;
  int ny_;
  int nx_;
};

}  // namespace

int CountSubstring(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  int count = 0;
  std::size_t at = text.find(pattern);
  while (at != std::string_view::npos) {
    ++count;
    at = text.find(pattern, at + pattern.size());
  }
  return count;
}

bool PeelYieldZones(CMatrix& codes, const RasterMaterials& materials, const ErrorSink& errors) {
  if (materials.coalMaterialCount == 1) {
    errors(" Insufficient Coal Material Models for Yield Zone Generation ");
    return false;
  }
  const int first = materials.coalFirst, last = materials.coalLast;
  if (first == 0 || last == 0) {
    errors("Materials for this set are not defined");
    return false;
  }
  if (codes.empty() || first >= last - 1) return true;
  const int nYZ = std::min(materials.nYZ, (kMaxMaterials - 4) / 2);
  std::string gobTargets(1, kOpenCode);
  for (int m = 1; m <= kMaxMaterials; ++m) {
    const int type = materials.types[static_cast<std::size_t>(m - 1)];
    if (type >= 4 && type <= 6) gobTargets += MaterialLetter(m);
  }
  std::string allLayerLetters;
  for (int m = 2; m <= 2 * nYZ + 1; ++m) allLayerLetters += MaterialLetter(m);

  LayerPeeler peeler(codes, MaterialLetter(first));
  // A raster holds only open, coal and gob codes; should layer letters be there
  // already, every layer scans the whole grid.
  const bool scanAll = peeler.Holds(TargetSet(allLayerLetters));
  std::vector<Cell> previous;
  for (int layer = 1; layer <= nYZ; ++layer) {
    const int z = nYZ - layer;
    const char few = MaterialLetter(2 * z + 2), many = MaterialLetter(2 * z + 3);
    if (layer == 1) {
      previous = peeler.FullLayer(TargetSet(gobTargets), few, many);
      continue;
    }
    const TargetSet targets(std::string{MaterialLetter(2 * z + 4), MaterialLetter(2 * z + 5)});
    previous =
        scanAll ? peeler.FullLayer(targets, few, many) : peeler.FrontLayer(previous, targets, few, many);
    if (previous.empty() && !scanAll) break;
  }
  return true;
}

}  // namespace nemba
