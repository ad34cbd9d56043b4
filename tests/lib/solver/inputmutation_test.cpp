// Damaged model input files: every mutation of the small model is read or refused with its
// number and message, and a grid that the file cannot fill is refused before it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/solver/cmodeldat.h"
#include "tests/lib/solver/scratchfolder.h"
#include "tests/support/inputmutator.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

constexpr int kMutations = 1200;
const std::string kFixture = std::string(KOVRA_TEST_DATA) + "/lib/small.INP";

// Reads `text` as folder/case.INP. A unit code outside 0..3 ends the process by design (its
// own death test covers it), so here the unit labels are set only for codes in range.
int ReadModel(const ScratchFolder& folder, const std::string& text) {
  WriteText(folder / "case.INP", text);
  CModelDat m;
  m.inputPath = folder / "case.INP";
  m.inputFileName = "case.INP";
  m.baseName = "case";
  const auto setUnits = m.stages.SetUnits;
  m.stages.SetUnits = [setUnits](CModelDat& model) {
    if (model.unitCode >= 0 && model.unitCode <= 3) setUnits(model);
  };
  return m.ReadInputFile();
}

TEST(ModelInputMutation, EveryMutationIsReadOrRefused) {
  ScratchFolder folder;
  const std::string valid = ReadText(kFixture);
  ASSERT_EQ(ReadModel(folder, valid), 0);
  kvnm::test::InputMutator mutator(0x494E5001u);
  const std::vector<int> refusals = {1, 2, 3, 4, 5, 7, 8, 9, 11};
  for (int k = 0; k < kMutations; ++k) {
    const std::string input = mutator.Mutate(valid);
    std::filesystem::remove(folder / "case.OUT");
    const int result = ReadModel(folder, input);
    if (result != 0) {
      EXPECT_NE(std::find(refusals.begin(), refusals.end(), result), refusals.end()) << result << "\n"
                                                                                     << input;
      EXPECT_NE(ReadText(folder / "case.OUT"), "") << "refused without a message:\n" << input;
    }
    if (HasFailure()) FAIL() << "mutation " << k;
  }
}

struct HugeGrid {
  const char* name;
  const char* gridLine;
};

class ModelInputHugeGrid : public testing::TestWithParam<HugeGrid> {};

// Grids far larger than their code maps: refused as short code maps, without making the arrays
// (which would take gigabytes, or end the process as an allocation failure).
TEST_P(ModelInputHugeGrid, IsRefusedAsAShortCodeMap) {
  ScratchFolder folder;
  std::string text = ReadText(kFixture);
  text.replace(text.find("10,4,3,1.1"), 10, GetParam().gridLine);
  EXPECT_EQ(ReadModel(folder, text), 11);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Error reading the fine mesh codes - RI11b\n\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "case_Step1.chr"));
}

INSTANTIATE_TEST_SUITE_P(Regressions, ModelInputHugeGrid,
                         testing::Values(HugeGrid{"TenGigabytes", "10,100000,100000,1.1"},
                                         HugeGrid{"SaturatedCounts", "10,99999999999,99999999999,1.1"},
                                         HugeGrid{"OneLongRow", "10,2147483647,1,1.1"}),
                         [](const testing::TestParamInfo<HugeGrid>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nemba
