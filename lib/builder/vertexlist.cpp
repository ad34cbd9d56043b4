// Outlines of pillars, barriers and gobs: vertex lookup and conversion.
#include "lib/builder/vertexlist.h"

namespace nemba {

// Finds vertices by number with a linear scan, so Points costs one scan per vertex. Points
// rebuilds the outline in number order 1 to Count and gives (0, 0) for a number no node carries.
// MakeVertexList numbers the points 1 to n in input order.
const VertexNode* VertexList::FindById(std::int32_t id, std::size_t start) const {
  for (std::size_t i = start; i < nodes_.size(); ++i) {
    if (nodes_[i].id == id) return &nodes_[i];
  }
  return nullptr;
}

Point VertexList::VertexPoint(std::int32_t id) const {
  const VertexNode* node = FindById(id);
  return node ? Point{node->x, node->y} : Point{};
}

std::vector<Point> VertexList::Points() const {
  std::vector<Point> points;
  points.reserve(nodes_.size());
  for (std::int32_t j = 1; j <= Count(); ++j) points.push_back(VertexPoint(j));
  return points;
}

VertexList MakeVertexList(const std::vector<Point>& points) {
  VertexList list;
  for (const Point& p : points) list.AppendPoint(p);
  return list;
}

}  // namespace nemba
