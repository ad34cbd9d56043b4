// The Qt parameter form and description dialog mirror their widget-free rules.
#include "app/ui/frmkovraparm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/project/parameterform.h"
#include "app/project/zundafile.h"
#include "app/shell/messages.h"
#include "app/ui/frmkovradesc.h"
#include "app/ui/loadingschematic.h"
#include "app/ui/ownedwindow.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// The sample panel with no rows left and a 5 ft slab cut beside the first gob.
ProjectParms Panel() {
  ProjectParms p = test::SamplePanel();
  p.LeaveRowB = p.LeaveRowC = 0;
  p.WidthRowC = 0;
  // A nonzero first-gob slab cut is what makes the dialog refuse Row A in
  // EditsCascadeThroughTheForm.
  p.SlabcutFirstGob = 5;
  return p;
}

class ParmDialogTest : public ::testing::Test {
protected:
  ParmDialogTest() {
    // Every yes/no question is answered Yes, so the discard question asked on reject lets the form
    // close.
    recorder.yesNoAnswer = MsgResult::kYes;
    // The Parameters title gets a prefix; the tests compare only the prompt part of each recorded
    // box.
    messages.MessagePrefixes[MessageTitles::kParameters] = "Project Parameters: ";
    // The fixture's panel is loaded before any test runs, and tests may still change it before
    // Open.
    state.ProjParms = Panel();
  }
  template <typename T>
  T* Find(const char* name) {
    // The lookup is by object name, which the dialog takes from the form's field names. EXPECT
    // rather than ASSERT reports a missing name but still hands back null, so a caller that goes
    // on to use the widget asserts on its own, as EveryFieldMirrorsTheForm does.
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Type(ParmField f, const QString& text) {
    // The edit is found under the field's own name, so each ParmField needs a matching line edit.
    auto* edit = Find<QLineEdit>(std::string(FieldName(f)).c_str());
    edit->setText(text);
    // setText alone does not emit textEdited, which Qt sends only for user edits. Emitting it by
    // hand reaches whatever the dialog connected to user edits, as a keystroke would, so the form
    // recomputes its dependent fields.
    emit edit->textEdited(text);
  }
  // Shown on its tab page, whichever page is in front.
  bool Shown(QWidget* w) {
    // isVisible is false for every widget on a page behind the front tab. Checking visibility
    // against the page that holds the widget asks only whether the widget and its parents up to
    // that page are shown.
    auto* tabs = Find<QTabWidget>("SSTab1");
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(w)) return w->isVisibleTo(tabs->widget(page));
    // A widget on no page, such as a command button, is judged against the dialog itself.
    return w->isVisibleTo(dialog.get());
  }
  bool Shown(const char* name) { return Shown(Find<QWidget>(name)); }

  // Every message box the dialog raises is recorded here with its prompt, and yes/no questions get
  // yesNoAnswer back.
  test::RecordingPresenter recorder;
  Messages messages{recorder};
  ProjectState state;
  // Null until Open. Find and Shown dereference it, so every fixture test that looks up a widget
  // calls Open first.
  std::unique_ptr<frmKOVRAParm> dialog;
  void Open() {
    // The dialog reads state when it is built, so tests change state.ProjParms before calling
    // Open. It is shown at once so that visibility and focus checks work.
    dialog = std::make_unique<frmKOVRAParm>(state, messages, ParameterFormOptions{}, ResultsCommand{});
    dialog->show();
  }
};

TEST_F(ParmDialogTest, EveryFieldMirrorsTheForm) {
  Open();
  // The loop walks every ParmField by index from 0 to kParmFieldCount - 1, comparing each edit
  // with the widget-free form's text and visibility.
  for (int i = 0; i < kParmFieldCount; ++i) {
    const auto f = static_cast<ParmField>(i);
    auto* edit = Find<QLineEdit>(std::string(FieldName(f)).c_str());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), dialog->Form().Field(f).text) << FieldName(f);
    // The check is visibility relative to the edit's parent rather than isVisible, so fields on
    // tab pages that are not in front still count as shown when the form says they are.
    EXPECT_EQ(edit->isVisibleTo(edit->parentWidget()), dialog->Form().Field(f).visible) << FieldName(f);
  }
  // The remaining controls are not keyed by ParmField, so only their presence is checked.
  for (const char* name :
       {"Combo1", "chkEqual", "chkAMZ", "chkArch", "chkRowA", "chkRowD", "optAnal3", "optNemba2", "Text10",
        "Picture2", "cmdCopyClip", "cmdResults", "cmdView", "cmdHelp", "cmdCancel", "cmdOK"})
    EXPECT_NE(dialog->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "Entry height (ft)");
  EXPECT_EQ(Find<QLabel>("Label7")->text(), "In situ coal strength (psi)");
  EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "4");
  EXPECT_EQ(Find<QLineEdit>("Text10")->text(), "39.9");
  // A whole strength is written with a trailing point, so 900 shows as "900.".
  EXPECT_EQ(Find<QLineEdit>("txtCoalStrength")->text(), "900.");
  EXPECT_TRUE(Find<QRadioButton>("optAnal2")->isChecked());
  EXPECT_TRUE(Find<QPushButton>("cmdView")->isEnabled());
  // The schematic the picture draws is read back through a dynamic Qt property.
  EXPECT_EQ(Find<QWidget>("Picture2")->property("schematicIndex").toInt(), 5);
}

TEST_F(ParmDialogTest, EditsCascadeThroughTheForm) {
  Open();
  // Typing the depth alone, without OK, rewrites the derived AMZ breadth and arch factor boxes.
  Type(ParmField::DepthCover, "500");
  EXPECT_EQ(Find<QLineEdit>("txtBreadthAMZ")->text(), "112");
  EXPECT_EQ(Find<QLineEdit>("txtArchFactor")->text(), "0.79");  // 1 - 0.28 ln(500 / 240) = 0.7945
  // With the fixture's 5 ft slab cut, ticking Row A is refused: the box stays clear and a message
  // is recorded.
  Find<QCheckBox>("chkRowA")->click();
  EXPECT_FALSE(Find<QCheckBox>("chkRowA")->isChecked()) << "refused with a slab cut";
  EXPECT_EQ(recorder.boxes.back().prompt,
            "Cannot leave Row A pillars when a slab cut is taken from the first side barrier");
  // Choosing loading condition 3 brings up the second-gob frame and the Row D box.
  Find<QRadioButton>("optAnal3")->click();
  EXPECT_TRUE(Shown("fraSecond"));
  EXPECT_TRUE(Shown("chkRowD"));
  // Condition 0 hides the active and bleeder frames and sets the schematic index to 0.
  Find<QRadioButton>("optAnal0")->click();
  EXPECT_FALSE(Shown("fraActive"));
  EXPECT_FALSE(Shown("fraBleeder"));
  EXPECT_EQ(Find<QWidget>("Picture2")->property("schematicIndex").toInt(), 0);
}

TEST_F(ParmDialogTest, FailedCheckSelectsItsTabAndKeepsFormOpen) {
  Open();
  QSignalSpy closed(dialog.get(), &frmKOVRAParm::closed);
  // A zero unit weight fails the check that OK runs.
  Type(ParmField::UnitWeight, "0");
  Find<QPushButton>("cmdOK")->click();
  EXPECT_EQ(recorder.boxes.back().prompt, "Invalid overburden unit weight");
  // The failure brings tab 1, the page holding the unit weight, to the front and records the edit
  // as the form's focus target.
  EXPECT_EQ(Find<QTabWidget>("SSTab1")->currentIndex(), 1);
  EXPECT_EQ(dialog->Form().FocusTarget(), "txtUnitWeight");
  EXPECT_TRUE(dialog->isVisible());
  // A failed check emits no closed signal, so the owner keeps the form.
  EXPECT_EQ(closed.count(), 0);

  // Once the value is valid, OK emits closed(true) once, hides the dialog and writes the value
  // into the project state.
  Type(ParmField::UnitWeight, "160");
  Find<QPushButton>("cmdOK")->click();
  ASSERT_EQ(closed.count(), 1);
  EXPECT_TRUE(closed.at(0).at(0).toBool());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(state.ProjParms.UnitWeight, 160);
}

// Hiding the page that holds the focus moves the focus on, which leaves a field while the
// tab widget is half way through its switch; the tab shown and the page shown must agree.
TEST_F(ParmDialogTest, SwitchingTabsFromAFocusedFieldShowsTheChosenPage) {
  Open();
  // Focus moves only inside an active window, so the test waits for activation before focusing the
  // field.
  QApplication::setActiveWindow(dialog.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  auto* tabs = Find<QTabWidget>("SSTab1");
  // The tab bar's index is set rather than the QTabWidget's, which follows the same path as a
  // click.
  tabs->tabBar()->setCurrentIndex(1);
  Find<QLineEdit>("txtCoalStrength")->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(Find<QLineEdit>("txtCoalStrength")->hasFocus());

  tabs->tabBar()->setCurrentIndex(2);  // what a click on the "Retreat" tab does
  // The bar, the widget's current index, the page that is visible and the form's own Tab must all
  // agree on 2.
  EXPECT_EQ(tabs->tabBar()->currentIndex(), 2);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(tabs->widget(2)->isVisible());
  EXPECT_FALSE(tabs->widget(1)->isVisible());
  EXPECT_EQ(dialog->Form().Tab(), 2);
}

TEST_F(ParmDialogTest, EscapeDiscardsAfterAsking) {
  Open();
  QSignalSpy closed(dialog.get(), &frmKOVRAParm::closed);
  // After an edit, reject asks before discarding. The recorder answers Yes, so closed(false)
  // follows, and the state keeps the sample panel's entry height of 7.
  Type(ParmField::EntryHeight, "9");
  dialog->reject();
  EXPECT_EQ(recorder.boxes.back().prompt, "Changes in Input Data will be discarded. Proceed?");
  ASSERT_EQ(closed.count(), 1);
  EXPECT_FALSE(closed.at(0).at(0).toBool());
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);
}

TEST_F(ParmDialogTest, OpenedFormDisablesItsOwnerUntilClosed) {
  QWidget owner;
  // The button is a child of the owner, so it shows whether disabling the owner reaches its
  // controls.
  auto* menu = new QPushButton(&owner);
  owner.show();
  std::vector<bool> closedWith;
  int onClosed = 0;
  // QPointer clears itself when the form is deleted, which lets the test see the deferred
  // deletion.
  QPointer<frmKOVRAParm> form =
      new frmKOVRAParm(state, messages, ParameterFormOptions{}, ResultsCommand{}, nullptr);
  QObject::connect(form, &frmKOVRAParm::closed,
                   [&closedWith](bool accepted) { closedWith.push_back(accepted); });
  // The callback is expected to run once the form has closed.
  OpenOverOwner(form, &owner, [&onClosed] { ++onClosed; });
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_TRUE(form->isEnabled());
  form->accept();
  EXPECT_EQ(closedWith, std::vector<bool>{true});
  // A deleteLater posts a DeferredDelete event. Delivering posted events of that type deletes the
  // form without running an event loop; after that the owner is enabled again and the callback has
  // run once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(onClosed, 1);
}

// Run by the test below in a child process whose offscreen screen is 800 x 600: there the
// form once came up taller than the screen and lost its command row at the bottom.
TEST_F(ParmDialogTest, FitsSmallScreenBody) {
  // The body only runs in the child process, where FitsSmallScreen sets this variable and the
  // small offscreen screen.
  if (qgetenv("KOVRA_SMALL_SCREEN_CHILD").isEmpty()) GTEST_SKIP() << "run by FitsSmallScreen";
  state.ProjParms.LoadingCondition = 3;  // the tallest Retreat page
  Open();
  const QRect area = dialog->screen()->availableGeometry();
  // This confirms that the child really got the configured 600-pixel-high screen.
  ASSERT_EQ(area.height(), 600);
  // frameGeometry includes the window frame, so the whole window must fit in the available area.
  EXPECT_TRUE(area.contains(dialog->frameGeometry())) << dialog->height() << " high";
  const QRect ok = Find<QPushButton>("cmdOK")->geometry();
  // The OK button's bottom edge, mapped to screen coordinates, must lie on the screen.
  EXPECT_LE(dialog->mapToGlobal(ok.bottomLeft()).y(), area.bottom());
}

TEST(ParmDialogScreenTest, FitsSmallScreen) {
  test::ScratchFolder folder;
  const QString config = QString::fromStdString((folder.Path() / "screen.json").string());
  // The offscreen platform reads this JSON. It describes one 800 x 600 screen, with
  // windowFrameMargins turned off.
  test::WriteFile(config.toStdString(),
                  R"({"windowFrameMargins": false,
                      "screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600}]})");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen plugin takes its screen layout from the configfile argument.
  env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  env.insert("KOVRA_SMALL_SCREEN_CHILD", "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The child is this same test binary, filtered so that only the body test runs.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ParmDialogTest.FitsSmallScreenBody"});
  // The child gets up to 60000 ms to finish.
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // Exit code 0 alone would also hold if the body were skipped. The line counting one passed test
  // shows that the body ran and passed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Set KOVRA_FORM_SNAPSHOTS to a folder to get a picture of every tab and loading condition.
TEST_F(ParmDialogTest, SnapshotsForReview) {
  const QByteArray folder = qgetenv("KOVRA_FORM_SNAPSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "no snapshot folder";
  // Leaving Row B pillars puts Row B's widgets into the pictures.
  state.ProjParms.LeaveRowB = 1;
  Open();
  auto* tabs = Find<QTabWidget>("SSTab1");
  for (int tab = 0; tab < 3; ++tab) {
    tabs->setCurrentIndex(tab);
    // Each tab page's picture is of the whole dialog, saved as tab0.png to tab2.png.
    dialog->grab().save(QDir(QString::fromUtf8(folder)).filePath(QStringLiteral("tab%1.png").arg(tab)));
  }
  for (int lc = 0; lc < 4; ++lc) {
    // The option clicks happen with tab 2 still in front from the loop above, so lc0.png to
    // lc3.png show the Retreat page under each loading condition.
    Find<QRadioButton>(QStringLiteral("optAnal%1").arg(lc).toLatin1().constData())->click();
    dialog->grab().save(QDir(QString::fromUtf8(folder)).filePath(QStringLiteral("lc%1.png").arg(lc)));
  }
}

TEST(DescDialogTest, UnitsLockedOnceProjectHasData) {
  test::RecordingPresenter recorder;
  recorder.yesNoAnswer = MsgResult::kYes;
  Messages messages{recorder};
  ProjectState state;
  // Once a project has data, its units are locked: the metric option is disabled and Option1_0
  // stays checked.
  state.ProjectHasData = true;
  frmKOVRADesc dialog(state, messages);
  auto* metric = dialog.findChild<QRadioButton*>("Option1_1");
  ASSERT_NE(metric, nullptr);
  EXPECT_FALSE(metric->isEnabled());
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("Option1_0")->isChecked());
  dialog.findChild<QLineEdit*>("Text1")->setText("Mine B");
  // Command4 ends the dialog with kNextForm, writes the title back, and leaves Units at 0.
  dialog.findChild<QPushButton*>("Command4")->click();
  EXPECT_EQ(dialog.result(), frmKOVRADesc::kNextForm);
  EXPECT_EQ(state.ProjectTitle, "Mine B");
  EXPECT_EQ(state.Units, 0);
}

TEST(DescDialogTest, NewProjectMayChooseMetric) {
  test::RecordingPresenter recorder;
  recorder.yesNoAnswer = MsgResult::kYes;
  Messages messages{recorder};
  ProjectState state;
  frmKOVRADesc dialog(state, messages);
  // Units may still change for a new project.
  dialog.findChild<QRadioButton*>("Option1_1")->click();
  // Command2 stores Units 1 and marks the project as having data.
  dialog.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(state.Units, 1);
  EXPECT_TRUE(state.ProjectHasData);
}

// Tab leaves the description for the unit options, as the dialog's tab order says, instead of
// typing a tab character into the description.
TEST(DescDialogTest, TabMovesOnFromTheDescription) {
  test::RecordingPresenter recorder;
  Messages messages{recorder};
  ProjectState state;
  frmKOVRADesc dialog(state, messages);
  dialog.show();
  // Key events reach the focused widget only once the window is active.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* description = dialog.findChild<QPlainTextEdit*>("Text2");
  ASSERT_NE(description, nullptr);
  description->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(description, "Seam B");
  QTest::keyClick(description, Qt::Key_Tab);
  // The text is unchanged, so the Tab key was not inserted, and the focus has moved to Option1_0.
  EXPECT_EQ(description->toPlainText(), "Seam B");
  EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QRadioButton*>("Option1_0"));
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// A sibling project whose stored arch factor or AMZ breadth the form recomputes
// is not changed by the user: Cancel on the untouched form closes without asking.
TEST_F(ParmDialogTest, UntouchedImportCancelsWithoutAsking) {
  // The sample project is read from the test data folder, and its parameters replace the fixture's
  // panel.
  const ProjectReadResult read =
      ReadZundaFile(test::ReadFile(std::string(KOVRA_TEST_DATA) + "/project/zunda_sample.ZND"), 0);
  ASSERT_TRUE(read.Document);
  state.ProjParms = read.Document->Parms;
  Open();
  // Boxes shown while opening are counted first, so that only a box raised by reject would make a
  // difference.
  const std::size_t boxes = recorder.boxes.size();
  dialog->reject();
  // No new box was recorded, so reject closed without the discard question.
  EXPECT_EQ(recorder.boxes.size(), boxes);
}

// Ticking a bleeder row shows its width in room kept for it: the boxes below and the
// schematic stay under the pointer, and unticking takes nothing back.
TEST_F(ParmDialogTest, TickingARowLeavesTheRowsBelowInPlace) {
  // Condition 3 together with a second gob of extent and barrier 100 makes both the Row C and Row
  // D boxes available, as the ASSERT below confirms.
  state.ProjParms.LoadingCondition = 3;
  state.ProjParms.ExtentSecondGob = state.ProjParms.BarrierSecondGob = 100;
  Open();
  // Tab 2 is the Retreat page, which holds the row boxes.
  Find<QTabWidget>("SSTab1")->setCurrentIndex(2);
  auto* rowC = Find<QCheckBox>("chkRowC");
  auto* rowD = Find<QCheckBox>("chkRowD");
  auto* schematic = dialog->findChild<LoadingSchematic*>();
  ASSERT_NE(schematic, nullptr);
  ASSERT_TRUE(rowC->isVisible() && rowC->isEnabled() && rowD->isVisible() && rowD->isEnabled());
  ASSERT_FALSE(rowC->isChecked() || rowD->isChecked());
  // Pending events are processed first so that layout changes from the click settle; the position
  // is then mapped into dialog coordinates.
  const auto where = [&](QWidget* w) {
    QApplication::processEvents();
    return QRect(w->mapTo(dialog.get(), QPoint()), w->size());
  };
  const QRect rowDBefore = where(rowD);
  const QRect schematicBefore = where(schematic);
  // Rows C and D are ticked and then unticked. After each click the width label shows exactly when
  // its box is ticked, and neither Row D's box nor the schematic moves.
  for (QCheckBox* box : {rowC, rowD, rowC, rowD}) {
    box->click();
    const char* name = box == rowC ? "lblwidRowC" : "lblwidRowD";
    EXPECT_EQ(Shown(name), box->isChecked()) << name;
    EXPECT_EQ(where(rowD), rowDBefore) << "after " << box->objectName().toStdString();
    EXPECT_EQ(where(schematic), schematicBefore) << "after " << box->objectName().toStdString();
  }
}

}  // namespace
}  // namespace kovra
