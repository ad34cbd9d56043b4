// Update rules: any bytes as the version file, as a version text and as the
// configured server folder. An accepted version file names a plain setup file
// in the server folder and a 32-byte digest, and its version reads back as
// written; a version text is the whole text (nothing after it, not even a line
// feed); a folder is either refused with a reason or gives an address that is
// trusted and ends in the file asked for.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string>

#include "app/shell/updaterules.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  const std::string input(text);

  if (const auto file =
          kovra::ParseVersionFile(QByteArray(input.data(), static_cast<qsizetype>(input.size())))) {
    fuzzsupport::Require(kovra::ParseVersion(kovra::FormatVersion(file->version)) == file->version,
                         "an accepted version reads back as written", input);
    fuzzsupport::Require(file->sha256.size() == 32, "the digest has 32 bytes", input);
    const std::string& name = file->setupFile;
    fuzzsupport::Require(!name.empty() && name.size() <= 128 && name.find('/') == std::string::npos &&
                             name.find("..") == std::string::npos,
                         "the setup file is a plain name", name);
    for (char c : name)
      fuzzsupport::Require(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F,
                           "the setup file name is printable", name);
    const QUrl url = kovra::UpdateFileUrl("https://example.org/up/", name);
    fuzzsupport::Require(url.isValid() && url.path().toStdString() == "/up/" + name,
                         "the setup file stays in the server folder", name);
    const std::string local = kovra::SetupFileName("KOVRA-NEMBA", file->version);
    fuzzsupport::Require(local.find('/') == std::string::npos, "the local name has no folder", local);
  }

  if (const auto version = kovra::ParseVersion(input)) {
    fuzzsupport::Require(kovra::FormatVersion(*version).size() <= input.size() + 1 &&
                             input.find_first_of("\r\n", 0) == std::string::npos,
                         "a version is the whole text", input);
    fuzzsupport::Require(kovra::ParseVersion(kovra::FormatVersion(*version)) == version,
                         "a version reads back as written", input);
  }

  const std::string problem = kovra::UpdateAddressProblem(input);
  const QUrl versionUrl = kovra::UpdateFileUrl(input, kovra::kVersionFileName);
  if (!problem.empty())
    fuzzsupport::Require(!versionUrl.isValid(), "a refused folder gives no address", input);
  if (versionUrl.isValid()) {
    fuzzsupport::Require(problem.empty(), "an address comes from a folder that is not refused", input);
    fuzzsupport::Require(kovra::IsTrustedUpdateUrl(versionUrl), "the address is trusted", input);
    fuzzsupport::Require(versionUrl.path().endsWith(QStringLiteral("/kovranemba_version.txt")),
                         "the address names the version file", input);
  }
  return 0;
}
