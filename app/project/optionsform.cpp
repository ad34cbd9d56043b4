// The program options dialog's rules.
#include "app/project/optionsform.h"

#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settingsstore.h"

namespace kovra {

// Holds references only: the settings, store and message sink must outlive the form.
OptionsForm::OptionsForm(AppSettings& settings, SettingsStore& store, Messages& messages)
    : settings_(settings), store_(store), messages_(messages) {}

// Copies the stored options into the dialog's values. It also sets the message titles and logs the
// edit. Numeric options become text: the whole-number English cell size through FormatGeneral, the
// single-precision values through FormatGeneralSingle. The import row always starts as "0",
// whatever was stored.
OptionsFormValues OptionsForm::Load() {
  messages_.SetMessageTitles(MessageTitles::kOptions);
  messages_.AddHistoryLine("Editing KOVRA Options");
  const ProgramOptions& o = settings_.options;
  OptionsFormValues v;
  v.IssueWarningCancel = o.IssueWarningCancel;
  v.ShowInputScreenOnLoad = o.ShowInputScreenOnLoad;
  v.PrintPlotReminder = o.PrintPlotReminder;
  v.PrintModuleHeader = o.PrintModuleHeader;
  v.ViewChildWindow = o.ViewChildWindow;
  v.PlotEntryDims = o.PlotEntryDims;
  v.PlotXcutDims = o.PlotXcutDims;
  v.PlotGobDims = o.PlotGobDims;
  v.PlotSingleXcutDims = o.PlotSingleXcutDims;
  v.PlotGobExtLoose = o.PlotGobExtLoose;
  v.ImportRow = "0";
  v.OutputStrUnits = o.OutputStrUnits;
  v.OutputStrGradUnits = o.OutputStrGradUnits;
  v.PlotRangeMin = FormatGeneralSingle(o.PlotRangeMin);
  v.PlotRangeMax = FormatGeneralSingle(o.PlotRangeMax);
  v.RoundKOVRASF = o.RoundKOVRASF;
  v.AskOfficeInstall = o.AskOfficeInstall;
  v.iOptDir = o.iOptDir;
  v.Nemba2DViewOutput = o.Nemba2DViewOutput;
  v.Nemba2DViewProgress = o.Nemba2DViewProgress;
  v.Nemba2DViewProgOutput = o.Nemba2DViewProgOutput;
  v.CellSizeEnglish = FormatGeneral(o.CellSizeEnglish);
  v.CellSizeMetric = FormatGeneralSingle(o.CellSizeMetric);
  return v;
}

// Returns the first field that fails, or kNone. Each plot range bound must lie in 0..150, and then
// the maximum must be strictly greater.
OptionsField OptionsForm::Validate(const OptionsFormValues& values) {
  if (!messages_.CheckInputRange(values.PlotRangeMin, 0, 150, "")) return OptionsField::kPlotRangeMin;
  if (!messages_.CheckInputRange(values.PlotRangeMax, 0, 150, "")) return OptionsField::kPlotRangeMax;
  // Equal bounds also fail. This failure sends the focus to the minimum.
  if (ReadNumber(values.PlotRangeMax) <= ReadNumber(values.PlotRangeMin)) {
    messages_.ShowMessage(kInvalidPlotRangeText, MsgStyle::kOk);
    return OptionsField::kPlotRangeMin;
  }
  return OptionsField::kNone;
}

void OptionsForm::Store(const OptionsFormValues& v) {
  ProgramOptions& o = settings_.options;
  o.IssueWarningCancel = v.IssueWarningCancel;
  o.ShowInputScreenOnLoad = v.ShowInputScreenOnLoad;
  o.PrintPlotReminder = v.PrintPlotReminder;
  o.PrintModuleHeader = v.PrintModuleHeader;
  o.ViewChildWindow = v.ViewChildWindow;
  o.PlotEntryDims = v.PlotEntryDims;
  o.PlotXcutDims = v.PlotXcutDims;
  o.PlotGobDims = v.PlotGobDims;
  o.PlotSingleXcutDims = v.PlotSingleXcutDims;
  o.PlotGobExtLoose = v.PlotGobExtLoose;
  o.OutputStrUnits = v.OutputStrUnits;
  o.OutputStrGradUnits = v.OutputStrGradUnits;
  // The plot range and the metric cell size are stored at single precision, so text with more
  // digits is rounded here.
  o.PlotRangeMin = static_cast<float>(ReadNumber(v.PlotRangeMin));
  o.PlotRangeMax = static_cast<float>(ReadNumber(v.PlotRangeMax));
  o.RoundKOVRASF = v.RoundKOVRASF;
  o.AskOfficeInstall = v.AskOfficeInstall;
  o.iOptDir = v.iOptDir;
  o.Nemba2DViewOutput = v.Nemba2DViewOutput;
  o.Nemba2DViewProgress = v.Nemba2DViewProgress;
  o.Nemba2DViewProgOutput = v.Nemba2DViewProgOutput;
  // The English cell size is read as a number and made whole before the int cast.
  o.CellSizeEnglish = static_cast<int>(ToWholeHalfEven(ReadNumber(v.CellSizeEnglish)));
  o.CellSizeMetric = static_cast<float>(ReadNumber(v.CellSizeMetric));
}

// Settings change only after every check passes. A failure leaves them, the saved file and the
// history untouched and returns the field to focus.
OptionsField OptionsForm::Accept(const OptionsFormValues& values) {
  const OptionsField failed = Validate(values);
  if (failed != OptionsField::kNone) return failed;
  Store(values);
  // Only the options section is written, and only after Store has updated the in-memory settings.
  store_.SaveDefaultSettings(settings_, SettingsSection::kOptions);
  messages_.AddHistoryLine("Options Modified");
  return OptionsField::kNone;
}

void OptionsForm::Cancel() {
  // Cancel changes no settings: only Accept calls Store.
  messages_.AddHistoryLine("Options Not Modified");
}

}  // namespace kovra
