// The rules of the program update: what a version file may say, which server
// addresses are trusted, the local name of a downloaded setup program and the
// digest check that must pass before it is started.
//
// The version file is one line of three comma-separated fields:
//
//   major.minor.revision,SETUP-FILE-NAME,SHA-256 of the setup file (64 hex digits)
//
// for example "1.1.06,KOVRA-NEMBA-1.1.06-setup.run,9f86d0...". Nothing the
// server sends is trusted until it has passed these checks; in particular the
// local file name is built from the validated version only, never from the
// server's text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

namespace kovra {

inline constexpr const char* kVersionFileName = "kovranemba_version.txt";
// A version file is one short line; anything longer is not one.
inline constexpr qint64 kMaxVersionFileBytes = 4096;
// No setup program of this product comes near this; an answer that grows past
// it is not one and is stopped before it fills the disk.
inline constexpr qint64 kMaxSetupFileBytes = 512LL * 1024 * 1024;

// What one transfer may take: its body at most `maxBytes`, the whole transfer
// at most `deadlineMs` (a server trickling a byte now and then never counts as
// idle, so the inactivity timeout alone does not end it).
struct TransferLimits {
  qint64 maxBytes = 0;
  int deadlineMs = 0;
};
inline constexpr TransferLimits kVersionFileLimits{kMaxVersionFileBytes, 30 * 1000};
inline constexpr TransferLimits kSetupFileLimits{kMaxSetupFileBytes, 30 * 60 * 1000};
// The release date of this build, shown by About and the update dialog.
inline constexpr int kReleaseYear = 2023;
inline constexpr int kReleaseMonth = 2;
inline constexpr int kReleaseDay = 19;

struct DottedVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;

  friend auto operator<=>(const DottedVersion&, const DottedVersion&) = default;
};

// "1.1.06" (one to four digits per part, nothing else): the version; anything
// else (an undotted "1106", an HTML page, "../x") gives nothing.
std::optional<DottedVersion> ParseVersion(const std::string& text);
// "major.minor.rr", the revision with at least two digits, as the program writes it.
std::string FormatVersion(const DottedVersion& version);

struct VersionFile {
  DottedVersion version;
  std::string setupFile;  // name of the setup program in the server folder
  QByteArray sha256;      // 32 bytes
};

// The first line of the version file, trailing CR/LF dropped; nothing when
// the line does not hold the three valid fields. Every pattern must match the
// whole field: a line feed left at its end does not pass.
std::optional<VersionFile> ParseVersionFile(const QByteArray& content);

// Addresses the program fetches from: https, or http to a loopback host only.
bool IsTrustedUpdateUrl(const QUrl& url);
// Why the configured server folder cannot be used, e.g. "Update address
// refused (https only): http://..."; "" when it can.
std::string UpdateAddressProblem(const std::string& folderUrl);
// The server folder's address joined with a file name; an invalid URL when
// the folder is not trusted or the name is not a plain file name.
QUrl UpdateFileUrl(const std::string& folderUrl, const std::string& fileName);

// The name the setup program gets in the Downloads folder, e.g.
// "KOVRA-NEMBA-1.1.06-setup.run": the product name and the validated version.
std::string SetupFileName(const std::string& productShortName, const DottedVersion& version);

// True when the file's SHA-256 equals `sha256`; a missing or unreadable file never matches.
bool DigestMatches(const QString& path, const QByteArray& sha256);

// "This version was released D days ago. ..." of the update dialog.
std::string ReleaseAgeText(int daysSinceRelease);
// The release date as "dd-mmm-yyyy", e.g. "19-Feb-2023".
std::string ReleaseDateText();

}  // namespace kovra
