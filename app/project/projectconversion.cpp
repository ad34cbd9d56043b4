// English/Metric conversion of the stored project.
#include "app/project/projectconversion.h"

#include <filesystem>

#include "app/project/projectstate.h"
#include "app/project/unitfactors.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// Decimals a converted unit weight keeps: three in kN/m3, two in pcf.
int UnitWeightDecimals(int target) {
  // Any target other than kMetric counts as English and keeps two decimals.
  return target == UnitSystem::kMetric ? 3 : 2;
}

}  // namespace

ProjectParms ConvertProjectParms(const ProjectParms& parms, int target) {
  const bool toMetric = target == UnitSystem::kMetric;
  // The factors are English units per Metric unit: divide to reach Metric, multiply to return.
  const auto scaled = [toMetric](double value, double factor) {
    return toMetric ? value / factor : value * factor;
  };
  const auto length = [&](double& value) { value = RoundHalfEven(scaled(value, kFeetPerMetre), 2); };
  // The row widths are floats: the rounded double is narrowed back, so a converted width keeps
  // only float precision.
  const auto lengthSingle = [&](float& value) {
    value = static_cast<float>(RoundHalfEven(scaled(value, kFeetPerMetre), 2));
  };
  ProjectParms p = parms;
  for (double* v : {&p.EntryHeight, &p.DepthCover, &p.EntryWidth, &p.XcutSpacing, &p.BreadthAMZ,
                    &p.ExtentActiveGob, &p.ExtentFirstGob, &p.BarrierFirstGob, &p.SlabcutFirstGob,
                    &p.ExtentSecondGob, &p.BarrierSecondGob, &p.SlabcutSecondGob})
    length(*v);
  // Only the centres in use are converted: NumberEntries 4 gives indexes 1 to 3, element 0 and the
  // unused tail stay, a count of 0 or less converts none, and the size test stops at index 9
  // however large the count.
  const int nCentres = p.NumberEntries - 1;
  for (int i = 1; i <= nCentres && i < static_cast<int>(p.EntryCenters.size()); ++i)
    length(p.EntryCenters[i]);
  lengthSingle(p.WidthRowC);
  lengthSingle(p.WidthRowD);
  p.CoalStrength = RoundHalfEven(scaled(p.CoalStrength, kPsiPerMPa), 2);
  // The unit weight's decimals follow the target through UnitWeightDecimals; the strength always
  // keeps two.
  p.UnitWeight = RoundHalfEven(scaled(p.UnitWeight, kPcfPerKNPerM3), UnitWeightDecimals(target));
  return p;
}

std::string ConvertedFileName(const std::string& fileName, int target) {
  const std::filesystem::path path(fileName);
  // A path ending in a separator has no file name and, like the untitled name, gives the untitled
  // name; a bare "a.kov" has no folder and becomes "Metric_a.kov".
  if (path.filename().empty() || fileName == kUntitledName) return kUntitledName;
  const std::string prefix = target == UnitSystem::kMetric ? "Metric_" : "English_";
  // The prefix is added on every conversion, so converting back gives "English_Metric_a.kov", not
  // the first name.
  return (path.parent_path() / (prefix + path.filename().string())).string();
}

void ConvertProjectUnits(ProjectState& state, int target) {
  state.ProjParms = ConvertProjectParms(state.ProjParms, target);
  state.FileName = ConvertedFileName(state.FileName, target);
  // NameNotWritten makes the first save check whether the new name is already taken; ProjectSaved
  // false makes New, Open and Import offer to save first.
  state.NameNotWritten = true;
  state.Units = target;
  state.ProjectSaved = false;
}

void BeginFileConversion(Messages& messages) {
  messages.SetMessageTitles(MessageTitles::kConversion);
  messages.AddHistoryLine("Loading File Conversion Form");
}

void RunFileConversion(ProjectState& state, int target, Messages& messages) {
  ConvertProjectUnits(state, target);
  messages.ShowMessage("Conversion Completed: The conversion form will be closed");
}

}  // namespace kovra
