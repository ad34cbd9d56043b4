// Tests of the results summary reader on prepared summaries.
#include "app/engine/nembasummaryreader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/resultssummarylayout.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// English units and loading condition 4, as in english-lc4.csv. The refusal cases change one of
// these two fields to force a mismatch.
constexpr SummaryExpectation kEnglishTwoSideGobs{0, 4};

// Each table is filled from its own column of the single data line. NembaSF is checked as double
// and the other tables as float.
TEST(ReadNembaSummary, CompleteSummaryFillsEveryTableFromItsColumn) {
  const SummaryRead read = ReadNembaSummary(test::BridgeData("english-lc4.csv"), kEnglishTwoSideGobs);
  ASSERT_EQ(read.status, SummaryStatus::kRead);
  const NembaResults& r = read.results;
  EXPECT_DOUBLE_EQ(r.NembaSF[1], 2.345678);
  // NembaSF[2] comes from the AMZ_SF_Ret column, which WithFactor below relies on when it edits "
  // 1.876543".
  EXPECT_DOUBLE_EQ(r.NembaSF[2], 1.876543);
  // Read in the order (1,3), (2,3), (1,4), (2,4).
  EXPECT_FLOAT_EQ(r.NembaBarrierSF[1][3], 3.141593f);
  EXPECT_FLOAT_EQ(r.NembaBarrierSF[2][3], 2.718282f);
  EXPECT_FLOAT_EQ(r.NembaBarrierSF[1][4], 1.618034f);
  EXPECT_FLOAT_EQ(r.NembaBarrierSF[2][4], 1.259921f);
  // Remnant factors follow the same pair order as the barrier factors above.
  EXPECT_FLOAT_EQ(r.NembaRemnantSF[1][3], 4.123106f);
  EXPECT_FLOAT_EQ(r.NembaRemnantSF[2][3], 1.414214f);
  EXPECT_FLOAT_EQ(r.NembaRemnantSF[1][4], 3.605551f);
  EXPECT_FLOAT_EQ(r.NembaRemnantSF[2][4], 0.707107f);
  EXPECT_FLOAT_EQ(r.NembaPillarStrength[1], 2456.789f);
  // Strengths run over indices 1 to 9. The last one is 15 in this file.
  EXPECT_FLOAT_EQ(r.NembaPillarStrength[9], 15.0f);
  // Row 0 is unused. Rows k = 1, 2 and value columns 1 to 4 are compared cell by cell, and each
  // failure is tagged with k and v.
  const float barrier[3][5] = {
      {}, {0, 3100, 1440000, 1000000, 3000000}, {0, 3200, 2160000, 1500000, 4000000}};
  const float remnant[3][5] = {{}, {0, 2900, 2880000, 2000000, 5000000}, {0, 2950, 720000, 500000, 700000}};
  for (int k = 1; k <= 2; ++k) {
    for (int v = 1; v <= 4; ++v) {
      EXPECT_FLOAT_EQ(r.NembaBarrierData[k][v], barrier[k][v]) << k << "," << v;
      EXPECT_FLOAT_EQ(r.NembaRemnantData[k][v], remnant[k][v]) << k << "," << v;
    }
  }
}

struct BadSummaryCase {
  const char* name;
  // The file name is also looked for in the problem text, so it must appear verbatim in the
  // message.
  const char* file;  // in tests/data/bridge; "none" for a missing file
  SummaryExpectation expected;
  SummaryStatus status;
};

class BadSummaryTest : public ::testing::TestWithParam<BadSummaryCase> {};

// Besides the status, the problem text must name the summary file, so the shown message tells
// which file was refused.
TEST_P(BadSummaryTest, IsRefusedWithItsReason) {
  const BadSummaryCase& c = GetParam();
  const SummaryRead read = ReadNembaSummary(test::BridgeData(c.file), c.expected);
  EXPECT_EQ(read.status, c.status);
  EXPECT_NE(SummaryProblemText(read.status, test::BridgeData(c.file)).find(c.file), std::string::npos);
}

// An empty file and a header-only file both give kNoData. The last two cases read a good file
// under an expectation that differs in units or in loading condition alone.
INSTANTIATE_TEST_SUITE_P(
    Summaries, BadSummaryTest,
    ::testing::Values(
        BadSummaryCase{"Missing", "none.csv", kEnglishTwoSideGobs, SummaryStatus::kMissing},
        BadSummaryCase{"Empty", "empty.csv", kEnglishTwoSideGobs, SummaryStatus::kNoData},
        BadSummaryCase{"HeaderOnly", "header-only.csv", kEnglishTwoSideGobs, SummaryStatus::kNoData},
        BadSummaryCase{"ShortDataLine", "short.csv", kEnglishTwoSideGobs, SummaryStatus::kBadDataLine},
        BadSummaryCase{"WrongHeader", "bad-header.csv", kEnglishTwoSideGobs, SummaryStatus::kBadHeader},
        BadSummaryCase{"OtherUnitSystem", "english-lc4.csv", {1, 4}, SummaryStatus::kWrongUnits},
        BadSummaryCase{"OtherLoadingCondition", "english-lc4.csv", {0, 3}, SummaryStatus::kWrongLoading}),
    [](const ::testing::TestParamInfo<BadSummaryCase>& info) { return std::string(info.param.name); });

// The prepared summary with one stability factor of its data line replaced.
std::string WithFactor(const std::string& column, const std::string& value) {
  const std::string text = test::ReadFile(test::BridgeData("english-lc4.csv"));
  // The AMZ_SF_Ret value carries a leading space. The other column is found by its value 0.707107,
  // which the complete-summary test reads as NembaRemnantSF[2][4].
  const std::string original = column == "AMZ_SF_Ret" ? " 1.876543" : "0.707107";
  // The search starts at the end of the header line, so only the data line is edited.
  const std::size_t at = text.find(original, text.find('\n'));
  EXPECT_NE(at, std::string::npos);
  // The value replaces exactly the original's length. For example, " 1.876543" and "-1.300000" are
  // both nine characters, so the line keeps its width.
  return text.substr(0, at) + value + text.substr(at + original.size());
}

// A negative value in either a panel factor or a remnant factor gives kUnsoundFactor and the
// "negative or undefined" message.
TEST(ReadNembaSummary, RefusesANegativeOrUndefinedFactor) {
  test::ScratchFolder scratch;
  const std::filesystem::path csv = scratch.Path() / "panel_KVNM.csv";
  for (const auto& [column, value] :
       {std::pair<std::string, std::string>{"AMZ_SF_Ret", "-1.300000"}, {"RP4_SF_Ret", "-0.500000"}}) {
    test::WriteFile(csv, WithFactor(column, value));
    const SummaryRead read = ReadNembaSummary(csv, kEnglishTwoSideGobs);
    EXPECT_EQ(read.status, SummaryStatus::kUnsoundFactor) << column << " " << value;
    EXPECT_NE(SummaryProblemText(read.status, csv).find("negative or undefined"), std::string::npos);
  }
  // Text that is no number never reaches the factors: the line is damaged.
  test::WriteFile(csv, WithFactor("AMZ_SF_Ret", "nan"));
  EXPECT_EQ(ReadNembaSummary(csv, kEnglishTwoSideGobs).status, SummaryStatus::kBadDataLine);
}

// The prepared summary with the given 1-based columns of its data line set to `value`.
std::string WithColumns(const std::vector<int>& columns, const std::string& value) {
  const std::string text = test::ReadFile(test::BridgeData("english-lc4.csv"));
  // The data line starts just after the header's newline.
  const std::size_t dataStart = text.find('\n') + 1;
  std::vector<std::string> fields;
  // Only the data line is split. Anything after its newline is dropped from the rebuilt text.
  std::istringstream line(text.substr(dataStart, text.find('\n', dataStart) - dataStart));
  for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
  for (int column : columns) {
    // Columns are 1-based. at() throws on a column beyond the line rather than writing past the
    // fields.
    std::string& field = fields.at(static_cast<std::size_t>(column - 1));
    // A field that began with a space keeps one, so only the value changes.
    field = (field.front() == ' ' ? " " : "") + value;
  }
  std::string data;
  // Rejoins the fields with commas and no comma before the first.
  for (const std::string& field : fields) data += (data.empty() ? "" : ",") + field;
  // The result is the header, the rebuilt data line and one final newline.
  return text.substr(0, dataStart) + data + "\n";
}

struct ZeroResultCase {
  const char* name;
  // 1-based columns of the data line to set to 0.000000.
  std::vector<int> zeroColumns;
  SummaryExpectation expected;
  SummaryStatus status;
};

class ZeroResultTest : public ::testing::TestWithParam<ZeroResultCase> {};

// The model gives 0 to a pillar it did not find whole in its grid: for a pillar the panel
// has that is a failed run, while the values of pillars and passes it lacks stay 0.
TEST_P(ZeroResultTest, ZeroForAPillarThatExistsIsAFailure) {
  // Each case writes the prepared summary with its chosen columns zeroed and reads it back.
  const ZeroResultCase& c = GetParam();
  test::ScratchFolder scratch;
  const std::filesystem::path csv = scratch.Path() / "panel_KVNM.csv";
  test::WriteFile(csv, WithColumns(c.zeroColumns, "0.000000"));
  const SummaryRead read = ReadNembaSummary(csv, c.expected);
  EXPECT_EQ(read.status, c.status);
  // Only the refused cases check the message text.
  if (c.status == SummaryStatus::kNoPillarFound) {
    EXPECT_NE(SummaryProblemText(read.status, csv).find("stability factor or pillar strength of 0"),
              std::string::npos);
  }
}

std::vector<int> ResultColumns() {
  // Every column from the development factor through the last strength, inclusive. This relies on
  // those columns being contiguous in the layout.
  std::vector<int> columns;
  for (int column = kvnm::sumcol::kAMZ_SF_Dev; column <= kvnm::sumcol::kLP4_Strength; ++column)
    columns.push_back(column);
  return columns;
}

namespace sc = kvnm::sumcol;
// With the expectation {0, 4, 4}: zero in either panel factor or in the fourth pillar strength
// (first + 3) is refused. Zero in the fifth (first + 4), a pillar this panel lacks, is read. Zero
// barrier factors are also read.
INSTANTIATE_TEST_SUITE_P(
    Zeros, ZeroResultTest,
    ::testing::Values(
        ZeroResultCase{"EveryResult", ResultColumns(), {0, 4, 4}, SummaryStatus::kNoPillarFound},
        ZeroResultCase{"DevelopmentFactor", {sc::kAMZ_SF_Dev}, {0, 4, 4}, SummaryStatus::kNoPillarFound},
        ZeroResultCase{"RetreatFactor", {sc::kAMZ_SF_Ret}, {0, 4, 4}, SummaryStatus::kNoPillarFound},
        ZeroResultCase{
            "LastPillarsStrength", {sc::kPillar1_Strength + 3}, {0, 4, 4}, SummaryStatus::kNoPillarFound},
        ZeroResultCase{
            "StrengthOfAPillarThePanelLacks", {sc::kPillar1_Strength + 4}, {0, 4, 4}, SummaryStatus::kRead},
        ZeroResultCase{
            "BarrierFactors", {sc::kBP3_SF_Dev, sc::kBP4_SF_Ret}, {0, 4, 4}, SummaryStatus::kRead}),
    [](const ::testing::TestParamInfo<ZeroResultCase>& info) { return std::string(info.param.name); });

// A development run may carry a zero retreat factor.
TEST(ReadNembaSummary, RetreatFactorOfADevelopmentRunIsZero) {
  test::ScratchFolder scratch;
  const std::filesystem::path csv = scratch.Path() / "panel_KVNM.csv";
  std::string text = WithColumns({sc::kAMZ_SF_Ret}, "0.000000");
  // The eleven replaced characters are as long as the replacement, so the rest of the line stays
  // in place. The changed fields match the expectation {0, 1, 4} below.
  text.replace(text.find("\n1,0,0,4,2,"), 11, "\n1,0,0,1,1,");
  test::WriteFile(csv, text);
  EXPECT_EQ(ReadNembaSummary(csv, {0, 1, 4}).status, SummaryStatus::kRead);
}

// ReadNembaSafetyFactors fills only the factor tables. After kNoData, NembaSF[1] keeps its 7.
// After a good read the factors are set while strength[1] keeps its 99.
TEST(ReadNembaSafetyFactors, ChangesOnlyTheFactorsAndNothingOnFailure) {
  NembaResults results;
  results.NembaPillarStrength[1] = 99;
  results.NembaSF[1] = 7;
  EXPECT_EQ(ReadNembaSafetyFactors(test::BridgeData("header-only.csv"), kEnglishTwoSideGobs, results),
            SummaryStatus::kNoData);
  EXPECT_EQ(results.NembaSF[1], 7);
  EXPECT_EQ(ReadNembaSafetyFactors(test::BridgeData("english-lc4.csv"), kEnglishTwoSideGobs, results),
            SummaryStatus::kRead);
  EXPECT_DOUBLE_EQ(results.NembaSF[1], 2.345678);
  EXPECT_FLOAT_EQ(results.NembaRemnantSF[2][4], 0.707107f);
  EXPECT_EQ(results.NembaPillarStrength[1], 99);
}

}  // namespace
}  // namespace kovra
