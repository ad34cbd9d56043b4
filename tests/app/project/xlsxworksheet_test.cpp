// The workbook reader on sheets made to grow: one copy of each shared string,
// limits on cells, text and parts, and rows and cell references that cannot be.
#include "app/project/xlsxworksheet.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "app/project/casehistoryimport.h"
#include "tests/app/project/xlsxpackage.h"

namespace kovra {
namespace {

using test::CasesWorkbookBytes;

WorksheetReadResult ReadCases(const std::string& bytes, const WorksheetProgress& progress = {}) {
  return ReadWorksheetFromBytes(bytes, kCasesSheetName, kCaseHistoryColumns, progress);
}

std::string SharedItem(const std::string& text) {
  return "<si><t>" + text + "</t></si>";
}

// `nRows` rows from row 3 on, each with the shared string 0 in columns A, B and C.
std::string RowsReferringToString0(int nRows) {
  const std::string cells = "<c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c>";
  std::string rows = "<row r=\"3\">" + cells + "</row>";
  for (int i = 1; i < nRows; ++i) rows += "<row>" + cells + "</row>";
  return rows;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(WorksheetLimitsTest, ASharedStringIsKeptOnceWhateverRefersToIt) {
  const std::string big(64 * 1024, 'x');
  const auto read = ReadCases(CasesWorkbookBytes(SharedItem(big), RowsReferringToString0(58)));
  ASSERT_TRUE(read.sheet) << read.error;
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(sheet.LastRow(), 60);
  EXPECT_EQ(sheet.Cell(3, 1).text, big);
  EXPECT_EQ(sheet.Cell(3, 1).text.data(), sheet.Cell(60, 3).text.data());
  EXPECT_EQ(sheet.Cell(60, 4).kind, SheetCell::Kind::kEmpty);
}

TEST(WorksheetLimitsTest, OneLargeSharedStringReferredToByThousandsOfCellsIsRefused) {
  const std::string bytes =
      CasesWorkbookBytes(SharedItem(std::string(64 * 1024, 'x')), RowsReferringToString0(1200));
  EXPECT_LT(bytes.size(), 4u * 1024) << "the package stays a few kilobytes";
  const long peakBefore = PeakResidentKb();
  const auto read = ReadCases(bytes);
  EXPECT_FALSE(read.sheet);
  EXPECT_EQ(
      read.error,
      "The workbook is too large to import: the cells of the sheet \"Cases\" hold more than 16 MB of text.");
  // 3600 copies would take 225 MB.
  EXPECT_LT(PeakResidentKb() - peakBefore, 64 * 1024);
}

TEST(WorksheetLimitsTest, CellsPastTheKeptColumnsCountForNothing) {
  std::string rows;
  for (int r = 3; r <= 1202; ++r)
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"AZ" + std::to_string(r) +
            "\" t=\"s\"><v>0</v></c></row>";
  const auto read = ReadCases(CasesWorkbookBytes(SharedItem(std::string(64 * 1024, 'x')), rows));
  ASSERT_TRUE(read.sheet) << read.error;
  EXPECT_EQ(read.sheet->LastRow(), 0);
}

TEST(WorksheetLimitsTest, ASheetOfMoreCellsThanTheReaderTakesIsRefused) {
  std::string row;
  for (int c = 0; c < kCaseHistoryColumns; ++c) row += "<c><v>1</v></c>";
  const int nRows = static_cast<int>(kMaxSheetCells / kCaseHistoryColumns) + 1;
  std::string rows = "<row r=\"3\">" + row + "</row>";
  rows.reserve(nRows * (row.size() + 11));
  for (int r = 1; r < nRows; ++r) rows += "<row>" + row + "</row>";
  const std::string bytes = CasesWorkbookBytes("", rows);
  EXPECT_LT(bytes.size(), 64u * 1024);

  std::vector<int> progress;
  const auto read = ReadCases(bytes, [&](int r) { progress.push_back(r); });
  EXPECT_EQ(read.error,
            "The workbook is too large to import: the sheet \"Cases\" holds more than 1048576 cells.");
  // A long read tells where it is, row by row onwards.
  ASSERT_GT(progress.size(), 5u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.back(), 10000);
}

TEST(WorksheetLimitsTest, APartLargerThanTheReaderTakesIsRefused) {
  const std::string huge = "<si><t>" + std::string(kMaxWorkbookPartBytes, ' ') + "</t></si>";
  const auto read = ReadCases(CasesWorkbookBytes(huge, "<row r=\"3\"><c><v>1</v></c></row>"));
  EXPECT_EQ(read.error,
            "The workbook is too large to import: the part xl/sharedStrings.xml holds more than 64 MB.");
}

TEST(WorksheetRowsTest, RowsAndCellReferencesThatCannotBeAreRefusedAsDamage) {
  const std::string pastLast = "The workbook is damaged: the sheet \"Cases\" has rows past row 1048576.";
  const std::string unreadable = "The workbook is damaged: the sheet \"Cases\" cannot be read.";
  struct Case {
    const char* what;
    std::string rows;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"row number past the last row", "<row r=\"1048577\"><c><v>1</v></c></row>", pastLast},
      {"row number past 64 bits", "<row r=\"99999999999999999999999\"/>", pastLast},
      {"unnumbered row counted on past the last row",
       "<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>", pastLast},
      {"unnumbered empty rows counted on", "<row r=\"1048575\"/><row/><row/>", pastLast},
      {"cell far below its row", "<row r=\"3\"><c r=\"A2000000\"><v>1</v></c></row>",
       "The workbook is damaged: the cell A2000000 of the sheet \"Cases\" is not in its row 3."},
      {"cell in the row before", "<row r=\"4\"><c r=\"B3\"><v>1</v></c></row>",
       "The workbook is damaged: the cell B3 of the sheet \"Cases\" is not in its row 4."},
      {"cell in a counted row", "<row r=\"3\"/><row><c r=\"A3\"><v>1</v></c></row>",
       "The workbook is damaged: the cell A3 of the sheet \"Cases\" is not in its row 4."},
      {"cell reference without a row", "<row r=\"3\"><c r=\"A\"><v>1</v></c></row>", unreadable},
      {"row number zero", "<row r=\"0\"/>", unreadable},
      {"row number not a number", "<row r=\"3x\"/>", unreadable},
  };
  for (const Case& c : cases) {
    const auto read = ReadCases(CasesWorkbookBytes("", c.rows));
    EXPECT_FALSE(read.sheet) << c.what;
    EXPECT_EQ(read.error, c.error) << c.what;
  }
}

TEST(WorksheetRowsTest, TheLastRowAndCountedRowsAndCellsAreRead) {
  const auto read =
      ReadCases(CasesWorkbookBytes(SharedItem("Mine X"),
                                   "<row r=\"3\"><c><v>12</v></c><c t=\"s\"><v>0</v></c></row><row><c "
                                   "r=\"a4\" t=\"str\"><v>f</v></c></row>"
                                   "<row r=\"1048576\"><c r=\"AU1048576\" t=\"e\"><v>#N/A</v></c></row>"));
  ASSERT_TRUE(read.sheet) << read.error;
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(sheet.Cell(3, 1).number, 12);
  EXPECT_EQ(sheet.Cell(3, 2).text, "Mine X");
  EXPECT_EQ(sheet.Cell(4, 1).text, "f");
  EXPECT_EQ(sheet.Cell(1048576, 47).kind, SheetCell::Kind::kError);
  EXPECT_EQ(sheet.Cell(1048576, 47).text, "#N/A");
  EXPECT_EQ(sheet.LastRow(), 1048576);
  EXPECT_FALSE(sheet.RowHasData(5));
}

TEST(WorksheetRowsTest, RowsOutOfOrderAndRepeatedCellsReadAsTheSheetLastSaysThem) {
  const auto read = ReadCases(CasesWorkbookBytes(
      "",
      "<row r=\"7\"><c r=\"B7\"><v>3</v></c><c r=\"A7\"><v>2</v></c></row><row r=\"5\"><c><v>1</v></c></row>"
      "<row r=\"7\"><c r=\"B7\"><v>4</v></c></row>"));
  ASSERT_TRUE(read.sheet) << read.error;
  EXPECT_EQ(read.sheet->Cell(5, 1).number, 1);
  EXPECT_EQ(read.sheet->Cell(7, 1).number, 2);
  EXPECT_EQ(read.sheet->Cell(7, 2).number, 4);
  EXPECT_EQ(read.sheet->LastRow(), 7);
}

}  // namespace
}  // namespace kovra
