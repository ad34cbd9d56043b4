// Report text in pages with headers and page numbers.
#include "app/shell/textprinter.h"

#include <cstdio>
#include <utility>

#include "app/shell/texthelpers.h"

namespace kovra {

namespace {
constexpr double kLeftTwips = 1152;
constexpr double kHeaderTopTwips = 576;
constexpr double kBodyTopTwips = 1152;
constexpr double kBottomReserveTwips = 1872;
constexpr double kLabelWidthFactor = 1.2;
}  // namespace

TextPrinter::TextPrinter(PrintSurface& surface, std::string productName, std::function<std::time_t()> clock)
    : surface_(surface), productName_(std::move(productName)), clock_(std::move(clock)) {}

bool TextPrinter::PrintText(int mode, const std::string& text) {
  switch (mode) {
    case PrintMode::kStart: {
      if (!surface_.BeginDocument()) return Fail();
      const std::time_t now = clock_ ? clock_() : std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char date[32];
      char time[32];
      std::snprintf(date, sizeof date, "%d/%d/%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
      // Only the time is zero-padded: 9 h 5 min 3 s gives "09:05:03", while the date's month and
      // day keep one digit when small.
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
      jobDate_ = date;
      jobTime_ = time;
      // Page numbering restarts here and Header moves y_ to the body top, so a printout needs
      // kStart before any kLine or kText; lines printed before it are drawn at whatever y_ the
      // previous job left.
      page_ = 1;
      Header();
      return true;
    }
    case PrintMode::kLine:
      return PrintLine(text);
    case PrintMode::kText: {
      // The text is split at LF, and a CR just before the LF is dropped, so LF and CR LF texts
      // both give one printed line per line.
      std::size_t start = 0;
      while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A last piece with no LF prints only when it is not empty: "a\nb" prints two lines, "a\n"
        // prints one, and an empty text prints nothing.
        if (end == std::string::npos) return line.empty() || PrintLine(line);  // a last line without a break
        if (!PrintLine(line)) return false;
        start = end + 1;
      }
      return true;
    }
    case PrintMode::kPageBreak:
      return NextPage(true);
    case PrintMode::kPageBreakNoHeader:
      return NextPage(false);
    case PrintMode::kEnd:
      // A failed EndDocument records the printer error through Fail, which then returns false.
      return surface_.EndDocument() || Fail();
    default:
      return true;
  }
}

bool TextPrinter::PrintLine(const std::string& text) {
  surface_.DrawText(kLeftTwips, y_, text);
  y_ += surface_.LineHeightTwips();
  // The line is drawn before the check, so the last line of a page may reach into the bottom
  // reserve; only the next line goes to a new page with a header.
  if (y_ > surface_.PageHeightTwips() - kBottomReserveTwips) return NextPage(true);
  return true;
}

bool TextPrinter::NextPage(bool header) {
  if (!surface_.NewPage()) return Fail();
  ++page_;
  // Without a header, nothing moves y_ down again, so the next line is drawn at the very top of
  // the page.
  y_ = 0;
  if (header) Header();
  return true;
}

void TextPrinter::Header() {
  surface_.SetItalic(true);
  surface_.DrawText(kLeftTwips, kHeaderTopTwips,
                    productName_ + " Version: " + VersionString(true) + ", " + jobDate_ + ", " + jobTime_);
  const std::string label = "Page: " + std::to_string(page_);
  // This right-aligns "Page: N". The measured label width is enlarged by 1.2 and subtracted from
  // the page width less the left margin.
  const double x =
      surface_.PageWidthTwips() - kLeftTwips - kLabelWidthFactor * surface_.TextWidthTwips(label);
  surface_.DrawText(x, kHeaderTopTwips, label);
  surface_.SetItalic(false);
  y_ = kBodyTopTwips;
}

// Every surface failure records the same printer error, and the false result travels back out
// through PrintText.
bool TextPrinter::Fail() {
  error_ = AppError::FromNumber(ErrorNumber::kPrinterError);
  return false;
}

}  // namespace kovra
