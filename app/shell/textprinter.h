// Printing of report text with page headers and page numbers, on any surface
// that can place text (the printer in the program, a recording one in tests).
//
// Positions are in twips (1440 to the inch). The header, in italics at 576
// twips from the top, reads "KOVRA-NEMBA Version: 1.1.05, 2/19/2023, 14:05:09"
// with "Page: N" on the same line near the right edge; the body starts at 1152
// twips, each line at 1152 twips from the left, and a new page begins once a
// line ends below the page height less 1872 twips.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "app/shell/apperror.h"

namespace kovra {

class PrintSurface {
public:
  virtual ~PrintSurface() = default;
  // Starts the document with the fixed-pitch 9 point printing font; false on failure.
  virtual bool BeginDocument() = 0;
  virtual double PageWidthTwips() const = 0;
  virtual double PageHeightTwips() const = 0;
  virtual double LineHeightTwips() const = 0;
  virtual double TextWidthTwips(const std::string& text) const = 0;
  virtual void SetItalic(bool italic) = 0;
  // Draws one line of text with its top at (x, y).
  virtual void DrawText(double xTwips, double yTwips, const std::string& text) = 0;
  virtual bool NewPage() = 0;
  virtual bool EndDocument() = 0;
};

// Modes of PrintText.
namespace PrintMode {
constexpr int kLine = 0;               // one line
constexpr int kStart = 1;              // start a printout: date, time, page 1, header
constexpr int kPageBreak = 2;          // new page with header
constexpr int kText = 3;               // a text of several lines
constexpr int kEnd = 4;                // end the printout and send it
constexpr int kPageBreakNoHeader = 8;  // new page without header
}  // namespace PrintMode

class TextPrinter {
public:
  // `productName` starts the header ("KOVRA-NEMBA"); `clock` gives the job's
  // date and time (the current time when empty).
  explicit TextPrinter(PrintSurface& surface, std::string productName = "KOVRA-NEMBA",
                       std::function<std::time_t()> clock = {});

  // Callers print a report with kStart, kText with the page text, then kEnd.
  // Other modes do nothing. False when the printer failed: LastError() then
  // holds the error for ReportError.
  bool PrintText(int mode, const std::string& text = "");

  int PageNumber() const { return page_; }
  const AppError& LastError() const { return error_; }
  // "m/d/yyyy" and "HH:MM:SS" of the current job.
  const std::string& JobDate() const { return jobDate_; }
  const std::string& JobTime() const { return jobTime_; }

private:
  bool PrintLine(const std::string& text);
  bool NextPage(bool header);
  void Header();
  bool Fail();

  PrintSurface& surface_;
  std::string productName_;
  std::function<std::time_t()> clock_;
  std::string jobDate_;
  std::string jobTime_;
  int page_ = 0;
  double y_ = 0;
  AppError error_;
};

}  // namespace kovra
