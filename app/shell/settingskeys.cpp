// The rows of the settings file's keys.
#include "app/shell/settingskeys.h"

#include <array>

namespace kovra {

namespace {

using K = SettingKind;
using D = SettingDialog;
using namespace SettingsSection;

// These helpers bind a field to its section member of AppSettings; MemberOf picks the int, float
// or string accessor from the field's type, so S<&Settings::DisplayFontSize>() sets only `single`
// because that field is a float.
template <auto Field>
constexpr SettingMember S() {
  return MemberOf<&AppSettings::settings, Field>();
}
template <auto Field>
constexpr SettingMember B() {
  return MemberOf<&AppSettings::textBrowse, Field>();
}
template <auto Field>
constexpr SettingMember G() {
  return MemberOf<&AppSettings::graph, Field>();
}
template <auto Field>
constexpr SettingMember O() {
  return MemberOf<&AppSettings::options, Field>();
}

// Doubles, to match the rows' lower and upper; the text kinds and the cell sizes carry the full
// Integer range.
constexpr double kMin = kIntegerMin;
constexpr double kMax = kIntegerMax;

// Fields in order: section, key, member, kind, lower, upper, readDefault, dialog, checkCaption; a
// row that stops early keeps SettingRow's defaults, so the font rows, graph rows and
// UpdateFolderUrl belong to no dialog, and a row without a caption has nullptr, which OK does not
// range-check. Only MaxDisplaySize has a caption text; PlotRangeMin and PlotRangeMax have "". A
// key outside its range reads as lower, so a stored MaxDisplaySize of 2048 comes back as 4096, and
// a missing iOptDir reads as 1 though the record's built-in value is 3.
const SettingRow kRows[] = {
    {kSettings, "DefaultUnits", S<&Settings::DefaultUnits>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "DisplayHistoryWin", S<&Settings::DisplayHistoryWin>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "MaxDisplaySize", S<&Settings::MaxDisplaySize>(), K::kWhole, 4096, 16384, "", D::kSettings,
     "Size of Command History Window"},
    {kSettings, "DisplayFontName", S<&Settings::DisplayFontName>(), K::kFontName},
    {kSettings, "DisplayFontSize", S<&Settings::DisplayFontSize>(), K::kWholeSingle, 7, 24},
    {kSettings, "DisplayFontBold", S<&Settings::DisplayFontBold>(), K::kWhole, -1, 0},
    {kSettings, "DisplayFontItalic", S<&Settings::DisplayFontItalic>(), K::kWhole, -1, 0},
    {kSettings, "KeepFileNames", S<&Settings::KeepFileNames>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "ShowDisclaim", S<&Settings::ShowDisclaim>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "MaxMainMenu", S<&Settings::MaxMainMenu>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "EnableMainMenuToolbar", S<&Settings::EnableMainMenuToolbar>(), K::kWhole, 0, 1, "",
     D::kSettings},
    {kSettings, "ShortRecentFiles", S<&Settings::ShortRecentFiles>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "LoadLastInputFile", S<&Settings::LoadLastInputFile>(), K::kWhole, 0, 1, "", D::kSettings},
    {kSettings, "RemindAnnualUpdates", S<&Settings::RemindAnnualUpdates>(), K::kWhole, 0, 1, "",
     D::kSettings},
    {kSettings, "CopyExampleFiles", S<&Settings::CopyExampleFiles>(), K::kWhole, 0, 1, "1", D::kSettings},
    {kSettings, "DataPath", S<&Settings::DataPath>(), K::kDataPath, kMin, kMax, "", D::kSettings},
    {kSettings, "FileExtension", S<&Settings::FileExtension>(), K::kExtension, kMin, kMax, "", D::kSettings},
    // An empty viewer would make "Use external viewer" fail: it reads as the default.
    {kSettings, "ExternalEditor", S<&Settings::ExternalEditor>(), K::kText, kMin, kMax,
     kDefaultExternalEditor, D::kSettings},
    {kSettings, "UpdateFolderUrl", S<&Settings::UpdateFolderUrl>(), K::kText, kMin, kMax,
     kDefaultUpdateFolderUrl},

    {kTextBrowse, "BrowseFontName", B<&TextBrowseSettings::BrowseFontName>(), K::kFontName},
    {kTextBrowse, "BrowseFontSize", B<&TextBrowseSettings::BrowseFontSize>(), K::kWholeSingle, 7, 24},
    {kTextBrowse, "BrowseFontBold", B<&TextBrowseSettings::BrowseFontBold>(), K::kWhole, -1, 0},
    {kTextBrowse, "BrowseFontItalic", B<&TextBrowseSettings::BrowseFontItalic>(), K::kWhole, -1, 0},
    {kTextBrowse, "BrowseDefaultFilter", B<&TextBrowseSettings::BrowseDefaultFilter>(), K::kText},
    {kTextBrowse, "BrowseUseNotepad", B<&TextBrowseSettings::BrowseUseNotepad>(), K::kWhole, 0, 1},

    {kGraph, "GraphSetParams", G<&GraphSettings::GraphSetParams>(), K::kWhole, 0, 1},
    {kGraph, "GridStyle", G<&GraphSettings::GridStyle>(), K::kWhole, 0, 3},
    {kGraph, "GraphStyle", G<&GraphSettings::GraphStyle>(), K::kWhole, 1, 3},
    {kGraph, "CurveLegend", G<&GraphSettings::CurveLegend>(), K::kWhole, 0, 1},
    {kGraph, "SymbolSize", G<&GraphSettings::SymbolSize>(), K::kWhole, 3, 20},
    {kGraph, "GraphUnits", G<&GraphSettings::GraphUnits>(), K::kWhole, 0, 1},
    {kGraph, "GraphTitle", G<&GraphSettings::GraphTitle>(), K::kText},

    {kOptions, "OutputStrUnits", O<&ProgramOptions::OutputStrUnits>(), K::kWhole, 0, 1, "", D::kOptions},
    {kOptions, "OutputStrGradUnits", O<&ProgramOptions::OutputStrGradUnits>(), K::kWhole, 0, 1, "",
     D::kOptions},
    {kOptions, "ShowInputScreenOnLoad", O<&ProgramOptions::ShowInputScreenOnLoad>(), K::kWhole, 0, 1, "",
     D::kOptions},
    {kOptions, "IssueWarningCancel", O<&ProgramOptions::IssueWarningCancel>(), K::kWhole, 0, 1, "1",
     D::kOptions},
    {kOptions, "ViewChildWindow", O<&ProgramOptions::ViewChildWindow>(), K::kWhole, 0, 1, "1", D::kOptions},
    {kOptions, "PrintModuleHeader", O<&ProgramOptions::PrintModuleHeader>(), K::kWhole, 0, 1, "1",
     D::kOptions},
    {kOptions, "PlotEntryDims", O<&ProgramOptions::PlotEntryDims>(), K::kWhole, 0, 1, "1", D::kOptions},
    {kOptions, "PlotXcutDims", O<&ProgramOptions::PlotXcutDims>(), K::kWhole, 0, 1, "1", D::kOptions},
    {kOptions, "PlotGobDims", O<&ProgramOptions::PlotGobDims>(), K::kWhole, 0, 1, "1", D::kOptions},
    {kOptions, "PlotSingleXcutDims", O<&ProgramOptions::PlotSingleXcutDims>(), K::kWhole, 0, 1, "1",
     D::kOptions},
    {kOptions, "PlotGobExtLoose", O<&ProgramOptions::PlotGobExtLoose>(), K::kWhole, 0, 1, "1", D::kOptions},
    // A percentage the dialog accepts with decimals: rounding it on every
    // start would change the user's range behind their back.
    {kOptions, "PlotRangeMin", O<&ProgramOptions::PlotRangeMin>(), K::kFraction, 0, 150, "100", D::kOptions,
     ""},
    {kOptions, "PlotRangeMax", O<&ProgramOptions::PlotRangeMax>(), K::kFraction, 0, 150, "150", D::kOptions,
     ""},
    {kOptions, "PrintPlotReminder", O<&ProgramOptions::PrintPlotReminder>(), K::kWhole, 0, 1, "1",
     D::kOptions},
    {kOptions, "AskOfficeInstall", O<&ProgramOptions::AskOfficeInstall>(), K::kWhole, 0, 1, "1", D::kOptions},
    {kOptions, "RoundKOVRASF", O<&ProgramOptions::RoundKOVRASF>(), K::kWhole, 0, 2, "0", D::kOptions},
    {kOptions, "CellSizeEnglish", O<&ProgramOptions::CellSizeEnglish>(), K::kCellSizeWhole, kMin, kMax, "2",
     D::kOptions},
    {kOptions, "CellSizeMetric", O<&ProgramOptions::CellSizeMetric>(), K::kCellSizeSingle, kMin, kMax, "0.5",
     D::kOptions},
    {kOptions, "Nemba2DViewProgress", O<&ProgramOptions::Nemba2DViewProgress>(), K::kWhole, 0, 1, "0",
     D::kOptions},
    {kOptions, "Nemba2DViewProgOutput", O<&ProgramOptions::Nemba2DViewProgOutput>(), K::kWhole, 0, 1, "0",
     D::kOptions},
    {kOptions, "Nemba2DViewOutput", O<&ProgramOptions::Nemba2DViewOutput>(), K::kWhole, 0, 1, "0",
     D::kOptions},
    {kOptions, "iOptDir", O<&ProgramOptions::iOptDir>(), K::kWhole, 0, 3, "1", D::kOptions},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and lists the rows
// in their declared order.
std::span<const SettingRow> SettingRows() {
  return kRows;
}

// A linear search comparing each key's text, case included: "DataPath" finds its row, "datapath"
// gives nullptr. Keys being unique, the first match is the only one.
const SettingRow* FindSettingRow(std::string_view key) {
  for (const SettingRow& row : kRows)
    if (key == row.key) return &row;
  return nullptr;
}

// Only the five section numbers have names; kAll and any other number give "". The texts are the
// section names the store writes.
const char* SectionName(int section) {
  switch (section) {
    case SettingsSection::kSettings:
      return "Settings";
    case SettingsSection::kFileMenu:
      return "FileMenu";
    case SettingsSection::kTextBrowse:
      return "TextBrowse";
    case SettingsSection::kGraph:
      return "Graph";
    case SettingsSection::kOptions:
      return "KOVRAOptions";
    default:
      return "";
  }
}

}  // namespace kovra
