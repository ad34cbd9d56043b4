// Outlines of pillars, barriers and gobs: points, numbered vertices and vertex lists.
#pragma once

#include <cstdint>
#include <vector>

namespace nemba {

// A plane point in the layout frame (feet; x across the panel, y along the entries).
struct Point {
  double x = 0.0;
  double y = 0.0;
};

// One vertex of an outline: its number (1 to count, in outline order) and position.
struct VertexNode {
  std::int32_t id = 0;
  double x = 0.0;
  double y = 0.0;
};

// A closed outline: vertices in outline order, the last joining the first
// (no vertex repeated). The list owns its vertices and grows as needed.
class VertexList {
public:
  static VertexNode NewNode(std::int32_t id, double x, double y) { return VertexNode{id, x, y}; }

  void Append(const VertexNode& node) { nodes_.push_back(node); }
  // Appends (x, y) with the next vertex number.
  void AppendPoint(double x, double y) { nodes_.push_back(VertexNode{Count() + 1, x, y}); }
  void AppendPoint(const Point& p) { AppendPoint(p.x, p.y); }

  // The first vertex at or after position `start` (0-based) whose number is `id`; null when none.
  const VertexNode* FindById(std::int32_t id, std::size_t start = 0) const;

  std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }
  bool Empty() const { return nodes_.empty(); }
  void Clear() { nodes_.clear(); }
  const std::vector<VertexNode>& Nodes() const { return nodes_; }

  // The vertex numbered `id` as a point; (0, 0) when the list has no such vertex.
  Point VertexPoint(std::int32_t id) const;
  // The vertices in the order of their numbers 1 to count.
  std::vector<Point> Points() const;

private:
  std::vector<VertexNode> nodes_;
};

// Builds a list numbered 1 to n from the given points.
VertexList MakeVertexList(const std::vector<Point>& points);

}  // namespace nemba
