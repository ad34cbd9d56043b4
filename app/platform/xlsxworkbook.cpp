// The .xlsx writer on libxlsxwriter.
#include "app/platform/xlsxworkbook.h"

#include <xlsxwriter.h>

namespace kovra {

// Writes the cells in the given order into one sheet. The first failing write stops the loop, and
// the returned message names that error, or the close error when every write succeeded.
std::optional<std::string> WriteXlsxWorkbook(const std::filesystem::path& path,
                                             const std::vector<GraphSheetCell>& cells) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (!workbook) return "The spreadsheet file cannot be made: " + path.string();
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  // A missing worksheet is recorded as an error instead of returning at once, so the loop is
  // skipped and the workbook is still closed below.
  lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (const GraphSheetCell& cell : cells) {
    if (error != LXW_NO_ERROR) break;
    const auto row = static_cast<lxw_row_t>(cell.row);
    const auto column = static_cast<lxw_col_t>(cell.column);
    // A cell whose value is not a double is written as its string.
    if (const auto* number = std::get_if<double>(&cell.value))
      error = worksheet_write_number(sheet, row, column, *number, nullptr);
    else
      error = worksheet_write_string(sheet, row, column, std::get<std::string>(cell.value).c_str(), nullptr);
  }
  // The workbook is written (and freed) only here; it must be closed on every path.
  const lxw_error closeError = workbook_close(workbook);
  // A write error takes precedence over a close error.
  if (error == LXW_NO_ERROR) error = closeError;
  if (error == LXW_NO_ERROR) return std::nullopt;
  return "The spreadsheet file cannot be written: " + path.string() + " (" + lxw_strerror(error) + ")";
}

}  // namespace kovra
