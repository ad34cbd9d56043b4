// Small case-history workbooks written with libxlsxwriter for the import tests.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kovra::test {

// One cell: a number or a text. Columns are numbered from 1 as in the sheet.
using CaseCell = std::variant<double, std::string>;
using CaseRow = std::map<int, CaseCell>;

// The worked row of the import: a five-entry panel with one side gob (loading condition 3).
inline CaseRow WorkedCaseRow() {
  CaseRow row = {{1, 12.0},
                 {2, std::string("Case A")},
                 {3, std::string("Mine X")},
                 {4, 6.5},
                 {5, 800.0},
                 {6, 20.0},
                 {7, 90.0},
                 {8, 75.0},
                 {9, 5.0},
                 {20, 141.0},
                 {21, 3.0},
                 {22, 1000.0},
                 {23, 2000.0},
                 {24, 0.0},
                 {25, 150.0},
                 {29, 21.0},
                 {30, 21.0},
                 {31, 21.0},
                 {32, 900.0},
                 {33, 162.0},
                 {44, std::string("Seam One")},
                 {45, 4601234.0},
                 {46, std::string("ST")},
                 {47, std::string("North")}};
  for (int c = 10; c <= 13; ++c) row[c] = 90.0;
  return row;
}

struct CaseWorkbookOptions {
  std::string casesSheet = "Cases";
  // Inline strings in the cells instead of the shared-string table.
  bool inlineStrings = false;
};

// Writes a workbook with a sheet "Notes" first and then the cases sheet; the
// rows map holds sheet row numbers (from 1). Rows 1 and 2 get headings.
inline bool WriteCaseWorkbook(const std::filesystem::path& path, const std::map<int, CaseRow>& rows,
                              const CaseWorkbookOptions& options = {}) {
  lxw_workbook_options workbookOptions{};
  workbookOptions.constant_memory = options.inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &workbookOptions);
  if (!workbook) return false;
  lxw_worksheet* notes = workbook_add_worksheet(workbook, "Notes");
  worksheet_write_string(notes, 0, 0, "Case histories of the pillar data base", nullptr);
  lxw_worksheet* cases = workbook_add_worksheet(workbook, options.casesSheet.c_str());
  worksheet_write_string(cases, 0, 0, "KOVRA case histories", nullptr);
  worksheet_write_string(cases, 1, 0, "Case", nullptr);
  for (const auto& [rowNumber, cells] : rows) {
    for (const auto& [column, value] : cells) {
      const auto r = static_cast<lxw_row_t>(rowNumber - 1);
      const auto c = static_cast<lxw_col_t>(column - 1);
      if (const double* number = std::get_if<double>(&value))
        worksheet_write_number(cases, r, c, *number, nullptr);
      else
        worksheet_write_string(cases, r, c, std::get<std::string>(value).c_str(), nullptr);
    }
  }
  return workbook_close(workbook) == LXW_NO_ERROR;
}

}  // namespace kovra::test
