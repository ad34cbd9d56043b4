// The settings dialog's rules: the checks of OK in their order with their
// messages, what an accepted close stores and writes, and what Cancel leaves.
#include "app/shell/settingsform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/messages.h"
#include "tests/app/shell/settingsfiles.h"

namespace kovra {
namespace {

// Fixture that builds a settings file, then a form over it, with a counter standing in for the
// main form's refresh callback.
class SettingsFormTest : public ::testing::Test {
protected:
  // The form gets references into files and a lambda that counts its calls, so tests can check how
  // often an accepted close asks the main form to refresh.
  SettingsFormTest()
      : form(files.settings, files.store, files.recording.messages, files.dataFolder,
             [this] { ++mainFormUpdates; }) {
    // Drops the lines logged while the file was saved and reread, so History() holds only what the
    // form itself writes.
    files.recording.messages.ClearHistory();
  }

  std::vector<std::string> Prompts() const { return files.recording.presenter.Prompts(); }
  const std::string& History() const { return files.recording.messages.HistoryText(); }

  test::SettingsFiles files;
  int mainFormUpdates = 0;
  // Declared after files and mainFormUpdates: members are built in declaration order, and the
  // form's constructor takes references into files and captures this for the counter.
  SettingsForm form;
};

// One OK attempt that must fail: the typed texts, the field Accept should name, and the prompt and
// title of the single box. viewer defaults to "xdg-open", so most cases leave the viewer valid.
struct Refusal {
  std::string name;
  std::string dataPath;
  std::string historySize;
  std::string extension;
  SettingsField field;
  std::string prompt;
  std::string title;
  std::string viewer = "xdg-open";
};

// Several cases hold more than one wrong box, which fixes the order of the checks. The
// missing-folder case also has size 1 and extension "k-n", yet names the data path; the size cases
// carry "K-N" and still name the size. So the data path is checked before the size, and the size
// before the extension.
TEST_F(SettingsFormTest, OkRefusesTheFirstWrongBoxAndStoresNothing) {
  const std::string good = files.dataFolder;
  const std::string missing = good + "missing";
  const std::vector<Refusal> cases{
      {"missing folder first", missing, "1", "k-n", SettingsField::kDataPath, "Invalid Path for Data Files",
       "Error"},
      {"size below range", good, "4095", "K-N", SettingsField::kHistorySize,
       "Size of Command History Window: Value '4095' is outside input range\r\nValid range is: 4096-16384",
       "Range Error"},
      {"size above range", good, "16385", "KVN", SettingsField::kHistorySize,
       "Size of Command History Window: Value '16385' is outside input range\r\nValid range is: 4096-16384",
       "Range Error"},
      {"empty size", good, "", "KVN", SettingsField::kHistorySize,
       "Size of Command History Window: Blank field not allowed", "Range Error"},
      {"hyphen", good, "8000", "K-N", SettingsField::kExtension, "Invalid character in file extension",
       "Invalid Character"},
      {"dot", good, "8000", "K.N", SettingsField::kExtension, "Invalid character in file extension",
       "Invalid Character"},
      {"leading blank", good, "8000", " KVN", SettingsField::kExtension,
       "Invalid character in file extension", "Invalid Character"},
      {"lower case", good, "8000", "kvn", SettingsField::kExtension, "Invalid character in file extension",
       "Invalid Character"},
      // A line break would come back cut after a restart, with a stray line in [Settings].
      {"line feed in the data path", good + "\nx=1", "8000", "KVN", SettingsField::kDataPath,
       std::string("The path for data files") + kControlCharacterText, "Invalid Character"},
      {"tab in the data path", good + "\t", "1", "KVN", SettingsField::kDataPath,
       std::string("The path for data files") + kControlCharacterText, "Invalid Character"},
      {"line break in the extension", good, "8000", "KVN\r\n[KOVRAOptions]", SettingsField::kExtension,
       std::string("The file extension") + kControlCharacterText, "Invalid Character"},
      {"line feed in the viewer", good, "8000", "KVN", SettingsField::kViewer,
       std::string("The external viewer") + kControlCharacterText, "Invalid Character",
       "less\n[KOVRAOptions]"},
      {"escape in the viewer", good, "8000", "KVN", SettingsField::kViewer,
       std::string("The external viewer") + kControlCharacterText, "Invalid Character", "less \x1b[2J"},
  };
  // The file before any attempt; the end of the test compares against it to show that no refused
  // attempt wrote anything.
  const std::string iniBefore = files.IniText();
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    files.recording.presenter.boxes.clear();
    // Each attempt starts from a fresh Load(), so a previous case's typed values do not carry
    // over.
    SettingsFormValues values = form.Load();
    values.DataPath = c.dataPath;
    values.MaxDisplaySize = c.historySize;
    values.FileExtension = c.extension;
    values.ExternalEditor = c.viewer;
    // A canary: the stored DefaultUnits is 0, so if a refused Accept stored any box, the check
    // after it would see 1.
    values.DefaultUnits = 1;
    EXPECT_EQ(form.Accept(values), c.field);
    // Exactly one box per refusal: checking stops at the first wrong field.
    ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
    EXPECT_EQ(files.recording.presenter.boxes[0].prompt, c.prompt);
    EXPECT_EQ(files.recording.presenter.boxes[0].title, c.title);
    EXPECT_EQ(files.settings.settings.DefaultUnits, 0);
  }
  EXPECT_EQ(files.IniText(), iniBefore);
  // No refusal reaches the main form's refresh callback.
  EXPECT_EQ(mainFormUpdates, 0);
}

// Accept trims the path and appends "/", then writes the result back into values before the
// existence check refuses it. So "  <data>nowhere  " comes back as "<data>nowhere/".
TEST_F(SettingsFormTest, DataPathGetsItsSeparatorEvenWhenTheFolderIsMissing) {
  SettingsFormValues values = form.Load();
  values.DataPath = "  " + files.dataFolder + "nowhere  ";
  EXPECT_EQ(form.Accept(values), SettingsField::kDataPath);
  EXPECT_EQ(values.DataPath, files.dataFolder + "nowhere/");
}

// DataPathChecked returns the typed text untouched when its trimmed form already ends in "/",
// blanks included. Otherwise it returns the trimmed text plus "/". An empty text becomes "/".
TEST(SettingsFormPathTest, DataPathIsCheckedWithItsFinalSeparator) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/home/u/data", "/home/u/data/"},
      {"  /home/u/data  ", "/home/u/data/"},
      {"/home/u/data/", "/home/u/data/"},
      {" /home/u/data/ ", " /home/u/data/ "},  // already ends in "/": kept as typed
      {"", "/"},
  };
  for (const auto& [typed, checked] : cases)
    EXPECT_EQ(SettingsForm::DataPathChecked(typed), checked) << typed;
}

// A typed history size and the whole number Accept should store for it.
struct Stored {
  std::string historySize;
  int stored;
};

// Blanks anywhere in the text are ignored (" 9 000 " gives 9000), and halves go to the even
// neighbour: 5000.5 becomes 5000 and 5001.5 becomes 5002. Both bounds are accepted.
TEST_F(SettingsFormTest, HistorySizeIsStoredAsAWholeNumberHalvesToEven) {
  for (const Stored& c : std::vector<Stored>{
           {"4096", 4096}, {"16384", 16384}, {"5000.5", 5000}, {"5001.5", 5002}, {" 9 000 ", 9000}}) {
    SCOPED_TRACE(c.historySize);
    SettingsFormValues values = form.Load();
    values.MaxDisplaySize = c.historySize;
    EXPECT_EQ(form.Accept(values), SettingsField::kNone);
    EXPECT_EQ(files.settings.settings.MaxDisplaySize, c.stored);
    // The messages object takes the new size at once, not only after a restart.
    EXPECT_EQ(files.recording.messages.MaxDisplaySize, c.stored);
  }
}

// Every box differs from its stored value and is checked both in memory and in a fresh read of the
// file. A key that is stored but not written, or written under another name, fails only in the
// reread copy.
TEST_F(SettingsFormTest, AcceptedCloseStoresEveryBoxAndSurvivesARestart) {
  const std::string other = (files.scratch.Path() / "projects").string() + "/";
  std::filesystem::create_directories(other);
  SettingsFormValues values = form.Load();
  values.DefaultUnits = 1;
  values.DisplayHistoryWin = 0;
  values.MaxDisplaySize = "12000";
  values.KeepFileNames = 0;
  values.ShowDisclaim = 0;
  values.MaxMainMenu = 1;
  values.EnableMainMenuToolbar = 0;
  values.ShortRecentFiles = 1;
  values.LoadLastInputFile = 1;
  values.RemindAnnualUpdates = 0;
  values.CopyExampleFiles = 0;
  // Typed without its final separator; the stored value gains it and equals other.
  values.DataPath = other.substr(0, other.size() - 1);
  // Trailing blanks are dropped here, while a leading blank is refused as an invalid character.
  values.FileExtension = "PRJ2  ";
  values.ExternalEditor = "\"/opt/my viewer/bin/view\" --readonly";
  EXPECT_EQ(form.Accept(values), SettingsField::kNone);
  EXPECT_EQ(mainFormUpdates, 1);

  const AppSettings again = files.Reread();
  // The cast gives the initializer list one element type, so the same checks run over the
  // in-memory settings and the reread ones.
  for (const Settings* s : {static_cast<const Settings*>(&files.settings.settings), &again.settings}) {
    EXPECT_EQ(s->DefaultUnits, 1);
    EXPECT_EQ(s->DisplayHistoryWin, 0);
    EXPECT_EQ(s->MaxDisplaySize, 12000);
    EXPECT_EQ(s->KeepFileNames, 0);
    EXPECT_EQ(s->ShowDisclaim, 0);
    EXPECT_EQ(s->MaxMainMenu, 1);
    EXPECT_EQ(s->EnableMainMenuToolbar, 0);
    EXPECT_EQ(s->ShortRecentFiles, 1);
    EXPECT_EQ(s->LoadLastInputFile, 1);
    EXPECT_EQ(s->RemindAnnualUpdates, 0);
    EXPECT_EQ(s->CopyExampleFiles, 0);
    EXPECT_EQ(s->DataPath, other);
    // Trailing blanks would end up in every file pattern built from the extension.
    EXPECT_EQ(s->FileExtension, "PRJ2");
    EXPECT_EQ(s->ExternalEditor, "\"/opt/my viewer/bin/view\" --readonly");
  }
  // The history log follows the switch at once.
  EXPECT_EQ(files.recording.messages.DisplayHistoryWin, 0);
}

// An empty extension passes the extension check and is stored empty. With the history window on,
// the "Settings Modified" line must come before the line that saves the file.
TEST_F(SettingsFormTest, EmptyExtensionIsAcceptedAndTheSectionRewrittenAfterTheLogLine) {
  SettingsFormValues values = form.Load();
  values.DisplayHistoryWin = 1;
  values.FileExtension = "";
  EXPECT_EQ(form.Accept(values), SettingsField::kNone);
  EXPECT_EQ(files.settings.settings.FileExtension, "");
  const std::size_t modified = History().find("Settings Modified");
  ASSERT_NE(modified, std::string::npos);
  EXPECT_GT(History().find("Saving default settings to file: " + files.iniPath), modified);
}

// Cancel restores the typed boxes and writes nothing, but a font chosen through SetHistoryFont
// stays in the settings. Bold true is stored as -1 and italic false as 0.
TEST_F(SettingsFormTest, CancelKeepsSettingsAndFileButTheChosenFontStays) {
  const std::string iniBefore = files.IniText();
  // Copied before Load, to compare the fields Cancel must leave alone.
  const Settings before = files.settings.settings;
  form.Load();
  form.SetHistoryFont("DejaVu Sans Mono", 12.5f, true, false);
  form.Cancel();
  // Both the opening and the cancel leave their line in the history.
  EXPECT_NE(History().find("Editing Settings"), std::string::npos);
  EXPECT_NE(History().find("Settings Not Modified"), std::string::npos);
  EXPECT_EQ(files.IniText(), iniBefore);
  EXPECT_EQ(mainFormUpdates, 0);
  const Settings& s = files.settings.settings;
  EXPECT_EQ(s.DataPath, before.DataPath);
  EXPECT_EQ(s.ExternalEditor, before.ExternalEditor);
  EXPECT_EQ(s.DisplayFontName, "DejaVu Sans Mono");
  EXPECT_EQ(s.DisplayFontSize, 12.5f);
  EXPECT_EQ(s.DisplayFontBold, -1);
  EXPECT_EQ(s.DisplayFontItalic, 0);
}

// Each click on the short-names switch shows the restart notice, two boxes for two clicks. Turning
// example copying off shows nothing; turning it on shows the explanation with the data folder,
// under the program title. That makes three boxes in all.
TEST_F(SettingsFormTest, SwitchMessages) {
  form.Load();
  form.ShortNamesClicked();
  form.ShortNamesClicked();
  form.CopyExamplesClicked(false);
  form.CopyExamplesClicked(true);
  const auto& boxes = files.recording.presenter.boxes;
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].prompt, kRestartNotice);
  EXPECT_EQ(boxes[0].title, "Message");
  EXPECT_EQ(boxes[1].prompt, kRestartNotice);
  EXPECT_EQ(
      boxes[2].prompt,
      "When this option is enabled, every time the program runs, it will try to copy the example files "
      "from the install directory to the " +
          files.dataFolder +
          " directory. The modified files will not be overridden, but missing files will be replaced. ");
  EXPECT_EQ(boxes[2].title, "KOVRA-NEMBA");
}

// ExtensionShown only upper-cases, keeping the hyphen that OK would refuse. ViewerSpecFor quotes a
// path only when it holds a blank.
TEST_F(SettingsFormTest, BoxRules) {
  EXPECT_EQ(SettingsForm::ExtensionShown("kvn-1"), "KVN-1");
  EXPECT_FALSE(SettingsForm::ShortNamesEnabled(0));
  EXPECT_TRUE(SettingsForm::ShortNamesEnabled(1));
  EXPECT_EQ(SettingsForm::DefaultViewer(), "xdg-open");
  EXPECT_EQ(SettingsForm::ViewerSpecFor("/usr/bin/mousepad"), "/usr/bin/mousepad");
  EXPECT_EQ(SettingsForm::ViewerSpecFor("/opt/My Tools/view"), "\"/opt/My Tools/view\"");
}

}  // namespace
}  // namespace kovra
