// A report printed through QPrinter to a PDF file, read back with pdftotext.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/platform/qtprintsurface.h"
#include "app/shell/textprinter.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Converts the PDF with pdftotext -layout into a text file beside it and returns that text. On a
// failed command it returns an empty string, which then fails every search below.
std::string PdfText(const fs::path& pdf) {
  const fs::path txt = pdf.string() + ".txt";
  const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(txt);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PdfPrintTest, PagesCarryHeaderAndNumbers) {
  if (std::system("command -v pdftotext > /dev/null") != 0) GTEST_SKIP() << "pdftotext is not installed";
  // The process id in the name keeps runs that happen at the same time from writing the same file.
  const fs::path pdf = fs::temp_directory_path() / ("kovra-print-" + std::to_string(::getpid()) + ".pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QtPrintSurface surface(printer);
    TextPrinter textPrinter(surface);
    std::string report;
    // A hundred lines ended by CRLF are more than one Letter page holds, so a second page, with
    // its header and number, must appear.
    for (int i = 1; i <= 100; ++i) report += "Report line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(textPrinter.PrintText(PrintMode::kStart));
    ASSERT_TRUE(textPrinter.PrintText(PrintMode::kText, report));
    ASSERT_TRUE(textPrinter.PrintText(PrintMode::kEnd));
    EXPECT_GE(textPrinter.PageNumber(), 2);
  }
  // The printer and the surface are out of scope before the file is read.
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("KOVRA-NEMBA Version: 1.1.05"), std::string::npos) << text;
  EXPECT_NE(text.find("Page: 1"), std::string::npos);
  EXPECT_NE(text.find("Page: 2"), std::string::npos);
  EXPECT_NE(text.find("Report line 1\n"), std::string::npos);
  EXPECT_NE(text.find("Report line 100"), std::string::npos);
  EXPECT_LT(text.find("Report line 50"), text.find("Page: 2"));
  fs::remove(pdf);
  fs::remove(pdf.string() + ".txt");
}

}  // namespace
}  // namespace kovra
