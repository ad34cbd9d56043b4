// The settings file's sections, read with their clamps and written whole.
#include "app/shell/settingsstore.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/shell/checkrange.h"
#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// The section names as they appear in the file; they match the texts SectionName gives for the
// same sections.
constexpr const char* kVersion = "Version";
constexpr const char* kSettings = "Settings";
constexpr const char* kFileMenu = "FileMenu";
constexpr const char* kTextBrowse = "TextBrowse";
constexpr const char* kGraph = "Graph";
constexpr const char* kOptions = "KOVRAOptions";

// Reads the keys of one section with their defaults and ranges.
class SectionReader {
public:
  // Keeps a reference to the loaded file and the section text, which must both outlive the reader;
  // each reader here lives within one Read call.
  SectionReader(const IniFile& ini, const char* section) : ini_(ini), section_(section) {}

  // A whole number in lower..upper; `readDefault` stands for a missing or empty key.
  int Whole(const char* key, double lower, double upper, const char* readDefault = "") const {
    // The text passes through ReadNumber, then ToWholeHalfEven, so "2.5" reads as 2 and "3.5" as
    // 4, and CheckRange then holds it to lower..upper.
    double value = ToWholeHalfEven(ReadNumber(Text(key, readDefault)));
    return CheckRange(value, lower, upper);
  }
  // A fractional number in lower..upper, not rounded: the plot range is a
  // percentage the options dialog accepts with decimals, and rounding it on
  // every start would change the user's range behind their back.
  float Fraction(const char* key, double lower, double upper, const char* readDefault) const {
    // The number is not rounded, so "75.5" is returned as 75.5.
    double value = ReadNumber(Text(key, readDefault));
    CheckRange(value, lower, upper);
    return static_cast<float>(value);
  }
  // A whole number with no range: only the Integer range counts.
  int Whole(const char* key) const { return Whole(key, kIntegerMin, kIntegerMax); }
  // A key the file lacks yields `readDefault` through ReadString; every other reader builds on
  // this one.
  std::string Text(const char* key, const char* readDefault = "") const {
    return ini_.ReadString(section_, key, readDefault);
  }

private:
  const IniFile& ini_;
  const char* section_;
};

// Writes the keys of the sections and keeps the names of those refused
// because their value would not stay one line.
class SectionWriter {
public:
  // `refused` belongs to the caller; a key the file does not take is kept as "Section/key", e.g.
  // "Settings/DataPath", and writing goes on with the next key.
  SectionWriter(IniFile& ini, std::vector<std::string>& refused) : ini_(ini), refused_(refused) {}
  void Write(const char* section, const std::string& key, const std::string& value) {
    if (!ini_.Write(section, key, value)) refused_.push_back(std::string(section) + "/" + key);
  }

private:
  IniFile& ini_;
  std::vector<std::string>& refused_;
};

// Whole numbers are written in plain decimal, floats through FormatGeneralSingle.
std::string Number(int value) {
  return std::to_string(value);
}
std::string Number(float value) {
  return FormatGeneralSingle(value);
}

// Keys are read in a fixed order, each with its own range; the font size is read as a whole number
// 7..24 and then made a float, so "10.5" becomes 10.
void ReadSettings(const SectionReader& in, Settings& s, const SettingsFallbacks& fallbacks) {
  s.DefaultUnits = in.Whole("DefaultUnits", 0, 1);
  s.DisplayHistoryWin = in.Whole("DisplayHistoryWin", 0, 1);
  s.MaxDisplaySize = in.Whole("MaxDisplaySize", 4096, 16384);
  s.DisplayFontName = in.Text("DisplayFontName");
  // An empty font name takes the default proportional font given to the store.
  if (s.DisplayFontName.empty()) s.DisplayFontName = fallbacks.defaultProportionalFont;
  s.DisplayFontSize = static_cast<float>(in.Whole("DisplayFontSize", 7, 24));
  s.DisplayFontBold = in.Whole("DisplayFontBold", -1, 0);
  s.DisplayFontItalic = in.Whole("DisplayFontItalic", -1, 0);
  s.KeepFileNames = in.Whole("KeepFileNames", 0, 1);
  s.ShowDisclaim = in.Whole("ShowDisclaim", 0, 1);
  s.MaxMainMenu = in.Whole("MaxMainMenu", 0, 1);
  s.EnableMainMenuToolbar = in.Whole("EnableMainMenuToolbar", 0, 1);
  s.ShortRecentFiles = in.Whole("ShortRecentFiles", 0, 1);
  s.LoadLastInputFile = in.Whole("LoadLastInputFile", 0, 1);
  s.RemindAnnualUpdates = in.Whole("RemindAnnualUpdates", 0, 1);
  // A missing CopyExampleFiles reads as "1", so the option starts ticked.
  s.CopyExampleFiles = in.Whole("CopyExampleFiles", 0, 1, "1");
  // An empty viewer would make "Use external viewer" fail: it takes the default.
  s.ExternalEditor = in.Text("ExternalEditor", kDefaultExternalEditor);
  s.UpdateFolderUrl = in.Text("UpdateFolderUrl", kDefaultUpdateFolderUrl);

  // "" or "0" becomes the product data folder; a path without a final "/" is trimmed and given its
  // separator, while one already ending in "/" is kept untrimmed.
  std::string dataPath = in.Text("DataPath");
  if (dataPath.empty() || dataPath == "0") {
    dataPath = fallbacks.productDataFolder;
  } else if (dataPath.back() != '/') {
    dataPath = WithTrailingSeparator(TrimBlanks(dataPath));
  }
  // Every path, even one just completed above, falls back to the product data folder when
  // FolderExists rejects it; the product folder itself is not checked again.
  if (!FolderExists(dataPath, true)) dataPath = fallbacks.productDataFolder;
  s.DataPath = dataPath;

  // Only the exact text "0" takes the default extension; an empty key stays empty.
  s.FileExtension = in.Text("FileExtension");
  if (s.FileExtension == "0") s.FileExtension = kDefaultExtension;
}

// Every key of the section is written, changed or not, from the record as it stands.
void WriteSettings(SectionWriter& ini, const Settings& s) {
  ini.Write(kSettings, "DefaultUnits", Number(s.DefaultUnits));
  ini.Write(kSettings, "DisplayHistoryWin", Number(s.DisplayHistoryWin));
  ini.Write(kSettings, "MaxDisplaySize", Number(s.MaxDisplaySize));
  ini.Write(kSettings, "DisplayFontName", s.DisplayFontName);
  ini.Write(kSettings, "DisplayFontSize", Number(s.DisplayFontSize));
  ini.Write(kSettings, "DisplayFontBold", Number(s.DisplayFontBold));
  ini.Write(kSettings, "DisplayFontItalic", Number(s.DisplayFontItalic));
  ini.Write(kSettings, "KeepFileNames", Number(s.KeepFileNames));
  ini.Write(kSettings, "ShowDisclaim", Number(s.ShowDisclaim));
  ini.Write(kSettings, "MaxMainMenu", Number(s.MaxMainMenu));
  ini.Write(kSettings, "EnableMainMenuToolbar", Number(s.EnableMainMenuToolbar));
  ini.Write(kSettings, "ShortRecentFiles", Number(s.ShortRecentFiles));
  ini.Write(kSettings, "LoadLastInputFile", Number(s.LoadLastInputFile));
  ini.Write(kSettings, "RemindAnnualUpdates", Number(s.RemindAnnualUpdates));
  ini.Write(kSettings, "CopyExampleFiles", Number(s.CopyExampleFiles));
  ini.Write(kSettings, "DataPath", s.DataPath);
  ini.Write(kSettings, "FileExtension", s.FileExtension);
  ini.Write(kSettings, "ExternalEditor", s.ExternalEditor);
  ini.Write(kSettings, "UpdateFolderUrl", s.UpdateFolderUrl);
}

// The count is held to 0..kMaxRecentFiles (4); entries above it are not read and keep what the
// record held, and index 0 is never touched.
void ReadFileMenu(const SectionReader& in, RecentFiles& r) {
  r.MaxLastFiles = in.Whole("MaxLastFiles", 0, kMaxRecentFiles);
  for (int i = 1; i <= r.MaxLastFiles; ++i) {
    const std::string n = std::to_string(i);
    r.LastFile[i] = in.Text(("LastFile" + n).c_str());
    r.LastFileMode[i] = in.Whole(("LastFileMode" + n).c_str());
    r.LastFileLong[i] = in.Text(("LastFileLong" + n).c_str());
  }
}

// The count goes to the file as it is, then CheckRange holds r.MaxLastFiles to 0..4 before it
// drives the loop, so the indexes stay inside the arrays of five; that is why `r` is not const.
void WriteFileMenu(SectionWriter& ini, RecentFiles& r) {
  ini.Write(kFileMenu, "MaxLastFiles", Number(r.MaxLastFiles));
  double count = r.MaxLastFiles;
  r.MaxLastFiles = CheckRange(count, 0, kMaxRecentFiles);
  for (int i = 1; i <= r.MaxLastFiles; ++i) {
    const std::string n = std::to_string(i);
    ini.Write(kFileMenu, "LastFile" + n, r.LastFile[i]);
    ini.Write(kFileMenu, "LastFileMode" + n, Number(r.LastFileMode[i]));
    ini.Write(kFileMenu, "LastFileLong" + n, r.LastFileLong[i]);
  }
}

// The same font rules as the Settings section: an empty name takes the default proportional font
// and the size is a whole number 7..24.
void ReadTextBrowse(const SectionReader& in, TextBrowseSettings& b, const SettingsFallbacks& fallbacks) {
  b.BrowseFontName = in.Text("BrowseFontName");
  if (b.BrowseFontName.empty()) b.BrowseFontName = fallbacks.defaultProportionalFont;
  b.BrowseFontSize = static_cast<float>(in.Whole("BrowseFontSize", 7, 24));
  b.BrowseFontBold = in.Whole("BrowseFontBold", -1, 0);
  b.BrowseFontItalic = in.Whole("BrowseFontItalic", -1, 0);
  b.BrowseDefaultFilter = in.Text("BrowseDefaultFilter");
  b.BrowseUseNotepad = in.Whole("BrowseUseNotepad", 0, 1);
}

void WriteTextBrowse(SectionWriter& ini, const TextBrowseSettings& b) {
  ini.Write(kTextBrowse, "BrowseFontName", b.BrowseFontName);
  ini.Write(kTextBrowse, "BrowseFontSize", Number(b.BrowseFontSize));
  ini.Write(kTextBrowse, "BrowseFontBold", Number(b.BrowseFontBold));
  ini.Write(kTextBrowse, "BrowseFontItalic", Number(b.BrowseFontItalic));
  ini.Write(kTextBrowse, "BrowseDefaultFilter", b.BrowseDefaultFilter);
  ini.Write(kTextBrowse, "BrowseUseNotepad", Number(b.BrowseUseNotepad));
}

// The axis titles XAxisTitle0..XAxisTitle6 and YAxisTitle0..YAxisTitle1 are read with no default,
// so a missing one is "".
void ReadGraph(const SectionReader& in, GraphSettings& g) {
  g.GraphSetParams = in.Whole("GraphSetParams", 0, 1);
  g.GridStyle = in.Whole("GridStyle", 0, 3);
  g.GraphStyle = in.Whole("GraphStyle", 1, 3);
  g.CurveLegend = in.Whole("CurveLegend", 0, 1);
  g.SymbolSize = in.Whole("SymbolSize", 3, 20);
  g.GraphUnits = in.Whole("GraphUnits", 0, 1);
  g.GraphTitle = in.Text("GraphTitle");
  for (int i = 0; i <= XAxisTitleMax; ++i)
    g.XAxisTitle[i] = in.Text(("XAxisTitle" + std::to_string(i)).c_str());
  for (int i = 0; i <= YAxisTitleMax; ++i)
    g.YAxisTitle[i] = in.Text(("YAxisTitle" + std::to_string(i)).c_str());
}

// Every indexed title is written, empty ones included.
void WriteGraph(SectionWriter& ini, const GraphSettings& g) {
  ini.Write(kGraph, "GraphSetParams", Number(g.GraphSetParams));
  ini.Write(kGraph, "GridStyle", Number(g.GridStyle));
  ini.Write(kGraph, "GraphStyle", Number(g.GraphStyle));
  ini.Write(kGraph, "CurveLegend", Number(g.CurveLegend));
  ini.Write(kGraph, "SymbolSize", Number(g.SymbolSize));
  ini.Write(kGraph, "GraphUnits", Number(g.GraphUnits));
  ini.Write(kGraph, "GraphTitle", g.GraphTitle);
  for (int i = 0; i <= XAxisTitleMax; ++i)
    ini.Write(kGraph, "XAxisTitle" + std::to_string(i), g.XAxisTitle[i]);
  for (int i = 0; i <= YAxisTitleMax; ++i)
    ini.Write(kGraph, "YAxisTitle" + std::to_string(i), g.YAxisTitle[i]);
}

void ReadOptions(const SectionReader& in, ProgramOptions& o) {
  o.OutputStrUnits = in.Whole("OutputStrUnits", 0, 1);
  o.OutputStrGradUnits = in.Whole("OutputStrGradUnits", 0, 1);
  o.ShowInputScreenOnLoad = in.Whole("ShowInputScreenOnLoad", 0, 1);
  o.IssueWarningCancel = in.Whole("IssueWarningCancel", 0, 1, "1");
  o.ViewChildWindow = in.Whole("ViewChildWindow", 0, 1, "1");
  o.PrintModuleHeader = in.Whole("PrintModuleHeader", 0, 1, "1");
  o.PlotEntryDims = in.Whole("PlotEntryDims", 0, 1, "1");
  o.PlotXcutDims = in.Whole("PlotXcutDims", 0, 1, "1");
  o.PlotSingleXcutDims = in.Whole("PlotSingleXcutDims", 0, 1, "1");
  o.PlotGobExtLoose = in.Whole("PlotGobExtLoose", 0, 1, "1");
  o.PlotGobDims = in.Whole("PlotGobDims", 0, 1, "1");
  // Kept with their decimals; a missing minimum reads as 100 though the record's built-in value is
  // 50, and ReadDefaultSettings resets equal bounds.
  o.PlotRangeMin = in.Fraction("PlotRangeMin", 0, 150, "100");
  o.PlotRangeMax = in.Fraction("PlotRangeMax", 0, 150, "150");
  o.PrintPlotReminder = in.Whole("PrintPlotReminder", 0, 1, "1");
  o.AskOfficeInstall = in.Whole("AskOfficeInstall", 0, 1, "1");
  o.RoundKOVRASF = in.Whole("RoundKOVRASF", 0, 2, "0");
  // No range: 0, or a number beyond the Integer range, takes the default.
  const double cellSizeEnglish = ToWholeHalfEven(ReadNumber(in.Text("CellSizeEnglish", "2")));
  o.CellSizeEnglish = cellSizeEnglish == 0 || cellSizeEnglish < kIntegerMin || cellSizeEnglish > kIntegerMax
                          ? 2
                          : static_cast<int>(cellSizeEnglish);
  // The metric cell size has no range, so it keeps its fraction.
  // Beyond the single range it is no size (and converting it would be undefined).
  const double cellSizeMetric = ReadNumber(in.Text("CellSizeMetric", "0.5"));
  // "0.25" is kept; "1e40", infinities and NaN fail the test and become 0, which the next line
  // turns into 0.5.
  o.CellSizeMetric = std::fabs(cellSizeMetric) <= std::numeric_limits<float>::max()
                         ? static_cast<float>(cellSizeMetric)
                         : 0.0f;
  if (o.CellSizeMetric == 0 || !std::isfinite(o.CellSizeMetric)) o.CellSizeMetric = 0.5f;
  o.Nemba2DViewProgress = in.Whole("Nemba2DViewProgress", 0, 1, "0");
  o.Nemba2DViewProgOutput = in.Whole("Nemba2DViewProgOutput", 0, 1, "0");
  o.Nemba2DViewOutput = in.Whole("Nemba2DViewOutput", 0, 1, "0");
  // A missing iOptDir reads as 1, not the record's built-in 3.
  o.iOptDir = in.Whole("iOptDir", 0, 3, "1");
}

void WriteOptions(SectionWriter& ini, const ProgramOptions& o) {
  ini.Write(kOptions, "OutputStrUnits", Number(o.OutputStrUnits));
  ini.Write(kOptions, "OutputStrGradUnits", Number(o.OutputStrGradUnits));
  ini.Write(kOptions, "ShowInputScreenOnLoad", Number(o.ShowInputScreenOnLoad));
  ini.Write(kOptions, "IssueWarningCancel", Number(o.IssueWarningCancel));
  ini.Write(kOptions, "ViewChildWindow", Number(o.ViewChildWindow));
  ini.Write(kOptions, "PrintModuleHeader", Number(o.PrintModuleHeader));
  ini.Write(kOptions, "PlotEntryDims", Number(o.PlotEntryDims));
  ini.Write(kOptions, "PlotXcutDims", Number(o.PlotXcutDims));
  ini.Write(kOptions, "PlotGobDims", Number(o.PlotGobDims));
  ini.Write(kOptions, "PlotSingleXcutDims", Number(o.PlotSingleXcutDims));
  ini.Write(kOptions, "PlotGobExtLoose", Number(o.PlotGobExtLoose));
  ini.Write(kOptions, "PlotRangeMin", Number(o.PlotRangeMin));
  ini.Write(kOptions, "PlotRangeMax", Number(o.PlotRangeMax));
  ini.Write(kOptions, "PrintPlotReminder", Number(o.PrintPlotReminder));
  ini.Write(kOptions, "AskOfficeInstall", Number(o.AskOfficeInstall));
  ini.Write(kOptions, "RoundKOVRASF", Number(o.RoundKOVRASF));
  ini.Write(kOptions, "CellSizeEnglish", Number(o.CellSizeEnglish));
  ini.Write(kOptions, "CellSizeMetric", Number(o.CellSizeMetric));
  ini.Write(kOptions, "Nemba2DViewProgress", Number(o.Nemba2DViewProgress));
  ini.Write(kOptions, "Nemba2DViewProgOutput", Number(o.Nemba2DViewProgOutput));
  ini.Write(kOptions, "Nemba2DViewOutput", Number(o.Nemba2DViewOutput));
  ini.Write(kOptions, "iOptDir", Number(o.iOptDir));
}

}  // namespace

// The messages object is kept as a pointer and must outlive the store; the fallbacks give the font
// and folder for empty keys.
SettingsStore::SettingsStore(std::string iniFilePath, Messages& messages, SettingsFallbacks fallbacks)
    : iniFilePath_(std::move(iniFilePath)), messages_(&messages), fallbacks_(std::move(fallbacks)) {}

// Loads the file on each call; an unreadable file gives "", and a missing key whatever ReadString
// gives with no default.
std::string SettingsStore::GetINIFileVersion() const {
  IniFile ini;
  if (!ini.Load(iniFilePath_)) return {};
  return ini.ReadString(kVersion, "INIFileVersion");
}

// Returns false without writing when the file cannot be loaded; otherwise the loaded file goes
// back with the new version and Save's result is returned.
bool SettingsStore::SaveINIFileVersion(const std::string& version) {
  IniFile ini;
  if (!ini.Load(iniFilePath_)) return false;
  ini.Write(kVersion, "INIFileVersion", version);
  return ini.Save(iniFilePath_);
}

// One load serves the sections kSettings..kOptions in that order; kAll is 1 and no section, so the
// loop starts at 2.
void SettingsStore::ReadDefaultSettings(AppSettings& all) {
  IniFile ini;
  ini.Load(iniFilePath_);  // an unreadable file reads as an empty one: every key its default
  for (int section = SettingsSection::kSettings; section <= SettingsSection::kOptions; ++section)
    ReadSection(ini, all, section);
  // The version is taken from the file, so a file without it leaves IniVersion at whatever
  // ReadString gives, not kProgramIniVersion.
  all.IniVersion = ini.ReadString(kVersion, "INIFileVersion");

  ProgramOptions& o = all.options;
  // Equal bounds leave no plot range: both go back to 50 and 150 and only the options section is
  // saved, e.g. 80 and 80 become 50 and 150.
  if (o.PlotRangeMax == o.PlotRangeMin) {
    o.PlotRangeMin = 50;
    o.PlotRangeMax = 150;
    SaveDefaultSettings(all, SettingsSection::kOptions);
  }
}

// Each call loads the file again and reads only that section; an unreadable file gives every key
// of it its default.
void SettingsStore::ReadINISection(AppSettings& all, int section) {
  IniFile ini;
  ini.Load(iniFilePath_);
  ReadSection(ini, all, section);
}

// A section number outside kSettings..kOptions, kAll included, reads nothing.
void SettingsStore::ReadSection(const IniFile& ini, AppSettings& all, int section) const {
  switch (section) {
    case SettingsSection::kSettings:
      ReadSettings(SectionReader(ini, kSettings), all.settings, fallbacks_);
      // The history log follows the file from here on (a later range reset is logged).
      messages_->DisplayHistoryWin = all.settings.DisplayHistoryWin;
      messages_->MaxDisplaySize = all.settings.MaxDisplaySize;
      break;
    case SettingsSection::kFileMenu:
      ReadFileMenu(SectionReader(ini, kFileMenu), all.recent);
      break;
    case SettingsSection::kTextBrowse:
      ReadTextBrowse(SectionReader(ini, kTextBrowse), all.textBrowse, fallbacks_);
      break;
    case SettingsSection::kGraph:
      ReadGraph(SectionReader(ini, kGraph), all.graph);
      break;
    case SettingsSection::kOptions:
      ReadOptions(SectionReader(ini, kOptions), all.options);
      break;
    default:
      break;
  }
}

// The writer binds `file` and the caller's `refused`; kAll and unknown numbers write nothing here.
void SettingsStore::WriteSection(IniFile& file, AppSettings& all, int section,
                                 std::vector<std::string>& refused) const {
  SectionWriter ini(file, refused);
  switch (section) {
    case SettingsSection::kSettings:
      WriteSettings(ini, all.settings);
      break;
    case SettingsSection::kFileMenu:
      WriteFileMenu(ini, all.recent);
      break;
    case SettingsSection::kTextBrowse:
      WriteTextBrowse(ini, all.textBrowse);
      break;
    case SettingsSection::kGraph:
      WriteGraph(ini, all.graph);
      break;
    case SettingsSection::kOptions:
      WriteOptions(ini, all.options);
      break;
    default:
      break;
  }
}

// Returns false when the file could not be loaded or saved. Selector kAll writes every section and
// any other number only its own, e.g. kOptions writes only KOVRAOptions; sections not selected are
// not written and go back as loaded.
bool SettingsStore::SaveDefaultSettings(AppSettings& all, int selector) {
  // The history line comes first, so the attempt is logged even when loading fails.
  messages_->AddHistoryLine("Saving default settings to file: " + iniFilePath_);
  IniFile ini;
  bool saved = ini.Load(iniFilePath_);  // never overwrite a file that could not be read
  if (saved) {
    std::vector<std::string> refused;
    for (int section = SettingsSection::kSettings; section <= SettingsSection::kOptions; ++section)
      if (selector == SettingsSection::kAll || selector == section) WriteSection(ini, all, section, refused);
    // Such a value keeps the one the file had; the other keys are saved.
    for (const std::string& key : refused)
      messages_->AddHistoryLine("Setting not saved (its value holds a line break): " + key);
    // The file is saved even when some keys were refused.
    saved = ini.Save(iniFilePath_);
  }
  // One line covers both a failed load and a failed save.
  if (!saved) messages_->AddHistoryLine("Unable to save settings to file: " + iniFilePath_);
  return saved;
}

}  // namespace kovra
