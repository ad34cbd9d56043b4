// The shipped case files run end to end through the host program: model files, report and summary line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/casefolderfiles.h"
#include "common/resultssummarylayout.h"
#include "tests/lib/builder/entry/hostprocess.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace fs = std::filesystem;
namespace col = kvnm::sumcol;
using nemba::testing_support::ReadText;
using nemba::testing_support::ScratchFolder;
using nemba::testing_support::StartHost;
using nemba::testing_support::WaitForExit;

const fs::path kBin = KOVRA_BIN_DIR;
const fs::path kCases = fs::path(KOVRA_TEST_DATA) / "cases";

// The traditional model's development stability factor of the English panel (loading
// condition 1), which the laminated model must match within a factor of 2.
constexpr double kTraditionalDevelopmentSF = 3.810;

// Blocks with no time limit; a failed start or a signal gives -1, which then fails the test's
// check for exit code 0.
int RunHost(const fs::path& caseFile, const fs::path& errFile) {
  return WaitForExit(StartHost(kBin / "kovra-nemba-run", {caseFile.string()}, errFile));
}

// getline drops each '\n' and adds no empty element for a final line break, so "a\n\n" gives {"a",
// ""}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// lcond is the loading condition, 1 to 4; rowC and rowD say whether LP3 and LP4 strengths are
// expected above 0.
struct ShippedCase {
  const char* base;
  int units;  // 0 English, 1 metric
  int lcond;
  bool rowC, rowD;
};

std::ostream& operator<<(std::ostream& out, const ShippedCase& c) {
  return out << c.base;
}

class ShippedCaseTest : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedCaseTest, RunsFromRecordToSummary) {
  const ShippedCase& c = GetParam();
  ScratchFolder folder;
  const fs::path caseFile = folder / (std::string(c.base) + ".KVNM");
  // The case is copied into a fresh scratch folder, so every output file lands there and copy_file
  // never finds a file already in place.
  fs::copy_file(kCases / (std::string(c.base) + ".KVNM"), caseFile);
  ASSERT_EQ(RunHost(caseFile, folder / "err"), 0)
      << ReadText(folder / "err") << ReadText(folder / (std::string(c.base) + ".OUT"));
  // A successful run must write nothing at all to standard error.
  EXPECT_EQ(ReadText(folder / "err"), "");

  // The case folder holds only files named as the library names them, and none of the gob
  // calibrations' scratch files after a success.
  const fs::path caseFolder = folder / c.base;
  ASSERT_TRUE(fs::is_directory(caseFolder));
  const std::string scratchFiles[] = {
      kvnm::CaseFolderFileName(c.base, kvnm::CaseFolderFile::kCalibrationLog),
      kvnm::CaseFolderFileName(c.base, kvnm::CaseFolderFile::kCalibrationErrors)};
  // Every entry in the case folder must carry a name the library produces, and neither calibration
  // scratch file may be left over.
  for (const fs::directory_entry& entry : fs::directory_iterator(caseFolder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(kvnm::IsCaseFolderFileName(c.base, name)) << name;
    for (const std::string& scratch : scratchFiles) EXPECT_NE(name, scratch);
  }

  // file(".INP") gives <caseFolder>/<base>.INP.
  const auto file = [&](const char* extension) { return caseFolder / (std::string(c.base) + extension); };
  for (const char* extension : {".INP", ".DXF", ".OUT", ".f1"})
    EXPECT_TRUE(fs::exists(file(extension))) << extension;

  // Model input: unit code by the case's units, one grid per step, closed by an empty line.
  const std::string inp = ReadText(file(".INP"));
  const std::vector<std::string> inpLines = Lines(inp);
  ASSERT_GT(inpLines.size(), 2u);
  // The file must end in "\n\n", a last line followed by an empty one; the size check above
  // ensures it has at least two characters.
  EXPECT_EQ(nemba::testing_support::ReadText(file(".INP")).substr(inp.size() - 2), "\n\n");
  EXPECT_EQ(std::stoi(inpLines[1].substr(inpLines[1].rfind(',', inpLines[1].rfind(',') - 1) + 1)),
            c.units + 1);

  // Report: the check report first, the solver's STABILITY FACTOR table after it.
  const std::string out = ReadText(file(".OUT"));
  // rfind(..., 0) can only match at position 0, so this checks that the report begins with the
  // banner.
  EXPECT_EQ(out.rfind("====================================== KOVRA INPUT DATA", 0), 0u);
  EXPECT_NE(out.find("    The units system is: 0\n"), std::string::npos);
  EXPECT_NE(out.find("STABILITY FACTOR"), std::string::npos);

  // Summary: the header and one line of 47 values.
  const std::vector<std::string> summary = Lines(ReadText(folder / (std::string(c.base) + "_KVNM.csv")));
  // Exactly two lines: the header and one data row.
  ASSERT_EQ(summary.size(), 2u);
  const std::optional<kvnm::ResultsSummaryRow> row = kvnm::ParseResultsSummaryLine(summary[1]);
  ASSERT_TRUE(row.has_value()) << summary[1];
  const kvnm::ResultsSummaryRow& r = *row;
  EXPECT_EQ(r[col::kSerial], 1);
  EXPECT_EQ(r[col::kUnit], c.units);
  EXPECT_EQ(r[col::kLoadCond], c.lcond);
  // Loading condition 1 takes one step; conditions 2 to 4 take two.
  EXPECT_EQ(r[col::kTotalStep], c.lcond == 1 ? 1 : 2);
  EXPECT_GT(r[col::kXGrid], 0);
  EXPECT_EQ(static_cast<int>(r[col::kXGrid]) % 10, 0);

  // Results appear exactly where the loading condition has them.
  EXPECT_GT(r[col::kAMZ_SF_Dev], 0.0);
  // A retreat factor is present only from loading condition 2 up.
  EXPECT_EQ(r[col::kAMZ_SF_Ret] > 0.0, c.lcond >= 2);
  // Side 3 has results from loading condition 3 up, side 4 only at condition 4. The checks rely on
  // each SF column being followed by its partner at index +1, and each strength column by three
  // more. For condition 3, every side-3 column must be above 0 and every side-4 column exactly 0.
  for (int side : {3, 4}) {
    const bool present = c.lcond >= side;
    const int sf = side == 3 ? col::kBP3_SF_Dev : col::kBP4_SF_Dev;
    const int remnantSF = side == 3 ? col::kRP3_SF_Dev : col::kRP4_SF_Dev;
    for (int k : {sf, sf + 1, remnantSF, remnantSF + 1}) EXPECT_EQ(r[k] > 0.0, present) << "column " << k;
    const int strength = side == 3 ? col::kBP3_Strength : col::kBP4_Strength;
    const int remnantStrength = side == 3 ? col::kRP3_Strength : col::kRP4_Strength;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(r[strength + k] > 0.0, present) << "column " << strength + k;
      EXPECT_EQ(r[remnantStrength + k] > 0.0, present) << "column " << remnantStrength + k;
    }
  }
  // In each shipped panel, only pillars 1 to 4 have a strength; the other five columns must be 0.
  for (int p = 0; p < 9; ++p) EXPECT_EQ(r[col::kPillar1_Strength + p] > 0.0, p < 4) << "pillar " << p + 1;
  EXPECT_EQ(r[col::kLP3_Strength] > 0.0, c.rowC);
  EXPECT_EQ(r[col::kLP4_Strength] > 0.0, c.rowD);

  // Only the English condition-1 case has a traditional factor to compare against. The ratio must
  // lie strictly between 0.5 and 2, and RecordProperty writes it into the test's XML output.
  if (c.units == 0 && c.lcond == 1) {
    const double ratio = r[col::kAMZ_SF_Dev] / kTraditionalDevelopmentSF;
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 2.0);
    RecordProperty("LaminatedToTraditionalSF", std::to_string(ratio));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedCaseTest,
                         ::testing::Values(ShippedCase{"english_lc1", 0, 1, false, false},
                                           ShippedCase{"english_lc2", 0, 2, false, false},
                                           ShippedCase{"english_lc3", 0, 3, true, false},
                                           ShippedCase{"english_lc4", 0, 4, true, true},
                                           ShippedCase{"metric_lc1", 1, 1, false, false},
                                           ShippedCase{"metric_lc2", 1, 2, false, false},
                                           ShippedCase{"metric_lc3", 1, 3, true, false},
                                           ShippedCase{"metric_lc4", 1, 4, true, true}),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                           return std::string(info.param.base);
                         });

}  // namespace
