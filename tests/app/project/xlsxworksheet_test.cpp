// The workbook reader on sheets made to grow: one copy of each shared string,
// limits on cells, text and parts, and rows and cell references that cannot be.
#include "app/project/xlsxworksheet.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QStringEncoder>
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

// What the reader says of `bytes` in a child process whose address space is
// capped at `capBytes` (uncapped under AddressSanitizer): its refusal,
// "accepted", or how the child ended. The cap never reaches this process.
std::string ReadInCappedChild(const std::string& bytes, rlim_t capBytes) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    ::alarm(kChildSeconds);
    const rlimit cap{capBytes, capBytes};
    if (!kAddressSanitizer && ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(2);
    const auto read = ReadCases(bytes);
    const std::string said = read.sheet ? "accepted" : read.error;
    for (std::size_t at = 0; at < said.size();) {
      const ssize_t n = ::write(channel[1], said.data() + at, said.size() - at);
      if (n <= 0) ::_exit(3);
      at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "no child";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the reading process ended with status " + std::to_string(status);
  return said;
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

// A few kilobytes of XML that stand for gigabytes of text, or for millions of
// relationships: each is refused before it grows, well inside 512 MB.
TEST(WorksheetHostileXmlTest, EntitiesAndEndlessRelationshipListsAreRefusedWithinBoundedMemory) {
  const std::string bomb = EntityDeclaration("a", 4000);
  const std::string references = EntityReferences("a", 10000);
  const std::string sharedStrings = "xl/sharedStrings.xml";
  const std::string sheet = "xl/worksheets/sheet1.xml";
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
  struct Case {
    const char* what;
    PackageParts parts;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"entity in a shared string",
       WithBefore(CasesWorkbookParts(SharedItem(references), firstCell), sharedStrings, bomb),
       damaged(sharedStrings)},
      {"entity in an inline string",
       WithBefore(CasesWorkbookParts(
                      "", "<row r=\"3\"><c t=\"inlineStr\"><is><t>" + references + "</t></is></c></row>"),
                  sheet, bomb),
       damaged(sheet)},
      {"entity in a relationship attribute",
       WithPart(CasesWorkbookParts("", firstCell), workbookRels, bomb + WorkbookRelationships(0, references)),
       relsUnreadable},
      {"500,000 empty relationships",
       WithPart(CasesWorkbookParts("", firstCell), workbookRels,
                [] {
                  std::string xml = "<Relationships>";
                  for (int i = 0; i < 500000; ++i) xml += "<Relationship/>";
                  return xml + "</Relationships>";
                }()),
       "The workbook is too large to import: the part xl/_rels/workbook.xml.rels lists more than 10000 "
       "relationships."},
      {"a short entity in the mine name",
       WithBefore(
           CasesWorkbookParts(SharedItem("Mine &e;"), "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c></row>"),
           sharedStrings, "<!DOCTYPE sst [<!ENTITY e \"Injected\">]>"),
       damaged(sharedStrings)},
      {"document type inside the sheet data",
       CasesWorkbookParts("", "<!DOCTYPE x [<!ENTITY a \"" + std::string(4000, 'x') +
                                  "\">]><row r=\"3\"><c t=\"inlineStr\"><is><t>" + references +
                                  "</t></is></c></row>"),
       damaged(sheet)},
      {"document type in a UTF-16 part",
       WithPart(CasesWorkbookParts(SharedItem("x"), firstCell), sharedStrings,
                utf16(bomb + "<sst><si><t>" + references + "</t></si></sst>")),
       damaged(sharedStrings)},
      {"document type written in the encoding the declaration names",
       WithPart(
           CasesWorkbookParts(SharedItem("x"), firstCell), sharedStrings,
           "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE x +AFsAPA-!ENTITY a +ACI-" +
               std::string(4000, 'x') + "+ACIAPgBdAD4APA-sst+AD4APA-si+AD4APA-t+AD4-" +
               [&] {
                 std::string utf7;
                 for (int i = 0; i < 10000; ++i) utf7 += "+ACY-a+ADs-";
                 return utf7;
               }() +
               "+ADw-/t+AD4APA-/si+AD4APA-/sst+AD4-"),
       damaged(sharedStrings)},
      {"shared strings of more text than a sheet holds",
       CasesWorkbookParts(
           [] {
             std::string items;
             for (int i = 0; i < 17; ++i) items += SharedItem(std::string(1 << 20, 'x'));
             return items;
           }(),
           firstCell),
       "The workbook is too large to import: its shared strings hold more than 16 MB of text."},
      // The XML reader compares each attribute of a tag with every one before
      // it, and looks a prefix up through every declaration in force, all in
      // one token: minutes with no chance to stop in between.
      {"100,000 attributes on the sheet's element in the workbook part",
       WithPart(CasesWorkbookParts("", firstCell), "xl/workbook.xml",
                "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Cases\" r:id=\"rId1\"" +
                    ManyAttributes(100000) + "/></sheets></workbook>"),
       damaged("xl/workbook.xml")},
      {"100,000 attributes on a relationship",
       WithPart(CasesWorkbookParts("", firstCell), workbookRels,
                "<Relationships><Relationship" + ManyAttributes(100000) + "/></Relationships>"),
       relsUnreadable},
      {"100,000 attributes on a sheet row",
       CasesWorkbookParts("", "<row r=\"3\"" + ManyAttributes(100000) + "><c><v>1</v></c></row>"),
       damaged(sheet)},
      {"100,000 attributes on a shared string",
       CasesWorkbookParts("<si" + ManyAttributes(100000) + "><t>x</t></si>", firstCell),
       damaged(sharedStrings)},
      {"10,000 namespace declarations on a row, then 10,000 prefixed elements",
       CasesWorkbookParts(
           "", "<row r=\"3\"" + ManyDeclarations(10000) + ">" + PrefixedElements(10000) + "</row>"),
       damaged(sheet)},
      {"10,000 nested namespace declarations, then 10,000 prefixed elements",
       CasesWorkbookParts("", "<row r=\"3\">" + NestedDeclarationsThenPrefixedElements(10000) + "</row>"),
       damaged(sheet)},
      {"the same in a shared string",
       CasesWorkbookParts("<si>" + NestedDeclarationsThenPrefixedElements(10000) + "<t>x</t></si>",
                          firstCell),
       damaged(sharedStrings)},
  };
  for (const Case& c : cases) {
    const std::string bytes = ZipPackageBytes(c.parts);
    ASSERT_FALSE(bytes.empty()) << c.what;
    EXPECT_EQ(ReadInCappedChild(bytes, rlim_t{512} << 20), c.said) << c.what;
  }
}

// Markup up to the limits is read: the limits leave spreadsheet programs'
// parts far inside, and refuse only what lies beyond.
TEST(WorksheetHostileXmlTest, AttributesAndNamespaceDeclarationsAreReadUpToTheLimits) {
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
  // Characters of two, three and four bytes: the pieces end inside some of them.
  std::string text;
  while (text.size() < (3u << 20)) text += "\u00FC\u20AC\U0001D11E";
  std::string rows = "<row r=\"2\"><c/><c t=\"s\"><v>0</v></c></row>";
  for (int r = 3; r <= 120000; ++r) rows += "<row><c><v>" + std::to_string(r) + ".25</v></c></row>";
  const auto read = ReadCases(CasesWorkbookBytes(SharedItem(text), rows));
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

}  // namespace
}  // namespace kovra
