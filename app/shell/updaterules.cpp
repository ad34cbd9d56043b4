// The rules of the program update.
#include "app/shell/updaterules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace kovra {

namespace {

// A plain name starts with a letter or digit, has at most 128 characters taken from letters,
// digits, ".", "_", "+" and "-", and holds no "..". So when it is appended to a URL path, it can
// add no separator and cannot name a parent folder.
bool IsPlainFileName(const std::string& name) {
  static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9][A-Za-z0-9._+-]{0,127}\\z"));
  return pattern.match(QString::fromStdString(name)).hasMatch() && name.find("..") == std::string::npos;
}

// These count as loopback: "localhost" in any letter case, "::1" exactly, or four dot-separated
// groups of one to three digits whose first group is 127.
bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  if (host == QLatin1String("::1")) return true;
  static const QRegularExpression ipv4Loopback(QStringLiteral("\\A127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\z"));
  return ipv4Loopback.match(host).hasMatch();
}

}  // namespace

// The text must be exactly three dot-separated groups of one to four digits each. "1.1.05" gives
// {1, 1, 5}, while "1.1" or "1.1.5 " gives nullopt.
std::optional<DottedVersion> ParseVersion(const std::string& text) {
  static const QRegularExpression pattern(QStringLiteral("\\A(\\d{1,4})\\.(\\d{1,4})\\.(\\d{1,4})\\z"));
  const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
  if (!match.hasMatch()) return std::nullopt;
  return DottedVersion{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

std::string FormatVersion(const DottedVersion& version) {
  char text[32];
  // The revision is padded to two digits, so {1, 1, 5} gives "1.1.05", and ParseVersion reads that
  // back as the same numbers.
  std::snprintf(text, sizeof text, "%d.%d.%02d", version.major, version.minor, version.revision);
  return text;
}

// Content over the size limit is refused before parsing. Only the first line counts, with its LF
// or CR LF removed. It needs exactly three comma fields, each trimmed: a version, a plain setup
// file name, and 64 hex digits. The digits are stored as their 32 raw bytes.
std::optional<VersionFile> ParseVersionFile(const QByteArray& content) {
  if (content.size() > kMaxVersionFileBytes) return std::nullopt;
  QByteArray line = content;
  const qsizetype end = line.indexOf('\n');
  if (end >= 0) line.truncate(end);
  if (line.endsWith('\r')) line.chop(1);
  const QList<QByteArray> fields = line.split(',');
  if (fields.size() != 3) return std::nullopt;
  const std::optional<DottedVersion> version = ParseVersion(fields[0].trimmed().toStdString());
  const std::string setupFile = fields[1].trimmed().toStdString();
  const QByteArray hex = fields[2].trimmed();
  static const QRegularExpression hexPattern(QStringLiteral("\\A[0-9A-Fa-f]{64}\\z"));
  if (!version || !IsPlainFileName(setupFile) || !hexPattern.match(QString::fromLatin1(hex)).hasMatch())
    return std::nullopt;
  return VersionFile{*version, setupFile, QByteArray::fromHex(hex)};
}

bool IsTrustedUpdateUrl(const QUrl& url) {
  // Https is accepted for any host, but plain http only for a loopback host. User info or a
  // missing host refuses either scheme.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

// This returns "" for an acceptable folder address. Otherwise it returns a message naming the
// first check that failed, in this order: not parseable, user info, query or fragment, then
// scheme.
std::string UpdateAddressProblem(const std::string& folderUrl) {
  const QUrl folder(QString::fromStdString(folderUrl), QUrl::StrictMode);
  const std::string refused = "Update address refused ";
  if (!folder.isValid() || folder.host().isEmpty()) return refused + "(not a web address): " + folderUrl;
  if (!folder.userInfo().isEmpty() || folder.hasQuery() || folder.hasFragment())
    return refused + "(no user name, query or fragment): " + folderUrl;
  if (!IsTrustedUpdateUrl(folder)) return refused + "(https only): " + folderUrl;
  return "";
}

QUrl UpdateFileUrl(const std::string& folderUrl, const std::string& fileName) {
  QUrl folder(QString::fromStdString(folderUrl), QUrl::StrictMode);
  if (!IsTrustedUpdateUrl(folder) || !IsPlainFileName(fileName) || folder.hasQuery() || folder.hasFragment())
    return {};
  // A "/" is added when the path lacks one, so folder path "/updates" and name "a.run" give
  // "/updates/a.run".
  QString path = folder.path();
  if (!path.endsWith('/')) path += '/';
  folder.setPath(path + QString::fromStdString(fileName));
  return folder;
}

std::string SetupFileName(const std::string& productShortName, const DottedVersion& version) {
  return productShortName + "-" + FormatVersion(version) + "-setup.run";
}

bool DigestMatches(const QString& path, const QByteArray& sha256) {
  QFile file(path);
  // The result is false for a digest that is not 32 bytes long, a file that cannot be opened, or a
  // read error while hashing.
  if (sha256.size() != 32 || !file.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return false;
  return hash.result() == sha256;
}

std::string ReleaseAgeText(int daysSinceRelease) {
  return "This version was released " + std::to_string(daysSinceRelease) + " days ago. " +
         "Although major updates may not be scheduled, interim updates may be released with bug fixes. " +
         "Check for an updated version by visiting the program web page below or click on 'Check for "
         "updates'.  \r\n\r\nYou may manually update the program by downloading and installing the new "
         "setup file.";
}

std::string ReleaseDateText() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  // kReleaseMonth counts from 1, hence the index minus one. The day is padded to two digits before
  // the month's three-letter name.
  std::snprintf(text, sizeof text, "%02d-%s-%d", kReleaseDay, kMonths[kReleaseMonth - 1], kReleaseYear);
  return text;
}

}  // namespace kovra
