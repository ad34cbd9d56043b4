// Plane geometry shared by the layout generators.
#include "lib/builder/planegeometry.h"

#include <cmath>

namespace nemba {
namespace {

// This tolerance applies only where Near or an explicit kNear test is used. Several comparisons
// below test y against the cut line exactly.
constexpr double kNear = 1e-7;

bool Near(double a, double b) {
  return std::fabs(a - b) < kNear;
}

// Collects the vertices of a cut. "Add" skips a vertex that shares its x or
// its y with the last collected one; "append" never skips.
class CutCollector {
public:
  // For example, with last point (0, 5), the point (0, 2) is skipped because x matches, while (3,
  // 2) is kept.
  void Add(const Point& p) {
    if (points_.empty() || (p.x != points_.back().x && p.y != points_.back().y)) points_.push_back(p);
  }
  void Append(const Point& p) { points_.push_back(p); }
  const std::vector<Point>& Points() const { return points_; }

private:
  std::vector<Point> points_;
};

// Each cut direction has its own message set, so a message shows which cut failed and at which
// edge pair.
struct CutMessages {
  const char* fallFirst;   // an edge 1->2 or 2->3 rises
  const char* riseSecond;  // an edge 3->4 or 4->1 falls
  const char* sideFirst;   // the cutting segment misses an edge of the first pair
  const char* sideSecond;  // ... of the second pair
  const char* count1;
  const char* count2;
  const char* countMany;
};

constexpr CutMessages kUpMessages{
    "Check the KOVRA_LineCord - KOVRA_LC_U1a1\n",      "Check the KOVRA_LineCord - KOVRA_LC_U1a2\n",
    "Check the KOVRA_LineSegCross - KOVRA_LCC_U1b1\n", "Check the KOVRA_LineSegCross - KOVRA_LCC_U1b2\n",
    "Check the KOVRA_LineSegCross - KOVRA_AUP_a1\n",   "Check the KOVRA_LineSegCross - KOVRA_AUP_a2\n",
    "Check the KOVRA_LineSegCross - KOVRA_AUP_a3\n"};
constexpr CutMessages kDownMessages{
    "Check the KOVRA_LineCord - KOVRA_LC_D1a1\n",      "Check the KOVRA_LineCord - KOVRA_LC_D1a2\n",
    "Check the KOVRA_LineSegCross - KOVRA_LCC_D1b1\n", "Check the KOVRA_LineSegCross - KOVRA_LCC_D1b2\n",
    "Check the KOVRA_LineSegCross - KOVRA_ADN_a1\n",   "Check the KOVRA_LineSegCross - KOVRA_ADN_a2\n",
    "Check the KOVRA_LineSegCross - KOVRA_ADN_a3\n"};

// The crossing of edge a->b with the cutting line, when the cutting segment reaches the edge's line.
std::optional<Point> EdgeCrossing(const Point& a, const Point& b, const Point& p1, const Point& p2,
                                  const char* sideMessage, const ErrorSink& errors) {
  // A result of 1 means the cutting segment p1p2 reaches the edge's infinite line. Both 0 (wholly
  // on one side) and 2 (lying on the line) fail here.
  if (KOVRA_LineSegCross(a, b, p1, p2) != 1) {
    errors(sideMessage);
    return std::nullopt;
  }
  return KOVRA_CrossPoint(a, b, p1, p2, errors);
}

// Checks the count of collected vertices and writes them back.
int FinishCut(std::vector<Point>& outline, const std::vector<Point>& collected, const CutMessages& msg,
              const ErrorSink& errors) {
  const std::size_t m = collected.size();
  // No collected vertices means nothing lies on the kept side. The function returns 0 without a
  // message and leaves the outline as it was.
  if (m == 0) return 0;
  // A four-vertex outline cut by one line yields 3, 4 or 5 vertices, so any other count is
  // reported as a bad cut.
  if (m == 1 || m == 2 || m > 5) {
    errors(m == 1 ? msg.count1 : m == 2 ? msg.count2 : msg.countMany);
    return 0;
  }
  outline = collected;
  return static_cast<int>(m);
}

// Edges 1->2 and 2->3 of LineCordUp; false after a failure.
bool UpFallingEdge(const Point& a, const Point& b, const Point& p1, const Point& p2, double yc,
                   CutCollector& out, const ErrorSink& errors) {
  // This enforces the vertex-order precondition: edges 1->2 and 2->3 must not rise.
  if (b.y > a.y) {
    errors(kUpMessages.fallFirst);
    return false;
  }
  // An edge lying on the cut line keeps both ends. a goes through Add's duplicate check, and b is
  // always appended.
  if (Near(a.y, yc) && Near(b.y, yc)) {
    out.Add(a);
    out.Append(b);
    return true;
  }
  if (a.y < yc && b.y < yc) {
    out.Add(a);
    out.Append(b);
  }
  // For example, with a.y = 10, b.y = 2 and yc = 6, the crossing and then b are appended, and a is
  // dropped because it lies above the line. This test compares exactly, unlike the Near test
  // above.
  if (a.y >= yc && yc >= b.y && a.y != b.y) {
    if (a.y == yc) {
      out.Add(a);
      out.Append(b);
    } else if (b.y == yc) {
      out.Append(b);
    } else {
      std::optional<Point> c = EdgeCrossing(a, b, p1, p2, kUpMessages.sideFirst, errors);
      if (!c) return false;
      out.Append(*c);
      out.Append(b);
    }
  }
  return true;
}

// Edges 3->4 and 4->1 of LineCordUp; vertex 1 is never appended again by edge 4->1.
bool UpRisingEdge(const Point& a, const Point& b, const Point& p1, const Point& p2, double yc, bool edge34,
                  CutCollector& out, const ErrorSink& errors) {
  // Edges 3->4 and 4->1 must not fall.
  if (a.y > b.y) {
    errors(kUpMessages.riseSecond);
    return false;
  }
  if (Near(a.y, yc) && Near(b.y, yc)) {
    out.Add(a);
    // edge34 is false only for edge 4->1, whose end point is vertex 1.
    if (edge34) out.Append(b);
    return true;
  }
  if (a.y < yc && b.y < yc) {
    out.Add(a);
    if (edge34) out.Append(b);
  }
  // For example, with a.y = 2, b.y = 10 and yc = 6, a is kept and then the crossing; b lies above
  // and is dropped. This test uses kNear, while the falling edge uses an exact !=.
  if (yc >= a.y && b.y >= yc && std::fabs(a.y - b.y) > kNear) {
    if (b.y == yc) {
      out.Add(a);
      if (edge34) out.Append(b);
    } else if (a.y == yc) {
      out.Add(a);
    } else {
      out.Add(a);
      std::optional<Point> c = EdgeCrossing(a, b, p1, p2, kUpMessages.sideSecond, errors);
      if (!c) return false;
      out.Append(*c);
    }
  }
  return true;
}

// This mirrors UpFallingEdge but keeps the part above the line. An edge on or above the line keeps
// both ends, and a crossing edge keeps a and then the crossing.
bool DownFallingEdge(const Point& a, const Point& b, const Point& p1, const Point& p2, double yc,
                     CutCollector& out, const ErrorSink& errors) {
  if (b.y > a.y) {
    errors(kDownMessages.fallFirst);
    return false;
  }
  // These are exact comparisons with yc, with no tolerance.
  if ((a.y == yc && b.y == yc) || (a.y > yc && b.y > yc)) {
    out.Add(a);
    out.Append(b);
    return true;
  }
  if (a.y >= yc && yc >= b.y && a.y != b.y) {
    if (b.y == yc) {
      out.Add(a);
      out.Append(b);
    } else if (a.y == yc) {
      out.Add(a);
    } else {
      out.Add(a);
      std::optional<Point> c = EdgeCrossing(a, b, p1, p2, kDownMessages.sideFirst, errors);
      if (!c) return false;
      out.Append(*c);
    }
  }
  return true;
}

// Here a crossing edge keeps the crossing and then b (only on edge 3->4), because the part above
// lies at the edge's end.
bool DownRisingEdge(const Point& a, const Point& b, const Point& p1, const Point& p2, double yc, bool edge34,
                    CutCollector& out, const ErrorSink& errors) {
  if (a.y > b.y) {
    errors(kDownMessages.riseSecond);
    return false;
  }
  if ((a.y == yc && b.y == yc) || (a.y > yc && b.y > yc)) {
    out.Add(a);
    if (edge34) out.Append(b);
    return true;
  }
  if (yc >= a.y && b.y >= yc && a.y != b.y) {
    if (a.y == yc) {
      out.Add(a);
      if (edge34) out.Append(b);
    } else if (b.y == yc) {
      if (edge34) out.Append(b);
    } else {
      std::optional<Point> c = EdgeCrossing(a, b, p1, p2, kDownMessages.sideSecond, errors);
      if (!c) return false;
      out.Append(*c);
      if (edge34) out.Append(b);
    }
  }
  return true;
}

}  // namespace

int KOVRA_LineSegCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  // d3 and d4 are cross products whose signs give the side of line P1P2 on which P3 and P4 lie.
  // For example, with P1 (0,0), P2 (1,0), P3 (5,2) and P4 (5,-1), d3 = -2 and d4 = 1; their
  // product is negative, so the result is 1.
  const double d3 = (y1 - y3) * x2 + (y3 - y2) * x1 + (y2 - y1) * x3;
  const double d4 = (y1 - y4) * x2 + (y4 - y2) * x1 + (y2 - y1) * x4;
  if (d3 * d4 > 0) return 0;
  // Both zero tests are exact, so a point a hair off the line counts as off it.
  if (d3 == 0 && d4 == 0) return 2;
  return 1;
}

int KOVRA_LineSegCross(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
  return KOVRA_LineSegCross(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
}

std::optional<Point> KOVRA_CrossPoint(const Point& p1, const Point& p2, const Point& p3, const Point& p4,
                                      const ErrorSink& errors) {
  if (KOVRA_LineSegCross(p1, p2, p3, p4) != 1) {
    errors("Get Cross Point fail - KOVRA_CrossPoint_G1CP1a1\n");
    return std::nullopt;
  }
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
  Point c;
  // This intersects the two infinite lines. The check above turns away a parallel segment, which
  // lies wholly on one side or on the line.
  c.x = ((y4 - y3) * x3 * (x2 - x1) + (x2 - x1) * (y1 - y3) * (x4 - x3) - (y2 - y1) * x1 * (x4 - x3)) /
        ((y1 - y2) * (x4 - x3) - (y3 - y4) * (x2 - x1));
  c.y = ((x4 - x2) * (y4 - y3) * (y1 - y2) + (x1 - x2) * y2 * (y4 - y3) - (x3 - x4) * y4 * (y2 - y1)) /
        ((x1 - x2) * (y4 - y3) - (x3 - x4) * (y2 - y1));
  return c;
}

// Edges 1->2 and 2->3 are tested against p1.y, and edges 3->4 and 4->1 against p2.y. The crossing
// points themselves come from the full line P1P2.
int LineCordUp(std::vector<Point>& outline, const Point& p1, const Point& p2, const ErrorSink& errors) {
  // Any vertex count other than four returns 0 with no message and leaves the outline unchanged.
  if (outline.size() != 4) return 0;
  const std::vector<Point>& v = outline;
  CutCollector out;
  if (!UpFallingEdge(v[0], v[1], p1, p2, p1.y, out, errors)) return 0;
  if (!UpFallingEdge(v[1], v[2], p1, p2, p1.y, out, errors)) return 0;
  if (!UpRisingEdge(v[2], v[3], p1, p2, p2.y, true, out, errors)) return 0;
  if (!UpRisingEdge(v[3], v[0], p1, p2, p2.y, false, out, errors)) return 0;
  return FinishCut(outline, out.Points(), kUpMessages, errors);
}

// This follows the same edge pairing and heights as LineCordUp, using the Down edge rules and
// messages.
int LineCordDown(std::vector<Point>& outline, const Point& p1, const Point& p2, const ErrorSink& errors) {
  if (outline.size() != 4) return 0;
  const std::vector<Point>& v = outline;
  CutCollector out;
  if (!DownFallingEdge(v[0], v[1], p1, p2, p1.y, out, errors)) return 0;
  if (!DownFallingEdge(v[1], v[2], p1, p2, p1.y, out, errors)) return 0;
  if (!DownRisingEdge(v[2], v[3], p1, p2, p2.y, true, out, errors)) return 0;
  if (!DownRisingEdge(v[3], v[0], p1, p2, p2.y, false, out, errors)) return 0;
  return FinishCut(outline, out.Points(), kDownMessages, errors);
}

}  // namespace nemba
