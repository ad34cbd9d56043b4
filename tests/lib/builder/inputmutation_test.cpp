// Damaged case lines: every mutation of a shipped case is accepted with usable numbers or
// refused with its code and message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/caserecordlayout.h"
#include "lib/builder/caseparser.h"
#include "tests/support/inputmutator.h"

namespace nemba {
namespace {

// Each shipped case gets this many mutated lines. Together with the seed, this fixes the exact set
// of lines tried.
constexpr int kMutationsPerCase = 1000;

// Only the first line of the case file is used. Binary mode keeps any carriage return in the line,
// so the split can still be checked for 52 fields.
std::string ReadCaseLine(const std::string& base) {
  std::ifstream in(std::filesystem::path(KOVRA_TEST_DATA) / "cases" / (base + ".KVNM"), std::ios::binary);
  std::string line;
  std::getline(in, line);
  return line;
}

// Every length and strength the builder goes on with after an accepted line.
std::vector<double> AcceptedSizes(const CaseInputs& in) {
  // Every scalar length and strength the builder uses goes into one list, so a single magnitude
  // check covers them all.
  std::vector<double> numbers = {in.HHCapRk,
                                 in.H,
                                 in.WE,
                                 in.XC,
                                 in.CoalStrength,
                                 in.UnitWeight,
                                 in.AMZBreadth,
                                 in.UserGridSize,
                                 in.WT,
                                 in.CrosscutSpan,
                                 in.PillarRibLength,
                                 in.AbutmentExtent,
                                 in.CaprockThickness};
  // The fixed arrays are appended whole, including unused slots, so a stray huge value in any slot
  // also fails the check.
  for (const auto* array : {&in.GEXT, &in.WBAR, &in.DSLB, &in.BPWidth})
    numbers.insert(numbers.end(), array->begin(), array->end());
  numbers.insert(numbers.end(), in.ECTR.begin(), in.ECTR.end());
  numbers.insert(numbers.end(), in.WP.begin(), in.WP.end());
  numbers.insert(numbers.end(), in.GridItemSize.begin(), in.GridItemSize.end());
  return numbers;
}

// A line either fails with a nonzero code and a non-empty message, or passes with no message,
// WorkUnits of 0, every size within 1e100, finite abutment angles, and PHI from 30 to 90 degrees.
void ExpectAnswered(const std::string& line) {
  CaseInputs inputs;
  const CaseParseResult result = ParseCaseRecord(kvnm::SplitCaseRecord(line), inputs);
  if (result.code != 0) {
    EXPECT_FALSE(result.message.empty()) << "refused without a message: " << line;
    return;
  }
  EXPECT_TRUE(result.message.empty()) << line;
  EXPECT_EQ(inputs.WorkUnits, 0) << line;
  for (double value : AcceptedSizes(inputs)) EXPECT_LE(std::fabs(value), 1e100) << line;
  for (double angle : inputs.AbutAngle) EXPECT_TRUE(std::isfinite(angle)) << line;
  EXPECT_TRUE(inputs.PHI >= 30 && inputs.PHI <= 90) << line;
}

class CaseLineMutation : public testing::TestWithParam<const char*> {};

// The unmutated line must split into 52 fields and be answered first, so a later failure comes
// from the mutation and not from the shipped data.
TEST_P(CaseLineMutation, EveryMutationIsAcceptedOrRefused) {
  const std::string valid = ReadCaseLine(GetParam());
  ASSERT_EQ(kvnm::SplitCaseRecord(valid).size(), 52u);
  ExpectAnswered(valid);
  // The seed adds the line length, so each case gets its own repeatable sequence of mutations.
  kvnm::test::InputMutator mutator(0x4B564E4Du + static_cast<std::uint32_t>(valid.size()));
  for (int k = 0; k < kMutationsPerCase; ++k) {
    ExpectAnswered(mutator.Mutate(valid));
    // The test stops at the first failing mutation and reports its index, which is enough to
    // replay it with the same seed.
    if (HasFailure()) FAIL() << "mutation " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedCases, CaseLineMutation,
                         testing::Values("english_lc1", "english_lc2", "english_lc3", "english_lc4",
                                         "metric_lc1", "metric_lc2", "metric_lc3", "metric_lc4"));

// The changes use column numbers that count from 1, and the expected refusal code is the column
// number itself.
struct TooLarge {
  const char* name;
  const char* base;
  std::vector<std::pair<int, std::string>> changes;  // column from 1, text
  int column;                                        // the refused column, also the code
};

// This lets gtest print a failing parameter by its name.
std::ostream& operator<<(std::ostream& out, const TooLarge& c) {
  return out << c.name;
}

class CaseLineTooLarge : public testing::TestWithParam<TooLarge> {};

// Sizes that overflow to infinity once converted or combined, or that no drawing can hold,
// were accepted before.
TEST_P(CaseLineTooLarge, IsRefusedWithItsColumn) {
  const TooLarge& c = GetParam();
  std::vector<std::string> fields = kvnm::SplitCaseRecord(ReadCaseLine(c.base));
  // Column n is stored at index n - 1. A case with two changes, such as a large span paired with a
  // 30 degree angle, only fails once both values are combined.
  for (const auto& [column, text] : c.changes) fields[static_cast<std::size_t>(column - 1)] = text;
  CaseInputs inputs;
  const CaseParseResult result = ParseCaseRecord(fields, inputs);
  EXPECT_EQ(result.code, c.column);
  // Every case expects the same message format, with the refused column at the end and a trailing
  // newline.
  EXPECT_EQ(result.message, "Error reading KOVRA Data, KOVRA_RI0c - Number Too Large, Column " +
                                std::to_string(c.column) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Regressions, CaseLineTooLarge,
    testing::Values(TooLarge{"MetricMiningHeight", "metric_lc3", {{3, "1e308"}}, 3},
                    TooLarge{"MetricEntryWidth", "metric_lc1", {{5, "1e308"}}, 5},
                    TooLarge{"CrosscutSpanOfWideEntry", "english_lc1", {{5, "1e308"}, {7, "30"}}, 5},
                    TooLarge{"PanelWidthOfTwoSpacings", "english_lc1", {{9, "1e308"}, {10, "1e308"}}, 9},
                    TooLarge{"MetricRowCWidth", "metric_lc4", {{49, "1e308"}}, 49},
                    TooLarge{"UserGridSize", "english_lc1", {{51, "1"}, {52, "1e308"}}, 52},
                    // Finite but beyond any drawing: the drawing file's number text overflowed.
                    TooLarge{"CrosscutSpacing", "english_lc1", {{6, "1e308"}}, 6},
                    TooLarge{"BarrierWidth", "english_lc4", {{22, "1e307"}}, 22},
                    TooLarge{"MetricRowCWidthBeyondTheLimit", "metric_lc3", {{49, "1e101"}}, 49},
                    TooLarge{"NegativeCaprock", "english_lc1", {{28, "-1e200"}}, 28}),
    [](const testing::TestParamInfo<TooLarge>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nemba
