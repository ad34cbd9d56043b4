// The project-file association written for the user into the XDG data folder.
#include "app/shell/fileassociation.h"

#include <gtest/gtest.h>

#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Request points the data home at a scratch share folder and uses a program path with a blank.
// runTool records each tool call instead of running it and returns toolResult, so tests can make a
// tool fail.
class FileAssociation : public ::testing::Test {
protected:
  AssociationRequest Request() {
    return AssociationRequest{
        .dataHome = (folder.Path() / "share").string(),
        .executablePath = "/opt/My Tools/bin/KOVRA-NEMBA",
        .appFolder = "/opt/My Tools/bin/",
        .programName = "KOVRA-NEMBA",
        .extension = "KVN",
        .runTool = [this](const std::string& program, const std::vector<std::string>& args) {
          // Only the first argument is kept, so a call 'xdg-mime default …' is recorded as
          // 'xdg-mime default'.
          tools.push_back(program + (args.empty() ? "" : " " + args.front()));
          return toolResult;
        }};
  }
  std::string Read(const char* relative) { return test::ReadFile(folder.Path() / "share" / relative); }

  test::ScratchFolder folder;
  test::RecordingMessages rec;
  std::vector<std::string> tools;
  bool toolResult = true;
};

TEST_F(FileAssociation, YesWritesThePackageAndTheDesktopEntryAndConfirms) {
  // The answers queue supplies the reply to each question box in turn.
  rec.presenter.answers = {MsgResult::kYes};
  EXPECT_TRUE(AssociateProjectExtension(rec.messages, Request()));

  const std::string mime = Read(kMimePackageFile);
  EXPECT_NE(mime.find("<mime-type type=\"application/x-kovra-nemba-project\">"), std::string::npos);
  // The glob is lower-case, '*.kvn', although the extension is given as 'KVN'.
  EXPECT_NE(mime.find("<glob pattern=\"*.kvn\"/>"), std::string::npos);
  const std::string entry = Read(kDesktopEntryFile);
  // The path with its blank is one quoted argument; the file is the placeholder.
  EXPECT_NE(entry.find("\nExec=\"/opt/My Tools/bin/KOVRA-NEMBA\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/x-kovra-nemba-project;\n"), std::string::npos);

  // Three tools run. The first rebuilds the MIME database under share/mime and the last sets the
  // default handler. The middle call is not checked.
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools[0], "update-mime-database " + (folder.Path() / "share" / "mime").string());
  EXPECT_EQ(tools[2], "xdg-mime default");
  // Two boxes appear: the warning question first, then the confirmation.
  ASSERT_EQ(rec.presenter.boxes.size(), 2u);
  EXPECT_EQ(
      rec.presenter.boxes[0].prompt,
      "This operation may break an existing association of file extension KVN with other programs on this "
      "computer. Proceed?");
  // The note names what the desktop keeps the association in, not a registry.
  const std::string share = (folder.Path() / "share").string();
  EXPECT_EQ(
      rec.presenter.boxes[1].prompt,
      "The KVN file extensions has been associated to /opt/My Tools/bin/KOVRA-NEMBA\r\n\r\nNote: if order "
      "for this function to be successfully completed the user needs to have write access to the desktop's "
      "MIME database and application entries (" +
          share + "/mime and " + share + "/applications)");
  // The history line holds the folder, program name and extension separated by blanks.
  EXPECT_NE(rec.messages.HistoryText().find("/opt/My Tools/bin/ KOVRA-NEMBA KVN"), std::string::npos);
}

TEST_F(FileAssociation, NoWritesNothing) {
  rec.presenter.answers = {MsgResult::kNo};
  EXPECT_FALSE(AssociateProjectExtension(rec.messages, Request()));
  // Answering No creates not even the share folder, and no tool runs.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "share"));
  EXPECT_TRUE(tools.empty());
}

TEST_F(FileAssociation, AFailureIsReportedNotConfirmed) {
  toolResult = false;
  rec.presenter.answers = {MsgResult::kYes};
  EXPECT_FALSE(AssociateProjectExtension(rec.messages, Request()));
  // The failure box names the tool that failed instead of confirming the association.
  EXPECT_NE(rec.presenter.boxes.back().prompt.find("could not be associated"), std::string::npos);
  EXPECT_NE(rec.presenter.boxes.back().prompt.find("update-mime-database failed"), std::string::npos);

  // A data folder that cannot be created: a file stands where it should be.
  test::WriteFile(folder.Path() / "blocked", "x");
  // dataHome now names a plain file, so the folders beneath it cannot be created. The association
  // fails before any tool runs.
  AssociationRequest request = Request();
  request.dataHome = (folder.Path() / "blocked").string();
  rec.presenter.answers = {MsgResult::kYes};
  tools.clear();
  EXPECT_FALSE(AssociateProjectExtension(rec.messages, request));
  EXPECT_TRUE(tools.empty());
  EXPECT_NE(rec.presenter.boxes.back().prompt.find("could not be associated"), std::string::npos);
}

// A line feed in the program path would end Exec and start keys of its own.
TEST_F(FileAssociation, AProgramPathWithAControlCharacterWritesNothing) {
  // Line feed, carriage return and escape are each refused before anything is written or run. The
  // box names the control character.
  for (const char* path :
       {"/opt/x\nTerminal=true\nExec=/bin/sh", "/opt/x\r/KOVRA-NEMBA", "/opt/\x1b/KOVRA"}) {
    AssociationRequest request = Request();
    request.executablePath = path;
    rec.presenter.answers = {MsgResult::kYes};
    EXPECT_FALSE(AssociateProjectExtension(rec.messages, request)) << path;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "share")) << path;
    EXPECT_TRUE(tools.empty()) << path;
    EXPECT_NE(rec.presenter.boxes.back().prompt.find("control character"), std::string::npos) << path;
  }
}

TEST(DesktopEntryQuoting, ReservedCharactersAreEscaped) {
  // The argument is always wrapped in double quotes.
  EXPECT_EQ(QuoteExecArgument("/a b/KOVRA"), "\"/a b/KOVRA\"");
  // Inside the quotes, a double quote, dollar sign or backquote gets a backslash, and every
  // backslash is then doubled again. So a double quote becomes two backslashes followed by the
  // quote.
  EXPECT_EQ(QuoteExecArgument("/a\"$`/x"), "\"/a\\\\\"\\\\$\\\\`/x\"");
  // A percent sign is doubled so it is not read as a field code like %f.
  EXPECT_EQ(QuoteExecArgument("/100%/x"), "\"/100%%/x\"");
  // One backslash ends up as four: escaped once inside the quotes, then doubled again.
  EXPECT_EQ(QuoteExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
}

}  // namespace
}  // namespace kovra
