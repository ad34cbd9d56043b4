// The numeric keys of the settings file as the program's design defines them
// (section, key, range, what a missing key reads as, built-in value), written
// out here by hand and read through the store: a bound typed wrongly into the
// key rows cannot agree with this table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using Value = double (*)(const AppSettings&);

struct DefinedKey {
  const char* section;
  const char* key;
  Value value;
  double lower;
  double upper;
  std::optional<double> readDefault;  // none: a missing key reads as "" (0)
  double builtIn;
  // What a number outside the range reads as; none: the lower bound.
  std::optional<double> outside = std::nullopt;
  // Another key of the section written with every value (a pair that must not collide).
  const char* besides = "";
};

#define KEY(part, name) #name, [](const AppSettings& a) { return static_cast<double>(a.part.name); }
constexpr double kIntegerLow = -32768;
constexpr double kIntegerHigh = 32767;
const std::optional<double> kNone;

// clang-format off
const DefinedKey kDefinedKeys[] = {
    {"Settings", KEY(settings, DefaultUnits),          0, 1, kNone, 0},
    {"Settings", KEY(settings, DisplayHistoryWin),     0, 1, kNone, 1},
    {"Settings", KEY(settings, MaxDisplaySize),        4096, 16384, kNone, 2048},
    {"Settings", KEY(settings, DisplayFontSize),       7, 24, kNone, 10},
    {"Settings", KEY(settings, DisplayFontBold),       -1, 0, kNone, 0},
    {"Settings", KEY(settings, DisplayFontItalic),     -1, 0, kNone, 0},
    {"Settings", KEY(settings, KeepFileNames),         0, 1, kNone, 1},
    {"Settings", KEY(settings, ShowDisclaim),          0, 1, kNone, 1},
    {"Settings", KEY(settings, MaxMainMenu),           0, 1, kNone, 0},
    {"Settings", KEY(settings, EnableMainMenuToolbar), 0, 1, kNone, 1},
    {"Settings", KEY(settings, ShortRecentFiles),      0, 1, kNone, 0},
    {"Settings", KEY(settings, LoadLastInputFile),     0, 1, kNone, 0},
    {"Settings", KEY(settings, RemindAnnualUpdates),   0, 1, kNone, 1},
    {"Settings", KEY(settings, CopyExampleFiles),      0, 1, 1, 1},
    {"FileMenu", KEY(recent, MaxLastFiles),            0, 4, kNone, 0},
    {"TextBrowse", KEY(textBrowse, BrowseFontSize),    7, 24, kNone, 10},
    {"TextBrowse", KEY(textBrowse, BrowseFontBold),    -1, 0, kNone, 0},
    {"TextBrowse", KEY(textBrowse, BrowseFontItalic),  -1, 0, kNone, 0},
    {"TextBrowse", KEY(textBrowse, BrowseUseNotepad),  0, 1, kNone, 0},
    {"Graph", KEY(graph, GraphSetParams),              0, 1, kNone, 0},
    {"Graph", KEY(graph, GridStyle),                   0, 3, kNone, 0},
    {"Graph", KEY(graph, GraphStyle),                  1, 3, kNone, 3},
    {"Graph", KEY(graph, CurveLegend),                 0, 1, kNone, 1},
    {"Graph", KEY(graph, SymbolSize),                  3, 20, kNone, 5},
    {"Graph", KEY(graph, GraphUnits),                  0, 1, kNone, 0},
    {"KOVRAOptions", KEY(options, OutputStrUnits),        0, 1, kNone, 0},
    {"KOVRAOptions", KEY(options, OutputStrGradUnits),    0, 1, kNone, 1},
    {"KOVRAOptions", KEY(options, ShowInputScreenOnLoad), 0, 1, kNone, 1},
    {"KOVRAOptions", KEY(options, IssueWarningCancel),    0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, ViewChildWindow),       0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PrintModuleHeader),     0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PlotEntryDims),         0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PlotXcutDims),          0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PlotGobDims),           0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PlotSingleXcutDims),    0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, PlotGobExtLoose),       0, 1, 1, 1},
    // A minimum equal to the maximum resets the pair: the maximum stays below every minimum tried.
    {"KOVRAOptions", KEY(options, PlotRangeMin),          0, 150, 100, 50, kNone, "PlotRangeMax=149.5"},
    {"KOVRAOptions", KEY(options, PlotRangeMax),          0, 150, 150, 150},
    {"KOVRAOptions", KEY(options, PrintPlotReminder),     0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, AskOfficeInstall),      0, 1, 1, 1},
    {"KOVRAOptions", KEY(options, RoundKOVRASF),          0, 2, 0, 0},
    // No range of its own: only a number beyond the Integer range is refused, and 0, both as the default.
    {"KOVRAOptions", KEY(options, CellSizeEnglish),       kIntegerLow, kIntegerHigh, 2, 2, 2},
    {"KOVRAOptions", KEY(options, Nemba2DViewProgress),   0, 1, 0, 0},
    {"KOVRAOptions", KEY(options, Nemba2DViewProgOutput), 0, 1, 0, 0},
    {"KOVRAOptions", KEY(options, Nemba2DViewOutput),     0, 1, 0, 0},
    {"KOVRAOptions", KEY(options, iOptDir),               0, 3, 1, 3},
};
// clang-format on
#undef KEY

class SettingsRanges : public ::testing::Test {
protected:
  AppSettings BuiltIns() const { return BuiltInSettings("Liberation Sans", dataFolder, "KOVRA-NEMBA"); }

  // The settings read from a file that holds `line` (and the key's companion) in the key's section.
  AppSettings ReadWith(const DefinedKey& k, const std::string& line) {
    test::WriteFile(iniPath, "[" + std::string(k.section) + "]\r\n" + line + "\r\n" + k.besides + "\r\n");
    AppSettings all = BuiltIns();
    test::RecordingMessages quiet;
    SettingsStore(iniPath, quiet.messages, {dataFolder, "Liberation Sans"}).ReadDefaultSettings(all);
    return all;
  }

  test::ScratchFolder scratch;
  std::string dataFolder = scratch.Path().string() + "/";
  std::string iniPath = (scratch.Path() / "KOVRA-NEMBA.INI").string();
};

TEST_F(SettingsRanges, EveryBoundReadsAsDefinedAndEveryValueBeyondItIsRefused) {
  for (const DefinedKey& k : kDefinedKeys) {
    const double outside = k.outside.value_or(k.lower);
    const std::pair<double, double> cases[] = {
        {k.lower - 1, outside}, {k.lower, k.lower}, {k.upper, k.upper}, {k.upper + 1, outside}};
    for (const auto& [written, read] : cases) {
      const std::string line = std::string(k.key) + "=" + FormatGeneral(written);
      EXPECT_EQ(k.value(ReadWith(k, line)), read) << "[" << k.section << "] " << line;
    }
  }
}

TEST_F(SettingsRanges, MissingKeysReadTheirDefinedDefault) {
  for (const DefinedKey& k : kDefinedKeys) {
    const double text = k.readDefault.value_or(0);  // "" reads as 0, which the range may still refuse
    const double expected = text < k.lower || text > k.upper ? k.lower : text;
    EXPECT_EQ(k.value(ReadWith(k, "")), expected) << "[" << k.section << "] " << k.key << " missing";
    EXPECT_EQ(k.value(ReadWith(k, std::string(k.key) + "=")), expected)
        << "[" << k.section << "] " << k.key << " empty";
  }
}

TEST_F(SettingsRanges, BuiltInValuesAreTheDefinedOnesAndAFreshFileReadsThemBackInRange) {
  AppSettings builtIn = BuiltIns();
  test::RecordingMessages quiet;
  SettingsStore store(iniPath, quiet.messages, {dataFolder, "Liberation Sans"});
  test::WriteFile(iniPath, "");
  ASSERT_TRUE(store.SaveDefaultSettings(builtIn, SettingsSection::kAll));
  AppSettings fresh = BuiltIns();
  store.ReadDefaultSettings(fresh);
  for (const DefinedKey& k : kDefinedKeys) {
    EXPECT_EQ(k.value(BuiltIns()), k.builtIn) << k.key;
    // MaxDisplaySize's built-in 2048 lies below its range.
    const double inRange = k.builtIn < k.lower || k.builtIn > k.upper ? k.lower : k.builtIn;
    EXPECT_EQ(k.value(fresh), inRange) << k.key;
  }
}

}  // namespace
}  // namespace kovra
