// The workbook reader on sheets made to grow: one copy of each shared string,
// limits on cells, text and parts, and rows and cell references that cannot be.
#include "app/project/xlsxworksheet.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/project/casehistoryimport.h"
#include "tests/app/project/xlsxpackage.h"

namespace kovra {
namespace {

using test::CasesWorkbookBytes;
using test::CasesWorkbookParts;
using test::EntityDeclaration;
using test::EntityReferences;
using test::PackageParts;
using test::ZipPackageBytes;
using test::ZipPackageBytesPadded;

WorksheetReadResult ReadCases(const std::string& bytes, const WorksheetProgress& progress = {},
                              const WorksheetStop& stop = {}) {
  return ReadWorksheetFromBytes(bytes, kCasesSheetName, kCaseHistoryColumns, progress, stop);
}

std::string SharedItem(const std::string& text) {
  return "<si><t>" + text + "</t></si>";
}

// `nRows` rows from row 3 on, each with the shared string 0 in columns A, B and C.
std::string RowsReferringToString0(int nRows) {
  const std::string cells = "<c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c>";
  std::string rows = "<row r=\"3\">" + cells + "</row>";
  for (int i = 1; i < nRows; ++i) rows += "<row>" + cells + "</row>";
  return rows;
}

// AddressSanitizer reserves far more address space than a cap would leave it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Far more than any case takes, even in a sanitizer build: a read that the
// reader fails to bound ends the child instead of holding the test.
constexpr unsigned kChildSeconds = 120;

// What a read in a child process came to: its refusal, "accepted", or how
// the child ended; and what the read cost the child.
struct ChildRead {
  std::string said;
  double cpuSeconds = 0;      // processor time of the whole read
  double longestStopGap = 0;  // the most processor time between two questions whether to stop
  long growthMb = 0;          // how far the read grew the child's resident memory
};

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A figure of /proc/self/status in kilobytes, such as "VmHWM", the peak
// resident memory (after a fork, the child's own from there).
long StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key + ":")) return std::atol(line.c_str() + key.size() + 1);
  return 0;
}

// Reads `bytes` in the child, asking to stop never, and writes what came of it to `out`.
[[noreturn]] void ReadAndReport(const std::string& bytes, int out) {
  const long residentKbAtStart = StatusKb("VmRSS");
  double last = ProcessCpuSeconds();
  const double start = last;
  double longestGap = 0;
  const auto read = ReadCases(bytes, {}, [&] {
    const double now = ProcessCpuSeconds();
    longestGap = std::max(longestGap, now - last);
    last = now;
    return false;
  });
  const double end = ProcessCpuSeconds();
  longestGap = std::max(longestGap, end - last);
  char figures[128];
  std::snprintf(figures, sizeof figures, "%.3f %.3f %ld\n", end - start, longestGap,
                (StatusKb("VmHWM") - residentKbAtStart) / 1024);
  const std::string said = figures + (read.sheet ? std::string("accepted") : read.error);
  for (std::size_t at = 0; at < said.size();) {
    const ssize_t n = ::write(out, said.data() + at, said.size() - at);
    if (n <= 0) ::_exit(3);
    at += static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

// What the reader says of `bytes` in a child process whose address space is
// capped at `capBytes` (uncapped under AddressSanitizer), and what the read
// cost it. The cap never reaches this process.
ChildRead ReadInCappedChild(const std::string& bytes, rlim_t capBytes) {
  int channel[2];
  if (::pipe(channel) != 0) return {"no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(kChildSeconds);
    const rlimit cap{capBytes, capBytes};
    if (!kAddressSanitizer && ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(2);
    ReadAndReport(bytes, channel[1]);
  }
  ::close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return {"no child"};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {"the reading process ended with status " + std::to_string(status)};
  ChildRead read;
  std::istringstream figures(said.substr(0, said.find('\n')));
  figures >> read.cpuSeconds >> read.longestStopGap >> read.growthMb;
  read.said = said.substr(std::min(said.find('\n') + 1, said.size()));
  return read;
}

// Bounds on a read that must take "about a second", kept generous for a
// slow, busy machine: processor time, not time on the clock, and five times
// as much under the sanitizers. Each read here takes about a second at most,
// and a tenth of one at most without a question whether to stop; the faults
// they guard against took 5 to 55 seconds, up to 1.5 between two questions,
// and up to 445 MB.
constexpr double kSanitizerSlowdown = kAddressSanitizer ? 5 : 1;
constexpr double kReadCpuSeconds = 4 * kSanitizerSlowdown;
constexpr double kStopGapSeconds = 1 * kSanitizerSlowdown;
constexpr long kReadGrowthMb = 300;

void ExpectQuickAndSmall(const ChildRead& read, const char* what) {
  EXPECT_LT(read.cpuSeconds, kReadCpuSeconds) << what;
  EXPECT_LT(read.longestStopGap, kStopGapSeconds) << what << ": a stop would wait that long";
  // AddressSanitizer keeps freed memory aside and shadows it.
  if (!kAddressSanitizer) {
    EXPECT_LT(read.growthMb, kReadGrowthMb) << what;
  }
}

// The parts with `xml` put before the part `name`'s own text.
PackageParts WithBefore(PackageParts parts, const std::string& name, const std::string& xml) {
  for (auto& part : parts)
    if (part.first == name) part.second.insert(0, xml);
  return parts;
}

// The parts with the part `name` holding `xml` instead.
PackageParts WithPart(PackageParts parts, const std::string& name, const std::string& xml) {
  for (auto& part : parts)
    if (part.first == name) part.second = xml;
  return parts;
}

// A workbook relationships part: `before` relationships of a type the reader
// does not follow, then the sheet's with `sheetId` as its Id.
std::string WorkbookRelationships(std::size_t before, const std::string& sheetId = "rId1") {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string xml = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 0; i < before; ++i)
    xml += "<Relationship Id=\"x" + std::to_string(i) + "\" Type=\"" + rel + "/theme\" Target=\"t.xml\"/>";
  return xml + "<Relationship Id=\"" + sheetId + "\" Type=\"" + rel +
         "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
}

// `stem` and `i` in six digits: names of one length, which the XML reader
// must compare letter by letter.
std::string Numbered(const char* stem, std::size_t i) {
  const std::string digits = std::to_string(i);
  return stem + std::string(6 - std::min<std::size_t>(digits.size(), 6), '0') + digits;
}

// `count` distinct empty attributes, each with a space before it.
std::string ManyAttributes(std::size_t count) {
  std::string xml;
  for (std::size_t i = 0; i < count; ++i) xml += " " + Numbered("a", i) + "=\"\"";
  return xml;
}

// The declaration of the prefix number `i`, with a space before it.
std::string Declaration(std::size_t i) {
  return " xmlns:" + Numbered("p", i) + "=\"urn:" + std::to_string(i) + "\"";
}

std::string ManyDeclarations(std::size_t count) {
  std::string xml;
  for (std::size_t i = 0; i < count; ++i) xml += Declaration(i);
  return xml;
}

// `count` elements named with the first prefix of ManyDeclarations: the XML
// reader looks each up through every declaration in force, the first last.
std::string PrefixedElements(std::size_t count) {
  std::string xml;
  for (std::size_t i = 0; i < count; ++i) xml += "<" + Numbered("p", 0) + ":x/>";
  return xml;
}

// `count` namespace declarations, each on an element of its own within the
// one before, then as many elements named with the first prefix.
std::string NestedDeclarationsThenPrefixedElements(std::size_t count) {
  std::string xml;
  for (std::size_t i = 0; i < count; ++i) xml += "<" + Numbered("p", i) + ":g" + Declaration(i) + ">";
  xml += PrefixedElements(count);
  for (std::size_t i = count; i-- > 0;) xml += "</" + Numbered("p", i) + ":g>";
  return xml;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(WorksheetLimitsTest, ASharedStringIsKeptOnceWhateverRefersToIt) {
  const std::string big(64 * 1024, 'x');
  const auto read = ReadCases(CasesWorkbookBytes(SharedItem(big), RowsReferringToString0(58)));
  ASSERT_TRUE(read.sheet) << read.error;
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(sheet.LastRow(), 60);
  EXPECT_EQ(sheet.Cell(3, 1).text, big);
  EXPECT_EQ(sheet.Cell(3, 1).text.data(), sheet.Cell(60, 3).text.data());
  EXPECT_EQ(sheet.Cell(60, 4).kind, SheetCell::Kind::kEmpty);
}

TEST(WorksheetLimitsTest, OneLargeSharedStringReferredToByThousandsOfCellsIsRefused) {
  const std::string bytes =
      CasesWorkbookBytes(SharedItem(std::string(64 * 1024, 'x')), RowsReferringToString0(1200));
  EXPECT_LT(bytes.size(), 4u * 1024) << "the package stays a few kilobytes";
  const long peakBefore = PeakResidentKb();
  const auto read = ReadCases(bytes);
  EXPECT_FALSE(read.sheet);
  EXPECT_EQ(
      read.error,
      "The workbook is too large to import: the cells of the sheet \"Cases\" hold more than 16 MB of text.");
  // 3600 copies would take 225 MB.
  EXPECT_LT(PeakResidentKb() - peakBefore, 64 * 1024);
}

TEST(WorksheetLimitsTest, CellsPastTheKeptColumnsCountForNothing) {
  std::string rows;
  for (int r = 3; r <= 1202; ++r)
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"AZ" + std::to_string(r) +
            "\" t=\"s\"><v>0</v></c></row>";
  const auto read = ReadCases(CasesWorkbookBytes(SharedItem(std::string(64 * 1024, 'x')), rows));
  ASSERT_TRUE(read.sheet) << read.error;
  EXPECT_EQ(read.sheet->LastRow(), 0);
}

TEST(WorksheetLimitsTest, ASheetOfMoreCellsThanTheReaderTakesIsRefused) {
  std::string row;
  for (int c = 0; c < kCaseHistoryColumns; ++c) row += "<c><v>1</v></c>";
  const int nRows = static_cast<int>(kMaxSheetCells / kCaseHistoryColumns) + 1;
  std::string rows = "<row r=\"3\">" + row + "</row>";
  rows.reserve(nRows * (row.size() + 11));
  for (int r = 1; r < nRows; ++r) rows += "<row>" + row + "</row>";
  const std::string bytes = CasesWorkbookBytes("", rows);
  EXPECT_LT(bytes.size(), 64u * 1024);

  std::vector<int> progress;
  const auto read = ReadCases(bytes, [&](int r) { progress.push_back(r); });
  EXPECT_EQ(read.error,
            "The workbook is too large to import: the sheet \"Cases\" holds more than 1048576 cells.");
  // A long read tells where it is, row by row onwards.
  ASSERT_GT(progress.size(), 5u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.back(), 10000);
}

TEST(WorksheetLimitsTest, APartLargerThanTheReaderTakesIsRefused) {
  const std::string huge = "<si><t>" + std::string(kMaxWorkbookPartBytes, ' ') + "</t></si>";
  const auto read = ReadCases(CasesWorkbookBytes(huge, "<row r=\"3\"><c><v>1</v></c></row>"));
  EXPECT_EQ(read.error,
            "The workbook is too large to import: the part xl/sharedStrings.xml holds more than 64 MB.");
}

TEST(WorksheetRowsTest, RowsAndCellReferencesThatCannotBeAreRefusedAsDamage) {
  const std::string pastLast = "The workbook is damaged: the sheet \"Cases\" has rows past row 1048576.";
  const std::string unreadable = "The workbook is damaged: the sheet \"Cases\" cannot be read.";
  struct Case {
    const char* what;
    std::string rows;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"row number past the last row", "<row r=\"1048577\"><c><v>1</v></c></row>", pastLast},
      {"row number past 64 bits", "<row r=\"99999999999999999999999\"/>", pastLast},
      {"unnumbered row counted on past the last row",
       "<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>", pastLast},
      {"unnumbered empty rows counted on", "<row r=\"1048575\"/><row/><row/>", pastLast},
      {"cell far below its row", "<row r=\"3\"><c r=\"A2000000\"><v>1</v></c></row>",
       "The workbook is damaged: the cell A2000000 of the sheet \"Cases\" is not in its row 3."},
      {"cell in the row before", "<row r=\"4\"><c r=\"B3\"><v>1</v></c></row>",
       "The workbook is damaged: the cell B3 of the sheet \"Cases\" is not in its row 4."},
      {"cell in a counted row", "<row r=\"3\"/><row><c r=\"A3\"><v>1</v></c></row>",
       "The workbook is damaged: the cell A3 of the sheet \"Cases\" is not in its row 4."},
      {"cell reference without a row", "<row r=\"3\"><c r=\"A\"><v>1</v></c></row>", unreadable},
      {"row number zero", "<row r=\"0\"/>", unreadable},
      {"row number not a number", "<row r=\"3x\"/>", unreadable},
  };
  for (const Case& c : cases) {
    const auto read = ReadCases(CasesWorkbookBytes("", c.rows));
    EXPECT_FALSE(read.sheet) << c.what;
    EXPECT_EQ(read.error, c.error) << c.what;
  }
}

TEST(WorksheetRowsTest, TheLastRowAndCountedRowsAndCellsAreRead) {
  const auto read =
      ReadCases(CasesWorkbookBytes(SharedItem("Mine X"),
                                   "<row r=\"3\"><c><v>12</v></c><c t=\"s\"><v>0</v></c></row><row><c "
                                   "r=\"a4\" t=\"str\"><v>f</v></c></row>"
                                   "<row r=\"1048576\"><c r=\"AU1048576\" t=\"e\"><v>#N/A</v></c></row>"));
  ASSERT_TRUE(read.sheet) << read.error;
  const Worksheet& sheet = *read.sheet;
  EXPECT_EQ(sheet.Cell(3, 1).number, 12);
  EXPECT_EQ(sheet.Cell(3, 2).text, "Mine X");
  EXPECT_EQ(sheet.Cell(4, 1).text, "f");
  EXPECT_EQ(sheet.Cell(1048576, 47).kind, SheetCell::Kind::kError);
  EXPECT_EQ(sheet.Cell(1048576, 47).text, "#N/A");
  EXPECT_EQ(sheet.LastRow(), 1048576);
  EXPECT_FALSE(sheet.RowHasData(5));
}

TEST(WorksheetRowsTest, RowsOutOfOrderAndRepeatedCellsReadAsTheSheetLastSaysThem) {
  const auto read = ReadCases(CasesWorkbookBytes(
      "",
      "<row r=\"7\"><c r=\"B7\"><v>3</v></c><c r=\"A7\"><v>2</v></c></row><row r=\"5\"><c><v>1</v></c></row>"
      "<row r=\"7\"><c r=\"B7\"><v>4</v></c></row>"));
  ASSERT_TRUE(read.sheet) << read.error;
  EXPECT_EQ(read.sheet->Cell(5, 1).number, 1);
  EXPECT_EQ(read.sheet->Cell(7, 1).number, 2);
  EXPECT_EQ(read.sheet->Cell(7, 2).number, 4);
  EXPECT_EQ(read.sheet->LastRow(), 7);
}

// `count` elements, each within the one before.
std::string NestedElements(std::size_t count) {
  std::string xml;
  xml.reserve(count * 7);
  for (std::size_t i = 0; i < count; ++i) xml += "<x>";
  for (std::size_t i = 0; i < count; ++i) xml += "</x>";
  return xml;
}

// `count` empty elements named `name`, each with the most attributes an element may carry.
std::string ElementsAtTheAttributeLimit(const std::string& name, std::size_t count) {
  const std::string element = "<" + name + ManyAttributes(kMaxElementAttributes) + "/>";
  std::string xml;
  xml.reserve(count * element.size());
  for (std::size_t i = 0; i < count; ++i) xml += element;
  return xml;
}

// `xml` repeated for as long as the whole stays below `bytes`.
std::string RepeatedUpTo(const std::string& xml, std::size_t bytes) {
  std::string whole;
  whole.reserve(bytes);
  while (whole.size() + xml.size() < bytes) whole += xml;
  return whole;
}

// A few kilobytes of compressed XML that stand for gigabytes of text, for
// millions of relationships, or for markup that holds the XML reader for
// minutes: each is refused before it grows, well inside 512 MB, or read
// within about a second with no long stretch between two questions whether
// to stop.
TEST(WorksheetHostileXmlTest, HostileWorkbooksAreRefusedOrReadQuicklyWithinBoundedMemory) {
  const std::string bomb = EntityDeclaration("a", 4000);
  const std::string references = EntityReferences("a", 10000);
  const std::string sharedStrings = "xl/sharedStrings.xml";
  const std::string sheet = "xl/worksheets/sheet1.xml";
  const std::string workbook = "xl/workbook.xml";
  const std::string workbookRels = "xl/_rels/workbook.xml.rels";
  const std::string firstCell = "<row r=\"3\"><c t=\"s\"><v>0</v></c></row>";
  const std::string relsUnreadable = "The workbook is damaged: its relationships cannot be read.";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const auto damaged = [](const std::string& part) {
    return "The workbook is damaged: the part " + part + " is damaged.";
  };
  const auto utf16 = [](const std::string& xml) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder(QString::fromStdString(xml));
    return bytes.toStdString();
  };
  // An XML declaration with 100,000 namespace declarations, and as many
  // elements named with the first prefix.
  const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"" + ManyDeclarations(100000) + "?>";
  const std::string prefixed = PrefixedElements(100000);
  const std::string x60(60u << 20, 'x');
  const std::string x4000(4000, 'x');
  const std::string tooLargeSheet =
      "The workbook is too large to import: the part xl/worksheets/sheet1.xml holds more than 64 MB.";
  using Packer = std::function<std::string(const PackageParts&)>;
  const Packer stored = [](const PackageParts& parts) { return ZipPackageBytes(parts, true); };
  const auto paddedBefore = [](const std::string& name, std::size_t paddingBytes) -> Packer {
    return [=](const PackageParts& parts) { return ZipPackageBytesPadded(parts, name, paddingBytes); };
  };
  // The workbook with `count` empty parts of its own before its parts.
  const auto withPartsBefore = [&](std::size_t count) {
    PackageParts parts;
    parts.reserve(count + 5);
    for (std::size_t i = 0; i < count; ++i) parts.push_back({"media/" + std::to_string(i), ""});
    for (auto& part : CasesWorkbookParts(SharedItem("x"), firstCell)) parts.push_back(std::move(part));
    return parts;
  };
  struct Case {
    const char* what;
    std::function<PackageParts()> parts;
    std::string said;
    Packer package = [](const PackageParts& parts) { return ZipPackageBytes(parts); };
  };
  const std::vector<Case> cases = {
      {"entity in a shared string",
       [&] { return WithBefore(CasesWorkbookParts(SharedItem(references), firstCell), sharedStrings, bomb); },
       damaged(sharedStrings)},
      {"entity in an inline string",
       [&] {
         return WithBefore(CasesWorkbookParts("", "<row r=\"3\"><c t=\"inlineStr\"><is><t>" + references +
                                                      "</t></is></c></row>"),
                           sheet, bomb);
       },
       damaged(sheet)},
      {"entity in a relationship attribute",
       [&] {
         return WithPart(CasesWorkbookParts("", firstCell), workbookRels,
                         bomb + WorkbookRelationships(0, references));
       },
       relsUnreadable},
      {"500,000 empty relationships",
       [&] {
         std::string xml = "<Relationships>";
         for (int i = 0; i < 500000; ++i) xml += "<Relationship/>";
         return WithPart(CasesWorkbookParts("", firstCell), workbookRels, xml + "</Relationships>");
       },
       "The workbook is too large to import: the part xl/_rels/workbook.xml.rels lists more than 10000 "
       "relationships."},
      {"a short entity in the mine name",
       [&] {
         return WithBefore(CasesWorkbookParts(SharedItem("Mine &e;"),
                                              "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c></row>"),
                           sharedStrings, "<!DOCTYPE sst [<!ENTITY e \"Injected\">]>");
       },
       damaged(sharedStrings)},
      {"document type inside the sheet data",
       [&] {
         return CasesWorkbookParts("", "<!DOCTYPE x [<!ENTITY a \"" + x4000 +
                                           "\">]><row r=\"3\"><c t=\"inlineStr\"><is><t>" + references +
                                           "</t></is></c></row>");
       },
       damaged(sheet)},
      {"document type in a UTF-16 part",
       [&] {
         return WithPart(CasesWorkbookParts(SharedItem("x"), firstCell), sharedStrings,
                         utf16(bomb + "<sst><si><t>" + references + "</t></si></sst>"));
       },
       damaged(sharedStrings)},
      {"document type written in the encoding the declaration names",
       [&] {
         std::string utf7;
         for (int i = 0; i < 10000; ++i) utf7 += "+ACY-a+ADs-";
         return WithPart(CasesWorkbookParts(SharedItem("x"), firstCell), sharedStrings,
                         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE x +AFsAPA-!ENTITY a +ACI-" +
                             x4000 + "+ACIAPgBdAD4APA-sst+AD4APA-si+AD4APA-t+AD4-" + utf7 +
                             "+ADw-/t+AD4APA-/si+AD4APA-/sst+AD4-");
       },
       damaged(sharedStrings)},
      {"shared strings of more text than a sheet holds",
       [&] {
         std::string items;
         for (int i = 0; i < 17; ++i) items += SharedItem(std::string(1 << 20, 'x'));
         return CasesWorkbookParts(items, firstCell);
       },
       "The workbook is too large to import: its shared strings hold more than 16 MB of text."},
      // The XML reader compares each attribute of a tag with every one before
      // it, and looks a prefix up through every declaration in force, all in
      // one token: minutes with no chance to stop in between.
      {"100,000 attributes on the sheet's element in the workbook part",
       [&] {
         return WithPart(CasesWorkbookParts("", firstCell), workbook,
                         "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Cases\" r:id=\"rId1\"" +
                             ManyAttributes(100000) + "/></sheets></workbook>");
       },
       damaged(workbook)},
      {"100,000 attributes on a relationship",
       [&] {
         return WithPart(CasesWorkbookParts("", firstCell), workbookRels,
                         "<Relationships><Relationship" + ManyAttributes(100000) + "/></Relationships>");
       },
       relsUnreadable},
      {"100,000 attributes on a sheet row",
       [&] {
         return CasesWorkbookParts("", "<row r=\"3\"" + ManyAttributes(100000) + "><c><v>1</v></c></row>");
       },
       damaged(sheet)},
      {"100,000 attributes on a shared string",
       [&] { return CasesWorkbookParts("<si" + ManyAttributes(100000) + "><t>x</t></si>", firstCell); },
       damaged(sharedStrings)},
      {"10,000 namespace declarations on a row, then 10,000 prefixed elements",
       [&] {
         return CasesWorkbookParts(
             "", "<row r=\"3\"" + ManyDeclarations(10000) + ">" + PrefixedElements(10000) + "</row>");
       },
       damaged(sheet)},
      {"10,000 nested namespace declarations, then 10,000 prefixed elements",
       [&] {
         return CasesWorkbookParts(
             "", "<row r=\"3\">" + NestedDeclarationsThenPrefixedElements(10000) + "</row>");
       },
       damaged(sheet)},
      {"the same in a shared string",
       [&] {
         return CasesWorkbookParts("<si>" + NestedDeclarationsThenPrefixedElements(10000) + "<t>x</t></si>",
                                   firstCell);
       },
       damaged(sharedStrings)},
      // The reader takes namespace declarations written into the XML
      // declaration, and holds them in force for the whole part.
      {"100,000 namespace declarations in the sheet's XML declaration, then prefixed elements",
       [&] {
         return WithBefore(CasesWorkbookParts("", firstCell + "<row r=\"4\">" + prefixed + "</row>"), sheet,
                           declared);
       },
       damaged(sheet)},
      {"the same in the shared strings",
       [&] {
         return WithBefore(
             CasesWorkbookParts(SharedItem("x") + "<si>" + prefixed + "<t>y</t></si>", firstCell),
             sharedStrings, declared);
       },
       damaged(sharedStrings)},
      {"the same in the workbook's relationships",
       [&] {
         std::string rels = WorkbookRelationships(0);
         rels.insert(rels.find('>') + 1, prefixed);
         return WithPart(CasesWorkbookParts("", firstCell), workbookRels, declared + rels);
       },
       relsUnreadable},
      {"the same in the workbook",
       [&] {
         return WithPart(CasesWorkbookParts("", firstCell), workbook,
                         declared + "<workbook xmlns:r=\"" + rel + "\">" + prefixed +
                             "<sheets><sheet name=\"Cases\" r:id=\"rId1\"/></sheets></workbook>");
       },
       damaged(workbook)},
      {"the same in the package's relationships, passed over for the workbook's usual place",
       [&] {
         PackageParts parts =
             WithBefore(CasesWorkbookParts(SharedItem("x"), firstCell), "_rels/.rels", declared);
         parts.front().second.insert(parts.front().second.find("<Relationship "), prefixed);
         return parts;
       },
       "accepted"},
      // One token of 60 MB, which the reader reads again from its start each
      // time it is given more of the part: seconds, and 445 MB.
      {"a 60 MB comment", [&] { return CasesWorkbookParts("", firstCell + "<!--" + x60 + "-->"); },
       damaged(sheet)},
      {"a 60 MB CDATA section", [&] { return CasesWorkbookParts("", firstCell + "<![CDATA[" + x60 + "]]>"); },
       damaged(sheet)},
      {"a 60 MB processing instruction",
       [&] { return CasesWorkbookParts("", firstCell + "<?pi " + x60 + "?>"); }, damaged(sheet)},
      {"a 60 MB comment the sheet ends in",
       [&] { return WithPart(CasesWorkbookParts("", firstCell), sheet, "<worksheet><sheetData><!--" + x60); },
       damaged(sheet)},
      {"60 MB of text in one cell",
       [&] {
         return CasesWorkbookParts(
             "", firstCell + "<row r=\"4\"><c t=\"inlineStr\"><is><t>" + x60 + "</t></is></c></row>");
       },
       damaged(sheet)},
      {"elements nested a million deep",
       [&] {
         return CasesWorkbookParts("", firstCell + "<row r=\"4\">" + NestedElements(1000000) + "</row>");
       },
       damaged(sheet)},
      // Markup at the limits, read: the reader's check of an element's
      // attributes against one another costs the square of their count.
      {"25,000 rows at the attribute limit",
       [&] {
         return CasesWorkbookParts(SharedItem("x"), firstCell + ElementsAtTheAttributeLimit("row", 25000));
       },
       "accepted"},
      {"25,000 cells at the attribute limit",
       [&] {
         std::string rows = firstCell;
         for (int r = 4; r < 29; ++r)
           rows +=
               "<row r=\"" + std::to_string(r) + "\">" + ElementsAtTheAttributeLimit("c", 1000) + "</row>";
         return CasesWorkbookParts(SharedItem("x"), rows);
       },
       "accepted"},
      // The slowest parts the markup check lets through: comments at the
      // token limit, each read again as the reader is given more, and
      // elements at the attribute limit whose names of 4,000 letters differ
      // at their end only.
      {"a part full of comments at the token limit",
       [&] {
         const std::string comment = "<!--" + std::string(kMaxXmlTokenBytes - 7, 'x') + "-->";
         return CasesWorkbookParts(SharedItem("x"), firstCell + RepeatedUpTo(comment, 63u << 20));
       },
       "accepted"},
      {"a part full of elements at the attribute limit with the longest names",
       [&] {
         std::string element = "<x";
         for (std::size_t i = 0; i < kMaxElementAttributes; ++i)
           element += " " + x4000 + Numbered("a", i) + "=\"\"";
         return CasesWorkbookParts(SharedItem("x"), firstCell + RepeatedUpTo(element + "/>", 63u << 20));
       },
       "accepted"},
      // Decoded into UTF-8, a part is held to the same limit: a single-byte
      // encoding can triple it, UTF-16 add half. A whole part decoded in one
      // go held the read for a second and a half, at 387 MB.
      {"a 63 MB part in windows-1252 of euro signs",
       [&] {
         return WithPart(CasesWorkbookParts(SharedItem("x"), firstCell), sheet,
                         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><worksheet><sheetData>" +
                             firstCell + RepeatedUpTo("<x>" + std::string(4000, '\x80') + "</x>", 63u << 20) +
                             "</sheetData></worksheet>");
       },
       tooLargeSheet},
      {"a 63 MB part in UTF-16 of Chinese characters",
       [&] {
         QString xml = QString::fromStdString("<worksheet><sheetData>" + firstCell);
         const QString element = "<x>" + QString(4000, QChar(0x4E2D)) + "</x>";
         while ((xml.size() + element.size()) * 2 < (63 << 20)) xml += element;
         QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
         const QByteArray bytes = encoder(xml + "</sheetData></worksheet>");
         return WithPart(CasesWorkbookParts(SharedItem("x"), firstCell), sheet, bytes.toStdString());
       },
       tooLargeSheet},
      // Compressed data that inflates to next to nothing is read through in
      // one go, with no question whether to stop in between.
      {"64 MB of empty deflate blocks before the sheet",
       [&] { return CasesWorkbookParts(SharedItem("x"), firstCell); }, "accepted",
       paddedBefore(sheet, 64u << 20)},
      {"more of them than a part of 64 MB can be compressed to",
       [&] { return CasesWorkbookParts(SharedItem("x"), firstCell); }, tooLargeSheet,
       paddedBefore(sheet, 66u << 20)},
      // Every look-up of a part walks the package's list of parts.
      {"as many parts as a package may hold", [&] { return withPartsBefore(kMaxPackageParts - 5); },
       "accepted", stored},
      {"one more", [&] { return withPartsBefore(kMaxPackageParts - 4); },
       "The workbook is too large to import: it holds more than 100000 parts.", stored},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.package(c.parts());
    ASSERT_FALSE(bytes.empty()) << c.what;
    const ChildRead read = ReadInCappedChild(bytes, rlim_t{512} << 20);
    EXPECT_EQ(read.said, c.said) << c.what;
    ExpectQuickAndSmall(read, c.what);
  }
}

// Markup up to the limits is read: the limits leave spreadsheet programs'
// parts far inside, and refuse only what lies beyond.
TEST(WorksheetHostileXmlTest, MarkupIsReadUpToTheLimits) {
  const std::string cell = "><c><v>7</v></c></row>";
  struct Case {
    const char* what;
    std::string rows;
    bool read;
  };
  // The sheet's root element declares one namespace already, and a row has its number.
  const std::vector<Case> cases = {
      {"attributes at the limit", "<row r=\"3\"" + ManyAttributes(kMaxElementAttributes - 1) + cell, true},
      {"one attribute more", "<row r=\"3\"" + ManyAttributes(kMaxElementAttributes) + cell, false},
      {"declarations in force at the limit",
       "<row r=\"3\"" + ManyDeclarations(kMaxNamespacesInForce - 1) + cell, true},
      {"one declaration more", "<row r=\"3\"" + ManyDeclarations(kMaxNamespacesInForce) + cell, false},
      // The sheet's root element and its sheet data hold the row.
      {"elements nested to the limit",
       "<row r=\"3\"" + cell + "<row>" + NestedElements(kMaxElementDepth - 3) + "</row>", true},
      {"one element more", "<row r=\"3\"" + cell + "<row>" + NestedElements(kMaxElementDepth - 2) + "</row>",
       false},
      {"a comment at the token limit",
       "<row r=\"3\"" + cell + "<!--" + std::string(kMaxXmlTokenBytes - 7, 'x') + "-->", true},
      {"one byte more", "<row r=\"3\"" + cell + "<!--" + std::string(kMaxXmlTokenBytes - 6, 'x') + "-->",
       false},
      {"text at the token limit",
       "<row r=\"3\"" + cell + "<x>" + std::string(kMaxXmlTokenBytes, 'x') + "</x>", true},
      {"one byte more", "<row r=\"3\"" + cell + "<x>" + std::string(kMaxXmlTokenBytes + 1, 'x') + "</x>",
       false},
  };
  for (const Case& c : cases) {
    const auto read = ReadCases(CasesWorkbookBytes("", c.rows));
    EXPECT_EQ(read.sheet.has_value(), c.read) << c.what << ": " << read.error;
    if (read.sheet) {
      EXPECT_EQ(read.sheet->Cell(3, 1).number, 7) << c.what;
    } else {
      EXPECT_EQ(read.error, "The workbook is damaged: the part xl/worksheets/sheet1.xml is damaged.")
          << c.what;
    }
  }
}

TEST(WorksheetHostileXmlTest, RelationshipsOfOtherTypesAreReadUpToTheLimit) {
  const std::string firstCell = "<row r=\"3\"><c><v>7</v></c></row>";
  const auto withRels = [&](std::size_t nOthers) {
    return ZipPackageBytes(WithPart(CasesWorkbookParts("", firstCell), "xl/_rels/workbook.xml.rels",
                                    WorkbookRelationships(nOthers)));
  };
  const auto atLimit = ReadCases(withRels(kMaxRelationships - 1));
  ASSERT_TRUE(atLimit.sheet) << atLimit.error;
  EXPECT_EQ(atLimit.sheet->Cell(3, 1).number, 7);
  EXPECT_EQ(ReadCases(withRels(kMaxRelationships)).error,
            "The workbook is too large to import: the part xl/_rels/workbook.xml.rels lists more than 10000 "
            "relationships.");
}

// The encodings a part may be written in are read as before: the reader's
// own decoding keeps every character.
TEST(WorksheetHostileXmlTest, PartsInEveryEncodingOfAWorkbookAreRead) {
  const QString text = QString::fromUtf8("Zeche Gl\u00FCck \u20AC");
  const auto part = [&](QStringConverter::Encoding encoding, const char* declared, bool bom) {
    const QString xml =
        (declared ? QString("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(declared) : QString()) +
        "<sst><si><t>" + text + "</t></si></sst>";
    QStringEncoder encoder(encoding,
                           bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return QByteArray(encoder(xml)).toStdString();
  };
  struct Case {
    const char* what;
    std::string bytes;
    QString read;
  };
  const std::vector<Case> cases = {
      {"UTF-8 with its mark", part(QStringConverter::Utf8, "UTF-8", true), text},
      {"UTF-16 little-endian", part(QStringConverter::Utf16LE, "UTF-16", true), text},
      {"UTF-16 big-endian", part(QStringConverter::Utf16BE, "UTF-16", true), text},
      {"UTF-16 without its mark", part(QStringConverter::Utf16LE, nullptr, false), text},
      {"ISO-8859-1 as declared", part(QStringConverter::Latin1, "ISO-8859-1", false), "Zeche Gl\u00FCck ?"},
  };
  for (const Case& c : cases) {
    const auto read = ReadCases(ZipPackageBytes(
        WithPart(CasesWorkbookParts(SharedItem("x"), "<row r=\"3\"><c t=\"s\"><v>0</v></c></row>"),
                 "xl/sharedStrings.xml", c.bytes)));
    ASSERT_TRUE(read.sheet) << c.what << ": " << read.error;
    EXPECT_EQ(QString::fromUtf8(read.sheet->Cell(3, 1).text), c.read) << c.what;
  }
}

// The reader is given a part's text a megabyte at a time: characters, text
// and numbers that span two pieces read as one.
TEST(WorksheetRowsTest, PartsLargerThanOnePieceOfTheReaderReadWhole) {
  // Characters of two, three and four bytes: the pieces end inside some of
  // them. The string comes in rich-text runs, each a token within its limit.
  std::string run;
  while (run.size() < kMaxXmlTokenBytes / 2) run += "\u00FC\u20AC\U0001D11E";
  std::string text;
  std::string item = "<si>";
  for (; text.size() < (3u << 20); text += run) item += "<r><t>" + run + "</t></r>";
  std::string rows = "<row r=\"2\"><c/><c t=\"s\"><v>0</v></c></row>";
  for (int r = 3; r <= 120000; ++r) rows += "<row><c><v>" + std::to_string(r) + ".25</v></c></row>";
  const auto read = ReadCases(CasesWorkbookBytes(item + "</si>", rows));
  ASSERT_TRUE(read.sheet) << read.error;
  EXPECT_EQ(read.sheet->Cell(2, 2).text, text);
  for (int r = 3; r <= 120000; ++r) {
    ASSERT_EQ(read.sheet->Cell(r, 1).number, r + 0.25) << "row " << r;
  }
  EXPECT_EQ(read.sheet->LastRow(), 120000);
}

// A stop breaks the read off where it is, within the part being read.
TEST(WorksheetStopTest, AStopEndsTheReadWithoutASheet) {
  std::string rows = "<row r=\"3\"><c><v>1</v></c></row>";
  for (int r = 4; r <= 200000; ++r) rows += "<row><c><v>1</v></c><c><v>2</v></c></row>";
  const std::string bytes = CasesWorkbookBytes(SharedItem("x"), rows);
  struct Case {
    const char* what;
    int stopAfterProgress;  // stop once the progress was told this many times
  };
  const Case cases[] = {{"stop before the read", 0}, {"stop while the sheet is read", 1}};
  for (const Case& c : cases) {
    int nProgress = 0;
    const auto read = ReadCases(
        bytes, [&](int) { ++nProgress; }, [&] { return nProgress >= c.stopAfterProgress; });
    EXPECT_TRUE(read.stopped) << c.what;
    EXPECT_FALSE(read.sheet) << c.what;
    // The progress comes once a megabyte: the read went no further.
    EXPECT_EQ(nProgress, c.stopAfterProgress) << c.what;
  }
  const auto whole = ReadCases(bytes, {}, [] { return false; });
  ASSERT_TRUE(whole.sheet) << whole.error;
  EXPECT_FALSE(whole.stopped);
  EXPECT_EQ(whole.sheet->LastRow(), 200000);
}

// The processor time of the calling thread alone, in seconds.
double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// How often a read of `bytes` asks whether to stop, and the largest share of its processor
// time that passes without a question (from its start to the first, between two, from the
// last to its end).
struct StopQuestions {
  int nAsked = 0;
  double longestGapShare = 0;
};

StopQuestions AskedWhileReading(const std::string& bytes) {
  double last = ThreadCpuSeconds();
  const double start = last;
  double longestGap = 0;
  StopQuestions asked;
  ReadCases(bytes, {}, [&] {
    const double now = ThreadCpuSeconds();
    longestGap = std::max(longestGap, now - last);
    last = now;
    ++asked.nAsked;
    return false;
  });
  const double end = ThreadCpuSeconds();
  longestGap = std::max(longestGap, end - last);
  asked.longestGapShare = end > start ? longestGap / (end - start) : 0;
  return asked;
}

// The slowest stages of a read ask whether to stop all along, not once at
// their end: unpacking compressed data that inflates to nothing, walking a
// long list of parts, decoding a part from another encoding, and reading a
// part full of the longest tokens the markup check lets through.
//
// All along, counted: at least one question for each unit of a stage's work
// (four megabytes of data, ten thousand parts), which a stage that asks only at
// its end does not reach; and spread: no tenth of the read's processor time
// passes without one. Time is the calling thread's own, and a busy machine
// can still put a long pause into one read (a virtual processor held back by
// its host counts as the thread's time), never into the same place of every
// read: a read with a long gap is read again, up to three times, and a stage
// that does not ask shows its gap in every one.
//
// And a stop asked for is taken there: a read told to stop at the question
// half way through its questions stops and asks no more.
TEST(WorksheetStopTest, SlowStagesAskWhetherToStopAllAlong) {
  const std::string firstCell = "<row r=\"3\"><c t=\"s\"><v>0</v></c></row>";
  const PackageParts parts = CasesWorkbookParts(SharedItem("x"), firstCell);
  PackageParts manyParts;
  for (std::size_t i = 0; i + parts.size() < kMaxPackageParts; ++i)
    manyParts.push_back({std::to_string(i), ""});
  manyParts.insert(manyParts.end(), parts.begin(), parts.end());
  const auto withSheet = [&](const std::string& xml) {
    return WithPart(parts, "xl/worksheets/sheet1.xml", xml);
  };
  const std::string comments =
      RepeatedUpTo("<!--" + std::string(kMaxXmlTokenBytes - 7, 'x') + "-->", 63u << 20);
  constexpr std::size_t kMegabytesPerQuestion = 4;
  constexpr std::size_t kPartsPerQuestion = 10000;
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t leastAsked;  // one question per unit of the slow stage's work
  };
  const Case cases[] = {
      {"64 MB of empty deflate blocks before the sheet",
       ZipPackageBytesPadded(parts, "xl/worksheets/sheet1.xml", 64u << 20), 64 / kMegabytesPerQuestion},
      {"as many parts as a package may hold", ZipPackageBytes(manyParts, true),
       kMaxPackageParts / kPartsPerQuestion},
      {"a 63 MB part in windows-1252 of euro signs",
       ZipPackageBytes(withSheet(
           "<?xml version=\"1.0\" encoding=\"windows-1252\"?><worksheet><sheetData>" + firstCell +
           RepeatedUpTo("<x>" + std::string(4000, '\x80') + "</x>", 63u << 20) + "</sheetData></worksheet>")),
       63 / kMegabytesPerQuestion},
      {"a part full of comments at the token limit",
       ZipPackageBytes(
           withSheet("<worksheet><sheetData>" + firstCell + comments + "</sheetData></worksheet>")),
       63 / kMegabytesPerQuestion},
  };
  constexpr int kReads = 3;
  for (const Case& c : cases) {
    const StopQuestions asked = AskedWhileReading(c.bytes);
    EXPECT_GE(static_cast<std::size_t>(asked.nAsked), c.leastAsked) << c.what;
    double leastLongestShare = asked.longestGapShare;
    for (int read = 1; read < kReads && leastLongestShare >= 0.1; ++read) {
      const StopQuestions again = AskedWhileReading(c.bytes);
      // The same read asks the same questions.
      EXPECT_EQ(again.nAsked, asked.nAsked) << c.what;
      leastLongestShare = std::min(leastLongestShare, again.longestGapShare);
    }
    EXPECT_LT(leastLongestShare, 0.1) << c.what << ": in the best of " << kReads << " reads";

    int nAsked = 0;
    const int stopAt = asked.nAsked / 2 + 1;
    const auto read = ReadCases(c.bytes, {}, [&] { return ++nAsked >= stopAt; });
    EXPECT_TRUE(read.stopped) << c.what << ": " << read.error;
    EXPECT_EQ(nAsked, stopAt) << c.what;
  }
}

}  // namespace
}  // namespace kovra
