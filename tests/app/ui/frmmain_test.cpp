// The main window: its menus, the close prompt's answers and the windows it opens.
#include "app/ui/frmmain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <set>
#include <tuple>

#include "app/platform/qtmessagepresenter.h"
#include "app/ui/ownedwindow.h"
#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

using test::FakeClipboard;
using test::FakeMainServices;
using test::FakePrinter;

// The window is built lazily by Window(), so a test can set services, settings or openers first
// and have them read at Load.
class MainWindowTest : public ::testing::Test {
protected:
  // With history display on from the start, lines written before the window exists are kept.
  MainWindowTest() : messages(presenter) { messages.DisplayHistoryWin = 1; }

  frmMain& Window() {
    if (!window) {
      // The window gets fake services, printer and clipboard, and the real presenter.
      window = std::make_unique<frmMain>(services, WindowServices{messages, presenter, printer, clipboard},
                                         openers);
      // With the presenter parented to the window, message boxes have a parent from the first one.
      presenter.SetParent(window.get());
      // Load runs before show, so the settings and menus are in place when the window appears.
      window->Load();
      window->show();
    }
    return *window;
  }
  QAction* Action(const QString& name) { return Window().findChild<QAction*>(name); }

  // Closes the window, answering the save question with `button`.
  void CloseAnswering(QMessageBox::StandardButton button) {
    // The lambda is given the modal widget that close raises; it must be a QMessageBox, and the
    // chosen button is clicked.
    test::ModalAnswerer answer([button](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      box->button(button)->click();
    });
    // Closing an unsaved project raises the save question that the answerer handles.
    Window().close();
  }

  FakeMainServices services;
  QtMessagePresenter presenter;
  Messages messages;
  FakePrinter printer;
  FakeClipboard clipboard;
  // The map is empty unless a test installs a maker, as the Options and Parameters tests do.
  WindowOpenerMap openers;
  // Null until the first call to Window().
  std::unique_ptr<frmMain> window;
};

void ExpectMenuFollowsTable(const QMenu& menu, const MenuTable& table) {
  const QList<QAction*> actions = menu.actions();
  // ASSERT_GE allows actions beyond the table's rows; only the table's rows are compared, in
  // order.
  ASSERT_GE(actions.size(), static_cast<int>(table.items.size())) << menu.objectName().toStdString();
  for (int index = 0; index < static_cast<int>(table.items.size()); ++index) {
    const MenuItem& item = table.items[index];
    // Each failure is labelled with the menu's name and the row index.
    SCOPED_TRACE(std::string(table.objectName) + " " + std::to_string(index));
    EXPECT_EQ(actions[index]->isSeparator(), item.IsSeparator());
    if (item.IsSeparator()) continue;
    EXPECT_EQ(actions[index]->text().toStdString(), item.caption);
    // The shortcut is compared as its portable text form.
    EXPECT_EQ(actions[index]->shortcut().toString().toStdString(), item.shortcut);
  }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInIndexOrder) {
  const QList<QAction*> headings = Window().menuBar()->actions();
  // The menu bar must hold exactly five headings, in caption order.
  ASSERT_EQ(headings.size(), 5);
  const std::vector<std::string> captions{"&File", "&Input", "&Output", "&Utilities", "&Help"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(headings[i]->text().toStdString(), captions[i]);
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuFile"), MainMenus::File());
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuEdit"), MainMenus::Edit());
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuCalc"), MainMenus::Calc());
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuCalcGraf"), MainMenus::CalcGraf());
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuUtil"), MainMenus::Util());
  ExpectMenuFollowsTable(*Window().findChild<QMenu*>("mnuHelp"), MainMenus::Help());
  // The third item of Calc must open the Graph sub-menu.
  EXPECT_EQ(Window().findChild<QMenu*>("mnuCalc")->actions()[2]->menu(),
            Window().findChild<QMenu*>("mnuCalcGraf"))
      << "the Graph sub-menu stands under its heading";
  EXPECT_EQ(Window().Action(Command::kSave)->text(), "&Save ") << "the Save caption ends in a blank";
}

// Every item of every menu, and every heading of the menu bar, has its own key
// letter: one, and no other item of its menu shares it.
TEST_F(MainWindowTest, EveryMenuItemHasAMnemonicOfItsOwn) {
  // The bar's headings are treated as one menu, and each named QMenu adds another; unnamed menus
  // are skipped.
  std::vector<std::pair<std::string, QList<QAction*>>> menus{{"menu bar", Window().menuBar()->actions()}};
  for (const QMenu* menu : Window().findChildren<QMenu*>())
    if (!menu->objectName().isEmpty()) menus.emplace_back(menu->objectName().toStdString(), menu->actions());
  // Seven: the menu bar plus the six named menus compared in MenusHoldTheirItemsInIndexOrder.
  ASSERT_EQ(menus.size(), 7u);
  for (const auto& [name, actions] : menus) {
    std::set<QChar> used;
    for (const QAction* action : actions) {
      // Recent-file entries are skipped, since their text is a file path.
      if (action->isSeparator() || action->objectName().startsWith("mnuFileArray")) continue;
      const QChar key = test::KeyLetter(action->text());
      EXPECT_FALSE(key.isNull()) << name << ": \"" << action->text().toStdString() << "\" has no key letter";
      // std::set::insert returns false in second when the letter is already taken in this menu.
      EXPECT_TRUE(used.insert(key).second)
          << name << ": \"" << action->text().toStdString() << "\" shares its key letter";
    }
  }
}

// The print button shows a printer, not the magnifier of a preview.
TEST_F(MainWindowTest, ThePrintButtonIsNoPreviewPicture) {
  // Both icons are drawn at 24 x 24 and converted to one pixel format, so they differ only if
  // their pixels differ.
  const QImage print = Action("Toolbar1_3")->icon().pixmap(24, 24).toImage();
  const QImage preview =
      Window().style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24).toImage();
  EXPECT_FALSE(print.isNull());
  EXPECT_NE(print.convertToFormat(QImage::Format_ARGB32), preview.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(MainWindowTest, MenuActionsRunTheCommandOfTheirRow) {
  // Toggling hides the history box, changes the caption to Restore and disables copying the
  // history.
  Window().Action(Command::kToggleHistory)->trigger();
  EXPECT_TRUE(Window().findChild<QPlainTextEdit*>("txtMain")->isHidden());
  EXPECT_EQ(Window().Action(Command::kToggleHistory)->text(), "Restore History &Window");
  EXPECT_FALSE(Window().Action(Command::kCopyHistory)->isEnabled());
  // The menu item and the toolbar button each print once through the fake printer.
  Window().Action(Command::kPrint)->trigger();
  EXPECT_EQ(printer.printed.size(), 1u);
  Action("Toolbar1_3")->trigger();
  EXPECT_EQ(printer.printed.size(), 2u);
}

TEST_F(MainWindowTest, HistoryLinesAppearInTheHistoryBox) {
  // This line is written before Window() builds the window.
  messages.AddHistoryLine("Saving default settings to file: /home/u/KOVRA-NEMBA.INI");
  auto* box = Window().findChild<QPlainTextEdit*>("txtMain");
  EXPECT_EQ(box->toPlainText().toStdString(), "1. Saving default settings to file: /home/u/KOVRA-NEMBA.INI\n")
      << "lines written before the window existed are shown too";
  // Later lines are numbered on and appended. The box ends each line with "\n", while HistoryText
  // uses "\r\n".
  messages.AddHistoryLine("Opening: /data/a.KVN");
  EXPECT_EQ(box->toPlainText().toStdString(),
            "1. Saving default settings to file: /home/u/KOVRA-NEMBA.INI\n2. Opening: /data/a.KVN\n");
}

TEST_F(MainWindowTest, HistoryOffHidesTheBoxAndDisablesItsItemsFromTheStart) {
  // The window follows the settings given by services, read when Window() first builds it.
  services.settings.DisplayHistoryWin = 0;
  EXPECT_TRUE(Window().findChild<QPlainTextEdit*>("txtMain")->isHidden());
  for (Command command : {Command::kClearHistory, Command::kToggleHistory, Command::kCopyHistory})
    EXPECT_FALSE(Window().Action(command)->isEnabled()) << Window().Action(command)->text().toStdString();
  EXPECT_EQ(Window().findChild<QLabel*>("lblVer")->text(), "6.0.03 ");
}

TEST_F(MainWindowTest, RecentFilesAreListedAndOpenedFromTheFileMenu) {
  // mnuFileArray_0 is the separator before the recent list and is hidden while the list is empty.
  EXPECT_FALSE(Action("mnuFileArray_0")->isVisible()) << "no recent files, no separator";
  services.recent = {"/data/one.KVN", "/data/two.KVN"};
  // RefreshRecentMenu reads services.recent again.
  Window().RefreshRecentMenu();
  EXPECT_TRUE(Action("mnuFileArray_0")->isVisible());
  // The files start at index 1, so the second file is mnuFileArray_2.
  EXPECT_EQ(Action("mnuFileArray_2")->text(), "/data/two.KVN");
  Action("mnuFileArray_2")->trigger();
  // Triggering the entry hands its path to the services.
  EXPECT_TRUE(services.Called("OpenRecentFile /data/two.KVN"));
}

TEST_F(MainWindowTest, StabilityFactorsOpenTheResultsWindowOverADisabledMainWindow) {
  // Opening the results disables the main window and shows page 1; Command1 closes them and
  // enables the main window again.
  Window().Action(Command::kStabilityFactors)->trigger();
  ASSERT_NE(Window().ResultsWindow(), nullptr);
  EXPECT_FALSE(Window().isEnabled());
  EXPECT_EQ(Window().ResultsWindow()->CurrentPage(), 1);
  Window().ResultsWindow()->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(Window().isEnabled());
}

TEST_F(MainWindowTest, PrintPreviewShowsTheDataPageAndCopiesIt) {
  // The window is built before the answerer is set up, so the first modal the answerer meets is
  // the preview.
  Window();
  std::vector<std::string> renderedWhileOpen;
  test::ModalAnswerer answer([&](QWidget* modal) {
    // The rendered pages are copied while the preview is still open.
    renderedWhileOpen = printer.rendered;
    // Command2 copies the page and Command1 closes the preview, as the clipboard and the history
    // lines below show.
    modal->findChild<QPushButton*>("Command2")->click();
    modal->findChild<QPushButton*>("Command1")->click();
  });
  Window().Action(Command::kPrintPreview)->trigger();
  EXPECT_EQ(answer.Title(), "Print Preview");
  const std::string page0 = "input echo of depth 0.000000\r\n";
  EXPECT_EQ(renderedWhileOpen, std::vector<std::string>{page0});
  EXPECT_EQ(clipboard.text, page0);
  // History text joins its numbered lines with "\r\n".
  EXPECT_EQ(messages.HistoryText(), "1. Preview displayed\r\n2. Output copied to clipboard\r\n");
}

TEST_F(MainWindowTest, PrintPreviewOpensAtThePageWidthAndZooms) {
  Window();
  // The mode starts as CustomZoom, so a preview that never opens fails the FitToWidth check.
  QPrintPreviewWidget::ZoomMode opened = QPrintPreviewWidget::CustomZoom;
  qreal before = 0, zoomedIn = 0;
  test::ModalAnswerer answer([&](QWidget* modal) {
    auto* preview = modal->findChild<QPrintPreviewWidget*>("ppwPage0");
    ASSERT_NE(preview, nullptr);
    opened = preview->zoomMode();
    before = preview->zoomFactor();
    modal->findChild<QPushButton*>("cmdZoomIn")->click();
    zoomedIn = preview->zoomFactor();
    modal->findChild<QPushButton*>("Command1")->click();
  });
  Window().Action(Command::kPrintPreview)->trigger();
  EXPECT_EQ(opened, QPrintPreviewWidget::FitToWidth);
  EXPECT_GT(zoomedIn, before);
}

TEST_F(MainWindowTest, CancelAtTheClosePromptKeepsTheProgramOpen) {
  // With the project marked unsaved, closing asks the save question.
  services.saved = false;
  CloseAnswering(QMessageBox::Cancel);
  EXPECT_TRUE(Window().isVisible());
  // Cancel stops the close before the recent-file section is written.
  EXPECT_FALSE(services.Called("SaveRecentFileSection"));
}

TEST_F(MainWindowTest, NoAtTheClosePromptClosesWithoutSaving) {
  services.saved = false;
  CloseAnswering(QMessageBox::No);
  EXPECT_FALSE(Window().isVisible());
  // No closes without saving, but the recent-file section and the decimal separator are still
  // handled.
  EXPECT_FALSE(services.Called("FileMenuSave 0"));
  EXPECT_TRUE(services.Called("SaveRecentFileSection"));
  EXPECT_TRUE(services.Called("RestoreDecimalSeparator"));
}

TEST_F(MainWindowTest, YesSavesAndAFailedSaveKeepsTheProgramOpen) {
  services.saved = false;
  // The first Yes tries a save that fails, so the window stays open. The second close asks again,
  // and after a successful save it closes and adds the file to the recent list.
  services.saveResult = false;
  CloseAnswering(QMessageBox::Yes);
  EXPECT_TRUE(Window().isVisible());
  services.saveResult = true;
  CloseAnswering(QMessageBox::Yes);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(services.Called("AddRecentFile Untitled"));
}

// The close box of a main window disabled by the results: no question, nothing
// closes, and the results window is brought forward.
TEST_F(MainWindowTest, CloseBoxDoesNothingWhileTheResultsWindowIsOpen) {
  services.saved = false;
  Window().Action(Command::kStabilityFactors)->trigger();
  QPointer<frmResTxtPlt> results = Window().ResultsWindow();
  ASSERT_NE(results, nullptr);
  Window().close();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(results->isVisible());
  EXPECT_FALSE(services.Called("SaveRecentFileSection"));
  // The loop polls up to 100 times at 10 ms, about a second, for the desktop to activate the
  // results.
  for (int wait = 0; wait < 100 && QApplication::activeWindow() != results.data(); ++wait)
    QTest::qWait(10);  // activation is the desktop's, a moment later
  EXPECT_EQ(QApplication::activeWindow(), results.data());
  results->close();
  EXPECT_TRUE(Window().isEnabled());
}

// Which window a box belongs to and which button Enter presses, drawn by the
// real presenter: the window in use (the main window, a form over it, the
// results over either) is the parent, and style 256 makes No the default.
// Closing the main window while a long task runs under a window over it (the
// workbook import) stops the task first; once the task has ended, the window
// over it goes and the program closes the normal way.
TEST_F(MainWindowTest, ClosingDuringAStoppableTaskStopsItFirstThenCloses) {
  // A plain QDialog is enough to have a window open over the main window.
  openers[WindowId::kOptions].make = [](QWidget*) { return new QDialog; };
  Window().OpenWindow(WindowId::kOptions, Opening::kOverOwner);
  QPointer<QDialog> over = Window().OpenedWindow(WindowId::kOptions);
  ASSERT_NE(over, nullptr);
  int stops = 0;
  // The returned id names this task's registration, and the callback is the stop request.
  const StoppableTaskId task = Window().StartStoppableTask([&stops] { ++stops; });
  Window().close();
  // Close asks the task to stop once and leaves the window open until the task ends.
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(Window().isVisible()) << "the task is still on its way out";
  // Ending the task lets the pending close go ahead. The window hides a little later, so the test
  // waits up to 2 s.
  Window().EndStoppableTask(task);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Window().isVisible(); }, 2000));
  // The window over the main window was handed to deleteLater, so delivering DeferredDelete events
  // removes it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(over.isNull());
}

// Without a close request the task's end changes nothing.
TEST_F(MainWindowTest, AStoppableTaskThatEndsByItselfLeavesTheWindowOpen) {
  int stops = 0;
  // The task starts and ends at once with no close requested, so its stop callback never runs.
  Window().EndStoppableTask(Window().StartStoppableTask([&stops] { ++stops; }));
  QApplication::processEvents();
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(Window().isVisible());
}

// Each task has a registration of its own: a second task that ends (a refused
// second run) leaves the first registered, the close stops every task still
// running, and the window closes only once the last of them has ended.
TEST_F(MainWindowTest, EveryStoppableTaskKeepsItsOwnRegistration) {
  std::vector<std::string> stopped;
  const StoppableTaskId first = Window().StartStoppableTask([&] { stopped.emplace_back("first"); });
  // Ending the refused task removes only its own registration, and the first stays registered.
  Window().EndStoppableTask(Window().StartStoppableTask([&] { stopped.emplace_back("refused"); }));
  const StoppableTaskId third = Window().StartStoppableTask([&] { stopped.emplace_back("third"); });
  Window().close();
  EXPECT_EQ(stopped, (std::vector<std::string>{"first", "third"}));
  Window().EndStoppableTask(third);
  QApplication::processEvents();
  EXPECT_TRUE(Window().isVisible()) << "the first task still runs";
  // While a close is pending, a newly started task is told to stop at once.
  const StoppableTaskId late = Window().StartStoppableTask([&] { stopped.emplace_back("late"); });
  EXPECT_EQ(stopped.back(), "late") << "a task started while the window waits to close stops at once";
  Window().EndStoppableTask(first);
  Window().EndStoppableTask(late);
  // The close finishes only after both remaining tasks have ended.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Window().isVisible(); }, 2000));
}

// The style passed to ShowMessage and the button expected to be the default.
struct BoxCase {
  const char* name;
  int style;
  QMessageBox::StandardButton defaultButton;
};

struct WindowCase {
  const char* name;
  int depth;  // 0 the main window, 1 results over it, 2 a form over it, 3 results over the form
};

// The suite runs every window depth against every box style: 4 x 5 = 20 cases.
class BoxParentTest : public MainWindowTest,
                      public ::testing::WithParamInterface<std::tuple<WindowCase, BoxCase>> {};

TEST_P(BoxParentTest, BoxSitsOnTheWindowInUseWithItsDefaultButton) {
  const auto& [where, box] = GetParam();
  // Opening the results needs pages to show.
  services.pages = test::SamplePages();
  QPointer<QWidget> form;
  // The form is titled "form" so that a wrong parent is named in the failure message.
  openers[WindowId::kParameters].make = [](QWidget*) {
    auto* dialog = new QDialog;
    dialog->setWindowTitle("form");
    return dialog;
  };
  Window().activateWindow();
  QWidget* expected = &Window();
  // Each depth opens its windows in turn, and the window opened last is the expected parent.
  if (where.depth == 1) {
    Window().OpenResults(services.pages, ResultsOrigin::kMainWindow);
    expected = Window().ResultsWindow();
  } else if (where.depth >= 2) {
    Window().OpenWindow(WindowId::kParameters, Opening::kOverOwner);
    form = Window().OpenedWindow(WindowId::kParameters);
    expected = form;
    if (where.depth == 3) {
      Window().OpenResults(services.pages, ResultsOrigin::kParameterForm);
      expected = Window().ResultsWindow();
    }
  }
  QWidget* parent = nullptr;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  bool focused = false;
  test::ModalAnswerer answer([&](QWidget* modal) {
    auto* shown = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(shown, nullptr);
    parent = shown->parentWidget();
    defaultButton = shown->standardButton(shown->defaultButton());
    // The box's own focus widget: whether the box window is already active is the desktop's timing.
    focused = shown->defaultButton() && shown->focusWidget() == shown->defaultButton();
    // reject closes the box without pressing any of its buttons.
    shown->reject();
  });
  messages.ShowMessage("A question", box.style);
  EXPECT_EQ(parent, expected) << "shown over " << (parent ? parent->windowTitle().toStdString() : "nothing");
  EXPECT_EQ(defaultButton, box.defaultButton);
  EXPECT_TRUE(focused) << "the default button has the focus";
  // The results window and the form are removed so that they do not outlive the case; deleting a
  // null QPointer's data at depths 0 and 1 does nothing.
  Window().DeleteResultsWindow();
  delete form.data();
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndBoxes, BoxParentTest,
    ::testing::Combine(
        ::testing::Values(WindowCase{"Main", 0}, WindowCase{"Results", 1}, WindowCase{"Form", 2},
                          WindowCase{"ResultsOverForm", 3}),
        ::testing::Values(
            BoxCase{"Message", MsgStyle::kOk, QMessageBox::Ok},
            BoxCase{"YesNo", MsgStyle::kYesNo | MsgStyle::kQuestion, QMessageBox::Yes},
            BoxCase{"YesNoNoDefault", MsgStyle::kYesNo | MsgStyle::kQuestion | 256, QMessageBox::No},
            BoxCase{"YesNoCancelNoDefault", MsgStyle::kYesNoCancel | 256, QMessageBox::No},
            BoxCase{"RetryCancelCancelDefault", MsgStyle::kRetryCancel | 256, QMessageBox::Cancel})),
    [](const auto& info) {
      // Each case is named by both parts, for example "Form_YesNo".
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace kovra
