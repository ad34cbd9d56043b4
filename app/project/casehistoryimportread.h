// The case-history import's read of its workbook, on a thread of its own.
//
// One part of a workbook may take seconds to read; the thread that started
// the import keeps the windows answering meanwhile, shows the row reached and
// passes a Cancel on to the read, which then ends within milliseconds.
#pragma once

#include <functional>
#include <string>

#include "app/project/xlsxworksheet.h"

namespace kovra {

// Reads the case sheet of the workbook at `path`: ReadCaseWorkbook, or a
// test's stand-in. Called on the reading thread, and so are `progress` and `stop`.
using CaseWorkbookReader = std::function<WorksheetReadResult(
    const std::string& path, const WorksheetProgress& progress, const WorksheetStop& stop)>;

// ReadWorksheet of the sheet "Cases", columns 1..kCaseHistoryColumns.
WorksheetReadResult ReadCaseWorkbook(const std::string& path, const WorksheetProgress& progress,
                                     const WorksheetStop& stop);

// What the waiting thread does while the workbook is read; each may be empty.
struct AsideReadHooks {
  std::function<void(int row)> showRow = {};  // the row the read reported last
  std::function<void()> answer = {};          // lets the windows take their events
  std::function<bool()> stopRequested = {};   // true stops the read
};

// Runs `reader` on a thread of its own and waits for it to end, calling the
// hooks on this thread every few hundredths of a second and at each row the
// read reports. Returns what the read returned; throws what it threw.
WorksheetReadResult ReadWorkbookAside(const CaseWorkbookReader& reader, const std::string& path,
                                      const AsideReadHooks& hooks);

}  // namespace kovra
