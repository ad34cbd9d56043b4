// Report text printed through the report printer to a PDF file, and the clipboard's line ends.
#include "app/platform/qtreportprinter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>

#include "app/platform/qtclipboard.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

TEST(QtReportPrinter, PrintsTheTextWithPageHeadersToAPdfFile) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("report.pdf");
  QtReportPrinter printer("KOVRA-NEMBA");
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  printer.Printer().setOutputFileName(pdf);
  std::string text;
  for (int line = 1; line <= 100; ++line) text += "report line " + std::to_string(line) + "\r\n";
  ASSERT_TRUE(printer.PrintReport(text));

  QProcess toText;
  toText.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(toText.waitForFinished(10000));
  const QString printed = QString::fromUtf8(toText.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("KOVRA-NEMBA Version: ")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Page: 1"));
  EXPECT_TRUE(printed.contains("Page: 2")) << "100 lines do not fit on one page";
  EXPECT_TRUE(printed.contains("report line 100"));
  EXPECT_LT(printed.indexOf("report line 1\n"), printed.indexOf("report line 100"));
}

TEST(PrintFileProposal, EveryPrintoutProposesAFileOfItsOwnAfterTheProject) {
  struct Case {
    Printout printout;
    const char* project;
    const char* file;
  };
  const Case cases[] = {
      {Printout::kReport, "/data/panel 7.KVN", "/docs/panel 7.pdf"},
      {Printout::kPlan, "/data/panel 7.KVN", "/docs/panel 7-plan.pdf"},
      {Printout::kGraph, "/data/panel 7.KVN", "/docs/panel 7-graph.pdf"},
      {Printout::kReport, "Untitled", "/docs/Untitled.pdf"},
      {Printout::kPlan, "", "/docs/Untitled-plan.pdf"},
      {Printout::kGraph, "  /data/seam.b.KVN  ", "/docs/seam.b-graph.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintFileProposal(c.printout, c.project, "/docs"), c.file) << c.project;
}

// Accepts the printer dialog as it stands; when it asks before replacing its
// file, `replace` answers that question (and a "No" then cancels the dialog).
// Counts the questions.
class PrinterDialogAnswerer {
public:
  PrinterDialogAnswerer(bool replace, int& nQuestions)
      : answerer_([replace, &nQuestions](QWidget* dialog) {
          QString file;
          if (auto* line = dialog->findChild<QLineEdit*>("filename")) file = line->text();
          auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
          ASSERT_NE(printDialog, nullptr) << "not the printer dialog";
          std::optional<test::ModalAnswerer> question;
          if (QFile::exists(file))
            question.emplace([replace, &nQuestions](QWidget* box) {
              ++nQuestions;
              auto* message = qobject_cast<QMessageBox*>(box);
              ASSERT_NE(message, nullptr);
              message->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
          // As the user does: the dialog checks its file when its button is pressed.
          auto* buttons = printDialog->findChild<QDialogButtonBox*>();
          ASSERT_NE(buttons, nullptr);
          buttons->button(QDialogButtonBox::Ok)->click();
          if (printDialog->isVisible()) printDialog->reject();
        }) {}

private:
  test::ModalAnswerer answerer_;
};

// Printing the report to a file shows the printer dialog at every printout,
// proposing a PDF named after the project in the documents folder; a file that
// is there is replaced after the dialog's one question and no other, and the
// user is told where it went.
TEST(QtReportPrinter, PrintingToAFileAsksOnceBeforeReplacingAFile) {
  QTemporaryDir folder;
  const std::string proposed = folder.filePath("panel 7.pdf").toStdString();
  QtReportPrinter printer("KOVRA-NEMBA");
  printer.SetFileProposal([] { return std::string("/data/panel 7.KVN"); }, folder.path().toStdString());
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  printer.Printer().setOutputFileName(folder.filePath("last.pdf"));
  test::RecordingPresenter presenter;
  Messages messages(presenter);
  int nQuestions = 0;
  {
    PrinterDialogAnswerer dialog(true, nQuestions);  // a new file: no question
    ASSERT_TRUE(PrintReportWithRetry(printer, messages, "page one\r\n"));
  }
  EXPECT_EQ(nQuestions, 0);
  ASSERT_TRUE(QFile::exists(QString::fromStdString(proposed)));
  const qint64 firstSize = QFileInfo(QString::fromStdString(proposed)).size();
  {
    PrinterDialogAnswerer dialog(false, nQuestions);  // the same file: one question, answered No
    EXPECT_FALSE(PrintReportWithRetry(printer, messages, "page two, much longer than page one\r\n"));
  }
  EXPECT_EQ(nQuestions, 1);
  EXPECT_EQ(QFileInfo(QString::fromStdString(proposed)).size(), firstSize) << "replaced against the answer";
  {
    PrinterDialogAnswerer dialog(true, nQuestions);  // asked again and answered Yes
    EXPECT_TRUE(printer.ChoosePrinter());  // the results window's road: the dialog, then the printout
    ASSERT_TRUE(PrintReportWithRetry(printer, messages, "page two, much longer than page one\r\n"));
  }
  EXPECT_EQ(nQuestions, 2);
  EXPECT_NE(QFileInfo(QString::fromStdString(proposed)).size(), firstSize);
  EXPECT_EQ(presenter.Prompts(),
            std::vector<std::string>(2, "The report was printed to the file: " + proposed));
}

TEST(QtClipboard, CopiedTextHasTheDesktopsLineEnds) {
  QtClipboard clipboard;
  clipboard.SetText("line 1\r\nline 2\r\n", true);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "line 1\nline 2\n");
}

}  // namespace
}  // namespace kovra
