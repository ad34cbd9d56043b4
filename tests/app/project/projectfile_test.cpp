// The project file: every version tag, the exact layout written, refusals and the description block.
#include "app/project/projectfile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "app/project/projectstate.h"
#include "projectfiletestdata.h"

namespace kovra {
namespace {

using test::ReadFixture;
using test::SampleDocument;

// Lines of a CR LF text, 1-based access through index - 1.
std::vector<std::string> Lines(const std::string& text) {
  // Splits only at CR LF. Any text after the last CR LF is dropped, so every kept line had its
  // terminator.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Appends lineEnd after every line, including the last, so Join(Lines(t)) returns t whenever t
// ends in CR LF.
std::string Join(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += line + lineEnd;
  return text;
}

// One fixture per file version tag: the fixture name, the version the reader must report, and an
// edit turning the sample's parameters into what that tag can hold.
struct TagCase {
  const char* file;
  int version;
  void (*adjust)(ProjectParms&);  // differences from the sample as the newest tag holds it
};

class EveryVersionTag : public ::testing::TestWithParam<TagCase> {};

// Reads each fixture with 7 as the Spare to keep and checks it against the adjusted sample. It
// then writes the result and reads it again, showing the writer always uses the newest tag and
// loses nothing the reader returned.
TEST_P(EveryVersionTag, ReadsTheSamplePanelAndWritesItBackAsNewestTag) {
  const TagCase& c = GetParam();
  const ProjectReadResult read = ReadProjectFile(ReadFixture(c.file), 7);
  ASSERT_TRUE(read.Document) << read.Error.Line << ": " << read.Error.Reason;
  ProjectDocument expected = SampleDocument();
  expected.FileVersion = c.version;
  expected.Parms.Spare = c.version >= 51 ? 0 : 7;  // older files keep the Spare held before
  c.adjust(expected.Parms);
  EXPECT_EQ(read.Document->Parms, expected.Parms);
  EXPECT_EQ(read.Document->FileVersion, c.version);
  EXPECT_EQ(read.Document->Units, 0);
  EXPECT_EQ(read.Document->ProjectTitle, "Sample Mine");
  EXPECT_EQ(read.Document->ProjectDescription, "Panel 3 North\r\n");

  const std::string written = WriteProjectFile(*read.Document);
  EXPECT_EQ(written.substr(0, 11), "KOVRA_603\r\n");
  // This read passes 99 instead of 7, yet the parameters still match the first read. So a
  // newest-tag file supplies its own Spare rather than taking it from this argument.
  const ProjectReadResult again = ReadProjectFile(written, 99);
  ASSERT_TRUE(again.Document) << again.Error.Reason;
  EXPECT_EQ(again.Document->Parms, read.Document->Parms);
  EXPECT_EQ(again.Document->ProjectDescription, read.Document->ProjectDescription);
}

// The name generator turns each version into a test name such as "v54".
INSTANTIATE_TEST_SUITE_P(ProjectFile, EveryVersionTag,
                         ::testing::Values(TagCase{"sample_603.KVN", 54, [](ProjectParms&) {}},
                                           TagCase{"sample_602.KVN", 53, [](ProjectParms&) {}},
                                           // no AutoArch (stays 1), no rows and widths
                                           TagCase{"sample_601.KVN", 52,
                                                   [](ProjectParms& p) {
                                                     p.LeaveRowB = p.LeaveRowC = 0;
                                                     p.WidthRowC = 0;
                                                   }},
                                           // as 601, and no arch factor either
                                           TagCase{"sample_501.KVN", 51,
                                                   [](ProjectParms& p) {
                                                     p.LeaveRowB = p.LeaveRowC = 0;
                                                     p.WidthRowC = 0;
                                                     // An absent arch factor reads as 1.0, not zero.
                                                     p.ArchFactor = 1.0f;
                                                   }},
                                           TagCase{"sample_500.KVN", 50,
                                                   [](ProjectParms& p) {
                                                     p.LeaveRowB = p.LeaveRowC = 0;
                                                     p.WidthRowC = 0;
                                                     p.ArchFactor = 1.0f;
                                                   }}),
                         [](const auto& info) {
                           return std::string("v") + std::to_string(info.param.version);
                         });

// The description is set without a line end; the writer adds the CR LF that the reader later
// returns as part of the text.
TEST(ProjectFileWriter, WritesTheSamplePanelLineForLine) {
  ProjectDocument d = SampleDocument();
  d.ProjectDescription = "Panel 3 North";
  // The fixture was written by hand from the file layout: 40 lines, angle third,
  // arch factor " 0.6 ", the single 40.3 with 7 digits.
  EXPECT_EQ(WriteProjectFile(d), ReadFixture("sample_603.KVN"));
}

// NewProjectParms(0) supplies the English defaults. The count is of CR LF terminated lines as
// split by Lines.
TEST(ProjectFileWriter, NewEnglishProjectIs38Lines) {
  ProjectDocument d;
  d.ProjectTitle = "T";
  d.Parms = NewProjectParms(0);
  const std::string written = WriteProjectFile(d);
  EXPECT_EQ(written, ReadFixture("new_english_603.KVN"));
  EXPECT_EQ(Lines(written).size(), 38u);
}

// Metric defaults are written unrounded, with at most 15 significant digits. For example, the
// default strength becomes 6.20528317809783 MPa at index 13, and the unit weight appears at index
// 14.
TEST(ProjectFileWriter, NewMetricProjectKeepsFifteenDigits) {
  ProjectDocument d;
  d.Units = 1;
  d.Parms = NewProjectParms(1);
  const auto lines = Lines(WriteProjectFile(d));
  // Index 1 is the units flag, written in integer form.
  EXPECT_EQ(lines[1], " 1 ");
  EXPECT_EQ(lines[13], "6.20528317809783");
  EXPECT_EQ(lines[14], "25.446482633743");
}

TEST(ProjectFileWriter, NumberForms) {
  EXPECT_EQ(IntegerForm(0), " 0 ");
  EXPECT_EQ(IntegerForm(12), " 12 ");
  EXPECT_EQ(IntegerForm(-3), "-3 ");
  EXPECT_EQ(PrintedSingleForm(1.0f), " 1 ");
  EXPECT_EQ(PrintedSingleForm(0.85f), " 0.85 ");
  EXPECT_EQ(PrintedSingleForm(0.6004074f), " 0.6004074 ");
  EXPECT_EQ(DecimalForm(12.5), "12.5");
  EXPECT_EQ(DecimalForm(0.25), "0.25");
  EXPECT_EQ(DecimalForm(40.3f), "40.3");
}

// A numeric facet with "," as decimal mark, installed as the program-wide C++ locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// Writing and reading run under a comma-decimal C++ global locale and, where installed, a comma C
// numeric locale. Both are restored before any assertion, so a failed ASSERT cannot return early
// and leave later tests under the comma locale.
TEST(ProjectFileWriter, DecimalMarkIsAPointUnderACommaLocale) {
  // std::locale takes ownership of a facet created with new, so nothing deletes it here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // setlocale with nullptr only queries. The returned text is copied at once because a later
  // setlocale call may overwrite it.
  const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when installed; the C++ facet alone is enough otherwise
  ProjectDocument d = SampleDocument();
  d.Parms.EntryHeight = 12.5;
  const std::string written = WriteProjectFile(d);
  const ProjectReadResult read = ReadProjectFile(written, 0);
  std::setlocale(LC_NUMERIC, previousC.c_str());
  std::locale::global(previous);

  const auto lines = Lines(written);
  // In the sample layout, index 6 is the entry height, 22 the arch factor and 38 the row C width.
  EXPECT_EQ(lines[6], "12.5");
  EXPECT_EQ(lines[22], " 0.6 ");
  EXPECT_EQ(lines[38], "40.3");
  EXPECT_EQ(written.find(','), std::string::npos);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->Parms.EntryHeight, 12.5);
}

// Each case edits the sample file's lines (1-based numbers as in the fixture).
struct RefusalCase {
  const char* name;
  void (*edit)(std::vector<std::string>&);
};

class RefusedFile : public ::testing::TestWithParam<RefusalCase> {};

// Each edit must make the reader return no document, together with a positive error line and a
// non-empty reason.
TEST_P(RefusedFile, IsNotReadAtAll) {
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  GetParam().edit(lines);
  const ProjectReadResult read = ReadProjectFile(Join(lines), 0);
  EXPECT_FALSE(read.Document);
  EXPECT_GT(read.Error.Line, 0);
  EXPECT_FALSE(read.Error.Reason.empty());
}

// Indexes are 0-based: 0 is the tag line, 7 the depth cover, 11 the entry count and 20 the loading
// condition. The cases cover the tag, truncation, malformed numbers, entry counts, loading
// conditions and values too large to save.
INSTANTIATE_TEST_SUITE_P(
    ProjectFile, RefusedFile,
    ::testing::Values(RefusalCase{"LowerCaseTag", [](auto& l) { l[0] = "kovra_603"; }},
                      RefusalCase{"UnknownTag", [](auto& l) { l[0] = "KOVRA_604"; }},
                      RefusalCase{"EmptyFirstLine", [](auto& l) { l[0] = ""; }},
                      RefusalCase{"SiblingTag", [](auto& l) { l[0] = "ZUNDA_103"; }},
                      RefusalCase{"CutAfterLine30", [](auto& l) { l.resize(30); }},
                      RefusalCase{"CutInsideDescription", [](auto& l) { l.resize(5); }},
                      RefusalCase{"NotANumber", [](auto& l) { l[7] = "abc"; }},
                      RefusalCase{"NumberWithJunk", [](auto& l) { l[7] = "1000ft"; }},
                      RefusalCase{"FractionalEntryCount", [](auto& l) { l[11] = " 2.5 "; }},
                      RefusalCase{"ElevenEntries",
                                  [](auto& l) {
                                    // Eleven entries need ten centres, and the sample has three.
                                    // Inserting seven more keeps the rest aligned, so only the
                                    // count itself is refused.
                                    l[11] = " 11 ";
                                    l.insert(l.begin() + 12, 7, "80");
                                  }},
                      RefusalCase{"NegativeEntryCount", [](auto& l) { l[11] = "-2 "; }},
                      RefusalCase{"LoadingCondition7", [](auto& l) { l[20] = " 7 "; }},
                      RefusalCase{"LoadingConditionNegative", [](auto& l) { l[20] = "-1 "; }},
                      RefusalCase{"InfiniteValue", [](auto& l) { l[7] = "inf"; }},
                      // Saved with 15 digits it would read back as infinity.
                      RefusalCase{"LargestDouble", [](auto& l) { l[7] = "1.7976931348623157e308"; }},
                      RefusalCase{"NegativeLargestDouble", [](auto& l) { l[7] = "-1.797693134862316e308"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the reader accepts survives a save and a reopen, the largest values included.
TEST(ProjectFileReader, AcceptedExtremeValuesSaveAndReopen) {
  // 1.79769313486231e308 is the largest double cut to 15 digits, so it is finite and written back
  // unchanged. 3.4028234e38 likewise lies just under the largest single. A second write equal to
  // the first shows the save is stable.
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  lines[7] = "1.79769313486231e308";
  // An upper-case exponent with an explicit plus sign is accepted as well.
  lines[8] = "-1.79769313486231E+308";
  lines[38] = "3.4028234e38";
  const ProjectReadResult first = ReadProjectFile(Join(lines), 0);
  ASSERT_TRUE(first.Document) << first.Error.Reason;
  const std::string saved = WriteProjectFile(*first.Document);
  const ProjectReadResult again = ReadProjectFile(saved, 0);
  ASSERT_TRUE(again.Document) << again.Error.Reason;
  EXPECT_EQ(again.Document->Parms.DepthCover, first.Document->Parms.DepthCover);
  EXPECT_EQ(WriteProjectFile(*again.Document), saved);
}

// Variations the reader accepts, each with the one value that shows it.
TEST(ProjectFileReader, UnitsOutsideZeroOneReadAsEnglish) {
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  lines[1] = " 5 ";
  const auto read = ReadProjectFile(Join(lines), 0);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->Units, 0);
}

// Index 23 is the overburden model and 34 is LeaveRowA. Unlike a loading condition, out-of-range
// values here are kept.
TEST(ProjectFileReader, OddSwitchAndModelValuesAreKeptAsStored) {
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  lines[23] = " 3 ";
  lines[34] = " 2 ";
  const auto read = ReadProjectFile(Join(lines), 0);
  ASSERT_TRUE(read.Document) << read.Error.Reason;
  EXPECT_EQ(read.Document->Parms.OverburdenModel, 3);
  EXPECT_EQ(read.Document->Parms.LeaveRowA, 2);
}

// A zero count has no centre lines, so the sample's three are removed. The reader then reports one
// entry with centre 1 at zero.
TEST(ProjectFileReader, EntryCountZeroReadsAsOneWithNoCentre) {
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  lines[11] = " 0 ";
  lines.erase(lines.begin() + 12, lines.begin() + 15);
  const auto read = ReadProjectFile(Join(lines), 0);
  ASSERT_TRUE(read.Document) << read.Error.Reason;
  EXPECT_EQ(read.Document->Parms.NumberEntries, 1);
  EXPECT_EQ(read.Document->Parms.EntryCenters[1], 0.0);
  EXPECT_EQ(read.Document->Parms.CoalStrength, 900.0);  // the rest stays aligned
  EXPECT_EQ(read.Document->Parms.WidthRowC, 40.3f);
}

// Lines end with LF alone here. One line of five comma-separated values (7, 1000, 90, 18, 80)
// replaces the five lines from index 6 on and yields the same parameters.
TEST(ProjectFileReader, LineFeedEndsAndCommaSeparatedItemsReadTheSame) {
  auto lines = Lines(ReadFixture("sample_603.KVN"));
  lines[6] = "7,1000,90,18,80";
  lines.erase(lines.begin() + 7, lines.begin() + 11);
  const auto read = ReadProjectFile(Join(lines, "\n"), 0);
  ASSERT_TRUE(read.Document) << read.Error.Reason;
  EXPECT_EQ(read.Document->Parms, SampleDocument().Parms);
}

// Leading blanks, commas and quotes survive. The empty middle line is dropped, and a final CR LF
// is added.
TEST(ProjectFileDescription, LinesComeBackExactly) {
  ProjectDocument d = SampleDocument();
  d.ProjectDescription = "  a, \"b\"\r\n\r\nsecond";
  const auto read = ReadProjectFile(WriteProjectFile(d), 0);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->ProjectDescription, "  a, \"b\"\r\nsecond\r\n");
}

// An empty description is written as one empty line between the markers and reads back as empty,
// not as a lone CR LF.
TEST(ProjectFileDescription, EmptyDescriptionIsOneEmptyLine) {
  ProjectDocument d = SampleDocument();
  d.ProjectDescription = "";
  const auto lines = Lines(WriteProjectFile(d));
  EXPECT_EQ(lines[3], "##StartDesc##");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "##EndDesc##");
  const auto read = ReadProjectFile(WriteProjectFile(d), 0);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->ProjectDescription, "");
}

// A description line equal to the end marker is written with a trailing blank, so only the real
// marker closes the block. The blank remains in the text read back.
TEST(ProjectFileDescription, EndMarkerInsideTheDescriptionCannotEndTheBlock) {
  ProjectDocument d = SampleDocument();
  d.ProjectDescription = "before\r\n##EndDesc##\r\nafter";
  const std::string written = WriteProjectFile(d);
  EXPECT_NE(written.find("\r\n##EndDesc## \r\nafter\r\n##EndDesc##\r\n"), std::string::npos);
  const auto read = ReadProjectFile(written, 0);
  ASSERT_TRUE(read.Document) << read.Error.Reason;
  EXPECT_EQ(read.Document->ProjectDescription, "before\r\n##EndDesc## \r\nafter\r\n");
  EXPECT_EQ(read.Document->Parms, d.Parms);
}

// Builds 130 characters of repeated words with no line break. Joining the read pieces without
// separators must restore the text exactly, so no character is lost or added at the breaks.
TEST(ProjectFileDescription, LongLineComesBackAsPiecesOfAtMostSixty) {
  std::string words;
  while (words.size() < 130) words += "pillar ";
  words.resize(130);
  ProjectDocument d = SampleDocument();
  d.ProjectDescription = words;
  const auto read = ReadProjectFile(WriteProjectFile(d), 0);
  ASSERT_TRUE(read.Document);
  const auto pieces = Lines(read.Document->ProjectDescription);
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 60u);
    joined += piece;
  }
  EXPECT_EQ(joined, words);
}

// CR and LF in the title each become a blank, so "Mine\r\nX" reads back as "Mine  X". The
// parameters after the title stay aligned.
TEST(ProjectFileTitle, LineBreaksInTheTitleBecomeBlanks) {
  ProjectDocument d = SampleDocument();
  d.ProjectTitle = "Mine\r\nX";
  const auto read = ReadProjectFile(WriteProjectFile(d), 0);
  ASSERT_TRUE(read.Document);
  EXPECT_EQ(read.Document->ProjectTitle, "Mine  X");
  EXPECT_EQ(read.Document->Parms, d.Parms);
}

}  // namespace
}  // namespace kovra
