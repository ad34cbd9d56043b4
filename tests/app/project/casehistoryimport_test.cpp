// The case-history workbook import: the workbook reader, one project per row,
// safe file names, no overwrite, and the command's flow.
#include "app/project/casehistoryimport.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "app/project/casehistoryimportcommand.h"
#include "app/project/projectcommandhost.h"
#include "app/project/projectfileio.h"
#include "app/project/unitfactors.h"
#include "caseworkbook.h"
#include "tests/app/project/xlsxpackage.h"
#include "tests/support/inputmutator.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::CaseRow;
using test::ScratchFolder;
using test::WorkedCaseRow;
using test::WriteCaseWorkbook;

// Reads the Cases sheet with the case-history column count. A failed read is recorded as a test
// failure with the reader's error, and an empty Worksheet is returned so the test goes on instead
// of dereferencing an empty optional.
Worksheet ReadCases(const fs::path& path) {
  WorksheetReadResult read = ReadWorksheet(path.string(), kCasesSheetName, kCaseHistoryColumns);
  EXPECT_TRUE(read.sheet) << read.error;
  return read.sheet ? std::move(*read.sheet) : Worksheet();
}

// Two stages, each checked on its own. The project text is read, then parsed. A failure at either
// stage is recorded with the path or the parser's reason, and a default document comes back, so
// later field checks fail rather than crash.
ProjectDocument ReadBack(const fs::path& path) {
  const TextReadResult text = ReadProjectText(path.string());
  EXPECT_TRUE(text.Text) << path;
  const ProjectReadResult read = ReadProjectFile(text.Text.value_or(""), 0);
  EXPECT_TRUE(read.Document) << read.Error.Reason;
  return read.Document.value_or(ProjectDocument{});
}

// Each test gets its own scratch folder. Workbooks and output folders are made inside it, so tests
// never see each other's files.
class CaseImportTest : public ::testing::Test {
protected:
  // Rows are keyed by worksheet row number, so a map such as {{3, row}, {8, row}} leaves rows 4 to
  // 7 absent from the sheet.
  fs::path Workbook(const std::map<int, CaseRow>& rows, const test::CaseWorkbookOptions& options = {}) {
    const fs::path path = scratch.Path() / "cases.xlsx";
    EXPECT_TRUE(WriteCaseWorkbook(path, rows, options));
    return path;
  }
  // create_directories succeeds when the folder already exists. That lets a test call this again
  // after removing the folder, as the first test does on its second pass.
  fs::path Output() {
    const fs::path out = scratch.Path() / "projects";
    fs::create_directories(out);
    return out;
  }
  ScratchFolder scratch;
};

// Runs once with the workbook's strings in the shared string table and once inline. Both storages
// must read back the same project.
TEST_F(CaseImportTest, WorkedRowBecomesAProjectFileThatReopensWithEveryColumn) {
  for (const bool inlineStrings : {false, true}) {
    SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
    const Worksheet sheet = ReadCases(Workbook({{3, WorkedCaseRow()}}, {.inlineStrings = inlineStrings}));
    const fs::path out = Output();
    // {3, 3} is an inclusive range of worksheet rows. The file name joins the case number padded
    // to three digits, the title and the extension, giving 012-Mine X.KVN.
    const auto report = ImportCaseRows(sheet, {3, 3}, UnitSystem::kEnglish, out.string(), "KVN", 0);
    ASSERT_EQ(report.Count(CaseRowReport::Status::kWritten), 1) << CaseHistoryImportSummary(report);

    const ProjectDocument doc = ReadBack(out / "012-Mine X.KVN");
    const ProjectParms& p = doc.Parms;
    EXPECT_EQ(doc.ProjectTitle, "Mine X");
    EXPECT_EQ(
        doc.ProjectDescription,
        "Data Import from KOVRA Database Excel file, row: 3\r\nMine Name: Mine X, Case Name: Case A\r\n"
        "Seam: Seam One, State/County: ST/North\r\nMSHA ID:4601234\r\n");  // as the file reader gives it
    EXPECT_EQ(p.EntryHeight, 6.5);
    EXPECT_EQ(p.DepthCover, 800);
    EXPECT_EQ(p.EntryWidth, 20);
    EXPECT_EQ(p.XcutSpacing, 90);
    EXPECT_EQ(p.XcutAngle, 75);
    EXPECT_EQ(p.NumberEntries, 5);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.EntryCenters[i], 90);
    EXPECT_EQ(p.LoadingCondition, 2);
    EXPECT_EQ(p.AutoAMZ, 1);
    EXPECT_EQ(p.BreadthAMZ, 141);
    EXPECT_EQ(p.AutoArch, 1);
    EXPECT_FLOAT_EQ(p.ArchFactor, 0.7764179f);  // 1 - 0.28 ln(800 / 360), not rounded
    EXPECT_EQ(p.ExtentActiveGob, 1000);
    EXPECT_EQ(p.ExtentFirstGob, 2000);
    EXPECT_EQ(p.BarrierFirstGob, 150);
    EXPECT_EQ(p.AbutmentAngleFirstGob, 21);
    EXPECT_EQ(p.CoalStrength, 900);
    EXPECT_EQ(p.UnitWeight, 162);
    EXPECT_EQ(p.OverburdenModel, 0);
    // Removing the output makes the second pass write 012-Mine X.KVN afresh; otherwise it would be
    // reported as an existing file and skipped.
    fs::remove_all(out);
  }
}

// Column 5 is the cover, as its comment says. Column 32 is read back as the coal strength. Under
// the metric system, both arrive in the project unchanged.
TEST_F(CaseImportTest, MetricProjectTakesTheValuesAsTheyStandWithTheArchThresholdsInFeet) {
  CaseRow row = WorkedCaseRow();
  row[5] = 20.0;  // 65.6 ft of cover: below 80 ft, so the factor is 1 whatever the width
  row[20] = 30.0;
  for (int c = 10; c <= 13; ++c) row[c] = 27.0;
  row[6] = 6.0;
  row[7] = 27.0;
  row[4] = 2.0;
  row[32] = 6.21;
  row[33] = 25.45;
  const Worksheet sheet = ReadCases(Workbook({{3, row}}, {.inlineStrings = true}));
  const fs::path out = Output();
  const auto report = ImportCaseRows(sheet, {3, 3}, UnitSystem::kMetric, out.string(), "KVN", 0);
  ASSERT_EQ(report.Count(CaseRowReport::Status::kWritten), 1) << CaseHistoryImportSummary(report);
  const ProjectDocument doc = ReadBack(out / "012-Mine X.KVN");
  EXPECT_EQ(doc.Units, UnitSystem::kMetric);
  EXPECT_EQ(doc.Parms.DepthCover, 20);
  EXPECT_EQ(doc.Parms.CoalStrength, 6.21);
  EXPECT_EQ(doc.Parms.ArchFactor, 1.0f);
}

// Rows 3 to 8 with row 7 absent. Each row in the range is reported, in order, to the callback,
// which answers true every time. Row 7 is reported as empty rather than refused.
TEST_F(CaseImportTest, BadRowsAreReportedAndSkippedWhileTheOthersGoOn) {
  CaseRow textInNumber = WorkedCaseRow();
  textInNumber[6] = std::string("twenty");
  CaseRow tooManyEntries = WorkedCaseRow();
  tooManyEntries[9] = 12.0;
  CaseRow noPillar = WorkedCaseRow();
  noPillar[7] = 15.0;  // crosscut spacing below the entry width
  CaseRow anotherGood = WorkedCaseRow();
  anotherGood[1] = 13.0;
  anotherGood[21] = std::string("four");  // a text loading condition leaves 0
  const Worksheet sheet = ReadCases(Workbook(
      {{3, WorkedCaseRow()}, {4, textInNumber}, {5, tooManyEntries}, {6, noPillar}, {8, anotherGood}}));
  const fs::path out = Output();
  std::vector<int> told;
  const auto report = ImportCaseRows(sheet, {3, 8}, UnitSystem::kEnglish, out.string(), "KVN", 0,
                                     [&](const CaseRowReport& r) {
                                       told.push_back(r.row);
                                       return true;
                                     });

  EXPECT_EQ(told, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  using S = CaseRowReport::Status;
  ASSERT_EQ(report.rows.size(), 6u);
  EXPECT_EQ(report.rows[0].status, S::kWritten);
  // The reason names the cell by its column letter and row: column 6 is F, and the row is 4.
  EXPECT_EQ(report.rows[1].reason, "cell F4 holds text where a number belongs");
  EXPECT_EQ(report.rows[2].reason, "Invalid number of entries");
  EXPECT_EQ(report.rows[3].reason, "Invalid crosscut spacing");
  EXPECT_EQ(report.rows[4].status, S::kEmpty);
  EXPECT_EQ(report.rows[5].status, S::kWritten);
  // Row 8 carries case number 13, hence 013. Its text loading condition did not stop the row; it
  // was written with condition 0.
  EXPECT_EQ(ReadBack(out / "013-Mine X.KVN").Parms.LoadingCondition, 0);
  EXPECT_EQ(report.lastWrittenPath, (out / "013-Mine X.KVN").string());
  // Only rows 3 and 8 wrote files. The three refused rows and the empty row left nothing in the
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);

  const std::string summary = CaseHistoryImportSummary(report);
  EXPECT_NE(summary.find("2 project file(s) written"), std::string::npos) << summary;
  // Rows 4, 5 and 6 are the three refused. The empty row 7 is counted neither as written nor as
  // refused.
  EXPECT_NE(summary.find("3 row(s) refused"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Row 5 refused: Invalid number of entries"), std::string::npos) << summary;
}

// The existing file holds the name the row would get. The row is reported as skipped, lastWritten
// stays false, and the file's bytes are unchanged.
TEST_F(CaseImportTest, AnExistingFileIsNeverOverwritten) {
  const Worksheet sheet = ReadCases(Workbook({{3, WorkedCaseRow()}}));
  const fs::path out = Output();
  test::WriteFile(out / "012-Mine X.KVN", "the user's own file");
  const auto report = ImportCaseRows(sheet, {3, 3}, UnitSystem::kEnglish, out.string(), "KVN", 0);
  EXPECT_EQ(report.rows.at(0).status, CaseRowReport::Status::kSkippedExists);
  EXPECT_FALSE(report.lastWritten);
  EXPECT_EQ(test::ReadFile(out / "012-Mine X.KVN"), "the user's own file");
}

// An import killed during a write leaves its temporary; the next import into
// that folder removes it, and only it.
TEST_F(CaseImportTest, TheNextImportRemovesAStaleImportTemporary) {
  const Worksheet sheet = ReadCases(Workbook({{3, WorkedCaseRow()}}));
  const fs::path out = Output();
  // Backdating by two minutes marks a temporary as stale. The one written just now, left at its
  // fresh time, stands for a write still under way.
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  // Three names: a stale temporary, a fresh one, and a stale name that only starts like a
  // temporary. Only the first may be removed.
  for (const char* name : {".kovra-import.Ab12Cd", ".kovra-import.young1", ".kovra-import.Ab12Cd.mine"}) {
    test::WriteFile(out / name, name);
    if (std::string(name) != ".kovra-import.young1") fs::last_write_time(out / name, twoMinutesAgo);
  }
  const auto report = ImportCaseRows(sheet, {3, 3}, UnitSystem::kEnglish, out.string(), "KVN", 0);
  EXPECT_EQ(report.rows.at(0).status, CaseRowReport::Status::kWritten);
  EXPECT_FALSE(fs::exists(out / ".kovra-import.Ab12Cd"));
  EXPECT_TRUE(fs::exists(out / ".kovra-import.young1")) << "another import may be writing it";
  EXPECT_TRUE(fs::exists(out / ".kovra-import.Ab12Cd.mine"));
}

// The number's digits are padded to three: "7 (old)" gives 007, "-5" gives 005 with the sign
// dropped, and an empty number gives 000. Slashes, backslashes and line and tab controls are
// removed, so "../../etc/passwd" keeps no path step. A title's trailing dot stays, before the
// extension.
TEST(CaseFileNameTest, NamesStayInsideTheChosenFolder) {
  struct Case {
    std::string number, title, expected;
  };
  const std::vector<Case> cases = {
      {"12", "Mine X", "012-Mine X.KVN"},
      {"7 (old)", "Mine", "007-Mine.KVN"},
      {"", "", "000-.KVN"},
      {"3", "../../etc/passwd", "003-etcpasswd.KVN"},
      {"3", "a\\b/c", "003-abc.KVN"},
      {"3", "two\r\nlines\t", "003-twolines.KVN"},
      {"-5", "Mine", "005-Mine.KVN"},
      {"3", "Mine.", "003-Mine..KVN"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeCaseFileName(c.number, c.title, "KVN"), c.expected) << c.title;

  // A title of 300 bytes still gives a name within 255 bytes that keeps its extension.
  const std::string longName = SafeCaseFileName("1", std::string(100, 'a') + std::string(200, '\xC3'), "KVN");
  EXPECT_LE(longName.size(), 255u);
  EXPECT_EQ(longName.substr(longName.size() - 4), ".KVN");
}

// Names that would look like something else, or could not be written at all.
TEST(CaseFileNameTest, HostileTitlesGiveHonestNamesThatFitTheFileSystem) {
  struct Case {
    std::string number, title, expected;
  };
  // Characters are either removed or made visible. Direction overrides, isolates, zero-width and
  // other format characters, C0 and C1 controls, line and paragraph separators, and bytes that are
  // not UTF-8 are removed; the last leaves two spaces. Fillers, blank patterns, joiners and
  // selectors that would draw as nothing become underscores. Letters such as ü and É stay. With
  // the override gone, the name shows its real ending, .KVN.KVN.
  const std::vector<Case> cases = {
      {"12", "report\u202Eexe.KVN", "012-reportexe.KVN.KVN"},      // right-to-left override
      {"12", "\u2066Mine\u2069 \u2067X\u2068", "012-Mine X.KVN"},  // isolates
      {"12", "Mi\u200Bne\u200C\u200D\u200E\u200F X\uFEFF\u00AD", "012-Mine X.KVN"},
      {"12", "Mine\u0085\u009B X\x1B\x7F", "012-Mine X.KVN"},        // C1 and C0 controls
      {"12", ".\u200B./x", "012-x.KVN"},                             // ".." hidden by a format character
      {"12", "Mine \xC0\xAF\xED\xA0\x80\xFF X", "012-Mine  X.KVN"},  // no UTF-8 at all
      {"12", "Zeche Glück \u00C9", "012-Zeche Glück \u00C9.KVN"},
      {"12", "Mine\u2028X", "012-MineX.KVN"},            // line separator
      {"12", "Mine\u2029X", "012-MineX.KVN"},            // paragraph separator
      {"14", "\u3164\u3164.exe", "014-__.exe.KVN"},      // Hangul filler
      {"12", "\u115FMine", "012-_Mine.KVN"},             // Hangul choseong filler
      {"12", "Mine\u2800X", "012-Mine_X.KVN"},           // blank Braille pattern
      {"12", "Mine\u034F X", "012-Mine_ X.KVN"},         // combining grapheme joiner
      {"12", "Mine\uFE0F", "012-Mine_.KVN"},             // variation selector
      {"12", "Mine\uFFA0\U000E0100", "012-Mine__.KVN"},  // halfwidth filler, supplementary selector
  };
  for (const Case& c : cases) EXPECT_EQ(SafeCaseFileName(c.number, c.title, "KVN"), c.expected) << c.title;

  // Each of these must be cut to fit. 300 one-byte letters; one letter and 200 two-byte letters
  // (401 bytes); 100 three-byte letters (300 bytes); and a number in exponent form.
  struct Long {
    std::string number, title;
  };
  const std::vector<Long> tooLong = {
      {"1", std::string(300, 'a')},
      {"1", std::string(1, 'a') +
                [] {
                  std::string e;
                  for (int i = 0; i < 200; ++i) e += "\u00E9";
                  return e;
                }()},
      {"1",
       [] {
         std::string e;
         for (int i = 0; i < 100; ++i) e += "\u20AC";
         return e;
       }()},
      {"1e300", "Mine"},
  };
  for (const Long& c : tooLong) {
    const std::string name = SafeCaseFileName(c.number, c.title, "KVN");
    EXPECT_LE(name.size(), 255u) << c.number;
    // The extension takes 4 bytes, and a cut at a character boundary loses at most one character
    // of up to 3 bytes. That gives the lower bound of 252. For 100 three-byte letters: "001-" (4)
    // + 82 × 3 + ".KVN" (4) = 254 bytes, while 83 letters would make 257.
    EXPECT_GE(name.size(), 252u) << c.number;  // cut on a character, not far before
    EXPECT_EQ(name.substr(name.size() - 4), ".KVN");
    // QString::fromUtf8 replaces any broken sequence. A name that survives the round trip
    // unchanged therefore ends on a whole character.
    EXPECT_TRUE(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toStdString() == name)
        << "whole characters only";
  }
}

TEST_F(CaseImportTest, ALongTitleIsShortenedAndTheRowWritten) {
  CaseRow row = WorkedCaseRow();
  std::string title;
  // ü is two bytes in UTF-8, so 150 of them make 300 bytes, more than one name may hold.
  for (int i = 0; i < 150; ++i) title += "\u00FC";  // 300 bytes
  row[3] = title;
  const Worksheet sheet = ReadCases(Workbook({{3, row}}));
  const fs::path out = Output();
  const auto report = ImportCaseRows(sheet, {3, 3}, UnitSystem::kEnglish, out.string(), "KVN", 0);
  ASSERT_EQ(report.Count(CaseRowReport::Status::kWritten), 1) << CaseHistoryImportSummary(report);
  // 4 + 123 × 2 + 4 = 254 bytes. A 124th letter would make 256, past the 255-byte limit.
  EXPECT_EQ(fs::path(report.lastWrittenPath).filename().string().size(),
            254u);  // "012-", 123 of them, ".KVN"
  // Only the file name is shortened; the project title keeps all 150 letters.
  EXPECT_EQ(ReadBack(report.lastWrittenPath).ProjectTitle, title);
}

// The check before writing can be overtaken: the write itself never replaces
// a file or link that holds the name, and leaves no temporary file.
TEST_F(CaseImportTest, WritingANewProjectFileNeverReplacesOne) {
  // Calls WriteNewProjectFile directly, with no prior check, on a regular file, a dangling link, a
  // fresh name and a missing folder.
  const fs::path out = Output();
  const fs::path existing = out / "012-Mine X.KVN";
  test::WriteFile(existing, "the user's own file");
  const fs::path dangling = out / "013-Mine X.KVN";
  // The link points at a file that does not exist. Following it would create elsewhere.KVN, which
  // the check at 522 rules out.
  fs::create_symlink(out / "elsewhere.KVN", dangling);
  const std::string text = WriteProjectFile(ProjectDocument{});

  EXPECT_EQ(WriteNewProjectFile(existing.string(), text).status, NewProjectFileResult::Status::kExists);
  EXPECT_EQ(test::ReadFile(existing), "the user's own file");
  EXPECT_EQ(WriteNewProjectFile(dangling.string(), text).status, NewProjectFileResult::Status::kExists);
  EXPECT_FALSE(fs::exists(out / "elsewhere.KVN"));

  const fs::path fresh = out / "014-Mine X.KVN";
  const NewProjectFileResult written = WriteNewProjectFile(fresh.string(), text);
  EXPECT_EQ(written.status, NewProjectFileResult::Status::kWritten) << written.reason;
  EXPECT_EQ(ReadProjectText(fresh.string()).Text, text);
  // A second write to a name just written is refused too, and the first text stays.
  EXPECT_EQ(WriteNewProjectFile(fresh.string(), "other").status, NewProjectFileResult::Status::kExists);
  EXPECT_EQ(ReadProjectText(fresh.string()).Text, text);

  // A folder that does not exist gives kFailed, not kExists.
  EXPECT_EQ(WriteNewProjectFile((out / "missing" / "x.KVN").string(), text).status,
            NewProjectFileResult::Status::kFailed);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Exactly the three names, so no temporary is left behind by any of the writes, the refused and
  // failed ones included.
  EXPECT_EQ(names, (std::vector<std::string>{"012-Mine X.KVN", "013-Mine X.KVN", "014-Mine X.KVN"}));
}

// SelectCaseRows takes the row box's text and the sheet's last row. "0" and "" select row 3 alone.
// A number past the last row selects rows 3 to 40, and "999.4" does the same. "7.5" gives row 8
// alone. "-1" and "1e9" are refused.
TEST(CaseRowSelectionTest, RowBoxSelectsRows) {
  struct Case {
    std::string text;
    std::optional<std::pair<int, int>> rows;
  };
  const std::vector<Case> cases = {
      {"0", {{3, 3}}}, {"", {{3, 3}}},    {"999", {{3, 40}}},   {"999.4", {{3, 40}}},
      {"7", {{7, 7}}}, {"7.5", {{8, 8}}}, {"-1", std::nullopt}, {"1e9", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto range = SelectCaseRows(c.text, 40);
    ASSERT_EQ(range.has_value(), c.rows.has_value()) << c.text;
    if (range) {
      EXPECT_EQ(std::make_pair(range->first, range->last), *c.rows) << c.text;
    }
  }
  // With a last row of 0, the range still ends at row 3.
  EXPECT_EQ(SelectCaseRows("999", 0)->last, 3);
}

TEST_F(CaseImportTest, WorkbooksThatCannotBeImportedSayWhy) {
  const fs::path noCases = scratch.Path() / "nocases.xlsx";
  // A workbook whose only sheet is named Data, so the Cases sheet is missing.
  ASSERT_TRUE(WriteCaseWorkbook(noCases, {{3, WorkedCaseRow()}}, {.casesSheet = "Data"}));
  EXPECT_EQ(ReadWorksheet(noCases.string(), kCasesSheetName, kCaseHistoryColumns).error,
            "The workbook has no sheet named \"Cases\".");

  const fs::path text = scratch.Path() / "text.xlsx";
  // Plain text with a .xlsx name is refused as not being a workbook.
  test::WriteFile(text, "Case,Mine\n12,Mine X\n");
  EXPECT_EQ(ReadWorksheet(text.string(), kCasesSheetName, kCaseHistoryColumns).error,
            "The file is not a workbook (.xlsx).");

  // A file that does not exist yields no sheet; only that is checked here.
  EXPECT_FALSE(ReadWorksheet((scratch.Path() / "missing.xlsx").string(), kCasesSheetName, 47).sheet);
}

// Truncated and damaged workbooks: every one is read whole or refused with a reason.
TEST_F(CaseImportTest, DamagedWorkbooksAreRefusedWithoutCrashing) {
  // Two rows make the workbook larger than 1,000 bytes, so cuts every 97 bytes give a dozen or
  // more prefixes.
  const std::string bytes = test::ReadFile(Workbook({{3, WorkedCaseRow()}, {4, WorkedCaseRow()}}));
  ASSERT_GT(bytes.size(), 1000u);
  // cut stays below the full size, so every prefix is truncated and must be refused with a reason.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
    const auto read = ReadWorksheetFromBytes(bytes.substr(0, cut), kCasesSheetName, kCaseHistoryColumns);
    EXPECT_FALSE(read.sheet) << cut;
    EXPECT_FALSE(read.error.empty());
  }
  // The fixed seed makes the damage the same on every run, so a failing trial repeats.
  std::uint32_t state = 12345;
  for (int trial = 0; trial < 400; ++trial) {
    std::string damaged = bytes;
    // Each trial flips 1 to 4 bits, by trial % 4. The top 3 bits of the state choose the bit, 0 to
    // 7, within the byte the state picks.
    for (int k = 0; k < 1 + trial % 4; ++k) {
      state = state * 1664525u + 1013904223u;
      damaged[state % damaged.size()] ^= static_cast<char>(1u << (state >> 29));
    }
    const auto read = ReadWorksheetFromBytes(damaged, kCasesSheetName, kCaseHistoryColumns);
    // Damage may leave a workbook readable; the test asks only that it be read or refused with a
    // reason.
    EXPECT_TRUE(read.sheet || !read.error.empty());
  }
}

// Letters count in base 26 with A as 1, in either case. AR = 1 × 26 + 18 = 44, AU = 1 × 26 + 21 =
// 47, and XFD = 24 × 676 + 6 × 26 + 4 = 16384. Four letters, or no letters, give 0.
TEST(CellReferenceTest, ColumnLetters) {
  EXPECT_EQ(CellReferenceColumn("A3"), 1);
  EXPECT_EQ(CellReferenceColumn("AR3"), 44);
  EXPECT_EQ(CellReferenceColumn("au10"), 47);
  EXPECT_EQ(CellReferenceColumn("XFD1"), 16384);
  EXPECT_EQ(CellReferenceColumn("ABCD1"), 0);
  EXPECT_EQ(CellReferenceColumn("12"), 0);
}

// ---- the command --------------------------------------------------------------

class ScriptedDialogs : public FileDialogs {
public:
  // Every request is recorded. Answers are given in order, and once they run out, each dialog
  // answers as if cancelled.
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;
};

class CountingHost : public ProjectCommandHost {
public:
  // Each SetBusy(true) adds one and each SetBusy(false) takes one away, so 0 at the end means
  // every busy state was given back.
  void SetBusy(bool on) override { busy += on ? 1 : -1; }
  void SetMainCaption() override { ++captions; }
  void AddRecentFile(const std::string& path) override { recent.push_back(path); }
  int captions = 0;
  int busy = 0;
  std::vector<std::string> recent;
};

class CaseImportCommandTest : public CaseImportTest {
protected:
  // The save answer is read when the command asks for it, so a test may change saveAnswer between
  // runs. The folder the workbook dialog first starts in is the scratch folder.
  CaseHistoryImportServices Services() {
    return {state,
            recorded.messages,
            dialogs,
            host,
            [this] { return saveAnswer; },
            scratch.Path().string(),
            "KVN",
            0};
  }
  // Each run uses fresh services. Every progress text shown is appended to progress. The Cancel is
  // asked with the progress so far and counts as not requested while cancelWhen is empty.
  void Run(const std::string& rowBox) {
    auto services = Services();
    if (reader) services.readWorkbook = reader;
    command.Run(services, rowBox,
                {.show = [this](const std::string& text) { progress.push_back(text); },
                 .cancelRequested = [this] { return cancelWhen && cancelWhen(progress); }});
  }
  ProjectState state;
  test::RecordingMessages recorded;
  ScriptedDialogs dialogs;
  CountingHost host;
  CaseHistoryImport command;
  bool saveAnswer = true;
  std::vector<std::string> progress;
  // The Cancel, given the progress shown so far; none when empty.
  std::function<bool(const std::vector<std::string>&)> cancelWhen;
  // The workbook's reader instead of the real one, when set.
  CaseWorkbookReader reader;
};

// Three runs, each ending before anything is read. Answering No, then a cancelled save prompt,
// open no dialog. Cancelling the workbook dialog shows "0:canceled". The project state is
// unchanged throughout.
TEST_F(CaseImportCommandTest, AnsweringNoOrCancellingChangesNothing) {
  state.ProjectTitle = "Panel being edited";
  const ProjectState before = state;
  recorded.presenter.answers = {MsgResult::kNo};
  Run("0");
  EXPECT_TRUE(dialogs.requests.empty());

  recorded.presenter.answers = {MsgResult::kYes};
  saveAnswer = false;  // the save prompt was cancelled
  Run("0");
  EXPECT_TRUE(dialogs.requests.empty());

  saveAnswer = true;
  recorded.presenter.answers = {MsgResult::kYes};
  dialogs.answers = {std::nullopt};
  Run("0");
  EXPECT_EQ(progress, std::vector<std::string>{"0:canceled"});
  EXPECT_EQ(state, before);
}

TEST_F(CaseImportCommandTest, ImportWritesTheRowsAndOpensTheLastProject) {
  const fs::path workbook = Workbook({{3, WorkedCaseRow()}});
  const fs::path out = Output();
  recorded.presenter.answers = {MsgResult::kYes};
  // The first answer is for the workbook dialog, the second for the folder dialog.
  dialogs.answers = {workbook.string(), out.string()};
  // "999" is past the sheet's last row, so every row from 3 on is taken, here row 3 alone.
  Run("999");

  EXPECT_EQ(progress, std::vector<std::string>{"3:completed"});
  EXPECT_EQ(dialogs.requests.at(1).Kind, FileDialogKind::kChooseFolder);
  EXPECT_EQ(state.FileName, (out / "012-Mine X.KVN").string());
  EXPECT_EQ(state.ProjectTitle, "Mine X");
  EXPECT_TRUE(state.ProjectSaved);
  EXPECT_EQ(host.recent, std::vector<std::string>{state.FileName});
  EXPECT_EQ(command.WorkbookPath, workbook.string());
  EXPECT_NE(recorded.presenter.boxes.back().prompt.find("1 project file(s) written"), std::string::npos);

  // The next import starts in the workbook's folder with its name.
  recorded.presenter.answers = {MsgResult::kYes};
  // No dialog answers remain, so the workbook dialog is cancelled. Only the request it was given
  // is checked.
  Run("0");
  EXPECT_EQ(dialogs.requests.at(2).FileName, "cases.xlsx");
  EXPECT_EQ(dialogs.requests.at(2).InitialFolder, workbook.parent_path().string());
}

TEST_F(CaseImportCommandTest, ALargeSheetShowsTheRowReachedWhileItIsRead) {
  // Only the first row carries an r attribute. The rows after it carry none, so they are numbered
  // by position, from 4 up to 40000.
  std::string rows = "<row r=\"3\"><c><v>1</v></c></row>";
  for (int r = 4; r <= 40000; ++r) rows += "<row><c><v>1</v></c><c><v>2</v></c></row>";
  const fs::path workbook = scratch.Path() / "large.xlsx";
  test::WriteFile(workbook, test::CasesWorkbookBytes("", rows));
  const fs::path out = Output();
  recorded.presenter.answers = {MsgResult::kYes};
  dialogs.answers = {workbook.string(), out.string()};
  // "0" selects row 3 alone, and its single value is refused, which gives the last progress text.
  Run("0");

  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.back(), "3:refused");
  progress.pop_back();
  // Everything shown before the row's verdict comes from reading the large sheet.
  for (const std::string& text : progress) EXPECT_TRUE(text.ends_with(":reading")) << text;
}

TEST_F(CaseImportCommandTest, AWorkbookWithoutCasesSheetWritesNothing) {
  const fs::path workbook = scratch.Path() / "other.xlsx";
  ASSERT_TRUE(WriteCaseWorkbook(workbook, {{3, WorkedCaseRow()}}, {.casesSheet = "Sheet1"}));
  const fs::path out = Output();
  recorded.presenter.answers = {MsgResult::kYes};
  dialogs.answers = {workbook.string(), out.string()};
  // The error box shows the reader's own message. No file is written and the project stays
  // untitled.
  Run("0");
  EXPECT_EQ(recorded.presenter.boxes.back().prompt, "The workbook has no sheet named \"Cases\".");
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(state.FileName, kUntitledName);
}

// A part that takes long to read: a Cancel reaches the read itself, which
// ends at once, and nothing is written.
TEST_F(CaseImportCommandTest, ACancelWhileAPartIsReadStopsTheReadAndWritesNothing) {
  const fs::path workbook = Workbook({{3, WorkedCaseRow()}});
  const fs::path out = Output();
  bool readStopped = false;
  // A reader stuck in one part until it is stopped (or, should the stop never
  // come, for far longer than any Cancel may take).
  reader = [&](const std::string&, const WorksheetProgress& told, const WorksheetStop& stop) {
    told(0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The assignment in the condition keeps each stop() result, so readStopped tells whether the
    // loop ended on a stop or on the 60-second limit.
    while (!(readStopped = stop()) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return WorksheetReadResult{std::nullopt, "stopped", readStopped};
  };
  // The Cancel comes as soon as the reader has reported its first part.
  cancelWhen = [](const std::vector<std::string>& shown) {
    return std::find(shown.begin(), shown.end(), "0:reading") != shown.end();
  };
  recorded.presenter.answers = {MsgResult::kYes};
  dialogs.answers = {workbook.string(), out.string()};
  Run("999");

  EXPECT_TRUE(readStopped) << "the read was stopped, not waited for";
  // Nothing follows the reading but the cancel, so no row was reached.
  EXPECT_EQ(progress, (std::vector<std::string>{"0:reading", "0:canceled"}));
  const std::string summary = recorded.presenter.boxes.back().prompt;
  EXPECT_TRUE(summary.starts_with(std::string(kCaseImportCanceled) + "\r\n\r\n0 project file(s) written"))
      << summary;
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(state.FileName, kUntitledName);
  // The busy state was given back even though the read ended on a Cancel.
  EXPECT_EQ(host.busy, 0);
}

// A sheet of 200,000 rows goes through with its progress shown a few times a
// second, not once a row (which held a million-row import for an hour), and a
// Cancel stops it after the row it came during, saying how many files were
// written; the files written stay, the last one becomes the project.
TEST_F(CaseImportCommandTest, ALongImportShowsItsProgressByTimeAndStopsAtACancel) {
  // Rows 3 to 5 are whole cases. Rows 6 to 200005 carry only column 1, so each is refused, which
  // makes the final progress "200005:refused".
  constexpr int kLastRow = 200005;
  std::map<int, CaseRow> rows;
  for (int row = 3; row <= 5; ++row) {
    rows[row] = WorkedCaseRow();
    rows[row][1] = 9.0 + row;  // case numbers 12, 13 and 14
  }
  for (int row = 6; row <= kLastRow; ++row) rows[row] = {{1, static_cast<double>(row)}};
  const fs::path workbook = Workbook(rows);
  struct Case {
    const char* name;
    std::function<bool(const std::vector<std::string>&)> cancelWhen;
    std::string lastProgress;
    int nWritten;
    bool canceled;
  };
  // Without a Cancel, the three cases are written. A Cancel asked at every point ends during the
  // read with nothing written. A Cancel once "3:completed" is shown stops after row 3, with one
  // file written.
  const Case cases[] = {
      {"no cancel", {}, std::to_string(kLastRow) + ":refused", 3, false},
      {"cancel while the sheet is read", [](const auto&) { return true; }, "0:canceled", 0, true},
      {"cancel at the first row shown",
       [](const std::vector<std::string>& shown) { return !shown.empty() && shown.back() == "3:completed"; },
       "3:canceled", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes into its own folder, named after it, so its files can be counted apart from
    // the others'.
    const fs::path out = scratch.Path() / c.name;
    fs::create_directories(out);
    progress.clear();
    cancelWhen = c.cancelWhen;
    recorded.presenter.answers = {MsgResult::kYes};
    dialogs.answers = {workbook.string(), out.string()};
    const auto started = std::chrono::steady_clock::now();
    Run("999");
    const auto elapsed = std::chrono::steady_clock::now() - started;

    // The rows are shown about four times a second (the reading is paced by
    // bytes): bounded by the time taken, however slow the machine, and far
    // below one per row.
    const auto rowsShown = std::count_if(progress.begin(), progress.end(),
                                         [](const std::string& text) { return !text.ends_with(":reading"); });
    // A few texts, plus one for every 250 ms the run took. This is far below the 200,003 rows, and
    // the bound grows with the machine's slowness.
    EXPECT_LE(rowsShown, 3 + elapsed / std::chrono::milliseconds(250)) << "shown by time, not by row";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), c.lastProgress);
    const std::string summary = recorded.presenter.boxes.back().prompt;
    EXPECT_EQ(summary.starts_with(kCaseImportCanceled), c.canceled) << summary;
    EXPECT_NE(summary.find(std::to_string(c.nWritten) + " project file(s) written"), std::string::npos)
        << summary;
    // The folder holds exactly the files the summary counts.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), c.nWritten);
    if (c.nWritten > 0) {
      // When any file was written, the project opened is one of this case's files.
      EXPECT_EQ(fs::path(state.FileName).parent_path(), out);
    }
  }
  // Checked once after all three cases, so every run, cancelled or not, gave back its busy state.
  EXPECT_EQ(host.busy, 0) << "the hourglass is given back however the import ends";
}

}  // namespace
}  // namespace kovra
