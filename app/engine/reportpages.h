// The report page store: six text pages, the last page index and the warnings text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/engine/plandrawing.h"

namespace kovra {

// Page numbers of OutBuf.
namespace ReportPage {
constexpr int kInputEcho = 0;
constexpr int kStabilityFactors = 1;
constexpr int kAMZData = 2;
constexpr int kPillarParameters = 3;
constexpr int kBarrierPillars = 4;
constexpr int kRemnantAndLeavePillars = 5;
constexpr int kCount = 6;
constexpr int kLast = kCount - 1;
// The laminated report fills pages 2 to 4 with its own tables.
constexpr int kLaminatedPillars = 2;
constexpr int kLaminatedBarrierZones = 3;
constexpr int kLaminatedRemnantZones = 4;
}  // namespace ReportPage

// Written by the report writers, shown by the results window. Every line of a
// page ends with CR LF.
struct ReportPages {
  std::array<std::string, ReportPage::kCount> OutBuf{};
  int LastOutPage = ReportPage::kLast;
  // Warnings of the last traditional report, each followed by two CR LF;
  // empty when no warning holds.
  std::string PopWarnings;
  // The record and per-row values of the run these pages report, for its plan.
  PlanRun Plan;

  // A new project: pages 1 to 5 emptied.
  void ClearResultPages() {
    for (int page = ReportPage::kStabilityFactors; page < ReportPage::kCount; ++page) OutBuf[page].clear();
  }
};

// The pages 0..LastOutPage, each after a line "=== page N ===", then a line
// "=== warnings ===" and the warnings text; marker lines end with LF, the page
// texts keep their CR LF. The listing of kovra-report.
std::string ReportListing(const ReportPages& pages);

// Length label of a unit system, " (ft)" or " (m)", and the same without its
// leading blank, "(ft)" or "(m)".
std::string LengthLabel(int units);
std::string TrimmedLengthLabel(int units);
// "DEVELOPMENT" from "Development".
std::string Capitals(std::string_view text);

// Builds one page line by line.
class PageText {
public:
  // `text` and a line end.
  void Line(std::string_view text);
  // A line made of several pieces.
  template <typename... Pieces>
  void Line(std::string_view first, const Pieces&... rest) {
    text_ += first;
    (text_.append(std::string_view(rest)), ...);
    text_ += "\r\n";
  }
  void Empty(int count = 1);
  // `text` broken into lines of at most 70 characters.
  void Wrapped(std::string_view text);
  const std::string& Text() const { return text_; }

private:
  std::string text_;
};

}  // namespace kovra
