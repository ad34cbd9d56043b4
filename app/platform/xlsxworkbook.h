// Writing cells into a new spreadsheet file (.xlsx), the stand-in for driving a spreadsheet program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/engine/graphsheet.h"

namespace kovra {

// Writes `cells` into the first worksheet of a new workbook at `path`,
// replacing the file. Returns what went wrong, or nothing on success.
std::optional<std::string> WriteXlsxWorkbook(const std::filesystem::path& path,
                                             const std::vector<GraphSheetCell>& cells);

}  // namespace kovra
