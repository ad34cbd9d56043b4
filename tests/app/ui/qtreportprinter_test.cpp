// Report text printed through the report printer to a PDF file.
#include "app/platform/qtreportprinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace kovra
