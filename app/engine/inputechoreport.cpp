// Report page 0: project header, title, description and every input of the working record.
#include "app/engine/inputechoreport.h"

#include <string>

#include "app/project/descriptionblock.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/settings.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Labels are dot-padded to 55 columns; the loading-condition line uses the narrower 35.
constexpr int kLabelWidth = 55;
constexpr int kLoadingLabelWidth = 35;
constexpr const char* kDegrees = " (deg)";

// Collects the lines of the page in `page`. The unit system picks the row of UnitLabels for every
// unit shown.
class EchoPage {
public:
  // Any unit code other than metric is treated as English, so UnitLabels is only ever read with
  // one of these two rows.
  explicit EchoPage(int units) : units_(units == kUnitsMetric ? kUnitsMetric : kUnitsEnglish) {}

  std::string Label(int quantity) const { return std::string(UnitLabels[units_][quantity]); }
  std::string Length() const { return Label(UnitQuantity::kLength); }
  void Value(const std::string& label, double value, const std::string& unit) {
    page.Line(PadDots(label, kLabelWidth), FormatGeneral(value), unit);
  }
  // Used for the fields passed as float (ArchFactor, WidthRowC, WidthRowD), so they go through
  // FormatGeneralSingle rather than being formatted as doubles.
  void SingleValue(const std::string& label, float value, const std::string& unit) {
    page.Line(PadDots(label, kLabelWidth), FormatGeneralSingle(value), unit);
  }
  void YesNo(const std::string& label, int flag) {
    // A flag other than 0 or 1 is written as a number rather than read outside the table.
    page.Line(PadDots(label, kLabelWidth),
              flag == 0 || flag == 1 ? std::string(YesNoText[flag]) : FormatGeneral(flag));
  }

  PageText page;

private:
  int units_;
};

// For non-metric projects the stress label becomes the strength label when OutputStrUnits is 0,
// and the load label becomes tons when OutputStrGradUnits is 1. Metric projects always show the
// small-stress and load labels.
void Header(EchoPage& e, const ProjectState& project, const ProgramOptions& options) {
  e.page.Line("KOVRA-NEMBA module build: ", VersionString(true));
  e.page.Wrapped("Project File: " + project.FileName);
  e.page.Empty();
  std::string stress = e.Label(UnitQuantity::kStressSmall);
  std::string load = e.Label(UnitQuantity::kLoad);
  if (project.Units != kUnitsMetric) {
    if (options.OutputStrUnits == 0) stress = e.Label(UnitQuantity::kStrength);
    if (options.OutputStrGradUnits == 1) load = e.Label(UnitQuantity::kLoadTons);
  }
  e.page.Line("Units: ", e.Length(), stress, load);
  e.page.Empty();
}

void Geometry(EchoPage& e, const ProjectParms& r) {
  e.page.Line("[DEVELOPMENT GEOMETRY PARAMETERS]");
  e.Value("Entry Height", r.EntryHeight, e.Length());
  e.Value("Depth of Cover", r.DepthCover, e.Length());
  e.Value("Crosscut Angle", r.XcutAngle, kDegrees);
  e.Value("Entry Width", r.EntryWidth, e.Length());
  e.Value("Number of Entries", r.NumberEntries, "");
  e.Value("Crosscut Spacing", r.XcutSpacing, e.Length());
  // One distance per gap between entries, capped at nine, with EntryCenters read from index 1. For
  // example, 5 entries print distances #1 to #4, and 12 entries print only #1 to #9.
  for (int i = 1; i <= r.NumberEntries - 1 && i <= 9; ++i)
    e.Value("Center to Center Distance #" + FormatGeneral(i), r.EntryCenters[i], e.Length());
}

void Defaults(EchoPage& e, const ProjectParms& r) {
  e.page.Empty();
  e.page.Line("[DEFAULT PARAMETERS]");
  e.Value("In Situ Coal Strength", r.CoalStrength, e.Label(UnitQuantity::kStrength));
  e.Value("Unit Weight of Overburden", r.UnitWeight, e.Label(UnitQuantity::kUnitWeight));
  e.Value("Breadth of AMZ", r.BreadthAMZ, e.Length());
  // Only AutoAMZ equal to 1 reads as automatic; any other value is echoed as manual. AutoArch
  // below works the same way.
  e.page.Line(r.AutoAMZ != 1 ? "AMZ set manualy" : "AMZ set automatically");
  e.SingleValue("Pressure Arch Factor", r.ArchFactor, "");
  e.page.Line(r.AutoArch != 1 ? "Pressure Arch Factor set manualy"
                              : "Pressure Arch Factor set automatically");
  // Any nonzero OverburdenModel is echoed as the NEMBA model.
  e.page.Line(PadDots("Calculation Mode", kLabelWidth),
              r.OverburdenModel != 0 ? "KOVRA-NEMBA Model" : "KOVRA Traditional Model");
}

// The blocks add up with the loading condition. Condition 1 shows the active gob, 2 adds the first
// gob, and 3 adds the second gob; condition 0 shows none.
void GobBlocks(EchoPage& e, const ProjectParms& r) {
  const std::string length = e.Length();
  if (r.LoadingCondition >= 1) {
    e.page.Line("[Active Gob]");
    e.Value("Extent of Active Gob", r.ExtentActiveGob, length);
    e.Value("Abutment Angle of Active Gob", r.AbutmentAngleActiveGob, kDegrees);
    e.YesNo("Leave pillar Row 'A' in place", r.LeaveRowA);
    e.YesNo("Leave pillar Row 'B' in place", r.LeaveRowB);
  }
  if (r.LoadingCondition >= 2) {
    e.page.Line("[First Gob]");
    e.Value("Extent of First Gob", r.ExtentFirstGob, length);
    e.Value("Abutment Angle of First Gob", r.AbutmentAngleFirstGob, kDegrees);
    e.Value("Barrier Pillar Width of First Gob", r.BarrierFirstGob, length);
    e.Value("Depth of Slab Cut in Barrier Pillar of First Gob", r.SlabcutFirstGob, length);
    e.YesNo("Leave pillar Row 'C' in place", r.LeaveRowC);
    // The row width is written only when the row is left in place (flag 1); otherwise an empty
    // line takes its place.
    if (r.LeaveRowC == 1)
      e.SingleValue("Width of pillars in row 'C'", r.WidthRowC, length);
    else
      e.page.Empty();
  }
  if (r.LoadingCondition >= 3) {
    e.page.Line("[Second Gob]");
    e.Value("Extent of Second Gob", r.ExtentSecondGob, length);
    e.Value("Abutment Angle of Second Gob", r.AbutmentAngleSecondGob, kDegrees);
    e.Value("Barrier Pillar Width of Second Gob", r.BarrierSecondGob, length);
    e.Value("Depth of Slab Cut in Barrier Pillar of Second Gob", r.SlabcutSecondGob, length);
    e.YesNo("Leave pillar Row 'D' in place", r.LeaveRowD);
    if (r.LeaveRowD == 1)
      e.SingleValue("Width of pillars in row 'D'", r.WidthRowD, length);
    else
      e.page.Empty();
  }
}

}  // namespace

// Builds a new page and replaces OutBuf[kInputEcho] only at the end, so the page is rebuilt in
// full on each call.
void LoadOutBuf0(ReportPages& pages, const ProjectState& project, const ProgramOptions& options) {
  const ProjectParms& r = project.CalcParms;
  EchoPage e(project.Units);
  if (options.PrintModuleHeader == 1) Header(e, project, options);
  e.page.Line("[PROJECT TITLE]");
  e.page.Line(project.ProjectTitle);
  e.page.Empty();
  e.page.Line("[PROJECT DESCRIPTION]");
  e.page.Line(WrapProjectDescription(project.ProjectDescription));
  e.page.Empty();
  Geometry(e, r);
  Defaults(e, r);
  e.page.Empty();
  e.page.Line("[RETREAT MINING PARAMETERS]");
  const int lc = r.LoadingCondition;
  // LoadingConditionNames is read at lc + 1, so condition 0 reads entry 1. Values outside 0..3
  // print "(unknown)" instead of reading outside the table.
  e.page.Line(PadDots("Loading Condition", kLoadingLabelWidth),
              lc >= 0 && lc <= 3 ? LoadingConditionNames[lc + 1] : std::string_view("(unknown)"));
  GobBlocks(e, r);
  e.page.Empty(2);
  pages.OutBuf[ReportPage::kInputEcho] = e.page.Text();
}

}  // namespace kovra
