// The case-file column table and the line splitter/joiner, written then read back.
#include "common/caserecordlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kvnm {
namespace {

using Fields = std::vector<std::string>;

// Column numbers in the table are 1-based, so column k sits at index k - 1 and the numbers run 1
// through kCaseRecordColumnCount with no gaps.
TEST(CaseRecordColumns, AreNumberedInOrderWithTheirKindsAndUnits) {
  for (int k = 1; k <= kCaseRecordColumnCount; ++k) EXPECT_EQ(kCaseRecordColumns[k - 1].number, k);
  // Maps a 1-based column number to its table entry, for example column(29) reads
  // kCaseRecordColumns[28].
  auto column = [](int k) { return kCaseRecordColumns[k - 1]; };
  EXPECT_EQ(column(1).kind, CaseColumnKind::Text);
  EXPECT_EQ(column(29).kind, CaseColumnKind::Text);
  // Only these columns are required to be Integer; the test makes no claim about the kind of any
  // column not listed.
  for (int k : {2, 8, 18, 30, 35, 37, 38, 45, 46, 47, 48, 51}) {
    EXPECT_EQ(column(k).kind, CaseColumnKind::Integer) << "column " << k;
  }
  // The columns a metric case converts, and only those.
  const std::vector<int> lengths = {3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                    19, 20, 21, 22, 23, 24, 25, 28, 41, 49, 50, 52};
  // This is an exact match both ways. A listed column without the Length unit fails, and so does
  // any unlisted column that has it.
  for (int k = 1; k <= kCaseRecordColumnCount; ++k) {
    const bool isLength = std::find(lengths.begin(), lengths.end(), k) != lengths.end();
    EXPECT_EQ(column(k).unit == CaseColumnUnit::Length, isLength) << "column " << k;
  }
  // Besides length, a metric case has one stress column and one unit-weight column.
  EXPECT_EQ(column(39).unit, CaseColumnUnit::Stress);
  EXPECT_EQ(column(40).unit, CaseColumnUnit::UnitWeight);
}

// The names writer and reader index the line by point at the columns the table names.
TEST(CaseRecordColumns, EachNamedColumnIsTheTablesColumn) {
  // The col:: constants are 1-based column numbers. A run of columns is checked at both ends:
  // kFirstEntrySpacing + kMaxEntrySpacings - 1 must be the column named "ECTR9", and the last
  // bleeder row must be "BP4".
  const std::pair<int, const char*> named[] = {
      {col::kStateName, "StateName"},
      {col::kMineNumber, "MineNumber"},
      {col::kMiningHeight, "HHCapRk"},
      {col::kDepthCover, "H"},
      {col::kEntryWidth, "WE"},
      {col::kXcutSpacing, "XC"},
      {col::kXcutAngle, "PHI"},
      {col::kNumberEntries, "NE"},
      {col::kFirstEntrySpacing, "ECTR1"},
      {col::kFirstEntrySpacing + col::kMaxEntrySpacings - 1, "ECTR9"},
      {col::kLoadingCondition, "LCOND"},
      {col::kActiveGobExtent, "GEXT2"},
      {col::kFirstBarrierWidth, "WBAR3"},
      {col::kSecondBarrierWidth, "WBAR4"},
      {col::kFirstSlabCut, "DSLB3"},
      {col::kSecondSlabCut, "DSLB4"},
      {col::kCMRR, "CMRR"},
      {col::kRoofStrengthRating, "RoofStrengthRating"},
      {col::kCaprockThickness, "CaprockThickness"},
      {col::kRegionName, "RegionName"},
      {col::kCaseNumber, "CaseNumber"},
      {col::kWeight, "Weight"},
      {col::kW2, "W2"},
      {col::kStrengthOfSeam, "StrengthOfSeam"},
      {col::kHardgroveIndex, "HardgroveIndex"},
      {col::kSuccess, "Success"},
      {col::kFailType, "FailType"},
      {col::kSort, "Sort"},
      {col::kUnits, "Units"},
      {col::kCoalStrength, "CoalStrength"},
      {col::kUnitWeight, "UnitWeight"},
      {col::kAMZBreadth, "AMZBreadth"},
      {col::kActiveAbutmentAngle, "AbutAngle2"},
      {col::kFirstBleederRow, "BP1"},
      {col::kFirstBleederRow + col::kBleederRows - 1, "BP4"},
      {col::kRowCWidth, "BPWidth3"},
      {col::kRowDWidth, "BPWidth4"},
      {col::kUserGridFlag, "UserGridFlag"},
      {col::kUserGridSize, "UserGridSize"},
  };
  // The names are C strings, so they are compared by content; a failure prints the column number.
  for (const auto& [number, name] : named) EXPECT_STREQ(kCaseRecordColumns[number - 1].name, name) << number;
}

TEST(CaseRecordLine, FieldsSurviveWriteThenRead) {
  // The records exercise commas and quotes inside a field, empty fields, a leading space and a
  // field that is already quoted. They also include a full-width row, two empty fields, and a
  // single field.
  const std::vector<Fields> records = {
      Fields(kCaseRecordColumnCount, "0"),
      {"West, Virginia", "a\"b", "", "1.5", " 0", "\"quoted\"", ""},
      {"", ""},
      {"only"},
  };
  // A line must split back to exactly the fields that built it. Splitting must also ignore one
  // trailing carriage return left by a CR LF line end.
  for (const Fields& fields : records) {
    const std::string line = JoinCaseRecord(fields);
    EXPECT_EQ(SplitCaseRecord(line), fields) << line;
    EXPECT_EQ(SplitCaseRecord(line + "\r"), fields) << "a CR LF line end is no part of the last field";
  }
}

struct SplitCase {
  const char* line;
  Fields fields;
};

class CaseRecordSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CaseRecordSplit, FollowsTheQuoteAndCommaRules) {
  EXPECT_EQ(SplitCaseRecord(GetParam().line), GetParam().fields);
}

// A middle empty field is kept ("1,,3" gives three fields), but a trailing comma adds no empty
// last field. A doubled quote inside quotes becomes one quote. An unclosed quote runs to the end
// of the line. Text between a closing quote and the next comma is dropped ("\"q\"X1,2" gives "q").
// An empty line gives no fields.
INSTANTIATE_TEST_SUITE_P(Lines, CaseRecordSplit,
                         testing::Values(SplitCase{"1,,3", {"1", "", "3"}},
                                         SplitCase{"\"a\"\"b\",c", {"a\"b", "c"}},
                                         SplitCase{"\"x,y\",z", {"x,y", "z"}}, SplitCase{"1,2,", {"1", "2"}},
                                         SplitCase{"", {}}, SplitCase{"\"open,to end", {"open,to end"}},
                                         SplitCase{"\"q\"X1,2", {"q", "1", "2"}},
                                         SplitCase{" 0,0\r", {" 0", "0"}}));

// Only whitespace, including tab and carriage return, makes a line blank; a single visible
// character such as "0" makes it a case.
TEST(CaseRecordLine, BlankLinesAreNoCase) {
  EXPECT_TRUE(IsBlankCaseLine(""));
  EXPECT_TRUE(IsBlankCaseLine(" \t\r"));
  EXPECT_FALSE(IsBlankCaseLine(" 0"));
}

}  // namespace
}  // namespace kvnm
