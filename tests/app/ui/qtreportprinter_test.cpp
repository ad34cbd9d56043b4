// Report text printed through the report printer to a PDF file, and the clipboard's line ends.
#include "app/platform/qtreportprinter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "app/platform/qtclipboard.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/scriptedfiledialogs.h"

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

// Printing to a file asks for the file at every printout, proposing a PDF named
// after the project in the documents folder, and says where it went; a cancel
// prints nothing and replaces nothing.
TEST(QtReportPrinter, PrintingToAFileAsksForTheFileEveryTime) {
  QTemporaryDir folder;
  const QString first = folder.filePath("first.pdf");
  QtReportPrinter printer("KOVRA-NEMBA");
  test::ScriptedFileDialogs dialogs;
  std::string project = "/data/panel 7.KVN";
  printer.SetFileChooser(
      &dialogs, [&project] { return project; }, folder.path().toStdString());
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  printer.Printer().setOutputFileName(first);
  test::RecordingPresenter presenter;
  Messages messages(presenter);

  dialogs.answers = {first.toStdString()};
  ASSERT_TRUE(PrintReportWithRetry(printer, messages, "page one\r\n"));
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_EQ(presenter.Prompts(),
            std::vector<std::string>{"The report was printed to the file: " + first.toStdString()});

  project = "Untitled";
  dialogs.answers = {std::nullopt};
  const qint64 sizeBefore = QFileInfo(first).size();
  EXPECT_FALSE(PrintReportWithRetry(printer, messages, "page two, much longer than page one\r\n"));
  EXPECT_EQ(QFileInfo(first).size(), sizeBefore) << "a cancelled printout replaced the last file";
  EXPECT_EQ(presenter.boxes.size(), 1u) << "a cancel is no error";

  ASSERT_EQ(dialogs.requests.size(), 2u) << "asked at every printout";
  for (const FileDialogRequest& request : dialogs.requests) {
    EXPECT_EQ(request.Kind, FileDialogKind::kSaveAs);
    EXPECT_TRUE(request.ConfirmOverwrite);
    EXPECT_EQ(request.InitialFolder, folder.path().toStdString());
    EXPECT_EQ(request.DefaultSuffix, "pdf");
  }
  EXPECT_EQ(dialogs.requests[0].FileName, "panel 7.pdf");
  EXPECT_EQ(dialogs.requests[1].FileName, "Untitled.pdf");
}

TEST(QtClipboard, CopiedTextHasTheDesktopsLineEnds) {
  QtClipboard clipboard;
  clipboard.SetText("line 1\r\nline 2\r\n", true);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "line 1\nline 2\n");
}

}  // namespace
}  // namespace kovra
