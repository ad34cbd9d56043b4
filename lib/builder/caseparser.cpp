// Case-line parsing: reads the columns, converts a metric case, checks in a fixed order, derives sizes.
#include "lib/builder/caseparser.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/caserecordlayout.h"
#include "common/laminatedresolution.h"
#include "common/numbertext.h"

namespace nemba {
namespace {

// Only messages built through the const char* Fail overload get this prefix.
constexpr const char* kPrefix = "Error reading KOVRA Data, ";

CaseParseResult Fail(int code, const std::string& text) {
  return CaseParseResult{code, text};
}
// A string literal picks this overload and gains the prefix. The unit failure and the checks
// formatted with FormatC pass std::string to skip it or to supply the prefix themselves.
CaseParseResult Fail(int code, const char* tail) {
  return Fail(code, std::string(kPrefix) + tail);
}

// Reads the numeric columns of a line in column order and remembers the first bad one.
class ColumnReader {
public:
  explicit ColumnReader(const std::vector<std::string>& fields) : fields_(fields) {}

  // Columns are 1-based. ParseCaseRecord has already checked for exactly 52 fields before any
  // reader exists. A bad field reads as 0.0 and is recorded, and reading goes on, so every column
  // is still assigned.
  double Decimal(int column) {
    const std::optional<double> value = kvnm::ParseDecimal(fields_[column - 1], 0.0);
    if (!value) Refuse(column);
    return value.value_or(0.0);
  }
  int Integer(int column) {
    const std::optional<int> value = kvnm::ParseTruncatedInt(fields_[column - 1], 0);
    if (!value) Refuse(column);
    return value.value_or(0);
  }
  int firstBadColumn() const { return firstBadColumn_; }

private:
  // Only the first refused column in reading order is kept, so the report names the earliest bad
  // number.
  void Refuse(int column) {
    if (firstBadColumn_ == 0) firstBadColumn_ = column;
  }
  // The reader holds a reference, so it must not outlive the vector it was built on.
  const std::vector<std::string>& fields_;
  int firstBadColumn_ = 0;
};

namespace col = kvnm::col;

void ReadPanelColumns(ColumnReader& read, CaseInputs& in) {
  in.MineNumber = read.Integer(col::kMineNumber);
  in.HHCapRk = read.Decimal(col::kMiningHeight);
  in.H = read.Decimal(col::kDepthCover);
  in.WE = read.Decimal(col::kEntryWidth);
  in.XC = read.Decimal(col::kXcutSpacing);
  in.PHI = read.Decimal(col::kXcutAngle);
  in.NE = read.Integer(col::kNumberEntries);
  // Nine consecutive columns fill ECTR[1..9]. For example, k = 3 reads column kFirstEntrySpacing +
  // 2.
  for (int k = 1; k <= kMaxEntrySpacings; ++k) in.ECTR[k] = read.Decimal(col::kFirstEntrySpacing + k - 1);
  in.LCOND = read.Integer(col::kLoadingCondition);
  // Three consecutive columns fill GEXT[2..4], and index 2 is the active gob.
  for (int k = 2; k <= 4; ++k) in.GEXT[k] = read.Decimal(col::kActiveGobExtent + k - 2);
  in.WBAR[3] = read.Decimal(col::kFirstBarrierWidth);
  in.WBAR[4] = read.Decimal(col::kSecondBarrierWidth);
  in.DSLB[3] = read.Decimal(col::kFirstSlabCut);
  in.DSLB[4] = read.Decimal(col::kSecondSlabCut);
}

void ReadCaseHistoryColumns(ColumnReader& read, const std::vector<std::string>& fields, CaseInputs& in) {
  in.CMRR = read.Decimal(col::kCMRR);
  in.RoofStrengthRating = read.Decimal(col::kRoofStrengthRating);
  in.CaprockThickness = read.Decimal(col::kCaprockThickness);
  // The region name is text, so it is copied directly and can never mark a bad column. Its length
  // is checked later in ParseCaseRecord.
  in.RegionName = fields[col::kRegionName - 1];
  in.CaseNumber = read.Integer(col::kCaseNumber);
  in.Weight = read.Decimal(col::kWeight);
  in.W2 = read.Decimal(col::kW2);
  in.StrengthOfSeam = read.Decimal(col::kStrengthOfSeam);
  in.HardgroveIndex = read.Decimal(col::kHardgroveIndex);
  in.Success = read.Integer(col::kSuccess);
  in.FailType = read.Decimal(col::kFailType);
  in.Sort = read.Integer(col::kSort);
}

void ReadMaterialAndRowColumns(ColumnReader& read, CaseInputs& in) {
  in.CaseUnits = read.Integer(col::kUnits);
  // WorkUnits starts as the unit flag. ConvertUnits clears it for metric, and any flag other than
  // 0 or 1 leaves it nonzero and fails.
  in.WorkUnits = in.CaseUnits;
  in.CoalStrength = read.Decimal(col::kCoalStrength);
  in.UnitWeight = read.Decimal(col::kUnitWeight);
  in.AMZBreadth = read.Decimal(col::kAMZBreadth);
  for (int k = 2; k <= 4; ++k) in.AbutAngle[k] = read.Decimal(col::kActiveAbutmentAngle + k - 2);
  for (int k = 1; k <= col::kBleederRows; ++k) in.BP[k] = read.Integer(col::kFirstBleederRow + k - 1);
  in.BPWidth[3] = read.Decimal(col::kRowCWidth);
  in.BPWidth[4] = read.Decimal(col::kRowDWidth);
  in.UserGridFlag = read.Integer(col::kUserGridFlag);
  in.UserGridSize = read.Decimal(col::kUserGridSize);
}

void ReadColumns(ColumnReader& read, const std::vector<std::string>& fields, CaseInputs& in) {
  ReadPanelColumns(read, in);
  ReadCaseHistoryColumns(read, fields, in);
  ReadMaterialAndRowColumns(read, in);
}

// Lengths are multiplied by feet per metre and strength in MPa is divided by MPa per psi. Unit
// weight in kN/m3 times 1000 gives N/m3, then times psi per ft per N/m3. For example, 25 kN/m3
// becomes 25000 × 4.42075025e-05 ≈ 1.105 psi per ft.
void ConvertMetricToFeet(CaseInputs& in) {
  const double f = kFeetPerMetre;
  in.HHCapRk *= f;
  in.H *= f;
  in.WE *= f;
  in.XC *= f;
  for (int k = 1; k <= kMaxEntrySpacings; ++k) in.ECTR[k] *= f;
  for (int k = 2; k <= 4; ++k) in.GEXT[k] *= f;
  // Only indices 3 and 4 of WBAR, DSLB and BPWidth hold read values. BPWidth[1] and [2] are
  // derived later, already in feet.
  for (int k = 3; k <= 4; ++k) {
    in.WBAR[k] *= f;
    in.DSLB[k] *= f;
    in.BPWidth[k] *= f;
  }
  // Angles, counts, flags and ratings carry no length unit and are left as read.
  in.CaprockThickness *= f;
  in.CoalStrength /= kMpaPerPsi;
  in.UnitWeight = in.UnitWeight * 1000.0 * kPsiPerFtPerNPerM3;
  in.AMZBreadth *= f;
  in.UserGridSize *= f;
}

CaseParseResult ConvertUnits(CaseInputs& in) {
  if (in.CaseUnits == 0) {
    // English unit weight is divided by 144, so 144 pcf becomes 1.0 psi per ft.
    in.UnitWeight = in.UnitWeight / 12.0 / 12.0;
  } else if (in.CaseUnits == 1) {
    in.WorkUnits = 0;
    ConvertMetricToFeet(in);
  }
  // A unit flag other than 0 or 1 fails with code 1. The message is passed as std::string, so it
  // carries no prefix.
  if (in.WorkUnits != 0)
    return Fail(1, std::string("Error in Opening csv File - KOVRA_RI1a_1, Unit is unexpected!\n"));
  return {};
}

// Checks run in this order and the first failure wins. Most codes equal the column number.
CaseParseResult CheckPanel(CaseInputs& in) {
  if (in.HHCapRk <= 0) return Fail(3, "KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n");
  if (in.H <= 0) return Fail(4, "KOVRA_RI4b - Depth of Cover, H, Column 4\n");
  if (in.WE <= 0) return Fail(5, "KOVRA_RI5b - Entry Width, WE, Column 5\n");
  if (in.XC <= 0) return Fail(6, "KOVRA_RI6b - Crosscut Spacing, XC, Column 6\n");
  if (in.PHI < 30 || in.PHI > 90) return Fail(7, "KOVRA_RI7b - Crosscut Angle, PHI, Column 7\n");
  if (in.NE < 2 || in.NE > kMaxEntries) return Fail(8, "KOVRA_RI8b - Number of Entries, NE, Column 8\n");
  for (int k = 1; k <= kMaxEntrySpacings; ++k) {
    // The failure code here is k, the spacing index 1..9, not the column number, and the message
    // has no newline.
    if (in.ECTR[k] < 0) return Fail(k, "KOVRA_RI9b - Entry Spacing, ECTR[], Column 9 - 17");
  }
  // Spacings from NE on are cleared. With NE = 4, ECTR[4..9] become 0, leaving three spacings
  // between four entries.
  for (int k = in.NE; k <= kMaxEntrySpacings; ++k) in.ECTR[k] = 0.0;
  if (in.LCOND < 1 || in.LCOND > 4) return Fail(18, "KOVRA_RI18b - Loading Condition, LCOND, Column 18\n");
  if (in.GEXT[2] < 0) return Fail(19, "KOVRA_RI19b - Front Gob Extent, GEXT[ 2 ], Column 19\n");
  if (in.GEXT[3] < 0) return Fail(20, "KOVRA_RI20b - 1st Side Gob Extent, GEXT[ 3 ], Column 20\n");
  if (in.GEXT[4] < 0) return Fail(21, "KOVRA_RI21b - 2nd Side Gob Extent, GEXT[ 4 ], Column 21\n");
  if (in.WBAR[3] < 0) return Fail(22, "KOVRA_RI22b - 1st Barrier Pillar, WBAR[ 3 ], Column 22\n");
  if (in.WBAR[4] < 0) return Fail(23, "KOVRA_RI23b - 2nd Barrier Pillar, WBAR[ 4 ], Column 23\n");
  if (in.DSLB[3] < 0) return Fail(24, "KOVRA_RI24b - 1st Slab Cut Depth, DSLB[ 3 ], Column 24\n");
  if (in.DSLB[4] < 0) return Fail(25, "KOVRA_RI25b - 2nd Slab Cut Depth, DSLB[ 4 ], Column 25\n");
  return {};
}

CaseParseResult SetBleederRows(CaseInputs& in) {
  for (int k = 1; k <= 4; ++k) {
    // The flags are all checked before any width is touched.
    if (in.BP[k] != 0 && in.BP[k] != 1) {
      return Fail(45, "KOVRA_RI45c - Bleeder Row Flag, BP[], Column 45 - 48\n");
    }
  }
  // BP[0] is never read and stays 0, so BPWidth[0] is cleared too. Rows not left in place lose any
  // width that was read.
  for (int k = 0; k <= 4; ++k) {
    if (in.BP[k] == 0) in.BPWidth[k] = 0.0;
  }
  // Row A takes the first pillar width and row B the last. With NE = 5, row B is ECTR[4] - WE.
  // Since NE ≥ 2, the index stays within 1..9.
  in.BPWidth[1] = in.BP[1] == 1 ? in.ECTR[1] - in.WE : 0.0;
  in.BPWidth[2] = in.BP[2] == 1 ? in.ECTR[in.NE - 1] - in.WE : 0.0;
  for (int k = 0; k <= 4; ++k) {
    // A row left in place with zero width fails with code 38. For rows A and B this happens when
    // the spacing equals WE.
    if (in.BP[k] == 1 && in.BPWidth[k] == 0) return Fail(38, "KOVRA_RI38 - KOVRA_BP_R\n");
  }
  return {};
}

CaseParseResult SetUserGrid(CaseInputs& in) {
  if (in.UserGridFlag == 0) {
    in.UserGridSize = 0.0;
  } else if (in.UserGridFlag == 1) {
    // The size is rounded before the positivity test, so 0.004 rounds to 0.00 and is refused. Both
    // user-grid failures use code 51.
    in.UserGridSize = RoundHalfAway(in.UserGridSize, 2);
    // A size of 0 would divide by zero in the grid search.
    if (in.UserGridSize <= 0) return Fail(51, "KOVRA_RI52c - User Grid Size, UserGridSize, Column 52\n");
  } else {
    return Fail(51, "KOVRA_RI51c - User Grid Flag, UserGridFlag, Column 51\n");
  }
  return {};
}

CaseParseResult SetAbutmentAngles(CaseInputs& in) {
  for (int k = 2; k <= 4; ++k) {
    // A 0 angle means unset and defaults to 21 degrees. Any other angle below 10, negatives
    // included, fails with code 39.
    if (in.AbutAngle[k] == 0) {
      in.AbutAngle[k] = 21.0;
    } else if (in.AbutAngle[k] < 10) {
      return Fail(39, "KOVRA_RI39a - KOVRA_Abut_Angle\n");
    }
  }
  return {};
}

CaseParseResult DeriveSizes(CaseInputs& in) {
  // Crosscut span is WE / sin(PHI). With WE = 20, PHI = 90 and XC = 100, the span is 20 and the
  // pillar rib length is 80.
  in.CrosscutSpan = kvnm::CrosscutSpanFt(in.WE, in.PHI);
  in.PillarRibLength = in.XC - in.CrosscutSpan;
  in.AbutmentExtent = 5.0 * std::sqrt(in.H);
  for (int k = 1; k <= in.NE - 1; ++k) {
    // CheckPanel refuses only negative spacings, so a zero spacing among the first NE-1 is caught
    // here with code 9.
    if (in.ECTR[k] == 0) return Fail(9, "KOVRA_RI9b1a - Entry Spacing, ECTR[], Column 9 - 17");
    in.WP[k] = in.ECTR[k] - in.WE;
  }
  // Beyond NE-1 both WP and ECTR are forced to 0, so later sums and grid items ignore them.
  for (int k = in.NE; k <= kMaxEntrySpacings; ++k) {
    in.WP[k] = 0.0;
    in.ECTR[k] = 0.0;
  }
  in.WT = 0.0;
  // WT sums all nine spacings, but only the first NE-1 can be nonzero.
  for (int k = 1; k <= kMaxEntrySpacings; ++k) in.WT += in.ECTR[k];
  // GridItemSize[1..9] are the pillar widths, [10] is WE and [11] is the rib length. Index 0 is
  // unused.
  for (int k = 1; k <= kMaxEntrySpacings; ++k) in.GridItemSize[k] = in.WP[k];
  in.GridItemSize[10] = in.WE;
  in.GridItemSize[11] = in.PillarRibLength;
  return {};
}

// Far beyond any mine, and far inside what later stages can hold: the drawing file writes every
// coordinate as fixed-point text of at most about 240 digits.
constexpr double kMaxCaseSize = 1e100;

// A size beyond kMaxCaseSize, or one that overflows in the unit conversion or a derived size,
// is no usable size: the first such column is refused.
CaseParseResult CheckSizeRange(CaseInputs& in) {
  // Each pair is (reported column, value). Derived sizes are reported under their source column:
  // CrosscutSpan under 5 and WT under 9.
  std::vector<std::pair<int, double>> sizes = {
      {3, in.HHCapRk}, {4, in.H}, {5, in.WE}, {5, in.CrosscutSpan}, {6, in.XC}};
  for (int k = 1; k <= kMaxEntrySpacings; ++k) sizes.emplace_back(8 + k, in.ECTR[k]);
  sizes.emplace_back(9, in.WT);
  for (int k = 2; k <= 4; ++k) sizes.emplace_back(17 + k, in.GEXT[k]);
  sizes.insert(sizes.end(), {{22, in.WBAR[3]},
                             {23, in.WBAR[4]},
                             {24, in.DSLB[3]},
                             {25, in.DSLB[4]},
                             {28, in.CaprockThickness},
                             {39, in.CoalStrength},
                             {40, in.UnitWeight},
                             {41, in.AMZBreadth},
                             {49, in.BPWidth[3]},
                             {50, in.BPWidth[4]},
                             {52, in.UserGridSize}});
  for (const auto& [column, value] : sizes) {
    // The test is written as !(<=), so NaN fails as well as infinities. For example, 1e100 m
    // becomes about 3.28e100 ft after conversion and is refused.
    if (!(std::fabs(value) <= kMaxCaseSize)) {
      return Fail(column, kvnm::FormatC("%sKOVRA_RI0c - Number Too Large, Column %d\n", kPrefix, column));
    }
  }
  return {};
}

}  // namespace

// With 1.125 and 2 decimals, 112.5 rounds to 113, giving 1.13. -1.125 gives -1.13, since
// std::round takes halves away from zero.
double RoundHalfAway(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

CaseParseResult ParseCaseRecord(const std::vector<std::string>& fields, CaseInputs& in) {
  // The field count is checked first (code 100), which keeps every fields[column - 1] index in
  // range.
  if (fields.size() != kvnm::kCaseRecordColumnCount) {
    return Fail(100, kvnm::FormatC("%sKOVRA_RI0 - Number of Fields, %d of 52\n", kPrefix,
                                   static_cast<int>(fields.size())));
  }
  const std::string& stateName = fields[col::kStateName - 1];
  // On this failure `in` is untouched, because nothing has been read yet.
  if (stateName.size() > kvnm::kCaseTextMaxLength)
    return Fail(1, "KOVRA_RI1c - State Name, State, Column 1\n");
  in.StateName = stateName;
  ColumnReader read(fields);
  ReadColumns(read, fields, in);
  // The region length is checked before bad numbers, so a long region name outranks a bad number
  // in any column.
  if (in.RegionName.size() > kvnm::kCaseTextMaxLength) {
    return Fail(29, "KOVRA_RI29c - Region Name, Region, Column 29\n");
  }
  // Every column has already been read, so on this failure `in` holds all parsed values, with 0
  // for the bad ones.
  if (const int column = read.firstBadColumn(); column != 0) {
    return Fail(column, kvnm::FormatC("%sKOVRA_RI0b - Not a Number, Column %d\n", kPrefix, column));
  }
  // Each step sees what earlier ones set. DeriveSizes works in feet after ConvertUnits, and
  // CheckSizeRange runs last so it covers derived sizes. The first nonzero code is returned.
  for (auto step : {ConvertUnits, CheckPanel, SetBleederRows, SetUserGrid, SetAbutmentAngles, DeriveSizes,
                    CheckSizeRange}) {
    CaseParseResult result = step(in);
    if (result.code != 0) return result;
  }
  return {};
}

}  // namespace nemba
