// What the "Program Updates" dialog does, and the start-up check.
#include "app/platform/updatesession.h"

#include <QDir>
#include <QFile>

#include "app/shell/messages.h"

namespace kovra {

namespace {
// Shown with OK and Cancel before the setup program starts; any answer but OK leaves the program
// running.
constexpr const char* kCloseToInstallText =
    "KOVRANEMBA will now close to install the new update. You may be asked to grant permission to the "
    "system to allow installation of the new version. ";
}  // namespace

UpdateSession::UpdateSession(UpdateSessionDeps deps, UpdateView& view)
    : deps_(std::move(deps)), view_(view) {}

QString UpdateSession::SetupPath() const {
  // The path needs the server's version, so it is empty until a version file has been parsed.
  if (!server_) return {};
  return QDir(deps_.downloadsFolder)
      .filePath(QString::fromStdString(SetupFileName(deps_.productShortName, server_->version)));
}

void UpdateSession::Check() {
  // The version check and the setup download share one downloader, so a check during either
  // transfer does nothing.
  if (downloader_.Busy()) return;
  // An unusable address is shown in the view, and no request is made.
  if (const std::string problem = UpdateAddressProblem(deps_.folderUrl); !problem.empty()) {
    view_.SetLastVersionText(problem);
    return;
  }
  // Held from the start of the transfer until the callback resets it.
  transfer_.emplace(view_);
  // The callback comes later from the event loop. Destroying the session destroys downloader_,
  // whose destructor aborts the transfer without calling the callback.
  downloader_.FetchToMemory(UpdateFileUrl(deps_.folderUrl, kVersionFileName), deps_.versionLimits,
                            [this](const DownloadResult& result) { CompareServerVersion(result); });
}

void UpdateSession::CompareServerVersion(const DownloadResult& result) {
  // Reset first, so every outcome below ends the transfer state.
  transfer_.reset();
  if (!result.ok) {
    view_.SetLastVersionText(ConnectionFailedText(result.error.toStdString()));
    return;
  }
  std::optional<VersionFile> parsed = ParseVersionFile(result.data);
  if (!parsed) {
    // A version file that cannot be parsed leaves server_ as it was.
    deps_.messages.ShowMessage(kInvalidVersionText, MsgStyle::kOkCancel);
    return;
  }
  // Stored before the comparison, so SetupPath and Download use this version even when no update
  // is offered.
  server_ = parsed;
  view_.SetLastVersionText("Server Version: " + FormatVersion(server_->version) +
                           " / Current Version: " + FormatVersion(deps_.current));
  // Only a strictly greater server version is an update; an equal or older one counts as up to
  // date.
  if (!(server_->version > deps_.current)) {
    deps_.presenter.Present("Program is up to date", MsgStyle::kOkCancel, deps_.appTitle);
    return;
  }
  view_.SetDownloadEnabled(true);
  // In auto mode, the question is skipped and the download starts at once.
  if (autoMode_ || deps_.presenter.Present("A new version is available. Download?",
                                           MsgStyle::kYesNoCancel | MsgStyle::kQuestion,
                                           deps_.appTitle) == MsgResult::kYes)
    Download();
}

void UpdateSession::Download() {
  // A download needs server_ from a successful check.
  if (downloader_.Busy() || !server_) return;
  if (const std::string problem = UpdateAddressProblem(deps_.folderUrl); !problem.empty()) {
    deps_.messages.ShowMessage("Download failed: " + problem, MsgStyle::kStop);
    return;
  }
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(deps_.downloadsFolder)) {
    deps_.messages.ShowMessage("Download failed: cannot create " + deps_.downloadsFolder.toStdString(),
                               MsgStyle::kStop);
    return;
  }
  transfer_.emplace(view_);
  view_.SetInstallEnabled(false);
  view_.SetProgress(0, 0);
  downloader_.FetchToFile(
      UpdateFileUrl(deps_.folderUrl, server_->setupFile), SetupPath(), deps_.setupLimits,
      [this](qint64 received, qint64 total) {
        // For example, 5,000,000 of 20,000,000 bytes gives 25 percent. The product is taken in
        // qint64 before dividing, so large files do not overflow. Without a Content-Length, total
        // is 0, so the view gets 0 percent and the byte count.
        view_.SetProgress(total > 0 ? static_cast<int>(received * 100 / total) : 0, received);
      },
      [this](const DownloadResult& result) { DownloadFinished(result); });
}

void UpdateSession::DownloadFinished(const DownloadResult& result) {
  transfer_.reset();
  const QString path = SetupPath();
  if (!result.ok) {
    deps_.messages.ShowMessage("Download failed: " + result.error.toStdString(), MsgStyle::kStop);
    return;
  }
  // FetchToFile replaces the file only after the whole body arrived; the digest then checks its
  // content, and a mismatching file is deleted.
  if (!DigestMatches(path, server_->sha256)) {
    QFile::remove(path);
    deps_.messages.ShowMessage(
        "The downloaded file does not match the checksum of the version file and was deleted: " +
            path.toStdString(),
        MsgStyle::kStop);
    return;
  }
  deps_.messages.ShowMessage("Download completed. Program at: " + path.toStdString());
  view_.SetInstallEnabled(true);
  // Auto mode goes straight on to installing.
  if (autoMode_) Install();
}

void UpdateSession::Install() {
  const QString path = SetupPath();
  // An empty path means no version file has been parsed in this session.
  if (path.isEmpty() || !QFile::exists(path)) {
    deps_.messages.ShowMessage("Update file: " + path.toStdString() + " not found");
    return;
  }
  // Checked again: the file may have changed since it was downloaded.
  if (!DigestMatches(path, server_->sha256)) {
    deps_.messages.ShowMessage("The update file does not match the checksum of the version file: " +
                                   path.toStdString() + "\r\nIt was not started.",
                               MsgStyle::kStop);
    view_.SetInstallEnabled(false);
    return;
  }
  if (deps_.messages.ShowMessage(kCloseToInstallText, MsgStyle::kOkCancel) != MsgResult::kOk) return;
  // Owner read, write and execute permissions, so that the downloaded setup program can be run.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Without a startProgram callback, the install counts as failed.
  if (!deps_.startProgram || !deps_.startProgram(path, deps_.downloadsFolder)) {
    deps_.messages.ShowMessage("Operation Failed", MsgStyle::kStop);
    return;
  }
  // The program is closed only after the setup program has started.
  if (deps_.closeProgram) deps_.closeProgram();
}

StartupUpdateCheck::StartupUpdateCheck(Messages& messages, MessagePresenter& presenter, std::string appTitle,
                                       DottedVersion current, std::function<void()> acceptUpdate)
    : messages_(messages),
      presenter_(presenter),
      appTitle_(std::move(appTitle)),
      current_(current),
      acceptUpdate_(std::move(acceptUpdate)) {}

void StartupUpdateCheck::Run(const std::string& folderUrl, int remindAnnualUpdates) {
  // Runs only when remindAnnualUpdates is exactly 1, and only while no check is already under way.
  if (remindAnnualUpdates != 1 || downloader_.Busy()) return;
  downloader_.FetchToMemory(UpdateFileUrl(folderUrl, kVersionFileName), kVersionFileLimits,
                            [this](const DownloadResult& result) { Compare(result); });
}

void StartupUpdateCheck::Compare(const DownloadResult& result) {
  // The start-up check stays silent: a failed transfer or an unparseable version file shows
  // nothing.
  if (!result.ok) return;
  const std::optional<VersionFile> server = ParseVersionFile(result.data);
  if (!server) return;
  // Written before the comparison, so every parsed check leaves a history line, whether or not an
  // update is offered.
  messages_.AddHistoryLine("Server/Current: " + FormatVersion(server->version) + "/" +
                           FormatVersion(current_));
  if (!(server->version > current_)) return;
  const int answer = presenter_.Present(
      "A new KOVRA-NEMBA version is available. \r\n\r\nNote that in order to download and install you may "
      "need administrator priviledges and/or the system may ask you for permission to do so. \r\n\r\n"
      "Proceed with Download and Install?",
      MsgStyle::kYesNoCancel | MsgStyle::kQuestion, appTitle_);
  // acceptUpdate_ runs only on Yes; No and Cancel end the check.
  if (answer == MsgResult::kYes && acceptUpdate_) acceptUpdate_();
}

}  // namespace kovra
