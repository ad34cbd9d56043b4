// Plane geometry: side test, crossing point, outline cuts (from a data file) and decimal rounding.
#include "lib/builder/planegeometry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

using testing::ExpectPoints;
using testing::RecordingSink;

// Strips spaces and tabs from both ends, and also a trailing carriage return from CRLF lines. A
// line of only blanks becomes empty.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  const auto e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Parses comma-separated "x y" pairs. A malformed pair adds a failure but is still pushed, so the
// point count still matches the input.
std::vector<Point> ParsePoints(const std::string& text) {
  std::vector<Point> points;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    std::stringstream ps(item);
    Point p;
    if (!(ps >> p.x >> p.y)) ADD_FAILURE() << "bad point '" << item << "'";
    points.push_back(p);
  }
  return points;
}

// Holds one line of the data file. The expected field is "none", "fail <message>", or a point
// list.
struct CutCase {
  std::string name;
  bool up = true;
  Point p1, p2;
  std::vector<Point> outline;
  std::string expected;
};

// Each data line has five '|'-separated fields: name, direction, the cut line as x1 y1 x2 y2, the
// outline, and the expected result. Only a '#' in the first column marks a comment, and any
// direction other than "up" means down.
std::vector<CutCase> ReadCutCases() {
  std::ifstream file(std::string(KOVRA_TEST_DATA) + "/builder/linecuts.txt");
  std::vector<CutCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    if (Trim(line).empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, '|')) parts.push_back(Trim(part));
    if (parts.size() != 5) {
      ADD_FAILURE() << "unreadable case line: " << line;
      continue;
    }
    CutCase c;
    c.name = parts[0];
    c.up = parts[1] == "up";
    std::stringstream ls(parts[2]);
    ls >> c.p1.x >> c.p1.y >> c.p2.x >> c.p2.y;
    c.outline = ParsePoints(parts[3]);
    c.expected = parts[4];
    cases.push_back(c);
  }
  return cases;
}

TEST(LineCord, CasesOfTheDataFile) {
  const std::vector<CutCase> cases = ReadCutCases();
  // A missing data file gives no cases, so the minimum of 16 catches it.
  ASSERT_GE(cases.size(), 16u) << "the case file is missing or short";
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    std::vector<Point> outline = c.outline;
    const int n =
        c.up ? LineCordUp(outline, c.p1, c.p2, sink.Sink()) : LineCordDown(outline, c.p1, c.p2, sink.Sink());
    // "none" means the cut returns 0 and leaves the outline unchanged with no message.
    if (c.expected == "none") {
      EXPECT_EQ(n, 0);
      EXPECT_TRUE(sink.messages.empty());
      ExpectPoints(outline, c.outline, 0.0);
    } else if (c.expected.rfind("fail ", 0) == 0) {
      EXPECT_EQ(n, 0);
      ASSERT_EQ(sink.messages.size(), 1u);
      EXPECT_NE(sink.Last().find(c.expected.substr(5) + "\n"), std::string::npos) << sink.Last();
      ExpectPoints(outline, c.outline, 0.0);
    } else {
      const std::vector<Point> expected = ParsePoints(c.expected);
      // On success the return value is the number of points in the new outline.
      EXPECT_EQ(n, static_cast<int>(expected.size()));
      EXPECT_TRUE(sink.messages.empty()) << sink.Last();
      ExpectPoints(outline, expected, 1e-6);
    }
  }
}

TEST(LineSegCross, SidesOfTheLine) {
  // The line y = 0 through (0,0) and (10,0).
  EXPECT_EQ(KOVRA_LineSegCross(0, 0, 10, 0, 5, 0, 5, 3), 1);   // one on the line
  EXPECT_EQ(KOVRA_LineSegCross(0, 0, 10, 0, 2, 0, 8, 0), 2);   // both on the line
  EXPECT_EQ(KOVRA_LineSegCross(0, 0, 10, 0, 2, 1, 8, 3), 0);   // both above
  EXPECT_EQ(KOVRA_LineSegCross(0, 0, 10, 0, 2, 1, 8, -3), 1);  // across
}

TEST(CrossPoint, CrossingAndParallelFailure) {
  RecordingSink sink;
  const auto c = KOVRA_CrossPoint({0, 0}, {10, 0}, {5, -5}, {5, 5}, sink.Sink());
  ASSERT_TRUE(c.has_value());
  EXPECT_DOUBLE_EQ(c->x, 5.0);
  EXPECT_DOUBLE_EQ(c->y, 0.0);
  EXPECT_TRUE(sink.messages.empty());
  // Parallel lines have no crossing point, so no value is returned and one message is logged.
  EXPECT_FALSE(KOVRA_CrossPoint({0, 0}, {10, 0}, {0, 1}, {10, 1}, sink.Sink()).has_value());
  EXPECT_EQ(sink.Last(), "Get Cross Point fail - KOVRA_CrossPoint_G1CP1a1\n");
}

TEST(RoundDecimal, HalvesAwayFromZero) {
  // Halves round away from zero in both directions: 0.5 gives 1 and -0.5 gives -1.
  EXPECT_EQ(RoundDecimal(0, 0.5), 1.0);
  EXPECT_EQ(RoundDecimal(0, -0.5), -1.0);
  EXPECT_EQ(RoundDecimal(0, 1.5), 2.0);
  EXPECT_EQ(RoundDecimal(0, -1.5), -2.0);
  EXPECT_DOUBLE_EQ(RoundDecimal(2, 1.004), 1.0);
  EXPECT_DOUBLE_EQ(RoundDecimal(2, 2.345), 2.35);
  // Equality with 0.01 * 113 holds only when the rounded count is multiplied by 0.01 rather than
  // divided by 100.
  EXPECT_EQ(RoundDecimal(2, 1.125), 0.01 * 113);  // a product, not a division
  // Beyond a 32-bit integer the rounding still holds.
  EXPECT_NEAR(RoundDecimal(2, 3e7 + 0.125), 3e7 + 0.13, 1e-6);
}

TEST(VertexList, NumbersAndLookup) {
  // Vertex ids start at 1, so four points give ids 1 to 4. Id 5 is absent, and id 3 is the third
  // point, whose x is 4.
  VertexList list = MakeVertexList({{0, 1}, {2, 3}, {4, 5}, {6, 7}});
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.FindById(5), nullptr);
  ASSERT_NE(list.FindById(3), nullptr);
  EXPECT_EQ(list.FindById(3)->x, 4.0);
  EXPECT_EQ(list.FindById(1, 1), nullptr);  // the search starts at the given vertex
}

}  // namespace
}  // namespace nemba
