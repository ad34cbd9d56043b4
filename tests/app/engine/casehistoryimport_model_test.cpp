// Projects written by the case-history import open with the project reader and
// compute with the traditional model, in either unit system.
#include <gtest/gtest.h>

#include <cmath>

#include "app/engine/modelsetup.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/casehistoryimport.h"
#include "app/project/projectfileio.h"
#include "app/project/unitfactors.h"
#include "tests/app/project/caseworkbook.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Writes a sheet with the worked case in row 3 and a variant in row 4, imports both rows once per
// unit system, and requires every written project to read back, pass model preparation and give a
// positive, finite factor on both passes.
TEST(CaseHistoryImportModel, ImportedProjectsComputeFiniteStabilityFactors) {
  test::ScratchFolder scratch;
  const auto workbook = scratch.Path() / "cases.xlsx";
  test::CaseRow development = test::WorkedCaseRow();
  // Row 4 changes columns 1 and 21 of the worked row, so the two imported projects do not share
  // every input.
  development[1] = 20.0;
  development[21] = 1.0;
  ASSERT_TRUE(test::WriteCaseWorkbook(workbook, {{3, test::WorkedCaseRow()}, {4, development}}));
  const auto read = ReadWorksheet(workbook.string(), kCasesSheetName, kCaseHistoryColumns);
  ASSERT_TRUE(read.sheet) << read.error;

  // Each unit system imports into its own folder, so the metric projects are not written over the
  // English ones read in the same loop.
  for (const int units : {UnitSystem::kEnglish, UnitSystem::kMetric}) {
    const auto folder = scratch.Path() / ("units" + std::to_string(units));
    std::filesystem::create_directories(folder);
    const auto report = ImportCaseRows(*read.sheet, {3, 4}, units, folder.string(), "KVN", 0);
    ASSERT_EQ(report.Count(CaseRowReport::Status::kWritten), 2) << CaseHistoryImportSummary(report);
    for (const auto& row : report.rows) {
      const auto text = ReadProjectText(row.path);
      ASSERT_TRUE(text.Text);
      const auto doc = ReadProjectFile(*text.Text, 0).Document;
      ASSERT_TRUE(doc) << row.path;
      test::RecordingMessages recorded;
      TraditionalModel model;
      // The model's inputs must be prepared from the record before the calculation runs; a refused
      // preparation fails here and names the project file.
      ASSERT_TRUE(PrepareModelInputs(model, doc->Parms, units, 1, recorded.messages)) << row.path;
      RunStabilityCalc(model, doc->Parms);
      // Only passes 1 and 2 of KovraSF are checked; index 0 is not read.
      for (const int pass : {1, 2}) {
        EXPECT_TRUE(std::isfinite(model.KovraSF[pass]) && model.KovraSF[pass] > 0)
            << row.path << " pass " << pass;
      }
    }
  }
}

}  // namespace
}  // namespace kovra
