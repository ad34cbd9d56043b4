// The settings file: its profile-file rules, a fresh file, the read clamps,
// the plot range reset and the recent-file list.
#include "app/shell/settingsstore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/inifile.h"
#include "app/shell/messages.h"
#include "app/shell/recentfiles.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

// Section and key names match regardless of case, and blanks around keys and values are dropped.
// One matching pair of double or single quotes is removed, keeping the blanks inside, while a lone
// opening quote stays. The later [settings] with MaxDisplaySize=1 does not override the first
// section. A key is found only in its own section.
TEST(IniFileTest, ReadsByProfileRules) {
  // The three bytes ahead of [Settings] do not hide the first section.
  const IniFile ini(
      "\xEF\xBB\xBF[Settings]\r\n  MaxDisplaySize  =  \" 8000 \" \r\nname='quoted'\r\nhalf=\"x\r\nempty=\r\n"
      "[settings]\r\nMaxDisplaySize=1\r\n[Other]\r\nkey=other\r\n");
  EXPECT_EQ(ini.Read("settings", "maxdisplaysize"), " 8000 ");
  EXPECT_EQ(ini.Read("SETTINGS", "name"), "quoted");
  EXPECT_EQ(ini.Read("Settings", "half"), "\"x");
  EXPECT_EQ(ini.Read("Settings", "empty"), "");
  // Read returns an empty value as "", while ReadString treats it like a missing key and returns
  // the default.
  EXPECT_EQ(ini.ReadString("Settings", "empty", "dflt"), "dflt");
  EXPECT_EQ(ini.Read("Settings", "key"), std::nullopt);
  EXPECT_EQ(ini.Read("Missing", "key"), std::nullopt);
  EXPECT_EQ(ini.Read("Other", "key"), "other");
}

// Write matches section and key regardless of case and rewrites the line in place, with the key
// spelled as passed. A new key goes after the section's last key, ahead of its blank line, and a
// new section goes at the end. Comments, unknown keys and other sections stay byte for byte.
TEST(IniFileTest, WritesInPlaceAppendsAndKeepsTheRest) {
  IniFile ini(
      "; a comment\n[Settings]\nDefaultUnits=1\nUnknown Key = kept\n\n[Extra Section]\nAnything=here\n");
  ini.Write("settings", "DEFAULTUNITS", "0");
  ini.Write("Settings", "NewKey", "new");
  ini.Write("FileMenu", "MaxLastFiles", "0");
  EXPECT_EQ(ini.Text(),
            "; a comment\n[Settings]\nDEFAULTUNITS=0\nUnknown Key = kept\nNewKey=new\n\n[Extra Section]\n"
            "Anything=here\n[FileMenu]\nMaxLastFiles=0\n");
}

// A line added to a CR LF file ends in CR LF too, and a 600-character value is written and read
// back whole.
TEST(IniFileTest, KeepsCrLfLineEndsAndLongValues) {
  IniFile ini("[A]\r\nk=v\r\n");
  const std::string longValue(600, 'x');
  ini.Write("A", "long", longValue);
  EXPECT_EQ(ini.Text(), "[A]\r\nk=v\r\nlong=" + longValue + "\r\n");
  EXPECT_EQ(ini.Read("A", "long"), longValue);
}

// A line ending in carriage returns of its own must not turn a file without
// CR LF into one with it on the next save (found by fuzzing).
TEST(IniFileTest, StrayCarriageReturnsDoNotChangeTheLineEndsFromSaveToSave) {
  // Built with an explicit length because the text holds a NUL, where a C string would end. Its
  // only line end is a pair of carriage returns without a line feed.
  IniFile ini(std::string("2\b\t\0\r\r", 6));
  ini.Write("Settings", "k", "v");
  const std::string saved = ini.Text();
  // The length 20 counts the NUL: "2\b\t\0\n" is 5 characters, "[Settings]\n" is 11 and "k=v\n" is
  // 4. The two carriage returns became a single LF.
  EXPECT_EQ(saved, std::string("2\b\t\0\n[Settings]\nk=v\n", 20));
  // Loading and saving the saved text again gives the same text.
  EXPECT_EQ(IniFile(saved).Text(), saved);
}

// Values the reader would change (blanks at an end, quotes of their own) are
// written so that they read back as they were (found by fuzzing).
TEST(IniFileTest, EveryWrittenValueReadsBackUnchanged) {
  // Each value here is one the reader would otherwise change: blanks at an end, surrounding
  // quotes, a lone quote, an empty text, an equals sign. Each one must survive Write and a fresh
  // parse.
  for (const std::string value : {"=\"\" x  ", "  lead", "\"quoted\"", "'single'", "plain", "", "\""}) {
    IniFile ini("");
    ini.Write("A", "k", value);
    EXPECT_EQ(IniFile(ini.Text()).Read("A", "k"), value) << ini.Text();
  }
  IniFile plain("");
  plain.Write("A", "k", "C:/data/");
  // A value that needs no protection is written bare.
  EXPECT_EQ(plain.Text(), "[A]\nk=C:/data/\n");  // ordinary values stay unquoted
}

// A section, key or value that would not stay one line is refused and the
// file's text does not change at all; an injected section never appears.
TEST(IniFileTest, LineBreaksAndNulsAreNeverWritten) {
  // Holds iOptDir=3, so every case can show that a forged iOptDir=0 never took effect.
  const std::string before = "[Settings]\nDataPath=/home/u/\n[KOVRAOptions]\niOptDir=3\n[Other]\nkey=kept\n";
  struct Case {
    const char* name;
    std::string section, key, value;
  };
  const std::vector<Case> cases{
      {"LF in value", "FileMenu", "LastFileLong1", "x\ny"},
      {"CR LF in value", "Settings", "DataPath", "/home/u/a\r\nb/"},
      {"CR at the end", "Settings", "DataPath", "/home/u/\r"},
      {"NUL in value", "Settings", "DataPath", std::string("/a\0b", 4)},
      {"injected section", "FileMenu", "LastFileLong1", "x\n[KOVRAOptions]\niOptDir=0\ny.KVN"},
      {"LF in key", "Settings", "k\n[KOVRAOptions]\niOptDir", "0"},
      {"LF in section", "X]\n[KOVRAOptions", "iOptDir", "0"},
  };
  // Each refusal is whole: Write returns false, and Text() is unchanged, with no partial line. A
  // reparse still finds iOptDir 3.
  for (const Case& c : cases) {
    IniFile ini(before);
    EXPECT_FALSE(ini.Write(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ini.Text(), before) << c.name;
    EXPECT_EQ(IniFile(ini.Text()).Read("KOVRAOptions", "iOptDir"), "3") << c.name;
  }
  IniFile ini(before);
  // A tab is not a line break, so it is written and read back inside the value.
  EXPECT_TRUE(ini.Write("FileMenu", "LastFileLong1", "/p/x\ty.KVN"));  // a tab stays on its line
  EXPECT_EQ(IniFile(ini.Text()).Read("FileMenu", "LastFileLong1"), "/p/x\ty.KVN");
}

// A save that was killed before its rename leaves its hidden temporary; the
// next save of the same file clears it, and never a file a person named.
TEST(IniFileTest, SaveRemovesStaleTemporariesOfItsOwnFileOnly) {
  // Only regular files older than the cutoff are removed, and only when named after this file
  // followed by ".kovra-tmp." and six letters or digits. The kept list covers each way a name can
  // miss that pattern: wrong middle part, other file, no leading dot, three or seven characters,
  // or other characters.
  test::ScratchFolder folder;
  const fs::path ini = folder.Path() / "KOVRA-NEMBA.INI";
  const std::vector<std::string> stale{".KOVRA-NEMBA.INI.kovra-tmp.a1B2c3",
                                       ".KOVRA-NEMBA.INI.kovra-tmp.zzzzzz", ".kovra-tmp.Q9w8E7"};
  const std::vector<std::string> kept{
      // the user's own copies, named the way the old temporaries were
      ".KOVRA-NEMBA.INI.backup", ".KOVRA-NEMBA.INI.before", ".KOVRA-NEMBA.INI.a1B2c3",
      // a save of this file or another one may still be writing these
      ".KOVRA-NEMBA.INI.kovra-tmp.young1", ".OTHER.INI.kovra-tmp.a1B2c3",
      // not what the program's temporaries look like
      ".KOVRA-NEMBA.INI.kovra-tmp.abc", ".KOVRA-NEMBA.INI.kovra-tmp.abcdefg",
      ".KOVRA-NEMBA.INI.kovra-tmp.a-b_c.", "KOVRA-NEMBA.INI.kovra-tmp.a1B2c3"};
  // Back-dating separates the stale files from young1, whose survival rests on its age alone.
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const std::string& name : stale) {
    WriteFile(folder.Path() / name, "[Old]\n");
    fs::last_write_time(folder.Path() / name, twoMinutesAgo);
  }
  for (const std::string& name : kept) {
    WriteFile(folder.Path() / name, "[Other]\n");
    // Every kept name except young1 is back-dated too, so only its name keeps it.
    if (name.find("young") == std::string::npos) fs::last_write_time(folder.Path() / name, twoMinutesAgo);
  }
  // A link or a folder named like a temporary is not followed nor removed.
  fs::create_symlink(folder.Path() / ".KOVRA-NEMBA.INI.backup",
                     folder.Path() / ".KOVRA-NEMBA.INI.kovra-tmp.link00");
  fs::create_directory(folder.Path() / ".KOVRA-NEMBA.INI.kovra-tmp.dir000");
  fs::last_write_time(folder.Path() / ".KOVRA-NEMBA.INI.kovra-tmp.dir000", twoMinutesAgo);

  IniFile file("[A]\nk=v\n");
  // One Save both writes the new text and clears the stale temporaries.
  ASSERT_TRUE(file.Save(ini.string()));
  EXPECT_EQ(ReadFile(ini), "[A]\nk=v\n");
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(folder.Path() / name), "[Other]\n") << name;
  EXPECT_TRUE(fs::is_symlink(folder.Path() / ".KOVRA-NEMBA.INI.kovra-tmp.link00"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / ".KOVRA-NEMBA.INI.kovra-tmp.dir000"));
}

// Works in a folder named after the process id under the system temp folder, so concurrent test
// processes do not share a file. Messages report to a recording presenter, with the history window
// flag set to 1.
class SettingsStoreTest : public ::testing::Test {
protected:
  // presenter is declared before messages, so it already exists when messages is built from it.
  SettingsStoreTest() : messages(presenter) {
    root = fs::temp_directory_path() / ("kovra-settings-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    dataFolder = (root / "data").string() + "/";
    iniPath = (root / "KOVRA-NEMBA.INI").string();
    messages.DisplayHistoryWin = 1;
  }
  // Write permission on root is given back first: the unwritable-file test removes it, and without
  // it remove_all could not delete the folder's entries.
  ~SettingsStoreTest() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  // Each call builds a new store over the same file, as a new start of the program would.
  SettingsStore Store() { return SettingsStore(iniPath, messages, {dataFolder, "Liberation Sans"}); }
  AppSettings BuiltIns() { return BuiltInSettings("Liberation Sans", dataFolder, "KOVRA-NEMBA Test Title"); }
  // The settings read from a file holding `text`.
  AppSettings ReadFrom(const std::string& text) {
    WriteFile(iniPath, text);
    AppSettings all = BuiltIns();
    Store().ReadDefaultSettings(all);
    return all;
  }
  // The marker @DATA@, six characters long, is replaced by this run's data folder; only its first
  // occurrence is replaced.
  std::string FreshText() {
    std::string golden = ReadFile(fs::path(KOVRA_TEST_DATA) / "shell" / "fresh.ini");
    golden.replace(golden.find("@DATA@"), 6, dataFolder);
    return golden;
  }

  fs::path root;
  std::string dataFolder;
  std::string iniPath;
  RecordingPresenter presenter;
  Messages messages;
};

// The built-ins, with the history window off, are saved together with the version, and the file
// must equal the golden text byte for byte. Reading back brings MaxDisplaySize's built-in 2048 up
// to 4096, and the other checked values return as saved.
TEST_F(SettingsStoreTest, FreshFileHoldsTheBuiltInValues) {
  AppSettings all = BuiltIns();
  all.settings.DisplayHistoryWin = 0;
  SettingsStore store = Store();
  ASSERT_TRUE(store.SaveINIFileVersion(kProgramIniVersion));
  ASSERT_TRUE(store.SaveDefaultSettings(all, SettingsSection::kAll));
  EXPECT_EQ(ReadFile(iniPath), FreshText());
  // A single history line numbered 1: saving the version added none.
  EXPECT_EQ(messages.HistoryText(), "1. Saving default settings to file: " + iniPath + "\r\n");
  // GetINIFileVersion returns the version text that SaveINIFileVersion wrote for
  // kProgramIniVersion.
  EXPECT_EQ(store.GetINIFileVersion(), "050817");

  AppSettings read = BuiltIns();
  store.ReadDefaultSettings(read);
  EXPECT_EQ(read.settings.MaxDisplaySize, 4096);  // the built-in 2048 is below the range
  EXPECT_EQ(read.settings.DisplayHistoryWin, 0);
  EXPECT_EQ(read.settings.DataPath, dataFolder);
  EXPECT_EQ(read.settings.ExternalEditor, "xdg-open");
  EXPECT_EQ(read.graph.GraphTitle, "KOVRA-NEMBA Test Title - Nembaform");
  EXPECT_EQ(read.options.CellSizeMetric, 0.5f);
  EXPECT_EQ(read.options.iOptDir, 3);
  EXPECT_EQ(read.options.PlotRangeMin, 50);
}

// A file text, an accessor that picks one value out of the read settings, and the number it must
// equal. name becomes the test's suffix.
struct ReadCase {
  const char* name;
  std::string fileText;
  std::function<double(const AppSettings&)> value;
  double expected;
};

class SettingsReadTest : public SettingsStoreTest, public ::testing::WithParamInterface<ReadCase> {};

// Each case writes its own file and reads it into fresh built-ins, so no case depends on another.
TEST_P(SettingsReadTest, ReadsAndClamps) {
  const AppSettings all = ReadFrom(GetParam().fileText);
  EXPECT_EQ(GetParam().value(all), GetParam().expected) << GetParam().fileText;
}

// In the MaxDisplaySize cases, a missing, blank, non-numeric or out-of-range value reads as the
// lower bound 4096, not as the built-in 2048; 40000 is handled the same way. Quotes and blanks
// around the number are stripped, and case does not matter in section or key names.
double MaxDisplaySize(const AppSettings& a) {
  return a.settings.MaxDisplaySize;
}
// In the font cases, halves go to the even neighbour, 10.5 to 10 and 11.5 to 12. Sizes outside
// 7-24, 6.4 and 25, both read as 7, the lower bound.
double FontSize(const AppSettings& a) {
  return a.settings.DisplayFontSize;
}

// Keys left out read as their defined values: 1 for GraphStyle and iOptDir, 100 and 150 for the
// plot range. CellSizeEnglish 0 and 40000 both read as 2, while CellSizeMetric 0 reads as 0.5 and
// 0.25 is kept. The plot range keeps fractions, and an inverted pair such as 120/80 stays as read.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    ::testing::Values(
        ReadCase{"missing", "[Settings]\n", MaxDisplaySize, 4096},
        ReadCase{"builtIn", "[Settings]\nMaxDisplaySize=2048\n", MaxDisplaySize, 4096},
        ReadCase{"text", "[Settings]\nMaxDisplaySize=abc\n", MaxDisplaySize, 4096},
        ReadCase{"above", "[Settings]\nMaxDisplaySize=16385\n", MaxDisplaySize, 4096},
        ReadCase{"beyondInteger", "[Settings]\nMaxDisplaySize=40000\n", MaxDisplaySize, 4096},
        ReadCase{"upperBound", "[Settings]\nMaxDisplaySize=16384\n", MaxDisplaySize, 16384},
        ReadCase{"blank", "[Settings]\nMaxDisplaySize=   \n", MaxDisplaySize, 4096},
        ReadCase{"quoted", "[Settings]\nMaxDisplaySize=\" 8000 \"\n", MaxDisplaySize, 8000},
        ReadCase{"lowerCase", "[settings]\nmaxdisplaysize=8000\n", MaxDisplaySize, 8000},
        ReadCase{"maxLastFiles", "[FileMenu]\nMaxLastFiles=7\n",
                 [](const AppSettings& a) { return a.recent.MaxLastFiles; }, 0},
        ReadCase{"graphStyle", "", [](const AppSettings& a) { return a.graph.GraphStyle; }, 1},
        ReadCase{"symbolSize", "", [](const AppSettings& a) { return a.graph.SymbolSize; }, 3},
        ReadCase{"plotRangeMin", "", [](const AppSettings& a) { return a.options.PlotRangeMin; }, 100},
        ReadCase{"plotRangeMax", "", [](const AppSettings& a) { return a.options.PlotRangeMax; }, 150},
        ReadCase{"plotRangeMinKeepsItsFraction", "[KOVRAOptions]\nPlotRangeMin=62.5\nPlotRangeMax=120.5\n",
                 [](const AppSettings& a) { return a.options.PlotRangeMin; }, 62.5},
        ReadCase{"plotRangeMaxKeepsItsFraction", "[KOVRAOptions]\nPlotRangeMin=62.5\nPlotRangeMax=120.5\n",
                 [](const AppSettings& a) { return a.options.PlotRangeMax; }, 120.5},
        ReadCase{"plotRangeOutsideTakesLowerBound", "[KOVRAOptions]\nPlotRangeMin=150.5\n",
                 [](const AppSettings& a) { return a.options.PlotRangeMin; }, 0},
        ReadCase{"iOptDir", "", [](const AppSettings& a) { return a.options.iOptDir; }, 1},
        ReadCase{"copyExamples", "", [](const AppSettings& a) { return a.settings.CopyExampleFiles; }, 1},
        ReadCase{"fontHalfDown", "[Settings]\nDisplayFontSize=10.5\n", FontSize, 10},
        ReadCase{"fontHalfUp", "[Settings]\nDisplayFontSize=11.5\n", FontSize, 12},
        ReadCase{"fontSmall", "[Settings]\nDisplayFontSize=6.4\n", FontSize, 7},
        ReadCase{"fontLarge", "[Settings]\nDisplayFontSize=25\n", FontSize, 7},
        ReadCase{"bold", "[Settings]\nDisplayFontBold=1\n",
                 [](const AppSettings& a) { return a.settings.DisplayFontBold; }, -1},
        ReadCase{"cellEnglishZero", "[KOVRAOptions]\nCellSizeEnglish=0\n",
                 [](const AppSettings& a) { return a.options.CellSizeEnglish; }, 2},
        ReadCase{"cellEnglishHuge", "[KOVRAOptions]\nCellSizeEnglish=40000\n",
                 [](const AppSettings& a) { return a.options.CellSizeEnglish; }, 2},
        ReadCase{"cellEnglish", "[KOVRAOptions]\nCellSizeEnglish=3\n",
                 [](const AppSettings& a) { return a.options.CellSizeEnglish; }, 3},
        ReadCase{"cellMetricZero", "[KOVRAOptions]\nCellSizeMetric=0\n",
                 [](const AppSettings& a) { return a.options.CellSizeMetric; }, 0.5},
        ReadCase{"cellMetricFraction", "[KOVRAOptions]\nCellSizeMetric=0.25\n",
                 [](const AppSettings& a) { return a.options.CellSizeMetric; }, 0.25},
        ReadCase{"roundSF", "[KOVRAOptions]\nRoundKOVRASF=2\n",
                 [](const AppSettings& a) { return a.options.RoundKOVRASF; }, 2},
        ReadCase{"inverted range stays min", "[KOVRAOptions]\nPlotRangeMin=120\nPlotRangeMax=80\n",
                 [](const AppSettings& a) { return a.options.PlotRangeMin; }, 120},
        ReadCase{"inverted range stays max", "[KOVRAOptions]\nPlotRangeMin=120\nPlotRangeMax=80\n",
                 [](const AppSettings& a) { return a.options.PlotRangeMax; }, 80}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and underscores, so every other
      // character becomes '_': "inverted range stays min" becomes "inverted_range_stays_min".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A DataPath of "0" or of a missing folder reads as the built-in data folder, and an existing
// folder gains a "/". A FileExtension of "0" reads as "KVN" while an empty one stays empty. An
// empty DisplayFontName reads as Liberation Sans, the font given to both the built-ins and the
// store.
TEST_F(SettingsStoreTest, TextKeys) {
  fs::create_directories(root / "other");
  const std::string other = (root / "other").string();
  EXPECT_EQ(ReadFrom("[Settings]\nDataPath=0\n").settings.DataPath, dataFolder);
  EXPECT_EQ(ReadFrom("[Settings]\nDataPath=/no/such/folder/\n").settings.DataPath, dataFolder);
  EXPECT_EQ(ReadFrom("[Settings]\nDataPath=" + other + "\n").settings.DataPath, other + "/");
  EXPECT_EQ(ReadFrom("[Settings]\nFileExtension=0\n").settings.FileExtension, "KVN");
  EXPECT_EQ(ReadFrom("[Settings]\nFileExtension=\n").settings.FileExtension, "");
  EXPECT_EQ(ReadFrom("[Settings]\nDisplayFontName=\n").settings.DisplayFontName, "Liberation Sans");
  EXPECT_EQ(ReadFrom("[TextBrowse]\nBrowseFontName=DejaVu Sans Mono\n").textBrowse.BrowseFontName,
            "DejaVu Sans Mono");
}

// A minimum equal to the maximum resets the pair to 50 and 150, and the reader saves at once. The
// whole KOVRAOptions section is written, so iOptDir appears though the file lacked it. [Settings]
// is not rewritten: DefaultUnits stays absent and DisplayHistoryWin keeps its line.
TEST_F(SettingsStoreTest, EqualPlotRangeIsResetAndRewritten) {
  const AppSettings all =
      ReadFrom("[Settings]\nDisplayHistoryWin=1\n[KOVRAOptions]\nPlotRangeMin=80\nPlotRangeMax=80\n");
  EXPECT_EQ(all.options.PlotRangeMin, 50);
  EXPECT_EQ(all.options.PlotRangeMax, 150);
  // The read logs exactly one line, the save it triggered.
  EXPECT_EQ(messages.HistoryText(), "1. Saving default settings to file: " + iniPath + "\r\n");
  const IniFile written(ReadFile(iniPath));
  EXPECT_EQ(written.Read("KOVRAOptions", "PlotRangeMin"), "50");
  EXPECT_EQ(written.Read("KOVRAOptions", "PlotRangeMax"), "150");
  EXPECT_EQ(written.Read("KOVRAOptions", "iOptDir"), "1");  // the section is written whole
  EXPECT_EQ(written.Read("Settings", "DefaultUnits"), std::nullopt);
  EXPECT_EQ(written.Read("Settings", "DisplayHistoryWin"), "1");
}

// Saving only the Settings section over a hand-edited file rewrites the changed key in place. The
// leading comment, the unknown key, the blank line and the section after it all stay.
TEST_F(SettingsStoreTest, SectionWriteKeepsTheRestOfTheFile) {
  WriteFile(iniPath, ReadFile(fs::path(KOVRA_TEST_DATA) / "shell" / "sample.ini"));
  AppSettings all = BuiltIns();
  SettingsStore store = Store();
  store.ReadDefaultSettings(all);
  EXPECT_EQ(all.settings.DefaultUnits, 1);
  EXPECT_EQ(all.settings.MaxDisplaySize, 8000);
  all.settings.DefaultUnits = 0;
  ASSERT_TRUE(store.SaveDefaultSettings(all, SettingsSection::kSettings));
  const std::string text = ReadFile(iniPath);
  // rfind from position 0 tests that the text starts with this prefix.
  EXPECT_EQ(text.rfind("; settings of a user, edited by hand\n[Settings]\nDefaultUnits=0\n", 0), 0u) << text;
  EXPECT_NE(text.find("Unknown Key = kept as it is\nMaxDisplaySize=8000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ExternalEditor=xdg-open\nUpdateFolderUrl=https://kovra-nemba.example.org/wp-content/"
                      "uploads/2023/01/\n\n[Extra Section]\nAnything=here\n"),
            std::string::npos)
      << text;
}

TEST_F(SettingsStoreTest, UnwritableFileIsReportedAndLeftAlone) {
  WriteFile(iniPath, "[Settings]\nDefaultUnits=1\n");
  fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);
  // A user whose writes ignore the mode bits still finds the folder writable, and then the test
  // could show nothing.
  if (::access(root.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
  AppSettings all = BuiltIns();
  EXPECT_FALSE(Store().SaveDefaultSettings(all, SettingsSection::kSettings));
  EXPECT_NE(messages.HistoryText().find("2. Unable to save settings to file: " + iniPath), std::string::npos);
  EXPECT_EQ(ReadFile(iniPath), "[Settings]\nDefaultUnits=1\n");
}

// A folder where the file should be cannot be read as the settings file. The save refuses rather
// than replace it, the folder and its content survive, and the version reads as empty.
TEST_F(SettingsStoreTest, UnreadableFileIsNeverOverwritten) {
  fs::create_directories(fs::path(iniPath) / "blocker");
  AppSettings all = BuiltIns();
  EXPECT_FALSE(Store().SaveDefaultSettings(all, SettingsSection::kSettings));
  EXPECT_TRUE(fs::exists(fs::path(iniPath) / "blocker"));
  EXPECT_EQ(Store().GetINIFileVersion(), "");
}

// The count 6 is written as held, and only afterwards is the record's count set to the lower bound
// 0. No LastFileLong key is written, though four names are set.
TEST_F(SettingsStoreTest, FileMenuWritesTheCountBeforeItIsClamped) {
  AppSettings all = BuiltIns();
  all.recent.MaxLastFiles = 6;
  // Recent-file slots are numbered from 1.
  for (int i = 1; i <= 4; ++i) all.recent.LastFileLong[i] = "/p/" + std::to_string(i) + ".KVN";
  ASSERT_TRUE(Store().SaveDefaultSettings(all, SettingsSection::kFileMenu));
  const IniFile written(ReadFile(iniPath));
  EXPECT_EQ(written.Read("FileMenu", "MaxLastFiles"), "6");
  EXPECT_EQ(all.recent.MaxLastFiles, 0);  // 6 is out of range: the lower bound
  EXPECT_EQ(written.Read("FileMenu", "LastFileLong1"), std::nullopt);
}

// A project whose name holds line breaks opens, but neither the list nor the
// settings file takes it: no forged section reaches the file.
TEST_F(SettingsStoreTest, NamesThatCannotStayOneLineAreNotStored) {
  // AddRecentFile refuses a name holding line breaks, and the list stays empty.
  AppSettings all = BuiltIns();
  ASSERT_TRUE(Store().SaveDefaultSettings(all, SettingsSection::kAll));
  const std::string hostile = "/p/x\n[KOVRAOptions]\niOptDir=0\ny.KVN";
  EXPECT_FALSE(AddRecentFile(all.recent, all.settings, hostile));
  EXPECT_EQ(all.recent.MaxLastFiles, 0);

  // Values that got into the record some other way keep the file's old value.
  const std::string before = ReadFile(iniPath);
  // The same names forced straight into the record: the save still succeeds but skips those keys
  // and logs each one. DataPath keeps its previous value, and no iOptDir=0 line appears anywhere
  // in the file.
  all.recent.MaxLastFiles = 1;
  all.recent.LastFileLong[1] = hostile;
  all.settings.DataPath = dataFolder + "\r\n[KOVRAOptions]\r\niOptDir=0";
  // Cleared so the checks below find only this save's lines.
  messages.ClearHistory();
  ASSERT_TRUE(Store().SaveDefaultSettings(all, SettingsSection::kAll));
  const IniFile written(ReadFile(iniPath));
  EXPECT_EQ(written.Read("Settings", "DataPath"), dataFolder);
  EXPECT_EQ(written.Read("FileMenu", "LastFileLong1"), std::nullopt);
  EXPECT_EQ(written.Read("KOVRAOptions", "iOptDir"), IniFile(before).Read("KOVRAOptions", "iOptDir"));
  EXPECT_EQ(ReadFile(iniPath).find("iOptDir=0"), std::string::npos);
  EXPECT_NE(
      messages.HistoryText().find("Setting not saved (its value holds a line break): Settings/DataPath"),
      std::string::npos);
  EXPECT_NE(messages.HistoryText().find("FileMenu/LastFileLong1"), std::string::npos);
}

// A recent-file list built by hand, with slots from 1 and MaxLastFiles as the count, plus default
// settings.
class RecentFilesTest : public ::testing::Test {
protected:
  // Appends in the order given, so the first name fills slot 1. LastFile holds the short name and
  // LastFileLong the path.
  void List(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ++recent.MaxLastFiles;
      recent.LastFile[recent.MaxLastFiles] = std::string(name) + ".KVN";
      recent.LastFileLong[recent.MaxLastFiles] = std::string("/p/") + name + ".KVN";
      recent.LastFileMode[recent.MaxLastFiles] = 1;
    }
  }
  // The first letter of each short name from slot 1 on, enough to tell the single-letter names
  // apart.
  std::string Order() const {
    std::string order;
    for (int i = 1; i <= recent.MaxLastFiles; ++i) order += recent.LastFile[i].substr(0, 1);
    return order;
  }
  RecentFiles recent;
  Settings settings;
};

// An already listed file swaps places with slot 1 rather than moving everything down: C and A
// trade places and B and D stay, giving "CBAD". AddRecentFile returns false, as in every case
// below where no new name is added.
TEST_F(RecentFilesTest, ListedFileSwapsWithTheFirstAndIsNotWritten) {
  List({"A", "B", "C", "D"});
  EXPECT_FALSE(AddRecentFile(recent, settings, "/p/C.KVN"));
  EXPECT_EQ(Order(), "CBAD");
}

// In a full list of four, the names shift down one slot, the new one takes slot 1 and D falls off.
// SelectRecentFile(4) returns slot 4's path.
TEST_F(RecentFilesTest, NewFileGoesOnTopAndTheLastDropsOut) {
  List({"A", "B", "C", "D"});
  EXPECT_TRUE(AddRecentFile(recent, settings, "/p/E.KVN"));
  EXPECT_EQ(Order(), "EABC");
  EXPECT_EQ(recent.LastFileLong[1], "/p/E.KVN");
  EXPECT_EQ(SelectRecentFile(recent, 4), "/p/C.KVN");
}

// With fewer than four entries the list grows by one and drops nothing.
TEST_F(RecentFilesTest, ShortListGrows) {
  List({"A", "B"});
  EXPECT_TRUE(AddRecentFile(recent, settings, "/p/C.KVN"));
  EXPECT_EQ(Order(), "CAB");
  EXPECT_EQ(recent.MaxLastFiles, 3);
}

// Entries are matched by full path, so /other/A.KVN is new beside /p/A.KVN. ShortRecentFiles picks
// whether the caption is the short name or the full path.
TEST_F(RecentFilesTest, SameNameInAnotherFolderIsANewEntry) {
  List({"A", "B"});
  settings.ShortRecentFiles = 1;
  EXPECT_TRUE(AddRecentFile(recent, settings, "/other/A.KVN"));
  EXPECT_EQ(Order(), "AAB");
  EXPECT_EQ(RecentFileCaption(recent, settings, 1), "A.KVN");
  settings.ShortRecentFiles = 0;
  EXPECT_EQ(RecentFileCaption(recent, settings, 1), "/other/A.KVN");
}

// A line feed and a lone carriage return are both refused, and the list and its first slot stay as
// they were.
TEST_F(RecentFilesTest, ANameWithALineBreakIsNotListed) {
  List({"A", "B", "C"});
  EXPECT_FALSE(AddRecentFile(recent, settings, "/p/x\n[KOVRAOptions]\niOptDir=0\ny.KVN"));
  EXPECT_FALSE(AddRecentFile(recent, settings, "/p/x\r.KVN"));
  EXPECT_EQ(Order(), "ABC");
  EXPECT_EQ(SelectRecentFile(recent, 1), "/p/A.KVN");
}

// With KeepFileNames 0 nothing is added, and UpdateRecentMenuShown hides the recent-files menu
// although two entries exist.
TEST_F(RecentFilesTest, NothingChangesWhenNamesAreNotKept) {
  List({"A", "B"});
  settings.KeepFileNames = 0;
  EXPECT_FALSE(AddRecentFile(recent, settings, "/p/E.KVN"));
  EXPECT_EQ(Order(), "AB");
  UpdateRecentMenuShown(recent, settings);
  EXPECT_FALSE(recent.RecentMenuShown);
}

}  // namespace
}  // namespace kovra
