// The settings and program options of the main program, with their built-in
// values: one plain record per section of the settings file "KOVRA-NEMBA.INI".
//
// One AppSettings instance lives for the whole run (the start-up procedure owns
// it, see startupenvironment.h). It is filled with the built-in values below,
// then with the file's values (settingsstore.h); the dialogs change it and
// rewrite their section. Font names and folders that depend on the machine
// are filled by the start-up procedure (DefaultProportionalFont, the product
// data folder).
#pragma once

#include <array>
#include <string>

namespace kovra {

// Layout version of the settings file; a file with another one is replaced.
constexpr const char* kProgramIniVersion = "050817";
constexpr const char* kIniFileName = "KOVRA-NEMBA.INI";
constexpr const char* kDefaultExtension = "KVN";
// The viewer the file browser starts for "Use external viewer": the desktop's
// default program for the file.
constexpr const char* kDefaultExternalEditor = "xdg-open";
// The publisher's folder of the version file and the setup programs.
constexpr const char* kDefaultUpdateFolderUrl = "https://kovra-nemba.example.org/wp-content/uploads/2023/01/";

// Section [Settings].
struct Settings {
  int DefaultUnits = 0;       // unit system of new projects: 0 English, 1 Metric
  int DisplayHistoryWin = 1;  // 1: history lines are written (a fresh file holds 0)
  int MaxDisplaySize = 2048;  // history length that trims it; reads back as 4096..16384
  std::string DisplayFontName;
  float DisplayFontSize = 10;
  int DisplayFontBold = 0;    // -1 on, 0 off
  int DisplayFontItalic = 0;  // -1 on, 0 off
  int KeepFileNames = 1;      // 1: keep the recent-file list
  int ShowDisclaim = 1;
  int MaxMainMenu = 0;  // 1: main window maximized
  int EnableMainMenuToolbar = 1;
  int ShortRecentFiles = 0;  // 1: the recent-file menu shows names without folder
  int LoadLastInputFile = 0;
  int RemindAnnualUpdates = 1;  // 0: no update check at start
  int CopyExampleFiles = 1;
  std::string DataPath;  // ends with "/"; the product data folder by default
  std::string FileExtension = kDefaultExtension;
  std::string ExternalEditor = kDefaultExternalEditor;
  std::string UpdateFolderUrl = kDefaultUpdateFolderUrl;  // https only (http for a loopback host)
};

// Section [TextBrowse]: the file browser.
struct TextBrowseSettings {
  std::string BrowseFontName;
  float BrowseFontSize = 10;
  int BrowseFontBold = 0;
  int BrowseFontItalic = 0;
  std::string BrowseDefaultFilter;
  int BrowseUseNotepad = 0;
  std::string BrowseFolder;  // remembered for the run only, never stored
};

// Number of x-axis titles (indexes 0..6, one per graph kind) and y-axis titles (0..1).
constexpr int XAxisTitleMax = 6;
constexpr int YAxisTitleMax = 1;

// Section [Graph]: the graph options dialog's last choice.
struct GraphSettings {
  int GraphSetParams = 0;  // 0 default format parameters, 1 last used
  int GridStyle = 0;       // 0..3
  int GraphStyle = 3;      // 1..3
  int CurveLegend = 1;
  int SymbolSize = 5;  // 3..20
  int GraphUnits = 0;
  std::string GraphTitle;  // DefaultGraphTitle
  std::array<std::string, XAxisTitleMax + 1> XAxisTitle{};
  std::array<std::string, YAxisTitleMax + 1> YAxisTitle{};
};

struct RgbColor {
  int red;
  int green;
  int blue;
};

// Built-in graph values, restored by the graph options dialog.
struct GraphDefaultsRecord {
  int GridStyle = 0;
  int GraphStyle = 3;
  int CurveLegend = 1;
  int SymbolSize = 5;
  std::string GraphTitle;  // the program title + " - Nembaform"
  std::array<std::string, XAxisTitleMax + 1> XAxisTitle{
      "Entry Height",           "Depth of Cover",          "Crosscut Angle", "Crosscut Spacing",
      "Width of First Barrier", "Width of Second Barrier", "Depth of Cover"};
  std::array<std::string, YAxisTitleMax + 1> YAxisTitle{"Stability Factor", "Barrier Stability Factor"};
};

// Colours of the graph series 1..6 (index 0 unused).
inline constexpr std::array<RgbColor, 7> SeriesColors = {
    {{0, 0, 0}, {0, 0, 255}, {205, 92, 92}, {0, 0, 0}, {0, 100, 0}, {4, 0, 0}, {5, 0, 0}}};

// Section [KOVRAOptions]: the program options.
struct ProgramOptions {
  int OutputStrUnits = 0;
  int OutputStrGradUnits = 1;
  int ShowInputScreenOnLoad = 1;
  int IssueWarningCancel = 1;
  int ViewChildWindow = 1;
  int PrintModuleHeader = 1;
  int PlotEntryDims = 1;
  int PlotXcutDims = 1;
  int PlotGobDims = 1;
  int PlotSingleXcutDims = 1;
  int PlotGobExtLoose = 1;
  float PlotRangeMin = 50;
  float PlotRangeMax = 150;
  int PrintPlotReminder = 1;
  int AskOfficeInstall = 1;
  int RoundKOVRASF = 0;  // 0..2; set to 0 at every start
  int CellSizeEnglish = 2;
  float CellSizeMetric = 0.5f;
  int Nemba2DViewProgress = 0;
  int Nemba2DViewProgOutput = 0;
  int Nemba2DViewOutput = 0;
  int iOptDir = 3;  // case file folder: 0 program, 1 private temp, 2 home, 3 documents Temp
};

// Section [FileMenu]: the recently used project files, entries 1..MaxLastFiles
// (index 0 unused), entry 1 the most recent.
constexpr int kMaxRecentFiles = 4;

struct RecentFiles {
  int MaxLastFiles = 0;
  std::array<std::string, kMaxRecentFiles + 1> LastFile{};      // name with extension
  std::array<int, kMaxRecentFiles + 1> LastFileMode{};          // kind of file (1)
  std::array<std::string, kMaxRecentFiles + 1> LastFileLong{};  // full path
  int CurrentFileMode = 1;  // kind of the current file; 1 for every project
  bool RecentMenuShown = false;
};

// Every section together: what the settings file holds.
struct AppSettings {
  std::string IniVersion = kProgramIniVersion;  // [Version] INIFileVersion
  Settings settings;
  RecentFiles recent;
  TextBrowseSettings textBrowse;
  GraphSettings graph;
  ProgramOptions options;
  GraphDefaultsRecord graphDefaults;
};

// The built-in values with the machine-dependent texts filled in: the font
// name of the history box and browser, the product data folder and the
// program title (for the graph title).
AppSettings BuiltInSettings(const std::string& defaultProportionalFont, const std::string& productDataFolder,
                            const std::string& programTitle);

// Restores the graph section from GraphDefaults the way the program starts:
// the title arrays emptied and the graph title "" (the start-up procedure then
// copies the defaults into the current graph settings).
void InitGraphDefaults(GraphSettings& graph);

}  // namespace kovra
