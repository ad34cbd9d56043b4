// What the "Program Updates" dialog does, without its widgets: check the
// publisher's version file, download the setup program of a newer version into
// the Downloads folder and start it, and the start-up check that offers it.
//
// The setup program is started only after the user confirmed it and only when
// its SHA-256 equals the one the version file gives; it is made executable and
// started without a shell, and the program then closes the normal way (with
// its question about unsaved changes). A server folder that is not a trusted
// address is named with the reason (UpdateAddressProblem) instead of
// "Internet Connection Failed", and nothing is fetched. A check that fails
// shows "Internet Connection Failed" and, on the next line, why.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/updatedownloader.h"
#include "app/project/busyguard.h"
#include "app/shell/updaterules.h"

namespace kovra {

class Messages;
class MessagePresenter;

inline constexpr const char* kConnectionFailedText = "Internet Connection Failed";
// What the dialog shows after a failed check: kConnectionFailedText, then the reason on a line of its own.
inline std::string ConnectionFailedText(const std::string& reason) {
  return reason.empty() ? std::string(kConnectionFailedText) : kConnectionFailedText + ("\n" + reason);
}
inline constexpr const char* kInvalidVersionText =
    "Invalid information for new version. Check with developer.";

// The dialog's controls that the session changes.
class UpdateView {
public:
  virtual ~UpdateView() = default;
  virtual void SetLastVersionText(const std::string& text) = 0;  // shown in red
  virtual void SetDownloadEnabled(bool enabled) = 0;
  virtual void SetInstallEnabled(bool enabled) = 0;
  virtual void SetBusy(bool busy) = 0;  // a transfer is under way
  virtual void SetProgress(int percent, qint64 bytes) = 0;
};

struct UpdateSessionDeps {
  Messages& messages;
  MessagePresenter& presenter;
  std::string folderUrl;  // the setting; must be trusted
  std::string productShortName;
  std::string appTitle;     // title of the question boxes ("KOVRA-NEMBA")
  QString downloadsFolder;  // the user's Downloads folder
  DottedVersion current;
  // Starts the program file (no shell, no arguments) in the folder; true when it started.
  std::function<bool(const QString& program, const QString& workingFolder)> startProgram;
  // Closes the program the normal way once the setup program runs.
  std::function<void()> closeProgram;
  TransferLimits versionLimits = kVersionFileLimits;
  TransferLimits setupLimits = kSetupFileLimits;
};

class UpdateSession {
public:
  UpdateSession(UpdateSessionDeps deps, UpdateView& view);

  // cmdCheck_Click, cmdDownUpdate_Click, cmdInstall_Click.
  void Check();
  void Download();
  void Install();

  // The start-up check drives the dialog: a newer version is downloaded
  // without asking and then offered for installing.
  void SetAutoMode(bool on) { autoMode_ = on; }
  bool AutoMode() const { return autoMode_; }

  // The Downloads path of the setup program; "" before a check read a version.
  QString SetupPath() const;
  bool Busy() const { return downloader_.Busy(); }

private:
  void CompareServerVersion(const DownloadResult& result);
  void DownloadFinished(const DownloadResult& result);

  UpdateSessionDeps deps_;
  UpdateView& view_;
  UpdateDownloader downloader_;
  std::optional<VersionFile> server_;
  // Held from the start of a transfer to its end: the view shows it busy.
  std::optional<BusyGuard<UpdateView>> transfer_;
  bool autoMode_ = false;
};

// The start-up check: with RemindAnnualUpdates 1, fetches the version file in
// the background; a newer version is offered, and `acceptUpdate` runs when the
// user says Yes. Every failure is silent.
class StartupUpdateCheck {
public:
  StartupUpdateCheck(Messages& messages, MessagePresenter& presenter, std::string appTitle,
                     DottedVersion current, std::function<void()> acceptUpdate);

  void Run(const std::string& folderUrl, int remindAnnualUpdates);
  bool Busy() const { return downloader_.Busy(); }

private:
  void Compare(const DownloadResult& result);

  Messages& messages_;
  MessagePresenter& presenter_;
  std::string appTitle_;
  DottedVersion current_;
  std::function<void()> acceptUpdate_;
  UpdateDownloader downloader_;
};

}  // namespace kovra
