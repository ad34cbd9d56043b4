// The case file ".KVNM" that hands the working record to the laminated model: its one line and its writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

// The case line of `calcParms` in the project's unit system `units` (0 English,
// 1 Metric), without a line end: 52 comma-separated fields in the column order
// of the case file, numbers in the general number format with "." as the
// decimal mark. Columns 1-2 are 0, 26-37 the fixed text
// " 0,0,0, 0,0,0, 0,0,0, 0,1,0" (no case-history values, fail type 1, Sort 0),
// 51-52 are 0 (the library chooses its own grid). All nine entry spacings are
// written whatever the number of entries, except that a spacing beyond the
// number of entries is written as 0 (the library refuses a stale negative one).
std::string NembaInputLine(const ProjectParms& calcParms, int units);

// Creates the case file's folder (and its parents), then creates or truncates
// the file and writes `line` and CR LF. Nothing when written; otherwise the
// message to show, which names the folder that could not be written.
std::optional<std::string> WriteNembaInputFile(const std::filesystem::path& caseFile,
                                               const std::string& line);

}  // namespace kovra
