// The count of attributes and namespace declarations before an XML reader
// sees a part: markup is counted where the reader reads it, and only there.
#include "app/project/xmlmarkupcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/xlsxworksheet.h"

namespace kovra {
namespace {

// Small limits, so that each case shows the edge: three attributes on an
// element, two namespace declarations in force.
constexpr XmlMarkupLimits kSmall{3, 2};

// Each case pairs a text with the answer expected under kSmall. For example, the comment opened by
// <!--> ends at the --> inside the quoted value, so the y element after it is real markup with
// four attributes and is refused.
TEST(XmlMarkupCheckTest, MarkupIsCountedWhereTheReaderReadsIt) {
  struct Case {
    const char* what;
    std::string xml;
    // Expected result: true when every element keeps within three attributes and no more than two
    // namespace declarations are in force at once.
    bool within;
  };
  const std::vector<Case> cases = {
      {"attributes at the limit", R"(<a x="1" y="2" z="3"/>)", true},
      {"one attribute past it", R"(<a x="1" y="2" z="3" w="4"/>)", false},
      {"past it on a later element", R"(<r><a x="1"/><b x="1" y="2" z="3" w="4"></b></r>)", false},
      {"spaces and line breaks around the equals signs", "<a x = \"1\"\ty\n=\n'2' z\r\n='3' w='4'>", false},
      {"markup characters inside quoted values", R"(<a x=">" y='/>' z="-->"/><b x="'" y='"'/>)", true},
      {"a quote of the other kind inside a value", R"(<a x='"' y="'" z="1" w="2"/>)", false},
      {"tags inside a comment", R"(<r><!-- <a p="" q="" r="" s=""> --></r>)", true},
      {"tags inside a CDATA section", R"(<r><![CDATA[<a p="" q="" r="" s="">]]></r>)", true},
      {"tags inside a processing instruction", R"(<?xml version="1.0"?><?pi <a p="" q="" r="" s=""?><r/>)",
       true},
      {"a comment opened by <!--> ends where the reader ends it",
       R"(<r><!--> <x a='--> <y p="" q="" r="" s=""/> '/></r>)", false},
      {"a CDATA section ends at its first ]]>", R"(<r><![CDATA[ ]]><a p="" q="" r="" s=""/>]]></r>)", false},
      {"text holding > and entity references", R"(<r>a &gt; b &lt;c p="" q="" r="" s=""&gt; > </r>)", true},
      {"declarations in force at the limit", R"(<r xmlns="u" xmlns:a="v"><a:b/></r>)", true},
      {"declarations of nested elements add up",
       R"(<r xmlns:a="v"><b xmlns:c="w"><c:d xmlns:d="x"/></b></r>)", false},
      {"declarations end with their element",
       R"(<r xmlns:a="v"><b xmlns:c="w"/><b xmlns:c="w"></b><b xmlns:d="x"><d:e/></b></r>)", true},
      {"end tags give back the declarations of their elements",
       R"(<r><b xmlns:a="1" xmlns:b="2"><c/></b><c xmlns:c="3" xmlns:d="4"></c></r>)", true},
      {"attributes merely named like declarations", R"(<r xmlnsa="1" xmlnsb="2"><b xmlnsc="3"/></r>)", true},
      {"a tag that never ends", R"(<r><a x="1" y="2")", true},
      {"a value that never ends", R"(<r><a x="1 y="2" z="3" w="4)", true},
  };
  // All cases run in one test, so each failure is labelled with its case's description to show
  // which text broke.
  for (const Case& c : cases) EXPECT_EQ(XmlMarkupWithinLimits(c.xml, kSmall), c.within) << c.what;
}

// The reader takes the pseudo-attributes of an XML declaration as
// attributes, and namespace declarations among them as in force everywhere.
TEST(XmlMarkupCheckTest, AnXmlDeclarationHoldsOnlyAVersionAnEncodingAndAStandalone) {
  // Same table shape as above, here fed only texts that open with a processing instruction, to
  // show which pseudo-attributes pass.
  struct Case {
    const char* what;
    std::string xml;
    bool within;
  };
  // Version, encoding and standalone pass, and any other name is refused, even one like foo that
  // declares nothing. The ?> inside the quoted encoding value does not end the declaration, so the
  // xmlns:p after it is still counted and the text is refused. A declaration that the text ends in
  // is accepted.
  const std::vector<Case> cases = {
      {"all three", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><r/>)", true},
      {"the version alone, in single quotes", "<?xml version='1.0'?><r/>", true},
      {"a namespace declaration", R"(<?xml version="1.0" xmlns:p="u"?><r><p:x/></r>)", false},
      {"a default namespace", R"(<?xml version="1.0" xmlns="u"?><r/>)", false},
      {"a declaration after tabs and line breaks", "<?xml\tversion=\"1.0\"\r\nxmlns:p='u'\n?><r/>", false},
      {"after a byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" xmlns:p=\"u\"?><r/>", false},
      {"a pseudo-attribute of no other name", R"(<?xml version="1.0" foo="1"?><r/>)", false},
      {"a declaration behind a value holding ?>", R"(<?xml version="1.0" encoding="?>" xmlns:p="u"?><r/>)",
       false},
      {"a declaration written in capitals", R"(<?XML version="1.0" xmlns:p="u"?><r/>)", false},
      {"a declaration inside the text", R"(<r><?xml version="1.0" xmlns:p="u"?></r>)", false},
      {"no pseudo-attribute at all", "<?xml?><r/>", true},
      {"instructions merely named like it",
       R"(<?xml version="1.0"?><?xml-stylesheet href="a" xmlns:p="u"?><?xmlp xmlns:p="u"?><r/>)", true},
      {"a declaration the text ends in", R"(<?xml version="1.0" encoding="UT)", true},
  };
  // Only the case table differs from the test above; the limits are still kSmall.
  for (const Case& c : cases) EXPECT_EQ(XmlMarkupWithinLimits(c.xml, kSmall), c.within) << c.what;
}

// Every token the reader reads whole is bounded: the text between two
// pieces of markup too, and a token the text ends in counts to the end.
TEST(XmlMarkupCheckTest, EveryTokenAndTheNestingKeepWithinTheirLimits) {
  // Sixteen bytes to a token, three elements open at once.
  constexpr XmlMarkupLimits kTokens{3, 2, 16, 3};
  // The fillers put a token just past sixteen bytes once its delimiters are added. Five bytes of
  // "<?pi " plus eleven plus two of "?>" make eighteen.
  const std::string x11(11, 'x');
  // Twelve bytes of text on each side of a comment stay within sixteen. Joined by "&amp;" they
  // form one run of 29 bytes, because entity references do not split text.
  const std::string x12(12, 'x');
  struct Case {
    const char* what;
    std::string xml;
    bool within;
  };
  // Counts include the delimiters. Four bytes of "<!--", nine bytes of x and three of "-->" make
  // exactly sixteen. The self-closing d leaves three elements open, while a d with an end tag is
  // the fourth open element and is refused.
  const std::vector<Case> cases = {
      {"a comment at the limit", "<r><!--" + std::string(9, 'x') + "--></r>", true},
      {"a comment one byte past it", "<r><!--" + std::string(10, 'x') + "--></r>", false},
      {"a CDATA section past it", "<r><![CDATA[" + std::string(5, 'x') + "]]></r>", false},
      {"a processing instruction past it", "<r><?pi " + x11 + "?></r>", false},
      {"an XML declaration past it", R"(<?xml version="1.0" encoding="UTF-8"?><r/>)", false},
      {"a document type past it", "<!DOCTYPE r [" + x11 + "]><r/>", false},
      {"a start tag past it, whatever its values hold", R"(<r><a x=">>>>>>>>>>>"/></r>)", false},
      {"an end tag past it", "<r></r" + x12 + "xx></r>", false},
      {"text at the limit", "<r>" + std::string(16, 'x') + "</r>", true},
      {"text one byte past it", "<r>" + std::string(17, 'x') + "</r>", false},
      {"text split by a comment", "<r>" + x12 + "<!---->" + x12 + "</r>", true},
      {"text split by entity references only", "<r>" + x12 + "&amp;" + x12 + "</r>", false},
      {"text after the last tag", "<r/>" + std::string(17, ' '), false},
      {"a comment the text ends in, short", "<r><!--" + std::string(5, 'x'), true},
      {"a comment the text ends in, past the limit", "<r><!--" + x12 + x12, false},
      {"a start tag the text ends in, past the limit", R"(<r><a x=")" + x12 + x12, false},
      {"elements nested to the limit", "<a><b><c><d/></c></b></a>", true},
      {"one more within them", "<a><b><c><d></d></c></b></a>", false},
      {"siblings do not add up", "<a><b><c></c><c></c></b><b><c></c></b></a>", true},
  };
  // Same loop as before, but checked against kTokens, so the byte and nesting limits apply as
  // well.
  for (const Case& c : cases) EXPECT_EQ(XmlMarkupWithinLimits(c.xml, kTokens), c.within) << c.what;
}

// A part of dense markup takes a tenth of a second to check: the check asks
// whether to stop as it goes, and a stop refuses the text.
TEST(XmlMarkupCheckTest, TheCheckAsksWhetherToStopForEveryMegabyteAndAStopEndsIt) {
  // Builds a little over eight mebibytes (8u << 20 bytes) of cells, each element carrying at most
  // one attribute. Only the text's size can then make the check stop.
  std::string xml = "<r>";
  while (xml.size() < (8u << 20)) xml += "<c r=\"A1\"><v>1</v></c>";
  xml += "</r>";
  // Counts how many times the check calls the stop callback.
  int nAsked = 0;
  // ++nAsked < 0 never holds while counting up from one, so the check runs to the end and the text
  // passes.
  EXPECT_TRUE(XmlMarkupWithinLimits(xml, kSmall, [&] { return ++nAsked < 0; }));
  // Eight calls for a text just over eight mebibytes, one for each megabyte read.
  EXPECT_EQ(nAsked, 8);
  // Resets the count so the second run is counted from zero.
  nAsked = 0;
  // The callback answers yes on its third call. That answer alone makes the result false, since
  // the same text passed above.
  EXPECT_FALSE(XmlMarkupWithinLimits(xml, kSmall, [&] { return ++nAsked == 3; }));
  // No further calls come after the stop, so the check ends as soon as it is told to.
  EXPECT_EQ(nAsked, 3);
}

// The parts spreadsheet programs write pass the workbook limits with room to spare.
TEST(XmlMarkupCheckTest, ASpreadsheetProgramsWorksheetIsWithinTheWorkbookLimits) {
  // The root element carries nine attributes, seven of them namespace declarations. The x14 and xm
  // declarations under extLst bring nine into force at xm:sqref. Passing therefore needs workbook
  // limits that admit that many.
  const std::string worksheet =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac xr xr2 xr3" )"
      R"(xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" )"
      R"(xmlns:xr="http://schemas.microsoft.com/office/spreadsheetml/2014/revision" )"
      R"(xmlns:xr2="http://schemas.microsoft.com/office/spreadsheetml/2015/revision2" )"
      R"(xmlns:xr3="http://schemas.microsoft.com/office/spreadsheetml/2016/revision3" xr:uid="{00000000-0001-0000-0000-000000000000}">)"
      R"(<sheetViews><sheetView tabSelected="1" zoomScale="85" zoomScaleNormal="85" workbookViewId="0">)"
      R"(<selection activeCell="A3" sqref="A3"/></sheetView></sheetViews>)"
      R"(<sheetData><row r="3" spans="1:47" s="1" customFormat="1" ht="15" customHeight="1" x14ac:dyDescent="0.25">)"
      R"(<c r="A3" s="2"><v>12</v></c><c r="B3" s="3" t="s"><v>0</v></c></row></sheetData>)"
      R"(<extLst><ext uri="{78C0D931-6437-407d-A8EE-F0AAD7539E65}" )"
      R"(xmlns:x14="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"><x14:conditionalFormattings>)"
      R"(<x14:conditionalFormatting xmlns:xm="http://schemas.microsoft.com/office/excel/2006/main">)"
      R"(<xm:sqref>A3</xm:sqref></x14:conditionalFormatting></x14:conditionalFormattings></ext></extLst>)"
      R"(</worksheet>)";
  // Only the attribute and namespace limits are given. The token and nesting fields take their
  // default member values.
  EXPECT_TRUE(XmlMarkupWithinLimits(worksheet, {kMaxElementAttributes, kMaxNamespacesInForce}));
}

}  // namespace
}  // namespace kovra
