// Import of the sibling program's project files.
#include "app/project/zundafile.h"

#include <gtest/gtest.h>

#include <string>

#include "projectfiletestdata.h"

namespace kovra {
namespace {

using test::ReadFixture;

// Returns a copy of text with only the first occurrence of from replaced. When from is missing it
// records a non-fatal failure naming it and returns the text unchanged, so a fixture edit that
// drops the pattern shows up instead of quietly testing the unaltered file.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ZundaFileTest, ReadsThePanelBlockAfterTheExactMarker) {
  // The 7 passed in comes back as Spare, a field the file does not hold, so the test can tell
  // values read from the file from values the caller supplied.
  const ProjectReadResult read = ReadZundaFile(ReadFixture("zunda_sample.ZND"), 7);
  ASSERT_TRUE(read.Document) << read.Error.Line << ": " << read.Error.Reason;
  const ProjectDocument& d = *read.Document;
  EXPECT_EQ(d.Units, 1);
  EXPECT_EQ(d.ProjectTitle, "Zunda Sample");
  // The description keeps its CRLF line ending rather than having it stripped.
  EXPECT_EQ(d.ProjectDescription, "multi-seam\r\n");
  const ProjectParms& p = d.Parms;
  EXPECT_EQ(p.EntryHeight, 2);
  EXPECT_EQ(p.DepthCover, 300);
  EXPECT_EQ(p.XcutAngle, 90);
  EXPECT_EQ(p.EntryWidth, 5.5);
  EXPECT_EQ(p.XcutSpacing, 24);
  EXPECT_EQ(p.NumberEntries, 3);
  // EntryCenters is read from index 1. With NumberEntries 3, the fixture gives 24 and 24 for the
  // first two and 0 for the third.
  EXPECT_EQ(p.EntryCenters[1], 24);
  EXPECT_EQ(p.EntryCenters[2], 24);
  EXPECT_EQ(p.EntryCenters[3], 0);
  EXPECT_EQ(p.CoalStrength, 6.21);
  EXPECT_EQ(p.UnitWeight, 25.45);
  EXPECT_EQ(p.BreadthAMZ, 48);
  EXPECT_EQ(p.AutoAMZ, 1);
  // Comparing against 0.6f means the field must equal 0.6 rounded to float precision, not the
  // double nearest 0.6.
  EXPECT_EQ(p.ArchFactor, 0.6f);  // before AutoArch in this layout
  EXPECT_EQ(p.AutoArch, 1);
  EXPECT_EQ(p.LoadingCondition, 1);
  EXPECT_EQ(p.ExtentActiveGob, 150);
  EXPECT_EQ(p.ExtentFirstGob, 300);
  EXPECT_EQ(p.BarrierFirstGob, 30);
  EXPECT_EQ(p.LeaveRowC, 1);
  EXPECT_EQ(p.WidthRowC, 12.2f);
  EXPECT_EQ(p.OverburdenModel, 0);  // not in the file
  EXPECT_EQ(p.Spare, 7);            // not in the file: kept
}

TEST(ZundaFileTest, UnitsOutsideZeroOneImportAsEnglish) {
  // The units value is the first field after the ZUNDA_103 line. Changing it from 1 to 3 still
  // imports, and the result is 0.
  const auto read =
      ReadZundaFile(ReplaceFirst(ReadFixture("zunda_sample.ZND"), "ZUNDA_103\r\n 1 ", "ZUNDA_103\r\n 3 "), 0);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->Units, 0);
}

TEST(ZundaFileTest, RefusedFiles) {
  const std::string good = ReadFixture("zunda_sample.ZND");
  const std::string cases[] = {
      ReplaceFirst(good, "ZUNDA_103", "ZUNDA_104"),
      ReplaceFirst(good, "ZUNDA_103", "KOVRA_603"),
      ReplaceFirst(good, "\r\n##KOVRA START##\r\n",
                   "\r\nno marker\r\n"),  // only the marker with a blank is left
      ReplaceFirst(good, " 0.6 \r\n 1 \r\n 1 ", " 0.6 \r\n 1 \r\n 5 "),  // loading condition 5
      ReplaceFirst(good, " 3 \r\n24\r\n24", " 11 \r\n24\r\n24"),         // 11 entries
      good.substr(0, good.find("150\r\n")),                              // ends inside the block
      ReplaceFirst(good, "150\r\n", "1.797693134862315e308\r\n"),        // saved, it would not reopen
  };
  // Each case changes a single thing in the good fixture: the version tag, the program tag, the
  // start marker, the loading condition, the entry count, a file cut short inside the block, or a
  // value near the double maximum. Every one must produce no document.
  for (const std::string& text : cases) EXPECT_FALSE(ReadZundaFile(text, 0).Document) << text;
}

}  // namespace
}  // namespace kovra
