// The results summary: exact header, the data line's shape, and write-then-read.
#include "common/resultssummarylayout.h"

#include <gtest/gtest.h>

#include <string>

namespace kvnm {
namespace {

TEST(ResultsSummary, HeaderLineIsExact) {
  // The header is the 47 column names joined by commas, with one newline at the end and no blanks.
  EXPECT_STREQ(kResultsSummaryHeader,
               "Serial,Sort,Unit,Load_Cond,Total_Step,Grid_Size_Option,Grid_Size,X_Grid,Y_Grid,AMZ_SF_Dev,"
               "AMZ_SF_Ret,BP3_SF_Dev,BP3_SF_Ret,BP4_SF_Dev,BP4_SF_Ret,RP3_SF_Dev,RP3_SF_Ret,RP4_SF_Dev,"
               "RP4_SF_Ret,Pillar1_Strength,Pillar2_Strength,Pillar3_Strength,Pillar4_Strength,"
               "Pillar5_Strength,Pillar6_Strength,Pillar7_Strength,Pillar8_Strength,Pillar9_Strength,"
               "BP3_Strength,BP3_Area,BP3_Load_Dev,BP3_Load_Ret,BP4_Strength,BP4_Area,BP4_Load_Dev,"
               "BP4_Load_Ret,RP3_Strength,RP3_Area,RP3_Load_Dev,RP3_Load_Ret,RP4_Strength,RP4_Area,"
               "RP4_Load_Dev,RP4_Load_Ret,LP3_Strength,LP4_Strength,Time(s)\n");
  std::string joined;
  // Rebuilding the header from kResultsSummaryColumnNames makes the name array and the header
  // string agree entry for entry.
  for (const char* name : kResultsSummaryColumnNames) joined += std::string(joined.empty() ? "" : ",") + name;
  EXPECT_EQ(joined + "\n", kResultsSummaryHeader);
}

TEST(ResultsSummary, DataLineHasBlanksBeforeColumns11_21_31_41) {
  ResultsSummaryRow row;
  row[sumcol::kSerial] = 1;
  row[sumcol::kLoadCond] = 1;
  row[sumcol::kTotalStep] = 1;
  row[sumcol::kGridSize] = 1.0;
  row[sumcol::kXGrid] = 320;
  row[sumcol::kYGrid] = 100;
  row[sumcol::kAMZ_SF_Dev] = 1.25;
  row[sumcol::kTime] = 12.9;
  // Integer columns print without decimals, Grid_Size prints with two and the other real columns
  // with six. Column 11 (AMZ_SF_Ret) is written as ", 0.000000" with a leading blank.
  std::string expected = "1,0,0,1,1,0,1.00,320,100,1.250000, 0.000000";
  // Columns 21, 31 and 41 carry the same leading blank. All other columns from 12 to 46 are
  // unspaced zeros.
  for (int c = 12; c <= 46; ++c) expected += (c == 21 || c == 31 || c == 41) ? ", 0.000000" : ",0.000000";
  // Time 12.9 prints as 12, so the fraction is dropped rather than rounded.
  expected += ",12\n";
  EXPECT_EQ(FormatResultsSummaryLine(row), expected);
}

TEST(ResultsSummary, GridSizeOfAMetricCasePrintsInMetres) {
  ResultsSummaryRow row;
  // The quotient is exactly 1.0, so finding ",1.00," shows the stored grid size is printed without
  // further scaling.
  row[sumcol::kGridSize] = 3.28083989501312 / 3.28083989501312;
  EXPECT_NE(FormatResultsSummaryLine(row).find(",1.00,"), std::string::npos);
}

TEST(ResultsSummary, LineSurvivesWriteThenRead) {
  ResultsSummaryRow row;
  for (int c = 1; c <= kResultsSummaryColumnCount; ++c) {
    // Integer columns get their own index, Grid_Size gets 2.5 and real columns get c + 0.125.
    // Every value is exact at the printed precision, so the read-back can be compared with
    // EXPECT_EQ.
    row[c] = IsIntegerSummaryColumn(c) ? c : (c == sumcol::kGridSize ? 2.5 : c + 0.125);
  }
  const std::optional<ResultsSummaryRow> read = ParseResultsSummaryLine(FormatResultsSummaryLine(row));
  ASSERT_TRUE(read);
  for (int c = 1; c <= kResultsSummaryColumnCount; ++c) EXPECT_EQ((*read)[c], row[c]) << "column " << c;
}

TEST(ResultsSummary, ReaderRefusesShortLongAndNonNumericLines) {
  const std::string good = FormatResultsSummaryLine(ResultsSummaryRow{});
  EXPECT_TRUE(ParseResultsSummaryLine(good));
  // Dropping the last field, adding a leading field, replacing the first field with a letter or
  // with nan, and an empty line must each make the reader return no row.
  EXPECT_FALSE(ParseResultsSummaryLine(good.substr(0, good.rfind(','))));
  EXPECT_FALSE(ParseResultsSummaryLine("7," + good));
  EXPECT_FALSE(ParseResultsSummaryLine("x" + good.substr(1)));
  EXPECT_FALSE(ParseResultsSummaryLine("nan" + good.substr(1)));
  EXPECT_FALSE(ParseResultsSummaryLine(""));
}

TEST(ResultsSummary, PathIsTheBaseWithLowerCaseCsv) {
  // The summary lies directly in the given folder and is named after the base with "_KVNM.csv"
  // appended.
  EXPECT_EQ(ResultsSummaryPath("/data/runs", "Untitled"),
            std::filesystem::path("/data/runs/Untitled_KVNM.csv"));
}

}  // namespace
}  // namespace kvnm
