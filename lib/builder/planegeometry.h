// Plane geometry shared by the layout generators: side test, line crossing,
// cutting a four-vertex outline at a line, decimal rounding.
#pragma once

#include <optional>
#include <vector>

#include "common/gridsizesearch.h"
#include "lib/builder/errorsink.h"
#include "lib/builder/vertexlist.h"

namespace nemba {

// Where P3 and P4 lie against the infinite line through P1 and P2:
// 0 both strictly on one side, 2 both on the line, 1 otherwise (the segment
// P3P4 reaches the line).
int KOVRA_LineSegCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4);
int KOVRA_LineSegCross(const Point& p1, const Point& p2, const Point& p3, const Point& p4);

// The crossing of line P1P2 with line P3P4. When segment P3P4 does not reach
// line P1P2 (or lies on it) the message "Get Cross Point fail - ..." is written
// and no point is returned.
std::optional<Point> KOVRA_CrossPoint(const Point& p1, const Point& p2, const Point& p3, const Point& p4,
                                      const ErrorSink& errors);

// Cut a four-vertex outline (vertex 1 highest, edges 1->2 and 2->3 not rising,
// 3->4 and 4->1 not falling) at the line P1P2. LineCordUp keeps the part below
// the line, LineCordDown the part above. On success `outline` is replaced by
// the 3 to 5 vertices of the part and their number is returned. 0 is returned
// with `outline` unchanged when nothing is kept (no message) or after a
// failure, whose message has been written.
int LineCordUp(std::vector<Point>& outline, const Point& p1, const Point& p2, const ErrorSink& errors);
int LineCordDown(std::vector<Point>& outline, const Point& p1, const Point& p2, const ErrorSink& errors);

// v rounded to n decimals, halves away from zero: the one rounding the grid
// sizing and the program's limits use too.
using kvnm::RoundDecimal;

}  // namespace nemba
