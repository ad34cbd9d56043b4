// The file browser's rules: the pattern and its fallback, the start folder,
// the external viewer started through a recording starter, and the TextBrowse
// section written however the browser closes.
#include "app/shell/filebrowser.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "app/shell/processstarter.h"
#include "app/shell/settingsform.h"
#include "tests/app/shell/settingsfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Stores each call as the program followed by its arguments and returns succeed without starting
// anything.
class RecordingStarter : public ProcessStarter {
public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override {
    std::vector<std::string> call{program};
    call.insert(call.end(), arguments.begin(), arguments.end());
    calls.push_back(call);
    return succeed;
  }
  std::vector<std::vector<std::string>> calls;
  bool succeed = true;
};

// The pattern is split on ';' and the pieces are trimmed, and '*.*' becomes '*' so files without a
// dot are shown. A blank pattern, an empty piece after a trailing ';', a path part ('../',
// '/etc/') or an unclosed '[' each replace the whole pattern with '*'.
TEST(BrowserPatternTest, NameFiltersAndTheirFallback) {
  struct Case {
    std::string pattern;
    std::vector<std::string> filters;
  };
  const std::vector<Case> cases{
      {"*.KVN", {"*.KVN"}},
      {"*.*", {"*"}},  // every file, also one without a dot
      {"*.KVN;*.txt", {"*.KVN", "*.txt"}},
      {" *.KVN ; *.OUT ", {"*.KVN", "*.OUT"}},
      {"a?c.[kK]vn", {"a?c.[kK]vn"}},
      {"", {"*"}},
      {"   ", {"*"}},
      {"*.KVN;", {"*"}},
      {"../*.KVN", {"*"}},
      {"/etc/*", {"*"}},
      {"*.[KVN", {"*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.pattern + "'");
    EXPECT_EQ(BrowserNameFilters(c.pattern), c.filters);
  }
}

TEST(BrowserPatternTest, FullPathAndViewerCommand) {
  // Folder and name are joined with exactly one slash, whether or not the folder already ends in
  // one.
  EXPECT_EQ(BrowserFullPath("/", "a.KVN"), "/a.KVN");
  EXPECT_EQ(BrowserFullPath("/home/u/My Data", "a b.KVN"), "/home/u/My Data/a b.KVN");
  EXPECT_EQ(BrowserFullPath("/home/u/", "a.KVN"), "/home/u/a.KVN");
  const std::string copy = "/run/user/1/My Docs/~tmpbr.tmp";
  // The file to view is always appended as the last argument. A quoted program path keeps its
  // blanks as one word.
  EXPECT_EQ(ViewerCommand("xdg-open", copy), (std::vector<std::string>{"xdg-open", copy}));
  EXPECT_EQ(ViewerCommand("\"/opt/my viewer/view\" --readonly -n 2", copy),
            (std::vector<std::string>{"/opt/my viewer/view", "--readonly", "-n", "2", copy}));
  // Shell syntax in the setting is handed over as text, never run.
  EXPECT_EQ(ViewerCommand("less; rm -rf ~ $(id)", copy),
            (std::vector<std::string>{"less;", "rm", "-rf", "~", "$(id)", copy}));
  // An all-blank spec, an empty quoted program or an unclosed quote gives an empty command, so
  // nothing can be started.
  EXPECT_TRUE(ViewerCommand("   ", copy).empty());
  EXPECT_TRUE(ViewerCommand("\"\"", copy).empty());
  EXPECT_TRUE(ViewerCommand("'/opt/view", copy).empty());  // a quote left open names no program
}

// The viewer setting splits as a shell would split it, single quotes included,
// and nothing in it is expanded.
TEST(BrowserPatternTest, ViewerCommandSplitsByShellWordRules) {
  using Words = std::vector<std::string>;
  const std::vector<std::pair<const char*, std::optional<Words>>> cases{
      {"'/opt/my viewer/view' -n", Words{"/opt/my viewer/view", "-n"}},
      {"view 'it''s'", Words{"view", "its"}},
      {"view \"it's\" 'say \"hi\"'", Words{"view", "it's", "say \"hi\""}},
      {"view '$HOME \\ `id`'", Words{"view", "$HOME \\ `id`"}},
      {"view \"a\\\"b\\\\c\\$d\\x\"", Words{"view", "a\"b\\c$d\\x"}},
      {"/opt/my\\ viewer/view a\\'b", Words{"/opt/my viewer/view", "a'b"}},
      {"view '' -x", Words{"view", "", "-x"}},
      {"  view\t-a\n-b  ", Words{"view", "-a", "-b"}},
      {"view pre'mid dle'post", Words{"view", "premid dlepost"}},
      {"view \"open", std::nullopt},
      {"view 'open", std::nullopt},
      {"", Words{}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitShellWords(text), words) << text;

  // A program picked in the file dialog comes back as that one program.
  for (const std::string path :
       {"/opt/view", "/opt/my viewer/view", "/opt/it's/view", "/opt/a\"b\\c$d`e/view"}) {
    // ViewerSpecFor quotes the picked path, so splitting the spec returns that exact path even
    // when it holds blanks, quotes, $, ` or backslashes.
    const std::vector<std::string> command = ViewerCommand(SettingsForm::ViewerSpecFor(path), "/tmp/f");
    EXPECT_EQ(command, (std::vector<std::string>{path, "/tmp/f"})) << SettingsForm::ViewerSpecFor(path);
  }
}

// Gives the browser scratch temp and home folders. The home folder is the last fallback for the
// start folder. History is cleared so each test sees only its own messages.
class FileBrowserTest : public ::testing::Test {
protected:
  FileBrowserTest()
      : temp((files.scratch.Path() / "tmp").string() + "/"),
        home((files.scratch.Path() / "home").string() + "/"),
        browser(files.settings, files.store, files.recording.messages, starter, temp, {home}) {
    fs::create_directories(temp);
    fs::create_directories(home);
    files.recording.messages.ClearHistory();
  }

  test::SettingsFiles files;
  RecordingStarter starter;
  std::string temp;
  std::string home;
  FileBrowser browser;
};

TEST_F(FileBrowserTest, FirstBrowseShowsProjectFilesOfTheDataFolder) {
  // With a blank stored filter, the pattern is built from FileExtension, giving '*.PRJ', and
  // Unload stores it.
  files.settings.textBrowse.BrowseDefaultFilter = "  ";
  files.settings.settings.FileExtension = "PRJ";
  const FileBrowserStart start = browser.Load();
  EXPECT_EQ(start.pattern, "*.PRJ");
  EXPECT_EQ(start.folder, files.dataFolder);
  EXPECT_FALSE(start.useExternalViewer);
  browser.Unload(start.pattern, start.folder, false);
  EXPECT_EQ(files.Reread().textBrowse.BrowseDefaultFilter, "*.PRJ");
}

TEST_F(FileBrowserTest, ReopeningStartsWhereItClosedUntilRestart) {
  const std::string sub = files.dataFolder + "sub/";
  fs::create_directories(sub);
  FileBrowserStart start = browser.Load();
  // Closing with '*.txt', a subfolder and the external viewer makes the next Load start from
  // there.
  browser.Unload("*.txt", sub, true);
  start = browser.Load();
  EXPECT_EQ(start.folder, sub);
  EXPECT_EQ(start.pattern, "*.txt");
  EXPECT_TRUE(start.useExternalViewer);
  // The folder is remembered for the run only; pattern and viewer choice are stored.
  AppSettings again = files.Reread();
  EXPECT_EQ(again.textBrowse.BrowseFolder, "");
  EXPECT_EQ(again.textBrowse.BrowseDefaultFilter, "*.txt");
  EXPECT_EQ(again.textBrowse.BrowseUseNotepad, 1);
}

// The fallback chain: a stored folder that is missing gives the data folder, and a missing data
// folder gives home.
TEST_F(FileBrowserTest, VanishedStartFolderFallsBack) {
  files.settings.textBrowse.BrowseFolder = files.dataFolder + "gone/";
  EXPECT_EQ(browser.Load().folder, files.dataFolder);
  fs::remove_all(files.dataFolder);
  EXPECT_EQ(browser.Load().folder, home);
}

TEST_F(FileBrowserTest, ExternalViewerGetsACopyAsItsOwnArgument) {
  const std::string source = files.dataFolder + "my panel.KVN";
  test::WriteFile(source, "line 1\r\nline 2\n\x01\x02");
  files.settings.settings.ExternalEditor = "mousepad --disable-server";
  // The viewer gets a copy at temp + '~tmpbr.tmp' with the same bytes, control characters
  // included. The spec is split into program and flags, with the copy's path last.
  ASSERT_TRUE(browser.ViewExternally(source));
  ASSERT_EQ(starter.calls.size(), 1u);
  EXPECT_EQ(starter.calls[0],
            (std::vector<std::string>{"mousepad", "--disable-server", temp + "~tmpbr.tmp"}));
  EXPECT_EQ(test::ReadFile(temp + "~tmpbr.tmp"), test::ReadFile(source));
  EXPECT_TRUE(files.recording.presenter.boxes.empty());
}

TEST_F(FileBrowserTest, ViewerThatCannotStartIsReported) {
  const std::string source = files.dataFolder + "a.KVN";
  test::WriteFile(source, "x");
  files.recording.messages.SetMessageTitles(MessageTitles::kSettings);
  // Two failures give the same message: a starter that refuses, and a blank spec that never
  // reaches the starter. The single recorded call below is the no-such-viewer attempt.
  for (const std::string& editor : {std::string("no-such-viewer"), std::string("  ")}) {
    SCOPED_TRACE(editor);
    files.recording.presenter.boxes.clear();
    files.settings.settings.ExternalEditor = editor;
    starter.succeed = editor == "  ";  // a blank spec never reaches the starter
    EXPECT_FALSE(browser.ViewExternally(source));
    ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
    EXPECT_EQ(files.recording.presenter.boxes[0].prompt,
              "Shell operation failed. Check status of External Viewer: " + editor);
    EXPECT_EQ(files.recording.presenter.boxes[0].title, "Error");
  }
  EXPECT_EQ(starter.calls.size(), 1u);
}

TEST_F(FileBrowserTest, MissingFileIsReportedAndNoViewerStarts) {
  // A missing file is reported and no viewer is started. ReadForView reports it too and returns
  // nullopt.
  EXPECT_FALSE(browser.ViewExternally(files.dataFolder + "none.KVN"));
  EXPECT_TRUE(starter.calls.empty());
  ASSERT_EQ(files.recording.presenter.boxes.size(), 1u);
  EXPECT_EQ(files.recording.presenter.boxes[0].prompt,
            "Requested File not found: " + files.dataFolder + "none.KVN");
  files.recording.presenter.boxes.clear();
  EXPECT_EQ(browser.ReadForView(files.dataFolder + "none.KVN"), std::nullopt);
  EXPECT_EQ(files.recording.presenter.boxes.size(), 1u);
}

TEST_F(FileBrowserTest, ViewTextKeepsUtf8AndReadsOtherBytesAsLatin1) {
  test::WriteFile(files.dataFolder + "u.txt",
                  "Stre\xC3\x9F"
                  "e");
  test::WriteFile(files.dataFolder + "l.txt",
                  "Stra\xDF"
                  "e");
  test::WriteFile(files.dataFolder + "big.txt", std::string(100, 'x'));
  // Valid UTF-8 passes through unchanged.
  EXPECT_EQ(browser.ReadForView(files.dataFolder + "u.txt"),
            "Stre\xC3\x9F"
            "e");
  // A lone byte that is not UTF-8 is read as Latin-1, so 0xDF comes back as the two UTF-8 bytes C3
  // 9F.
  EXPECT_EQ(browser.ReadForView(files.dataFolder + "l.txt"),
            "Stra\xC3\x9F"
            "e");
  // The second argument caps how many bytes are read: 100 'x' give back 10.
  EXPECT_EQ(browser.ReadForView(files.dataFolder + "big.txt", 10), std::string(10, 'x'));
}

// A rich-text file (known by its "{\rtf" start, not its name) shows formatted
// through unrtf; the file reaches it as one argument whatever its name holds.
TEST_F(FileBrowserTest, RichTextShowsFormattedThroughUnrtf) {
  // The test is skipped where unrtf is absent, so the test run does not depend on it.
  if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
    GTEST_SKIP() << "unrtf is not installed (scripts/setup.sh installs it)";
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 Plain {\\b bold} and {\\i italic}\\par <tag> & }";
  UnrtfConverter unrtf;
  // The second name holds a leading dash, shell syntax and a blank, yet the file must still
  // convert as a single argument.
  for (const char* name : {"report.rtf", "-n $(id); a b.doc"}) {
    SCOPED_TRACE(name);
    test::WriteFile(files.dataFolder + name, rtf);
    const std::optional<BrowserView> view = browser.ViewFile(files.dataFolder + name, unrtf);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isHtml);
    EXPECT_NE(view->text.find("<b>bold</b>"), std::string::npos) << view->text;
    EXPECT_NE(view->text.find("<i>italic</i>"), std::string::npos);
    // Markup characters in the document text come out escaped as entities, not as live tags.
    EXPECT_NE(view->text.find("&lt;tag&gt; &amp;"), std::string::npos) << "text stays text";
    EXPECT_EQ(view->text.find("\\rtf1"), std::string::npos);
  }
  // Plain text stays plain, whatever the name says.
  test::WriteFile(files.dataFolder + "plain.rtf", "not {\\rtf1 at the start");
  // Rich text is recognised only when '{\rtf' starts the file, so this '.rtf' file stays plain.
  const std::optional<BrowserView> plain = browser.ViewFile(files.dataFolder + "plain.rtf", unrtf);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->isHtml);
  EXPECT_EQ(plain->text, "not {\\rtf1 at the start");
}

TEST_F(FileBrowserTest, RichTextWithoutItsConverterShowsTheRawTextWithANote) {
  const std::string rtf = "{\\rtf1 Plain {\\b bold}}";
  test::WriteFile(files.dataFolder + "report.rtf", rtf);
  // The converter is named after a program that does not exist.
  UnrtfConverter missing("kovra-no-such-unrtf");
  const std::optional<BrowserView> view = browser.ViewFile(files.dataFolder + "report.rtf", missing);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->isHtml);
  // The raw text is shown after a note naming the missing converter and its package.
  EXPECT_EQ(view->text,
            "The rich-text converter \"kovra-no-such-unrtf\" is not installed (Debian package "
            "\"unrtf\"). The file is shown unformatted.\n\n" +
                rtf);
  EXPECT_TRUE(files.recording.presenter.boxes.empty()) << "a note in the view, not a message";
}

TEST_F(FileBrowserTest, FontIsStoredWithTheSection) {
  // The arguments are font name, size, bold and italic. After Unload, bold false is stored as 0
  // and italic true as -1.
  browser.SetFont("DejaVu Sans Mono", 11, false, true);
  browser.Unload("*.*", files.dataFolder, false);
  const AppSettings again = files.Reread();
  EXPECT_EQ(again.textBrowse.BrowseFontName, "DejaVu Sans Mono");
  EXPECT_EQ(again.textBrowse.BrowseFontSize, 11.0f);
  EXPECT_EQ(again.textBrowse.BrowseFontBold, 0);
  EXPECT_EQ(again.textBrowse.BrowseFontItalic, -1);
}

}  // namespace
}  // namespace kovra
