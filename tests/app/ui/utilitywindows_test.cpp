// The utility windows as a user drives them: unit converter, program options,
// settings and folder dialogs, file browser, and their settings reaching the
// running program and the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "app/engine/outputunits.h"
#include "app/shell/processstarter.h"
#include "app/shell/unitconverter.h"
#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmpath.h"
#include "app/ui/frmset.h"
#include "app/ui/frmtextbrow.h"
#include "app/ui/frmunits.h"
#include "app/ui/importprogresswindow.h"
#include "app/ui/kovraapp.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/maincommands.h"
#include "tests/app/shell/settingsfiles.h"
#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

// Searches all descendants of `window` for a push button with this object name, giving nullptr
// when none matches; the tests reach controls by the object names the dialogs give them.
QPushButton* Button(QWidget& window, const char* name) {
  return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Same lookup by object name, for a line edit.
QLineEdit* Box(QWidget& window, const char* name) {
  return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Typing alone converts: no button is pressed between setting the text and reading the results. 12
// in the default length unit gives 1, 30.48 and 0.3048, the ratios of 12 inches to feet,
// centimetres and metres.
TEST(UnitConverterWindow, ConvertsAsTypedAndOnAnotherUnit) {
  test::RecordingMessages recording;
  frmUnits dialog(recording.messages);
  EXPECT_EQ(dialog.windowTitle(), "Unit Conversions");
  // Before any input, the result boxes show "0" rather than staying empty.
  EXPECT_EQ(Box(dialog, "Text8")->text(), "0");
  Box(dialog, "txtLength")->setText("12");
  EXPECT_EQ(Box(dialog, "Text8")->text(), "1");
  EXPECT_EQ(Box(dialog, "Text9")->text(), "30.48");
  EXPECT_EQ(Box(dialog, "Text10")->text(), "0.3048");
  // Changing the unit recomputes from the text already in the box: 12 feet gives 144 in Text7 and
  // 12 × 30.48 = 365.76 in Text9.
  dialog.Units(ConverterTab::kLength)->button(1)->click();  // the same 12 now in feet
  EXPECT_EQ(Box(dialog, "Text7")->text(), "144");
  EXPECT_EQ(Box(dialog, "Text9")->text(), "365.76");
  // Results are compared as text, so they pin both the factor and the digits shown;
  // 6894.75729316836 must come out exactly so.
  Box(dialog, "txtStress")->setText("144");
  dialog.Units(ConverterTab::kStress)->button(2)->click();
  EXPECT_EQ(Box(dialog, "Text2")->text(), "1");
  EXPECT_EQ(Box(dialog, "Text5")->text(), "6894.75729316836");
  // Opening the converter writes a line to the message history.
  EXPECT_NE(recording.messages.HistoryText().find("Loading Unit Conversion Form"), std::string::npos);
}

// Tab must never land on a control of a hidden tab page. Each of twenty presses must leave the
// focus on the current page, outside the tab widget, or on its tab bar.
TEST(UnitConverterWindow, TabReachesOnlyTheShownTab) {
  test::RecordingMessages recording;
  frmUnits dialog(recording.messages);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // Switching the tab also puts the focus in that page's input box.
  dialog.Tabs()->setCurrentIndex(ConverterTab::kLoad);
  EXPECT_EQ(QApplication::focusWidget(), dialog.Input(ConverterTab::kLoad));
  QWidget* page = dialog.Tabs()->currentWidget();
  for (int step = 0; step < 20; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const bool onPage = page->isAncestorOf(focus);
    // The tab bar lies inside the tab widget, yet it is an allowed stop.
    const bool outsideTabs =
        !dialog.Tabs()->isAncestorOf(focus) || focus == static_cast<QWidget*>(dialog.Tabs()->tabBar());
    EXPECT_TRUE(onPage || outsideTabs)
        << focus->metaObject()->className() << " " << focus->objectName().toStdString();
  }
}

class OptionsWindow : public ::testing::Test {
protected:
  // The title prefix makes the options dialog's message titles read "Program Options: ...", which
  // the range error's title check relies on. The history is cleared so its searches see only what
  // each test did.
  OptionsWindow() {
    files.recording.messages.MessagePrefixes[MessageTitles::kOptions] = "Program Options: ";
    files.recording.messages.ClearHistory();
  }
  test::SettingsFiles files;
};

// Equal ends are refused: OK leaves the dialog open, switches to the range tab (index 2) and puts
// the focus on the lower bound, with exactly one message shown.
TEST_F(OptionsWindow, RangeFailureShowsTheRangeTabWithTheFocusInTheBox) {
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
  dialog.PlotRangeMin()->setText("150");
  dialog.PlotRangeMax()->setText("150");
  Button(dialog, "Command2")->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
  EXPECT_EQ(QApplication::focusWidget(), dialog.PlotRangeMin());
  ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
  EXPECT_EQ(files.recording.presenter.boxes[0].prompt, kInvalidPlotRangeText);

  // Back on the first tab, an upper bound of 151 is refused and the range tab comes back, now with
  // the focus on the upper box. The box focused is the one whose check failed.
  dialog.Tabs()->setCurrentIndex(0);
  dialog.PlotRangeMin()->setText("0");
  dialog.PlotRangeMax()->setText("151");
  Button(dialog, "Command2")->click();
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
  EXPECT_EQ(QApplication::focusWidget(), dialog.PlotRangeMax());
  EXPECT_EQ(files.recording.presenter.boxes.back().title, "Program Options: Range Error");
  // Neither refused OK stored anything: the setting still holds 150, not 151.
  EXPECT_EQ(files.settings.options.PlotRangeMax, 150.0f);
}

// Each rounding button's id is the value stored for it. Fed to RoundSF, that value must do what
// the caption says, and any caption not listed here fails the test.
TEST_F(OptionsWindow, RoundingButtonsSayWhatTheReportsDo) {
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
  QButtonGroup* rounding = dialog.Group("Option4");
  ASSERT_NE(rounding, nullptr);
  for (QAbstractButton* button : rounding->buttons()) {
    const int stored = rounding->id(button);
    // Rounding and truncating both give 1.23 for this value, so it only separates "Do not round"
    // from the other two.
    const float printed = RoundSF(1.2349, stored);
    // 1.2389 tells rounding and truncating apart.
    const float printed2 = RoundSF(1.2389, stored);
    if (button->text() == "Round to two decimals") {
      EXPECT_FLOAT_EQ(printed, 1.23f);
      EXPECT_FLOAT_EQ(printed2, 1.24f);
    } else if (button->text() == "Truncate to two decimals") {
      EXPECT_FLOAT_EQ(printed, 1.23f);
      EXPECT_FLOAT_EQ(printed2, 1.23f);
    } else if (button->text() == "Do not round") {
      EXPECT_FLOAT_EQ(printed, 1.2349f);
    } else {
      ADD_FAILURE() << button->text().toStdString();
    }
  }
}

// Values set in memory before the dialog opens reach controls in frames that stay hidden. OK must
// write them back unchanged (cell size 9, progress 1) along with the crosscut change.
TEST_F(OptionsWindow, GreyedCrosscutOnceKeepsItsTickAndHiddenFramesPassThrough) {
  files.settings.options.CellSizeEnglish = 9;
  files.settings.options.Nemba2DViewProgress = 1;
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
  dialog.show();
  QCheckBox* xcut = dialog.CheckBox("Check5");
  QCheckBox* once = dialog.CheckBox("Check7");
  // The click leaves the crosscut box unticked, stored as 0. It greys the once box but keeps its
  // tick, which is still stored as 1.
  xcut->click();
  EXPECT_FALSE(once->isEnabled());
  EXPECT_TRUE(once->isChecked());
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("txtCellSizeEng")->isVisible());
  Button(dialog, "Command2")->click();
  EXPECT_FALSE(dialog.isVisible());
  // These checks use the values read back through `files` after OK stored them, not only what is
  // in memory.
  const AppSettings again = files.Reread();
  EXPECT_EQ(again.options.PlotXcutDims, 0);
  EXPECT_EQ(again.options.PlotSingleXcutDims, 1);
  EXPECT_EQ(again.options.CellSizeEnglish, 9);
  EXPECT_EQ(again.options.Nemba2DViewProgress, 1);
  EXPECT_NE(files.recording.messages.HistoryText().find("Options Modified"), std::string::npos);
}

// The close box discards edits: the clicked Check3 leaves PrintModuleHeader at 1, the settings
// file text stays identical, and the history says nothing was modified.
TEST_F(OptionsWindow, CloseBoxChangesNothing) {
  const std::string before = files.IniText();
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
  dialog.show();
  dialog.CheckBox("Check3")->click();
  dialog.close();
  EXPECT_EQ(files.settings.options.PrintModuleHeader, 1);
  EXPECT_EQ(files.IniText(), before);
  EXPECT_NE(files.recording.messages.HistoryText().find("Options Not Modified"), std::string::npos);
}

// Without an import function, the button only shows the not-available message. This dialog sits in
// its own scope, so it is gone before the second one opens.
TEST_F(OptionsWindow, ImportButtonRunsTheImportOrSaysItIsNotAvailable) {
  {
    frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
    EXPECT_EQ(files.recording.presenter.boxes[0].prompt, kNotAvailableText);
  }
  QWidget* parentSeen = nullptr;
  std::string rowSeen;
  // The import receives the dialog as its parent, the row box's text exactly as typed, and a
  // progress callback whose text lands in Label4.
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages,
                         [&](QWidget* parent, const std::string& rowText, const auto& showProgress) {
                           parentSeen = parent;
                           rowSeen = rowText;
                           showProgress("3:completed");
                         });
  EXPECT_EQ(Box(dialog, "Text3")->text(), "0");  // the row box is no setting: "0" at every opening
  EXPECT_EQ(Box(dialog, "Text3")->toolTip(), "Enter 999 for all, or number of excel row");
  Box(dialog, "Text3")->setText("4");
  Button(dialog, "cmdImport")->click();
  EXPECT_EQ(parentSeen, &dialog);
  EXPECT_EQ(rowSeen, "4");
  EXPECT_EQ(dialog.findChild<QLabel*>("Label4")->text(), "3:completed");
}

// The dialog closed from its title bar while its import runs (over the
// dialog, the window system's close still reaches it): the close waits until
// the import has returned, so that the import's progress still has its label,
// and then goes ahead.
TEST_F(OptionsWindow, ACloseDuringTheImportWaitsUntilTheImportHasReturned) {
  QWidget owner;
  owner.show();
  WindowHolder<frmKOVRAOptions> holder;
  // QPointer turns null once the dialog is deleted; that is how the wait below sees the close go
  // ahead.
  QPointer<frmKOVRAOptions> dialog;
  bool shownAfterTheClose = false;
  const auto import = [&](QWidget* parent, const std::string&, const auto& showProgress) {
    // As the import's progress window does while it stands over the dialog.
    parent->setEnabled(false);
    showProgress("1:reading");
    // Closes through the window handle, the path a title-bar close takes, rather than through
    // QWidget::close.
    parent->windowHandle()->close();
    // Deferred deletes are delivered at once, so a dialog the close had scheduled for deletion
    // would already be gone at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    shownAfterTheClose = !dialog.isNull() && dialog->isVisible();
    // The last progress text is sent only while the dialog still exists.
    if (dialog) showProgress("0:canceled");
    parent->setEnabled(true);
  };
  dialog = holder.Open(&owner, [&] {
    return new frmKOVRAOptions(files.settings, files.store, files.recording.messages, import);
  });
  Button(*dialog, "cmdImport")->click();
  EXPECT_TRUE(shownAfterTheClose) << "the dialog stays while its import runs";
  // After the import returns, the held-back close must complete within 5 s, and the owner must be
  // enabled again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000)) << "the close goes ahead after it";
  EXPECT_TRUE(owner.isEnabled());
}

// An import refused while its workbook was read shows that it stopped, not a
// reading that seems to run on; one that ended otherwise keeps its last word.
TEST_F(OptionsWindow, ARefusedImportShowsThatItStopped) {
  // Each pair holds the progress texts shown, then the label expected. The count of the last
  // reading text stays and only its word changes: 37354 reading becomes 37354 stopped, and the
  // earlier 5000 leaves no trace.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"5000:reading", "37354:reading"}, "37354:stopped"},
      {{"5000:reading", "3:completed"}, "3:completed"},
      {{"0:canceled"}, "0:canceled"},
  };
  for (const auto& [shown, label] : cases) {
    // Each case gets a fresh dialog, so a label left over from one case cannot satisfy the next.
    frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages,
                           [&shown](QWidget*, const std::string&, const auto& showProgress) {
                             for (const std::string& text : shown) showProgress(text);
                           });
    Button(dialog, "cmdImport")->click();
    EXPECT_EQ(dialog.findChild<QLabel*>("Label4")->text().toStdString(), label);
  }
}

// The import's progress window only takes a Cancel (its button, Escape or its
// close box): it stays until the import has stopped after its row.
TEST(ImportProgress, CancelIsAskedForAndTheWindowStaysUntilTheImportStops) {
  // Each way of cancelling is tried on a fresh window that shows a reading in progress.
  const std::pair<const char*, std::function<void(ImportProgressWindow&)>> ways[] = {
      {"button", [](ImportProgressWindow& w) { w.findChild<QPushButton*>("cmdCancel")->click(); }},
      {"escape", [](ImportProgressWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](ImportProgressWindow& w) { w.close(); }},
  };
  for (const auto& [way, cancel] : ways) {
    ImportProgressWindow window("cases.xlsx");
    window.show();
    window.SetProgress("5000:reading");
    EXPECT_FALSE(window.CancelRequested()) << way;
    cancel(window);
    // Cancel only records the request and the window stays up. The next progress text, 5001, is
    // shown with "  (canceling)" (two spaces) appended, until the import itself stops.
    EXPECT_TRUE(window.CancelRequested()) << way;
    EXPECT_TRUE(window.isVisible()) << way;
    window.SetProgress("5001:reading");
    EXPECT_EQ(window.findChild<QLabel*>("lblProgress")->text(), "5001:reading  (canceling)") << way;
  }
}

class SettingsWindow : public ::testing::Test {
protected:
  SettingsWindow() { files.recording.messages.ClearHistory(); }
  // Returns the dialog by value. `frmSet dialog(Dialog())` is initialised in place under C++17's
  // guaranteed elision, so the widget is never copied or moved. The callback counts main-form
  // updates, and `pathArgument` is the string the folder dialog writes into.
  frmSet Dialog() {
    return frmSet({files.recording.messages, files.recording.presenter, printer, clipboard}, files.settings,
                  files.store, FolderPresets{{files.dataFolder, "/", "", "/"}}, pathArgument,
                  [this] { ++mainFormUpdates; }, {});
  }
  test::SettingsFiles files;
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  std::string pathArgument;
  int mainFormUpdates = 0;
};

// keyClicks types through key events, and the letters come out upper-cased as typed. A missing
// folder refuses OK: the box gains its final '/', takes the focus and a message is shown. An
// existing folder then lets OK close, store PRJ and update the main form once.
TEST_F(SettingsWindow, ExtensionUpperCasedAndMissingFolderRefused) {
  frmSet dialog(Dialog());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* extension = Box(dialog, "Text1");
  extension->clear();
  QTest::keyClicks(extension, "prj");
  EXPECT_EQ(extension->text(), "PRJ");
  Box(dialog, "Text2")->setText(QString::fromStdString(files.dataFolder + "missing"));
  Button(dialog, "cmdOK")->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Box(dialog, "Text2")->text().toStdString(), files.dataFolder + "missing/");
  EXPECT_EQ(QApplication::focusWidget(), Box(dialog, "Text2"));
  EXPECT_EQ(files.recording.presenter.boxes.back().prompt, "Invalid Path for Data Files");
  Box(dialog, "Text2")->setText(QString::fromStdString(files.dataFolder));
  Button(dialog, "cmdOK")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(files.Reread().settings.FileExtension, "PRJ");
  EXPECT_EQ(mainFormUpdates, 1);
}

// A presenter that notes what the path box shows while a message is up.
class PathBoxWatcher : public test::RecordingPresenter {
public:
  // Records the path box's text at the moment each message is presented, showing whether the box
  // was tidied before the message rather than after. The base call keeps the prompts recorded.
  explicit PathBoxWatcher(QLineEdit* box) : box_(box) {}
  int Present(const std::string& prompt, int style, const std::string& title) override {
    shownWithMessage.push_back(box_->text().toStdString());
    return RecordingPresenter::Present(prompt, style, title);
  }
  std::vector<std::string> shownWithMessage;

private:
  QLineEdit* box_;
};

TEST_F(SettingsWindow, PathBoxShowsItsFinalSeparatorWhenTheFolderIsChecked) {
  frmSet dialog(Dialog());
  PathBoxWatcher watcher(Box(dialog, "Text2"));
  files.recording.messages.SetPresenter(watcher);
  // Puts the recording presenter back at scope end, even when an ASSERT returns early. Declared
  // after `watcher`, it is destroyed first, so the messages never point at a destroyed watcher.
  struct RestorePresenter {
    test::RecordingMessages& recording;
    ~RestorePresenter() { recording.messages.SetPresenter(recording.presenter); }
  } restore{files.recording};
  // The spaces at both ends are dropped and the separator is added before the message appears;
  // while the message is up, the box shows the folder plus "missing/".
  Box(dialog, "Text2")->setText(QString::fromStdString(" " + files.dataFolder + "missing "));
  Button(dialog, "cmdOK")->click();
  ASSERT_EQ(watcher.Prompts(), std::vector<std::string>{"Invalid Path for Data Files"});
  EXPECT_EQ(watcher.shownWithMessage, std::vector<std::string>{files.dataFolder + "missing/"});
  // An existing folder typed without its separator is stored with it.
  std::string folder = files.dataFolder;
  // dataFolder ends in its separator; pop_back removes it, so the folder is typed without one.
  folder.pop_back();
  Box(dialog, "Text2")->setText(QString::fromStdString(folder));
  Button(dialog, "cmdOK")->click();
  EXPECT_EQ(Box(dialog, "Text2")->text().toStdString(), files.dataFolder);
  EXPECT_EQ(files.Reread().settings.DataPath, files.dataFolder);
}

// `openFolderDialog` replaces the folder dialog, and its result travels through `pathArgument`,
// the string the fixture shares with the settings dialog.
TEST_F(SettingsWindow, FolderDialogResultGoesIntoThePathBoxOnlyAfterOk) {
  frmSet dialog(Dialog());
  const QString before = Box(dialog, "Text2")->text();
  dialog.openFolderDialog = [](QWidget*) {};  // Cancel: the path argument stays
  Button(dialog, "cmdSetPath")->click();
  EXPECT_EQ(Box(dialog, "Text2")->text(), before);
  // When the dialog writes a folder into the shared string, the box takes that folder exactly as
  // written.
  dialog.openFolderDialog = [this](QWidget*) { pathArgument = "/chosen/folder/"; };
  Button(dialog, "cmdSetPath")->click();
  EXPECT_EQ(Box(dialog, "Text2")->text(), "/chosen/folder/");
}

// The stored values are set before the dialog opens, because loading decides which boxes start
// greyed. KeepFileNames 0 greys the short-names box until keeping recent files is ticked.
TEST_F(SettingsWindow, SwitchesAndTheirMessages) {
  files.settings.settings.KeepFileNames = 0;
  files.settings.settings.ShortRecentFiles = 1;
  files.settings.settings.CopyExampleFiles = 1;
  frmSet dialog(Dialog());
  EXPECT_TRUE(files.recording.presenter.boxes.empty());  // loading shows nothing
  QCheckBox* shortNames = dialog.findChild<QCheckBox*>("chkShortNames");
  EXPECT_FALSE(shortNames->isEnabled());
  dialog.findChild<QCheckBox*>("chkKeepRecentFL")->click();
  EXPECT_TRUE(shortNames->isEnabled());
  shortNames->click();
  dialog.findChild<QCheckBox*>("chkCopyExamples")->click();  // unticked: nothing
  // The three clicks together bring up exactly one message, the restart notice.
  EXPECT_EQ(files.recording.presenter.Prompts(), std::vector<std::string>{kRestartNotice});
  // The default button fills Text4 with xdg-open.
  Button(dialog, "cmdSetDefault")->click();
  EXPECT_EQ(Box(dialog, "Text4")->text(), "xdg-open");
  // Cancel leaves memory as loaded, logs that nothing was modified, and never updates the main
  // form.
  Button(dialog, "cmdCancel")->click();
  EXPECT_EQ(files.settings.settings.KeepFileNames, 0);
  EXPECT_NE(files.recording.messages.HistoryText().find("Settings Not Modified"), std::string::npos);
  EXPECT_EQ(mainFormUpdates, 0);
}

// Command1 leaves `pathArgument` untouched, and Command2 hands back the folder shown, with a final
// separator. The list shows its folder without that separator.
TEST(FolderWindow, OkHandsBackTheFolderCancelLeavesIt) {
  test::ScratchFolder scratch;
  const std::string home = scratch.Path().string() + "/home/";
  std::filesystem::create_directories(home + "projects");
  test::RecordingMessages recording;
  std::string pathArgument = home + "projects/";
  {
    frmPath dialog(FolderPresets{{home, "/", "", "/"}}, pathArgument, recording.messages);
    EXPECT_EQ(dialog.ListPath().toStdString(), home + "projects");
    dialog.Presets()->button(0)->click();
    // The preset shows home without its final '/'.
    EXPECT_EQ(dialog.ListPath().toStdString(), home.substr(0, home.size() - 1));
    Button(dialog, "Command1")->click();
  }
  EXPECT_EQ(pathArgument, home + "projects/");
  {
    // This preset's folder does not exist, so the dialog falls back to home, the nearest existing
    // folder above it, and OK hands home back with its '/'.
    frmPath dialog(FolderPresets{{home + "gone/deeper/", "/", "", "/"}}, pathArgument, recording.messages);
    dialog.Presets()->button(0)->click();  // a missing preset shows the nearest folder above it
    Button(dialog, "Command2")->click();
  }
  EXPECT_EQ(pathArgument, home);
  {
    // The root keeps its single '/', with no second separator added.
    frmPath dialog(FolderPresets{{"/", "/", "", "/"}}, pathArgument, recording.messages);
    dialog.Presets()->button(0)->click();
    Button(dialog, "Command2")->click();
  }
  EXPECT_EQ(pathArgument, "/");
}

// Records each program and the last argument list, always reports a start, and starts nothing.
class RecordingStarter : public ProcessStarter {
public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override {
    programs.push_back(program);
    lastArguments = arguments;
    return true;
  }
  std::vector<std::string> programs;
  std::vector<std::string> lastArguments;
};

class BrowserWindow : public ::testing::Test {
protected:
  // Three data files: a.KVN, which matches the default pattern, notes.txt, and README, which has
  // no dot and so shows whether "*.*" also lists names without an extension.
  BrowserWindow() : temp(files.scratch.Path().string() + "/tmp/") {
    std::filesystem::create_directories(temp);
    test::WriteFile(files.dataFolder + "a.KVN", "project a\n");
    test::WriteFile(files.dataFolder + "notes.txt", "some notes\n");
    test::WriteFile(files.dataFolder + "README", "no dot\n");
    files.settings.textBrowse.BrowseFontName = "DejaVu Sans";
  }
  // Lists the names the model holds under the list's current root, sorted so the comparison does
  // not depend on load order.
  static QStringList ShownFiles(frmTextBrow& dialog) {
    QFileSystemModel* model = dialog.FileModel();
    const QModelIndex root = dialog.FileList()->rootIndex();
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row)
      names << model->fileName(model->index(row, 0, root));
    names.sort();
    return names;
  }
  // The file list loads and filters in the background: waits until it shows `expected`.
  static QStringList ShownFiles(frmTextBrow& dialog, const QStringList& expected) {
    (void)QTest::qWaitFor([&] { return ShownFiles(dialog) == expected; }, 3000);
    // The wait's result is ignored and the list is read again, so on a timeout the comparison
    // prints what was actually shown.
    return ShownFiles(dialog);
  }
  test::SettingsFiles files;
  RecordingStarter starter;
  std::string temp;
};

TEST_F(BrowserWindow, PatternNarrowsTheListAndAnInvalidOneShowsEveryFile) {
  frmTextBrow dialog(files.settings, files.store, files.recording.messages, starter, temp, {});
  EXPECT_EQ(dialog.Pattern()->text(), "*.KVN");
  EXPECT_EQ(ShownFiles(dialog, (QStringList{"a.KVN"})), (QStringList{"a.KVN"}));
  // "*.*" also lists README, even though it has no dot.
  dialog.Pattern()->setText("*.*");
  EXPECT_EQ(ShownFiles(dialog, (QStringList{"README", "a.KVN", "notes.txt"})),
            (QStringList{"README", "a.KVN", "notes.txt"}));
  // A pattern reaching another folder stays in the box as typed but filters nothing: every file is
  // listed.
  dialog.Pattern()->setText("../*.txt");
  EXPECT_EQ(dialog.Pattern()->text(), "../*.txt");
  EXPECT_EQ(ShownFiles(dialog, (QStringList{"README", "a.KVN", "notes.txt"})),
            (QStringList{"README", "a.KVN", "notes.txt"}));
  dialog.Pattern()->setText("*.txt");
  EXPECT_EQ(ShownFiles(dialog, (QStringList{"notes.txt"})), (QStringList{"notes.txt"}));
}

// The dialog lives in a block, so its close and destruction happen before the settings are read
// back.
TEST_F(BrowserWindow, InternalAndExternalViewAndTheStateStoredOnClose) {
  {
    frmTextBrow dialog(files.settings, files.store, files.recording.messages, starter, temp, {});
    dialog.show();
    dialog.ShowFile("notes.txt");
    EXPECT_EQ(dialog.CurrentFile()->text().toStdString(), files.dataFolder + "notes.txt");
    EXPECT_EQ(dialog.View()->toPlainText(), "some notes\n");
    // With the external viewer chosen, the font button is greyed. A shown file is then copied to
    // ~tmpbr.tmp in the temp folder and opened with xdg-open, while the internal view keeps the
    // previous text.
    dialog.UseExternalViewer()->click();
    EXPECT_FALSE(dialog.SetFontButton()->isEnabled());
    dialog.ShowFile("a.KVN");
    EXPECT_EQ(dialog.View()->toPlainText(), "some notes\n");
    ASSERT_EQ(starter.programs, std::vector<std::string>{"xdg-open"});
    EXPECT_EQ(starter.lastArguments, std::vector<std::string>{temp + "~tmpbr.tmp"});
    EXPECT_EQ(test::ReadFile(temp + "~tmpbr.tmp"), "project a\n");
    dialog.Pattern()->setText("*.txt");
    dialog.close();  // the close box stores like OK
  }
  const AppSettings again = files.Reread();
  EXPECT_EQ(again.textBrowse.BrowseDefaultFilter, "*.txt");
  EXPECT_EQ(again.textBrowse.BrowseUseNotepad, 1);
  // BrowseFolder is checked in memory, after the close has stored the rest.
  EXPECT_EQ(files.settings.textBrowse.BrowseFolder, files.dataFolder);
}

// Runs only where unrtf is installed. An RTF file is shown as formatted text rather than its
// source, with the bold word in bold.
TEST_F(BrowserWindow, RichTextFileShowsFormatted) {
  if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
    GTEST_SKIP() << "unrtf is not installed (scripts/setup.sh installs it)";
  test::WriteFile(files.dataFolder + "memo.rtf", "{\\rtf1\\ansi {\\b Bold} then plain\\par second line}");
  frmTextBrow dialog(files.settings, files.store, files.recording.messages, starter, temp, {});
  dialog.show();
  dialog.ShowFile("memo.rtf");
  const QString shown = dialog.View()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Bold then plain"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("second line")));
  EXPECT_FALSE(shown.contains(QStringLiteral("\\rtf1")));
  QTextCursor cursor = dialog.View()->document()->find(QStringLiteral("Bold"));
  ASSERT_FALSE(cursor.isNull());
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  // The next file shows plain, in the view's own font.
  dialog.ShowFile("notes.txt");
  EXPECT_EQ(dialog.View()->toPlainText(), "some notes\n");
  cursor = dialog.View()->document()->find(QStringLiteral("notes"));
  ASSERT_FALSE(cursor.isNull());
  // The RTF's bold weight and font do not carry over into the next, plain file.
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
  EXPECT_EQ(cursor.charFormat().font().family(), dialog.View()->font().family());
}

// Enter on the list's only file shows it and leaves the browser open; Enter in the pattern box
// acts as OK and closes it.
TEST_F(BrowserWindow, EnterInTheFileListShowsTheFileAndKeepsTheBrowserOpen) {
  frmTextBrow dialog(files.settings, files.store, files.recording.messages, starter, temp, {});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  ASSERT_EQ(ShownFiles(dialog, {"a.KVN"}), (QStringList{"a.KVN"}));
  dialog.FileList()->setFocus();
  // Row 0 under the root is a.KVN, the only file the default pattern shows.
  dialog.FileList()->setCurrentIndex(dialog.FileModel()->index(0, 0, dialog.FileList()->rootIndex()));
  QTest::keyClick(dialog.FileList(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.View()->toPlainText(), "project a\n");
  QTest::keyClick(dialog.Pattern(), Qt::Key_Return);  // elsewhere Enter is OK
  EXPECT_FALSE(dialog.isVisible());
}

// The settings the dialogs write are the ones the running program reads, and
// the next start reads them back.
class ProgramSettings : public ::testing::Test {
protected:
  // Each test gets a fresh temporary home whose Documents folder holds the quiet start settings,
  // so the program starts without its disclaimer or update check.
  ProgramSettings() {
    QDir(home.path()).mkpath("Documents");
    test::WriteQuietStartSettings(home.path().toStdString() + "/Documents");
  }
  // The program sees the temporary home as its Documents, Desktop and home folders, and the test
  // binary as its executable. Both starts in a test use the same inputs, so the second reads what
  // the first stored.
  StartupInputs Inputs() const {
    StartupInputs inputs;
    inputs.executablePath = QCoreApplication::applicationFilePath().toStdString();
    const std::string base = home.path().toStdString();
    inputs.folderBases = FolderBases{base + "/Documents", base + "/Desktop", base};
    inputs.defaultProportionalFont = "DejaVu Sans";
    return inputs;
  }
  QTemporaryDir home;
};

// The first program lives in a block, so it is gone before the second start reads the same
// settings file.
TEST_F(ProgramSettings, OptionsAndSettingsFromTheMenusTakeEffectAndSurviveARestart) {
  {
    KovraApp program;
    program.Start(Inputs());
    // Builds the data page before the change, so its length can be compared once the module header
    // is switched off.
    program.Services().LoadOutBuf0();
    const std::string dataPageBefore = program.Services().Pages().OutBuf[0];
    // The options stand over the main window, which stays disabled until they close.
    program.Window().Action(WindowId::kOptions)->trigger();
    QDialog* dialog = program.Window().OpenedWindow(WindowId::kOptions);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(program.Window().isEnabled());
    dialog->findChild<QLineEdit*>("Text1")->setText("20");
    dialog->findChild<QLineEdit*>("Text2")->setText("120");
    // As the checks below show, Text1 and Text2 carry the plot range ends 20 and 120, and Check3
    // the module header switch.
    dialog->findChild<QCheckBox*>("Check3")->setChecked(false);
    dialog->findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(program.Window().isEnabled());
    const ProgramOptions& o = program.Environment().settings.options;
    EXPECT_EQ(o.PlotRangeMin, 20.0f);
    EXPECT_EQ(o.PlotRangeMax, 120.0f);
    EXPECT_EQ(o.PrintModuleHeader, 0);
    // The data page leaves out the module header from now on.
    program.Services().LoadOutBuf0();
    EXPECT_LT(program.Services().Pages().OutBuf[0].size(), dataPageBefore.size());

    // Built before the trigger: the settings dialog is modal, so trigger returns only after it
    // closes. The answerer's polls run in that dialog's event loop, fill it in and press OK.
    test::ModalAnswerer settings([](QWidget* dialog) {
      dialog->findChild<QCheckBox*>("chkEnableTB")->setChecked(false);
      dialog->findChild<QCheckBox*>("chkDispHist")->setChecked(true);
      dialog->findChild<QLineEdit*>("Text1")->setText("PRJ");
      dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    program.Window().Action(WindowId::kSettings)->trigger();
    // The running program takes the new settings at once: the extension, the toolbar switch, and a
    // visible history with the modified note.
    EXPECT_EQ(program.Environment().settings.settings.FileExtension, "PRJ");
    EXPECT_EQ(program.Environment().settings.settings.EnableMainMenuToolbar, 0);
    EXPECT_TRUE(program.Window().HistoryVisible());
    EXPECT_NE(program.Window().HistoryBox()->toPlainText().indexOf("Settings Modified"), -1);
  }
  // A second start with the same inputs reads the stored values back.
  KovraApp again;
  again.Start(Inputs());
  EXPECT_EQ(again.Environment().settings.options.PlotRangeMin, 20.0f);
  EXPECT_EQ(again.Environment().settings.options.PrintModuleHeader, 0);
  EXPECT_EQ(again.Environment().settings.settings.FileExtension, "PRJ");
  EXPECT_EQ(again.Environment().settings.settings.DisplayHistoryWin, 1);
}

}  // namespace
}  // namespace kovra
