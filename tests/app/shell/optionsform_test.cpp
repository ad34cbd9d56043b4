// The program options dialog's rules: the range checks in their order, what OK
// stores and writes, the hidden values passing through, and what Cancel leaves.
#include "app/shell/optionsform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "tests/app/shell/settingsfiles.h"

namespace kovra {
namespace {

class OptionsFormTest : public ::testing::Test {
protected:
  // The form is built over the settings, store and messages of the same SettingsFiles, so what
  // Accept stores shows up in files.settings and in files.IniText().
  OptionsFormTest() : form(files.settings, files.store, files.recording.messages) {
    files.recording.messages.MessagePrefixes[MessageTitles::kOptions] = "Program Options: ";
    // Clearing the history here leaves only lines the form logs, so the History() searches cannot
    // match text logged while the files were set up.
    files.recording.messages.ClearHistory();
  }

  const std::string& History() const { return files.recording.messages.HistoryText(); }

  test::SettingsFiles files;
  OptionsForm form;
};

// One attempted range: field is the key Accept returns, and the stored values are checked only
// when the pair is accepted.
struct RangeCase {
  std::string min;
  std::string max;
  std::string field;   // the refused box's key, "" when accepted
  std::string prompt;  // "" when accepted
  std::string title;
  float storedMin = 0;
  float storedMax = 0;
};

TEST_F(OptionsFormTest, ParametricRangeChecks) {
  // A minimum not below the maximum is refused with kInvalidPlotRangeText under the bare program
  // title, even when both are inside 0-150. The pair -1 and 151 names the minimum first. A blank
  // or space-only box is refused, but "abc" is accepted as 0, the leading-number reading.
  const std::vector<RangeCase> cases{
      {"150", "150", "PlotRangeMin", kInvalidPlotRangeText, "KOVRA-NEMBA"},
      {"100", "60", "PlotRangeMin", kInvalidPlotRangeText, "KOVRA-NEMBA"},
      {"0", "151", "PlotRangeMax", "Value '151' is outside input range\r\nValid range is: 0-150",
       "Program Options: Range Error"},
      {"-1", "151", "PlotRangeMin", "Value '-1' is outside input range\r\nValid range is: 0-150",
       "Program Options: Range Error"},
      {"", "150", "PlotRangeMin", "Blank field not allowed", "Program Options: Range Error"},
      {"50", " ", "PlotRangeMax", "Blank field not allowed", "Program Options: Range Error"},
      {"0", "150", "", "", "", 0, 150},
      {"abc", "150", "", "", "", 0, 150},
      {"62.5", "137.25", "", "", "", 62.5f, 137.25f},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE("min '" + c.min + "' max '" + c.max + "'");
    files.recording.presenter.boxes.clear();
    // Each pass starts from a fresh Load, so only the two plot-range boxes differ from the stored
    // options.
    SettingValues values = form.Load();
    values["PlotRangeMin"] = c.min;
    values["PlotRangeMax"] = c.max;
    // Accept returns the key of the box it refuses, or "" when every check passes.
    EXPECT_EQ(form.Accept(values), c.field);
    if (c.prompt.empty()) {
      EXPECT_TRUE(files.recording.presenter.boxes.empty());
      EXPECT_EQ(files.settings.options.PlotRangeMin, c.storedMin);
      EXPECT_EQ(files.settings.options.PlotRangeMax, c.storedMax);
    } else {
      ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
      EXPECT_EQ(files.recording.presenter.boxes[0].prompt, c.prompt);
      EXPECT_EQ(files.recording.presenter.boxes[0].title, c.title);
    }
  }
}

TEST_F(OptionsFormTest, RefusedOkStoresAndWritesNothing) {
  // The INI text is taken before the attempt so that a refused OK can be shown to write nothing,
  // not even the valid PrintModuleHeader change.
  const std::string before = files.IniText();
  SettingValues values = form.Load();
  values["PrintModuleHeader"] = "0";
  values["PlotRangeMin"] = "150";
  EXPECT_NE(form.Accept(values), "");
  EXPECT_EQ(files.settings.options.PrintModuleHeader, 1);
  EXPECT_EQ(files.IniText(), before);
  EXPECT_EQ(History().find("Options Modified"), std::string::npos);
}

TEST_F(OptionsFormTest, LoadShowsTheOptions) {
  files.settings.options.PlotRangeMin = 62.5f;
  files.settings.options.CellSizeMetric = 0.75f;
  files.settings.options.PlotXcutDims = 0;
  const SettingValues v = form.Load();
  // The float options are shown in general format, so 62.5 and 0.75 appear without trailing zeros.
  EXPECT_EQ(v["PlotRangeMin"], "62.5");
  EXPECT_EQ(v["PlotRangeMax"], "150");
  EXPECT_EQ(v["CellSizeEnglish"], "2");
  EXPECT_EQ(v["CellSizeMetric"], "0.75");
  EXPECT_EQ(v["iOptDir"], "3");
  // The single-cut box follows PlotXcutDims as a whole number: 0 disables it and 1 enables it.
  EXPECT_FALSE(OptionsForm::XcutOnceEnabled(v.Whole("PlotXcutDims")));
  EXPECT_TRUE(OptionsForm::XcutOnceEnabled(1));
  EXPECT_NE(History().find("Editing KOVRA Options"), std::string::npos);
}

TEST_F(OptionsFormTest, OkStoresEveryControlWritesTheSectionAndSurvivesARestart) {
  SettingValues v = form.Load();
  v["IssueWarningCancel"] = "0";
  v["ShowInputScreenOnLoad"] = "0";
  v["PrintPlotReminder"] = "0";
  v["PrintModuleHeader"] = "0";
  v["ViewChildWindow"] = "0";
  v["PlotEntryDims"] = "0";
  v["PlotXcutDims"] = "0";
  v["PlotGobDims"] = "0";
  v["PlotSingleXcutDims"] = "1";  // greyed but ticked: stored as shown
  v["PlotGobExtLoose"] = "0";
  v["OutputStrUnits"] = "1";
  v["OutputStrGradUnits"] = "0";
  v["PlotRangeMin"] = "20";
  v["PlotRangeMax"] = "120";
  v["RoundKOVRASF"] = "2";
  v["AskOfficeInstall"] = "0";
  v["iOptDir"] = "1";
  EXPECT_EQ(form.Accept(v), "");
  EXPECT_NE(History().find("Saving default settings to file: " + files.iniPath), std::string::npos);
  EXPECT_NE(History().find("Options Modified"), std::string::npos);

  // Reread reads the written file afresh, so each option below is checked both in memory and after
  // a reload.
  const AppSettings again = files.Reread();
  // The cast gives the braced list one element type; otherwise the non-const and const pointers
  // could not be deduced as a single initializer_list type.
  for (const ProgramOptions* o :
       {static_cast<const ProgramOptions*>(&files.settings.options), &again.options}) {
    EXPECT_EQ(o->IssueWarningCancel, 0);
    EXPECT_EQ(o->ShowInputScreenOnLoad, 0);
    EXPECT_EQ(o->PrintPlotReminder, 0);
    EXPECT_EQ(o->PrintModuleHeader, 0);
    EXPECT_EQ(o->ViewChildWindow, 0);
    EXPECT_EQ(o->PlotEntryDims, 0);
    EXPECT_EQ(o->PlotXcutDims, 0);
    EXPECT_EQ(o->PlotGobDims, 0);
    EXPECT_EQ(o->PlotSingleXcutDims, 1);
    EXPECT_EQ(o->PlotGobExtLoose, 0);
    EXPECT_EQ(o->OutputStrUnits, 1);
    EXPECT_EQ(o->OutputStrGradUnits, 0);
    EXPECT_EQ(o->PlotRangeMin, 20.0f);
    EXPECT_EQ(o->PlotRangeMax, 120.0f);
    EXPECT_EQ(o->AskOfficeInstall, 0);
    EXPECT_EQ(o->iOptDir, 1);
  }
  // RoundKOVRASF is checked in memory and in the file text only, not through Reread.
  EXPECT_EQ(files.settings.options.RoundKOVRASF, 2);
  // The start-up sets the rounding back to 0; the file keeps the choice.
  EXPECT_NE(files.IniText().find("RoundKOVRASF=2"), std::string::npos);
}

TEST_F(OptionsFormTest, HiddenValuesPassThroughUnchanged) {
  ProgramOptions& o = files.settings.options;
  o.CellSizeEnglish = 7;
  o.CellSizeMetric = 1.25f;
  o.Nemba2DViewOutput = 1;
  o.Nemba2DViewProgress = 1;
  o.Nemba2DViewProgOutput = 0;
  // An unedited Load fed straight back to Accept must round-trip, so values set only in memory,
  // such as 7 and 1.25, survive being written as text and read back.
  EXPECT_EQ(form.Accept(form.Load()), "");
  const AppSettings again = files.Reread();
  EXPECT_EQ(again.options.CellSizeEnglish, 7);
  EXPECT_EQ(again.options.CellSizeMetric, 1.25f);
  EXPECT_EQ(again.options.Nemba2DViewOutput, 1);
  EXPECT_EQ(again.options.Nemba2DViewProgress, 1);
  EXPECT_EQ(again.options.Nemba2DViewProgOutput, 0);
}

TEST_F(OptionsFormTest, EnglishCellSizeIsRoundedHalvesToEven) {
  // Halves go to the even whole number ("2.5" gives 2, "3.5" gives 4), and other fractions go to
  // the nearest.
  for (const auto& [text, stored] :
       std::vector<std::pair<std::string, int>>{{"2.5", 2}, {"3.5", 4}, {"4.4", 4}}) {
    SettingValues v = form.Load();
    v["CellSizeEnglish"] = text;
    EXPECT_EQ(form.Accept(v), "");
    EXPECT_EQ(files.settings.options.CellSizeEnglish, stored) << text;
  }
}

TEST_F(OptionsFormTest, CancelChangesNothing) {
  const std::string before = files.IniText();
  const ProgramOptions was = files.settings.options;
  SettingValues v = form.Load();
  v["PlotRangeMin"] = "10";
  // Cancel takes no values, so the edit made to v never reaches the options or the file.
  form.Cancel();
  EXPECT_EQ(files.settings.options.PlotRangeMin, was.PlotRangeMin);
  EXPECT_EQ(files.IniText(), before);
  EXPECT_NE(History().find("Options Not Modified"), std::string::npos);
  // "Options Not Modified" does not contain "Options Modified" as a substring, so this check
  // really shows that the modified line was never logged.
  EXPECT_EQ(History().find("Options Modified"), std::string::npos);
}

}  // namespace
}  // namespace kovra
