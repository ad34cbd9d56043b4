// What a version file may say, which addresses are trusted and the local name
// of a downloaded setup program.
#include "app/shell/updaterules.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// ParseVersion judges each text whole. Only three dot-separated numbers with nothing before or
// after give a value, so a trailing blank, a line end, a second line, a leading minus, a two-part
// form or any path text gives none.
TEST(UpdateVersion, OnlyTheDottedFormIsAVersionAndItComparesNumerically) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{"1.1.06", true},
                                         {"6.10.00", true},
                                         {"1106", false},
                                         {"<!DOCTYPE html>", false},
                                         {"../x", false},
                                         {"1.1.06/../../x", false},
                                         {"", false},
                                         {"1.1", false},
                                         {"1.1.06 ", false},
                                         {"1.1.06\n", false},  // a line feed at the end is not a version
                                         {"1.1.06\r\n", false},
                                         {"1.1.06\n1.1.07", false},
                                         {"-1.1.06", false}})
    EXPECT_EQ(ParseVersion(c.text).has_value(), c.valid) << c.text;

  // Versions compare number by number, so 1.10.00 is above 1.9.00 even though "1" sorts before "9"
  // as text. An equal or lower version is never greater than the running one, which is what keeps
  // an update from going backwards.
  const DottedVersion running{1, 1, 5};
  EXPECT_GT(*ParseVersion("1.1.06"), running);
  EXPECT_GT(*ParseVersion("1.10.00"), *ParseVersion("1.9.00"));  // not by character order
  EXPECT_FALSE(*ParseVersion("1.1.05") > running);
  EXPECT_FALSE(*ParseVersion("1.1.04") > running);  // no downgrade
  // FormatVersion writes the third number with two digits, so 5 becomes "05" and 10 stays "10";
  // the first two numbers are not padded.
  EXPECT_EQ(FormatVersion({1, 1, 5}), "1.1.05");
  EXPECT_EQ(FormatVersion({6, 0, 10}), "6.0.10");
}

// A version file line holds the version, the setup file name and a 64-character hex digest,
// separated by commas. The trailing CR LF is accepted here even though ParseVersion alone rejects
// line ends.
TEST(UpdateVersion, TheVersionFileNamesTheSetupFileAndItsDigest) {
  const std::string digest(64, 'a');
  const auto file =
      ParseVersionFile(QByteArray::fromStdString("1.1.06,KOVRA-NEMBA-setup.run," + digest + "\r\n"));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->version, (DottedVersion{1, 1, 6}));
  EXPECT_EQ(file->setupFile, "KOVRA-NEMBA-setup.run");
  // Sixty-four 'a' hex characters decode pairwise into 32 bytes of 0xaa, the length of a raw
  // SHA-256 digest.
  EXPECT_EQ(file->sha256, QByteArray(32, static_cast<char>(0xaa)));

  // Each refused line lacks a field, has a first field that is not a version, has a setup name
  // with a path part or "..", has a digest one character short, or has non-hex digest characters.
  for (const std::string& bad : std::vector<std::string>{
           "1.1.06", "1.1.06,setup.run", "../x,setup.run," + digest, "1.1.06,../setup.run," + digest,
           "1.1.06,/etc/passwd," + digest, "1.1.06,setup.run," + digest.substr(1),
           "1.1.06,setup.run,zz" + digest.substr(2), "<html>,a,b", "", "1.1.06,..," + digest})
    EXPECT_FALSE(ParseVersionFile(QByteArray::fromStdString(bad)).has_value()) << bad;
  // A file one byte over kMaxVersionFileBytes is refused whatever it contains.
  EXPECT_FALSE(ParseVersionFile(QByteArray(kMaxVersionFileBytes + 1, '1')).has_value());
}

// Plain http passes only when the host is exactly a loopback name or address; a host that merely
// starts with the loopback digits fails. Other schemes fail, and so does a URL carrying a user
// name.
TEST(UpdateAddress, HttpsOnlyAndPlainHttpForALoopbackHost) {
  EXPECT_TRUE(IsTrustedUpdateUrl(QUrl("https://kovra-nemba.example.org/a/")));
  EXPECT_TRUE(IsTrustedUpdateUrl(QUrl("http://127.0.0.1:8080/a/")));
  EXPECT_TRUE(IsTrustedUpdateUrl(QUrl("http://localhost/a/")));
  EXPECT_TRUE(IsTrustedUpdateUrl(QUrl("http://[::1]:81/a/")));
  EXPECT_FALSE(IsTrustedUpdateUrl(QUrl("http://kovra-nemba.example.org/a/")));
  EXPECT_FALSE(IsTrustedUpdateUrl(QUrl("http://127.0.0.1.example.org/a/")));
  EXPECT_FALSE(IsTrustedUpdateUrl(QUrl("ftp://127.0.0.1/a/")));
  EXPECT_FALSE(IsTrustedUpdateUrl(QUrl("file:///tmp/a")));
  EXPECT_FALSE(IsTrustedUpdateUrl(QUrl("https://user:pw@example.org/")));

  // A refused folder says why.
  EXPECT_EQ(UpdateAddressProblem("https://example.org/up/"), "");
  // An accepted folder gives an empty string. A refused one gives a message with the reason in
  // parentheses, followed by the address as it was given.
  EXPECT_EQ(UpdateAddressProblem("http://127.0.0.1:8080/up/"), "");
  EXPECT_EQ(UpdateAddressProblem("http://example.org/up/"),
            "Update address refused (https only): http://example.org/up/");
  EXPECT_EQ(UpdateAddressProblem("ftp://example.org/up/"),
            "Update address refused (https only): ftp://example.org/up/");
  EXPECT_NE(UpdateAddressProblem("").find("(not a web address)"), std::string::npos);
  EXPECT_NE(UpdateAddressProblem("https://u@example.org/").find("(no user name, query or fragment)"),
            std::string::npos);

  // UpdateFileUrl adds the missing slash after the folder. It gives an invalid QUrl for a refused
  // folder or for a file name holding ".." or a slash.
  EXPECT_EQ(UpdateFileUrl("https://example.org/up/", kVersionFileName).toString().toStdString(),
            "https://example.org/up/kovranemba_version.txt");
  EXPECT_EQ(UpdateFileUrl("https://example.org/up", "a.run").toString().toStdString(),
            "https://example.org/up/a.run");
  EXPECT_FALSE(UpdateFileUrl("http://example.org/up/", "a.run").isValid());
  EXPECT_FALSE(UpdateFileUrl("https://example.org/up/", "../a.run").isValid());
  EXPECT_FALSE(UpdateFileUrl("https://example.org/up/", "x/a.run").isValid());
}

// SetupFileName puts the formatted version between the program name and "-setup.run".
TEST(UpdateSetupFile, NamedFromTheVersionAndStartedOnlyWhenTheDigestMatches) {
  EXPECT_EQ(SetupFileName("KOVRA-NEMBA", {1, 1, 6}), "KOVRA-NEMBA-1.1.06-setup.run");

  // The digest is taken of the same bytes written to the scratch file, so flipping one bit, naming
  // a missing file or passing an empty digest must each give false.
  test::ScratchFolder folder;
  const QString path = QString::fromStdString((folder.Path() / "setup.run").string());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\necho installed\n");
  file.close();
  const QByteArray right =
      QCryptographicHash::hash("#!/bin/sh\necho installed\n", QCryptographicHash::Sha256);
  EXPECT_TRUE(DigestMatches(path, right));
  QByteArray wrong = right;
  wrong[0] = static_cast<char>(wrong[0] ^ 1);
  EXPECT_FALSE(DigestMatches(path, wrong));
  EXPECT_FALSE(DigestMatches(path + ".missing", right));
  EXPECT_FALSE(DigestMatches(path, QByteArray()));
}

// The age text is checked only as a prefix (rfind at position 0), with the day count written into
// it.
TEST(UpdateTexts, ReleaseDateAndAge) {
  EXPECT_EQ(ReleaseDateText(), "19-Feb-2023");
  EXPECT_EQ(ReleaseAgeText(12).rfind("This version was released 12 days ago. Although major updates", 0), 0u);
}

}  // namespace
}  // namespace kovra
