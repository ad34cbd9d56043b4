// Test helpers: case lines parsed into inputs, and a recording error sink.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lib/builder/caseinputs.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/errorsink.h"
#include "lib/builder/vertexlist.h"

namespace nemba::testing {

// The base panel of the case lines: h 6 ft, H 500 ft, WE 20, XC 100, NE 5,
// ECTR 80 x 4, 900 psi, 162 pcf, AMZ 112, abutment angles 21.
inline const char* const kLineL1 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0";
inline const char* const kLineL2 =
    "0,0,6,500,20,100,60,5,80,80,80,80,0,0,0,0,0,2,1000,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0";
inline const char* const kLineL3 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,3,1000,800,0,100,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,1,0,40,0,0,0";
inline const char* const kLineL4 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,4,1000,800,800,100,144,0,10, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,1,1,40,40,0,0";

inline std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream ss(line);
  std::string field;
  while (std::getline(ss, field, ',')) fields.push_back(field);
  return fields;
}

// The line with 1-based column `column` replaced by `value`.
inline std::string WithColumn(const std::string& line, int column, const std::string& value) {
  std::vector<std::string> fields = SplitFields(line);
  fields.at(column - 1) = value;
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  return out;
}

inline CaseInputs ParseLine(const std::string& line) {
  CaseInputs in;
  const CaseParseResult result = ParseCaseRecord(SplitFields(line), in);
  EXPECT_EQ(result.code, 0) << result.message;
  return in;
}

// Records every message; the last one is what the case's ".OUT" would keep.
struct RecordingSink {
  std::vector<std::string> messages;
  ErrorSink Sink() {
    return [this](const std::string& m) { messages.push_back(m); };
  }
  std::string Last() const { return messages.empty() ? std::string() : messages.back(); }
};

// Shoelace area (always positive) of a polygon.
inline double PolygonArea(const std::vector<Point>& points) {
  double twice = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice < 0 ? -twice / 2 : twice / 2;
}

inline void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                         double tol = 1e-4) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tol) << "vertex " << i + 1;
    EXPECT_NEAR(actual[i].y, expected[i].y, tol) << "vertex " << i + 1;
  }
}

}  // namespace nemba::testing
