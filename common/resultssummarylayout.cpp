// The results summary's header, line format and reader.
#include "common/resultssummarylayout.h"

#include <cmath>
#include <vector>

#include "common/numbertext.h"

namespace kvnm {

// The header separates every name with a bare comma, unlike the data lines written below.
const char* const kResultsSummaryHeader =
    "Serial,Sort,Unit,Load_Cond,Total_Step,Grid_Size_Option,Grid_Size,X_Grid,Y_Grid,AMZ_SF_Dev,AMZ_SF_Ret,"
    "BP3_SF_Dev,BP3_SF_Ret,BP4_SF_Dev,BP4_SF_Ret,RP3_SF_Dev,RP3_SF_Ret,RP4_SF_Dev,RP4_SF_Ret,Pillar1_"
    "Strength,"
    "Pillar2_Strength,Pillar3_Strength,Pillar4_Strength,Pillar5_Strength,Pillar6_Strength,Pillar7_Strength,"
    "Pillar8_Strength,Pillar9_Strength,BP3_Strength,BP3_Area,BP3_Load_Dev,BP3_Load_Ret,BP4_Strength,BP4_Area,"
    "BP4_Load_Dev,BP4_Load_Ret,RP3_Strength,RP3_Area,RP3_Load_Dev,RP3_Load_Ret,RP4_Strength,RP4_Area,"
    "RP4_Load_Dev,RP4_Load_Ret,LP3_Strength,LP4_Strength,Time(s)\n";

// The array is indexed from 0, so column c is at c - 1; it must stay in step with the header and
// with kResultsSummaryColumnCount.
const std::array<const char*, kResultsSummaryColumnCount> kResultsSummaryColumnNames = {
    "Serial",
    "Sort",
    "Unit",
    "Load_Cond",
    "Total_Step",
    "Grid_Size_Option",
    "Grid_Size",
    "X_Grid",
    "Y_Grid",
    "AMZ_SF_Dev",
    "AMZ_SF_Ret",
    "BP3_SF_Dev",
    "BP3_SF_Ret",
    "BP4_SF_Dev",
    "BP4_SF_Ret",
    "RP3_SF_Dev",
    "RP3_SF_Ret",
    "RP4_SF_Dev",
    "RP4_SF_Ret",
    "Pillar1_Strength",
    "Pillar2_Strength",
    "Pillar3_Strength",
    "Pillar4_Strength",
    "Pillar5_Strength",
    "Pillar6_Strength",
    "Pillar7_Strength",
    "Pillar8_Strength",
    "Pillar9_Strength",
    "BP3_Strength",
    "BP3_Area",
    "BP3_Load_Dev",
    "BP3_Load_Ret",
    "BP4_Strength",
    "BP4_Area",
    "BP4_Load_Dev",
    "BP4_Load_Ret",
    "RP3_Strength",
    "RP3_Area",
    "RP3_Load_Dev",
    "RP3_Load_Ret",
    "RP4_Strength",
    "RP4_Area",
    "RP4_Load_Dev",
    "RP4_Load_Ret",
    "LP3_Strength",
    "LP4_Strength",
    "Time(s)",
};

// Columns 1 to 6, 8, 9 and 47 print as integers, while Grid_Size (7) is excluded and gets its own
// format.
bool IsIntegerSummaryColumn(int column) {
  return (column >= sumcol::kSerial && column <= sumcol::kGridSizeOption) || column == sumcol::kXGrid ||
         column == sumcol::kYGrid || column == sumcol::kTime;
}

std::string FormatResultsSummaryLine(const ResultsSummaryRow& row) {
  std::string line;
  for (int c = 1; c <= kResultsSummaryColumnCount; ++c) {
    // Columns 11, 21, 31 and 41 follow ", " and every other column follows a bare ","; column 1
    // has no separator.
    if (c > 1) line += (c == 11 || c == 21 || c == 31 || c == 41) ? ", " : ",";
    if (IsIntegerSummaryColumn(c)) {
      // A value is truncated toward zero before printing, so 12.9 prints "12" and -3.7 prints
      // "-3".
      line += FormatC("%i", static_cast<int>(std::trunc(row[c])));
    } else if (c == sumcol::kGridSize) {
      line += FormatC("%.2f", row[c]);
    } else {
      // All other columns print with "%f", six decimals, in the "C" locale.
      line += FormatC("%f", row[c]);
    }
  }
  line += '\n';
  return line;
}

std::optional<ResultsSummaryRow> ParseResultsSummaryLine(std::string_view line) {
  ResultsSummaryRow row;
  int c = 0;
  std::size_t start = 0;
  // The test is <= so that a trailing comma yields one more empty field, which ParseDecimal
  // refuses because no emptyValue is given.
  while (start <= line.size()) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    // ParseDecimal trims each field, so blanks around fields and a final "\r\n" are accepted.
    const std::optional<double> value = ParseDecimal(line.substr(start, end - start));
    // A 48th field is refused at once, without reading the rest of the line.
    if (!value || ++c > kResultsSummaryColumnCount) return std::nullopt;
    row[c] = *value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // A line with too few fields, such as an empty line (one empty field, already refused), returns
  // nothing.
  if (c != kResultsSummaryColumnCount) return std::nullopt;
  return row;
}

std::filesystem::path ResultsSummaryPath(const std::filesystem::path& folder, std::string_view base) {
  // The base keeps its case and gets "_KVNM.csv" appended: base "mine" gives folder/mine_KVNM.csv.
  return folder / (std::string(base) + "_KVNM.csv");
}

}  // namespace kvnm
