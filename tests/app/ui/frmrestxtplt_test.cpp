// The results window: paging, copy, print and the warnings threshold.
#include "app/ui/frmrestxtplt.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "app/ui/frmpopup.h"
#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

using test::FakeClipboard;
using test::FakePrinter;
using test::RecordingPresenter;

// Each test opens the results window over its own caller widget, using the sample report pages,
// the recording presenter, the fake printer and the fake clipboard. The QPointer turns null once
// the window is destroyed, and delete on null does nothing, so the destructor never deletes it
// twice.
class ResultsWindowTest : public ::testing::Test {
protected:
  ResultsWindowTest() : messages(presenter) { messages.DisplayHistoryWin = 1; }
  ~ResultsWindowTest() override { delete window.data(); }

  // An empty warnings text gives no warnings box at all; the first test checks this.
  void Open(const std::string& warnings = "") {
    window =
        frmResTxtPlt::Open(test::SamplePages(warnings), {messages, presenter, printer, clipboard}, &caller);
  }
  QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
  // Reads the page exactly as the user sees it in the RichTextBox1 editor.
  std::string Shown() const {
    return window->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText().toStdString();
  }
  void Click(const char* name, int times = 1) {
    for (int i = 0; i < times; ++i) Button(name)->click();
  }

  RecordingPresenter presenter;
  Messages messages;
  FakePrinter printer;
  FakeClipboard clipboard;
  QWidget caller;
  QPointer<frmResTxtPlt> window;
};

// The window opens on page 1, not page 0. It disables the caller until it closes and logs exactly
// one history line.
TEST_F(ResultsWindowTest, OpensOnPageOneWithTheCallerDisabledUntilItCloses) {
  Open();
  EXPECT_EQ(window->CurrentPage(), 1);
  EXPECT_EQ(Shown(), "page 1 line 1\npage 1 line 2\n");
  EXPECT_TRUE(Button("Command5")->isEnabled());
  EXPECT_TRUE(Button("cmdNextPage")->isEnabled());
  EXPECT_FALSE(caller.isEnabled());
  EXPECT_EQ(messages.HistoryText(), "1. Results displayed\r\n");
  window->close();
  EXPECT_TRUE(caller.isEnabled());
  EXPECT_TRUE(presenter.boxes.empty()) << "no warnings, no box";
}

// From page 1, four Next clicks reach page 5, the last page, where Next greys out. Five Previous
// (Command5) clicks then go from 5 down to 0, the first page, where Previous greys out instead.
TEST_F(ResultsWindowTest, PagingStaysWithinTheReportPages) {
  Open();
  Click("cmdNextPage", 4);
  EXPECT_EQ(window->CurrentPage(), 5);
  EXPECT_FALSE(Button("cmdNextPage")->isEnabled());
  // Enabling the button by hand shows that the window checks the page limit itself and does not
  // rely on the greyed button alone.
  window->findChild<QPushButton*>("cmdNextPage")->setEnabled(true);  // a stray press changes nothing
  Click("cmdNextPage");
  EXPECT_EQ(window->CurrentPage(), 5);
  Click("Command5", 5);
  EXPECT_EQ(window->CurrentPage(), 0);
  EXPECT_FALSE(Button("Command5")->isEnabled());
  EXPECT_TRUE(Button("cmdNextPage")->isEnabled());
  EXPECT_EQ(Shown(), "page 0 line 1\npage 0 line 2\n");
}

// Two Next clicks from page 1 land on page 3, so Copy Page clears the clipboard and puts OutBuf[3]
// on it. Copy All joins every page with no separator. The second history line runs "3copied"
// together exactly as the window writes it.
TEST_F(ResultsWindowTest, CopyPageAndCopyAll) {
  Open();
  Click("cmdNextPage", 2);
  Click("cmdCopyPage");
  EXPECT_EQ(clipboard.text, test::SamplePages().OutBuf[3]);
  EXPECT_TRUE(clipboard.cleared);
  Click("cmdCopyAll");
  std::string all;
  for (const std::string& page : test::SamplePages().OutBuf) all += page;
  EXPECT_EQ(clipboard.text, all);
  EXPECT_EQ(
      messages.HistoryText(),
      "1. Results displayed\r\n2. Output page # 3copied to clipboard\r\n3. Output copied to clipboard\r\n");
}

// Command3 logs "Current page printed" before the printer dialog, so a cancelled dialog leaves
// that line followed by "Printing aborted". Command6 sends the whole report to the printer as one
// string.
TEST_F(ResultsWindowTest, PrintingLogsFirstAndCancelPrintsNothing) {
  Open();
  printer.choose = false;
  Click("Command3");
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(messages.HistoryText(),
            "1. Results displayed\r\n2. Current page printed\r\n3. Printing aborted\r\n");
  printer.choose = true;
  Click("Command6");
  std::string all;
  for (const std::string& page : test::SamplePages().OutBuf) all += page;
  EXPECT_EQ(printer.printed, std::vector<std::string>{all});
}

// At 1024 characters the text is still below the threshold, so it goes to a plain OK box titled
// KOVRA Warnings with the full text, and nothing is logged.
TEST_F(ResultsWindowTest, WarningsBelowTheThresholdGoToAPlainMessageBox) {
  Open(std::string(1024, 'w'));
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].title, "KOVRA Warnings");
  EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kOk);
  EXPECT_EQ(presenter.boxes[0].prompt.size(), 1024u);
  EXPECT_EQ(messages.HistoryText(), "1. Results displayed\r\n") << "the warnings box is not logged";
}

// Here 1000 + 2 + 23 = 1025 characters reaches the threshold, so the modal pop-up shows the text
// instead of a box. In the pop-up each \r\n becomes \n, and the window is still on page 1
// afterwards.
TEST_F(ResultsWindowTest, WarningsFromTheThresholdOnGoToTheModalPopUp) {
  const std::string warnings = std::string(1000, 'w') + "\r\n" + std::string(23, 'x');
  ASSERT_EQ(warnings.size(), 1025u);
  std::string shownInPopUp;
  // The callback runs while the pop-up is modal, so it must read the text and click OK for Open to
  // return.
  test::ModalAnswerer answer([&](QWidget* modal) {
    ASSERT_NE(qobject_cast<frmPopUp*>(modal), nullptr);
    shownInPopUp = modal->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText().toStdString();
    modal->findChild<QPushButton*>("cmdOK")->click();
  });
  Open(warnings);
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(answer.Title(), "KOVRA Warnings");
  EXPECT_EQ(shownInPopUp, std::string(1000, 'w') + "\n" + std::string(23, 'x'));
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_EQ(window->CurrentPage(), 1);
}

// The warnings are whole paragraphs on one line each: the pop-up wraps them to its width
// so that they read without scrolling sideways.
TEST_F(ResultsWindowTest, PopUpWrapsLongWarningsToItsWidth) {
  std::string warnings;
  // The paragraph is repeated until the text passes 1100 characters, well over the pop-up
  // threshold.
  while (warnings.size() < 1100)
    warnings +=
        "C. Analysis of the KOVRA case history data base suggests that when the depth of cover "
        "is greater than 1000 ft, the risk of pillar failure is increased.\r\n\r\n";
  int sideways = -1;
  bool wraps = false;
  test::ModalAnswerer answer([&](QWidget* modal) {
    auto* text = modal->findChild<QPlainTextEdit*>("RichTextBox1");
    ASSERT_NE(text, nullptr);
    wraps = text->lineWrapMode() == QPlainTextEdit::WidgetWidth;
    // A maximum of 0 means no wrapped line is wider than the text area.
    sideways = text->horizontalScrollBar()->maximum();
    modal->findChild<QPushButton*>("cmdOK")->click();
  });
  Open(warnings);
  ASSERT_TRUE(answer.Answered());
  EXPECT_TRUE(wraps);
  EXPECT_EQ(sideways, 0);
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// Set KOVRA_UI_SNAPSHOTS to a folder to get pictures of the results window and
// of the warnings pop-up with a 1500-character warnings text.
TEST_F(ResultsWindowTest, SnapshotsForReview) {
  const QByteArray folder = qgetenv("KOVRA_UI_SNAPSHOTS");
  // The test is skipped unless the environment variable names a folder.
  if (folder.isEmpty()) GTEST_SKIP() << "no snapshot folder";
  std::string warnings;
  // The text is grown past 1500 characters so that the pop-up, not a plain box, is captured.
  while (warnings.size() < 1500)
    warnings +=
        "B. Analysis of the case history data base suggests an increased risk of pillar failure.\r\n\r\n";
  test::ModalAnswerer answer([&](QWidget* modal) {
    // The pop-up exists only while it is modal, so its picture has to be taken inside the
    // callback.
    modal->grab().save(QString(folder) + "/popup.png");
    modal->findChild<QPushButton*>("cmdOK")->click();
  });
  Open(warnings);
  window->grab().save(QString(folder) + "/results.png");
}

}  // namespace
}  // namespace kovra
