// The help map, the documents and the About box.
#include "app/shell/helpmenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/shell/helpmap.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Help pages are looked up two levels above the KOVRA_TEST_DATA path, in share/kovra-nemba/help.
const std::filesystem::path kHelpFolder =
    std::filesystem::path(KOVRA_TEST_DATA) / "../../share/kovra-nemba/help";

// A file that cannot be opened gives an empty string, since its stream yields no characters.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every topic of the map opens a page that exists, a page of its own but for the
// contents, and every page the pages link to exists too.
TEST(HelpMap, EveryTopicOpensAnExistingPage) {
  for (const HelpPage& entry : HelpPages()) {
    // The topic's integer value tags each failure, so a broken row can be found in the map.
    const int context = static_cast<int>(entry.topic);
    const std::string page = HelpPageFor(entry.topic);
    EXPECT_EQ(page, entry.page) << context;
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelpFolder / page)) << context << " -> " << page;
    // Only the contents topic may map to the contents page; any other topic landing there fails as
    // having no page of its own.
    EXPECT_TRUE(entry.topic == HelpTopic::kContents || page != kHelpContentsPage)
        << context << " has no page of its own";
  }
  // A value outside the map falls back to the contents page instead of failing.
  EXPECT_EQ(HelpPageFor(static_cast<HelpTopic>(123456)), kHelpContentsPage);
  EXPECT_TRUE(std::filesystem::is_regular_file(kHelpFolder / kHelpIndexPage));

  // Captures the target before any '#' fragment, so href="results.html#units" checks
  // "results.html"; targets holding ':' and same-page "#..." links do not match and are skipped.
  const std::regex link(R"(href="([^"#:]+)(#[^"]*)?")");
  std::set<std::string> pages;
  // Links are checked against the .html files actually in the folder, not against the map, so
  // pages reached only by links are covered too.
  for (const auto& entry : std::filesystem::directory_iterator(kHelpFolder))
    if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
  for (const std::string& page : pages) {
    const std::string text = ReadAll(kHelpFolder / page);
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
      EXPECT_TRUE(pages.count((*it)[1].str())) << page << " links to missing " << (*it)[1].str();
  }
}

// Each window's topic opens a page about that window, not the contents (the
// windows set their topics themselves: tests/app/ui test that they do).
TEST(HelpMap, EachWindowTopicHasItsOwnExistingPage) {
  // Plan and Graph share one page, so a page need not be unique to one topic, only different from
  // the contents.
  const std::pair<HelpTopic, const char*> expected[] = {
      {HelpTopic::kResults, "results.html"},
      {HelpTopic::kPlan, "graphs-and-plan.html"},
      {HelpTopic::kGraph, "graphs-and-plan.html"},
      {HelpTopic::kGraphOptions, "graph-options.html"},
      {HelpTopic::kOptions, "program-options.html"},
      {HelpTopic::kParametersStandard, "parameters-standard.html"},
      {HelpTopic::kDescription, "project-description.html"},
      {HelpTopic::kConversion, "project-files.html"},
      {HelpTopic::kUpdates, "updates.html"},
  };
  for (const auto& [topic, page] : expected) {
    EXPECT_EQ(HelpPageFor(topic), page) << static_cast<int>(topic);
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelpFolder / page)) << page;
  }
  // ParametersPageTopic maps a page index to its topic; only indexes 0 and 2 are pinned here.
  EXPECT_EQ(ParametersPageTopic(0), HelpTopic::kParametersStandard);
  EXPECT_EQ(ParametersPageTopic(2), HelpTopic::kParametersRetreat);
}

// Every topic the program names has a row in the map, and no window writes a
// help context number of its own: each goes through the one helper.
TEST(HelpMap, TheWindowsUseOnlyMappedTopics) {
  const std::filesystem::path app = std::filesystem::path(KOVRA_TEST_DATA) / "../../app";
  const std::string map = ReadAll(app / "shell/helpmap.cpp");
  // A plain text search over every .cpp and .h under app: any HelpTopic::k name found, even in a
  // comment, must appear somewhere in helpmap.cpp's text.
  const std::regex topic(R"(HelpTopic::k\w+)");
  // The quoted "helpContext" property name may appear only in helpbutton.cpp, so every other file
  // must set help through that helper.
  const std::regex property(R"(\"helpContext\")");
  int nTopics = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app)) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), topic), end; it != end; ++it, ++nTopics)
      EXPECT_NE(map.find(it->str()), std::string::npos) << entry.path() << ": " << it->str();
    if (entry.path().filename() != "helpbutton.cpp") {
      EXPECT_FALSE(std::regex_search(text, property)) << entry.path() << " sets a help context by hand";
    }
  }
  // Guards against a wrong path finding no sources, which would otherwise let the loop pass with
  // no checks at all.
  EXPECT_GT(nTopics, 0);
}

TEST(HelpMenu, MissingDocumentsAreReportedWithTheirPath) {
  test::ScratchFolder folder;
  test::RecordingMessages rec;
  std::vector<std::string> opened;
  bool openResult = true;
  // The opener records each path it is asked for and returns openResult, so the test sees whether
  // the helpers tried to open a file, and which one.
  const DocumentOpener open = [&](const std::string& path) {
    opened.push_back(path);
    return openResult;
  };
  const std::string manual = (folder.Path() / kManualFileName).string();
  // The scratch folder is empty, so both files are missing and neither helper calls the opener.
  OpenManualFile(manual, rec.messages, open);
  OpenReferenceDocument((folder.Path() / "KOVRA2010_Tutorial.pdf").string(), rec.presenter, "KOVRA-NEMBA",
                        open);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(rec.presenter.boxes.size(), 2u);
  // The manual's box names "KOVRA-NEMBA.PDF" rather than its path, while the resource box quotes
  // the full path and uses the title passed in.
  EXPECT_EQ(rec.presenter.boxes[0].prompt, "Help file (KOVRA-NEMBA.PDF) not available");
  EXPECT_EQ(rec.presenter.boxes[1].prompt,
            "Resource file (" + (folder.Path() / "KOVRA2010_Tutorial.pdf").string() + ") not available");
  EXPECT_EQ(rec.presenter.boxes[1].title, "KOVRA-NEMBA");
  // The manual's box is logged, the document's is not.
  EXPECT_NE(rec.messages.HistoryText().find("not available"), std::string::npos);
  EXPECT_EQ(rec.messages.HistoryText().find("Resource file"), std::string::npos);

  // Once the manual exists, the opener is called with its path, and a false return is reported as
  // "Operation Failed".
  test::WriteFile(manual, "%PDF-1.4\n");
  openResult = false;
  OpenManualFile(manual, rec.messages, open);
  EXPECT_EQ(opened, std::vector<std::string>{manual});
  EXPECT_EQ(rec.presenter.boxes.back().prompt, "Operation Failed");
}

TEST(HelpMenu, ResourceWindowHoldsNineDocumentsAndAboutNamesTheVersion) {
  // Entries 6 and 8 are pinned; 8 is the ninth and last of the nine the test name promises.
  EXPECT_STREQ(ReferenceDocuments()[6].title, "KOVRA Tutorial");
  EXPECT_STREQ(ReferenceDocuments()[8].file, "KOVRAFinalSanitizedN=646.xls");
  EXPECT_EQ(AboutTitle("KOVRA-NEMBA"), "About the KOVRA-NEMBA Program");
  // rfind from position 0 can only match at the start, so this checks that the text begins with
  // the header and leaves the rest unchecked.
  EXPECT_EQ(AboutText("KOVRA-NEMBA", "1.1.05")
                .rfind("KOVRA-NEMBA\r\n\nVersion: 1.1.05\r\n\nRevision Date: 19-Feb-2023\r\n\n"
                       "This program was originally created by:\r\n",
                       0),
            0u);
}

}  // namespace
}  // namespace kovra
