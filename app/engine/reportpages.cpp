// Line building of the report pages.
#include "app/engine/reportpages.h"

#include <cctype>

#include "app/shell/labeltables.h"
#include "app/shell/texthelpers.h"

namespace kovra {

std::string ReportListing(const ReportPages& pages) {
  std::string listing;
  // The loop stops at LastOutPage or at the last stored page, whichever comes first, so a
  // LastOutPage above 5 still lists pages 0 to 5 and a negative one lists none; the warnings block
  // is always appended, empty or not.
  for (int page = ReportPage::kInputEcho; page <= pages.LastOutPage && page < ReportPage::kCount; ++page)
    listing += "=== page " + std::to_string(page) + " ===\n" + pages.OutBuf[page];
  return listing + "=== warnings ===\n" + pages.PopWarnings;
}

std::string LengthLabel(int units) {
  return std::string(UnitLabels[units == kUnitsMetric ? kUnitsMetric : kUnitsEnglish][UnitQuantity::kLength]);
}

std::string TrimmedLengthLabel(int units) {
  return LengthLabel(units).substr(1);
}

std::string Capitals(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char keeps negative char values out of std::toupper, where they would be
  // undefined.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

void PageText::Line(std::string_view text) {
  text_ += text;
  text_ += kLineBreak;
}

void PageText::Empty(int count) {
  for (int i = 0; i < count; ++i) text_ += kLineBreak;
}

void PageText::Wrapped(std::string_view text) {
  text_ += ShortenText(text, kReportWrapWidth);
}

}  // namespace kovra
