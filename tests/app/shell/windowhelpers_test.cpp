// Caption, placement, option-button arrays, font choice and paged printing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/fontchoice.h"
#include "app/shell/messages.h"
#include "app/shell/textprinter.h"
#include "app/shell/windowlayout.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

// A path over 50 characters keeps its first 10 and last 37 characters with "..." between them. So
// a 51-character path loses exactly the four 'b's, and the 60-character path loses 13; a false
// third argument appends '*'.
TEST(MainCaptionTest, ShortensLongNamesAndMarksUnsavedProjects) {
  const std::string sixty = "/home/user/Documents/MyHalvestrom/KOVRA-NEMBA/panel-0001.KVN";
  ASSERT_EQ(sixty.size(), 60u);
  EXPECT_EQ(MainCaption("KOVRA-NEMBA", sixty, true),
            "KOVRA-NEMBA: /home/user...Halvestrom/KOVRA-NEMBA/panel-0001.KVN");
  const std::string fifty(50, 'n');
  EXPECT_EQ(MainCaption("T", fifty, true), "T: " + fifty);
  const std::string fiftyOne = std::string(10, 'a') + std::string(4, 'b') + std::string(37, 'c');
  EXPECT_EQ(MainCaption("T", fiftyOne, true), "T: " + std::string(10, 'a') + "..." + std::string(37, 'c'));
  EXPECT_EQ(MainCaption("T", "Untitled", false), "T: Untitled*");
}

// Centring in 1000 by 800 gives left (1000 - 400) / 2 = 300 and top (800 - 200) / 2 = 300. A form
// taller (1000) or wider (1200) than the screen is placed at 0 rather than at a negative offset.
TEST(PlacementTest, CentresAndKeepsOnScreen) {
  EXPECT_EQ(CenterForm(1000, 800, 400, 1000).left, 300);
  EXPECT_EQ(CenterForm(1000, 800, 400, 1000).top, 0);
  EXPECT_EQ(CenterForm(1000, 800, 400, 200).top, 300);
  EXPECT_EQ(CenterForm(1000, 800, 1200, 200).left, 0);
  EXPECT_EQ(PicturePosition(9000, 7000, 3000, 2000).top, 2000);
  const Box box = HistoryBoxArea(9000, 7000);
  EXPECT_EQ(box.top, 5800);
  EXPECT_EQ(box.width, 9000);
  EXPECT_EQ(VersionLabelPosition(9000, 800, true, 400).top, 400);
  EXPECT_EQ(VersionLabelPosition(9000, 800, false, 400).left, 8200);
  // The version caption carries a trailing blank.
  EXPECT_EQ(VersionLabelCaption(), "1.1.05 ");
}

// With no button set, GetArrayIndex returns the given default (0). SetArrayIndex with an index
// past the end returns false, leaves the buttons as they were and shows one internal-error box
// through Messages.
TEST(OptionArrayTest, GetAndSet) {
  RecordingPresenter presenter;
  Messages messages(presenter);
  std::vector<bool> buttons(4, false);
  EXPECT_EQ(GetArrayIndex(buttons, 0), 0);
  EXPECT_TRUE(SetArrayIndex(buttons, 2, messages));
  EXPECT_EQ(GetArrayIndex(buttons), 2);
  EXPECT_FALSE(SetArrayIndex(buttons, 5, messages));
  EXPECT_EQ(buttons, (std::vector<bool>{false, false, true, false}));
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Internal Error: SetArrayIndex. Check input/form data.");
}

// FontInstalled returns the index of the family matched regardless of case, or -1. ChooseFont
// returns the installed family in its own spelling, or the fallback name when no candidate is
// installed.
TEST(FontChoiceTest, FindsCandidatesWithoutRegardToCase) {
  const std::vector<std::string> families = {"DejaVu Math TeX Gyre", "dejavu sans", "Liberation Mono"};
  EXPECT_EQ(FontInstalled("DEJAVU SANS", families), 1);
  EXPECT_EQ(FontInstalled("Arial", families), -1);
  EXPECT_EQ(ChooseFont(kProportionalFontCandidates, families, "Sans"), "dejavu sans");
  EXPECT_EQ(ChooseFont(kFixedFontCandidates, families, "Monospace"), "Liberation Mono");
  EXPECT_EQ(ChooseFont(kFixedFontCandidates, {"Foo"}, "Monospace"), "Monospace");
}

// A letter-size page (12240 x 15840 twips) with 240-twip lines and 100-twip characters.
class RecordingSurface : public PrintSurface {
public:
  // Each drawn text keeps the page it landed on and whether italic was on; the tests tell headers
  // from body text by the italic flag alone.
  struct Drawn {
    int page;
    double x;
    double y;
    std::string text;
    bool italic;
  };
  bool BeginDocument() override { return begun = true; }
  double PageWidthTwips() const override { return 12240; }
  double PageHeightTwips() const override { return 15840; }
  double LineHeightTwips() const override { return 240; }
  // At 100 twips per character, "Page: 1" is 700 twips wide, the width used for the right-hand
  // header below.
  double TextWidthTwips(const std::string& text) const override { return 100.0 * text.size(); }
  void SetItalic(bool on) override { italic = on; }
  void DrawText(double x, double y, const std::string& text) override {
    drawn.push_back({page, x, y, text, italic});
  }
  // The page count advances even when NewPage is made to fail.
  bool NewPage() override {
    ++page;
    return !failNewPage;
  }
  bool EndDocument() override { return ended = true; }

  std::vector<Drawn> drawn;
  int page = 1;
  bool italic = false;
  bool begun = false;
  bool ended = false;
  bool failNewPage = false;
};

// With tm_isdst set to -1, mktime decides daylight saving itself, so the fixed local time reads
// back with the same hour in any time zone.
std::time_t FixedTime() {
  std::tm t{};
  t.tm_year = 2023 - 1900;
  t.tm_mon = 1;
  t.tm_mday = 9;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Lines are joined with CR LF, and the last line gets one only when finalBreak is set.
std::string Lines(int count, bool finalBreak) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "Line " + std::to_string(i) + (i < count || finalBreak ? "\r\n" : "");
  return text;
}

TEST(TextPrinterTest, BreaksPagesAfterLine54WithHeaders) {
  RecordingSurface surface;
  TextPrinter printer(surface, "KOVRA-NEMBA", FixedTime);
  ASSERT_TRUE(printer.PrintText(PrintMode::kStart));
  ASSERT_TRUE(printer.PrintText(PrintMode::kText, Lines(100, true)));
  ASSERT_TRUE(printer.PrintText(PrintMode::kEnd));
  EXPECT_TRUE(surface.begun);
  EXPECT_TRUE(surface.ended);
  EXPECT_EQ(printer.JobDate(), "2/9/2023");
  EXPECT_EQ(printer.JobTime(), "07:05:03");

  std::vector<RecordingSurface::Drawn> headers;
  std::vector<RecordingSurface::Drawn> body;
  for (const auto& d : surface.drawn) (d.italic ? headers : body).push_back(d);
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[0].text, "KOVRA-NEMBA Version: 1.1.05, 2/9/2023, 07:05:03");
  EXPECT_EQ(headers[0].x, 1152);
  EXPECT_EQ(headers[0].y, 576);
  EXPECT_EQ(headers[1].text, "Page: 1");
  EXPECT_DOUBLE_EQ(headers[1].x, 12240 - 1152 - 1.2 * 700);
  EXPECT_EQ(headers[3].text, "Page: 2");
  EXPECT_EQ(headers[3].page, 2);

  ASSERT_EQ(body.size(), 100u);
  EXPECT_EQ(body[0].y, 1152);
  EXPECT_EQ(body[53].text, "Line 54");
  EXPECT_EQ(body[53].page, 1);
  EXPECT_EQ(body[54].text, "Line 55");
  EXPECT_EQ(body[54].page, 2);
  EXPECT_EQ(body[54].y, 1152);
  EXPECT_EQ(printer.PageNumber(), 2);
}

// Text without a final break still prints its last line, and a trailing CR LF adds no empty line.
// Unknown mode 7 draws nothing, kPageBreakNoHeader moves to page 2 without drawing, and kPageBreak
// draws the next page's header.
TEST(TextPrinterTest, LastLineWithoutBreakIsPrintedAndModesBehave) {
  RecordingSurface surface;
  TextPrinter printer(surface, "KOVRA-NEMBA", FixedTime);
  printer.PrintText(PrintMode::kStart);
  printer.PrintText(PrintMode::kText, Lines(3, false));
  EXPECT_EQ(surface.drawn.back().text, "Line 3");
  const std::size_t drawn = surface.drawn.size();
  printer.PrintText(PrintMode::kText, "a\r\n");
  EXPECT_EQ(surface.drawn.size(), drawn + 1);  // no extra empty line
  printer.PrintText(7, "ignored");
  EXPECT_EQ(surface.drawn.size(), drawn + 1);
  printer.PrintText(PrintMode::kPageBreakNoHeader);
  EXPECT_EQ(surface.drawn.size(), drawn + 1);
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.PrintText(PrintMode::kPageBreak);
  EXPECT_EQ(surface.drawn.back().text, "Page: 3");
}

TEST(TextPrinterTest, PrinterFailureGivesAPrinterError) {
  RecordingSurface surface;
  surface.failNewPage = true;
  TextPrinter printer(surface, "KOVRA-NEMBA", FixedTime);
  printer.PrintText(PrintMode::kStart);
  EXPECT_FALSE(printer.PrintText(PrintMode::kText, Lines(60, true)));
  EXPECT_EQ(printer.LastError().number, 482);
  EXPECT_EQ(ErrorClass(printer.LastError().number), 0);  // offered for Retry
}

}  // namespace
}  // namespace kovra
