// The Help menu's windows and the start-up disclaimer and update steps.
#include "app/ui/helpcommands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "app/platform/updatesession.h"
#include "app/shell/disclaimer.h"
#include "app/shell/fileassociation.h"
#include "app/shell/helpmap.h"
#include "app/shell/helptopic.h"
#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"
#include "app/ui/frmdisclaimer.h"
#include "app/ui/frmhelp.h"
#include "app/ui/frmresource.h"
#include "app/ui/frmupdate.h"
#include "app/ui/ownedwindow.h"

namespace kovra {

namespace {
// The running version is assembled from the major, minor and revision parts of kProgramVersion.
DottedVersion RunningVersion() {
  return DottedVersion{kProgramVersion.versionMajor, kProgramVersion.versionMinor, kProgramVersion.revision};
}
}  // namespace

HelpCommands::HelpCommands(HelpCommandsDeps deps) : deps_(std::move(deps)) {}

// The windows this object opened go with it (the program's end): the update
// dialog first, then the one help window it registered.
HelpCommands::~HelpCommands() {
  // The update dialog goes first; the help window returned by OpenHelpWindow is then handed to a
  // local holder that is released at the end of the destructor.
  autoUpdateDialog_.Reset();
  WindowHolder<QWidget> help(OpenHelpWindow());
}

// Only these four commands are handled; any other is ignored.
void HelpCommands::Run(Command command) {
  switch (command) {
    case Command::kHelpContents:
      ShowHelpContents();
      break;
    case Command::kHelpIndex:
      ShowHelpIndex();
      break;
    case Command::kHelpManual:
      OpenManual();
      break;
    case Command::kAbout:
      ShowAbout();
      break;
    default:
      break;
  }
}

QString HelpCommands::HelpFolder() const {
  // An empty ShareFolder gives an empty help folder; otherwise the result is "<ShareFolder>/help".
  return deps_.env.ShareFolder.empty() ? QString()
                                       : QDir(QString::fromStdString(deps_.env.ShareFolder)).filePath("help");
}

QString HelpCommands::DocumentFolder() const {
  // Without a share folder, documents come from the application folder; with ShareFolder "/opt/k",
  // the result is "/opt/k/" followed by kDocumentFolder.
  return deps_.env.ShareFolder.empty()
             ? QString::fromStdString(deps_.env.folders.AppFolder)
             : QDir(QString::fromStdString(deps_.env.ShareFolder)).filePath(kDocumentFolder);
}

QString HelpCommands::DownloadsFolder() {
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  // Falls back to ~/Downloads when the platform names no download location.
  return downloads.isEmpty() ? QDir::home().filePath("Downloads") : downloads;
}

void HelpCommands::RegisterHelp() {
  // The folder is captured once here, so a later change of ShareFolder does not reach the handler.
  const QString folder = HelpFolder();
  SetHelpTopicHandler(
      [folder](HelpTopic topic) { ShowHelpPage(folder, QString::fromStdString(HelpPageFor(topic))); });
  InstallHelpKey();
}

bool HelpCommands::StartupDisclaimer() {
  // The disclaimer dialog is built only if RunStartupDisclaimer calls the lambda; the answer from
  // Ask is what it receives.
  return RunStartupDisclaimer(deps_.env.settings, deps_.env.Store(), [this] {
    frmDisclaimer dialog(deps_.env.texts.ProductShortName, deps_.mainWindow());
    return dialog.Ask();
  });
}

void HelpCommands::StartupUpdateCheck() {
  // The check object is made on the first call and reused afterwards; its callback opens the
  // update dialog.
  if (!startupCheck_)
    startupCheck_ = std::make_unique<kovra::StartupUpdateCheck>(
        deps_.messages, deps_.presenter, deps_.messages.ApplicationTitle, RunningVersion(),
        [this] { OpenUpdateDialog(); });
  startupCheck_->Run(deps_.env.settings.settings.UpdateFolderUrl,
                     deps_.env.settings.settings.RemindAnnualUpdates);
}

bool HelpCommands::AssociateProjectExtension() {
  const StartupEnvironment& env = deps_.env;
  const AssociationRequest request{
      .dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
      .executablePath = QCoreApplication::applicationFilePath().toStdString(),
      .appFolder = env.folders.AppFolder,
      .programName = env.texts.ProductShortName,
      .extension = kDefaultExtension,  // the program's own, never another program's
      .runTool = [](const std::string& program, const std::vector<std::string>& arguments) {
        QStringList list;
        for (const std::string& argument : arguments) list << QString::fromStdString(argument);
        QProcess process;
        process.start(QString::fromStdString(program), list);
        // Success requires the tool to finish within 30 seconds, exit normally and return code 0;
        // a timeout or a failed start counts as failure.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
      }};
  return kovra::AssociateProjectExtension(deps_.messages, request);
}

void HelpCommands::ShowHelpContents() {
  ShowHelpPage(HelpFolder(), kHelpContentsPage);
}

void HelpCommands::ShowHelpIndex() {
  ShowHelpPage(HelpFolder(), kHelpIndexPage);
}

void HelpCommands::OpenManual() {
  OpenManualFile(QDir(DocumentFolder()).filePath(kManualFileName).toStdString(), deps_.messages,
                 deps_.openDocument);
}

QDialog* HelpCommands::MakeResourceWindow(QWidget* owner) {
  return new frmResource(DocumentFolder().toStdString(), deps_.presenter, deps_.messages.ApplicationTitle,
                         deps_.openDocument, owner);
}

QDialog* HelpCommands::MakeDisclaimerWindow(QWidget* owner) {
  return new frmDisclaimer(deps_.env.texts.ProductShortName, owner);
}

// Accepting stores the "do not show" choice; declining with the button closes the main window if
// one exists, while any other rejection leaves the program running.
void HelpCommands::DisclaimerClosed(QDialog& disclaimer, int result) {
  auto& dialog = static_cast<frmDisclaimer&>(disclaimer);
  const bool accepted = result == QDialog::Accepted;
  if (accepted)
    AcceptDisclaimer(dialog.DoNotShowBox()->isChecked(), deps_.env.settings, deps_.env.Store());
  else if (QWidget* main = deps_.mainWindow(); dialog.DeclinedByButton() && main)
    main->close();
}

QDialog* HelpCommands::MakeUpdateWindow(QWidget* owner, bool autoMode) {
  // The main window is held as a QPointer, so closeProgram does nothing once that window is gone.
  QWidget* main = deps_.mainWindow();
  StartupEnvironment& env = deps_.env;
  UpdateSessionDeps session{
      .messages = deps_.messages,
      .presenter = deps_.presenter,
      .folderUrl = env.settings.settings.UpdateFolderUrl,
      .productShortName = env.texts.ProductShortName,
      .appTitle = deps_.messages.ApplicationTitle,
      .downloadsFolder = DownloadsFolder(),
      .current = RunningVersion(),
      .startProgram = [](const QString& program,
                         const QString& folder) { return QProcess::startDetached(program, {}, folder); },
      .closeProgram =
          [main = QPointer<QWidget>(main)] {
            if (main) main->close();
          }};
  frmUpdate::Options options{.programPageUrl = env.texts.ProgramPageUrl,
                             .onClose = [&env](bool disableCheck) {
                               // Ticking the box sets RemindAnnualUpdates to 0; the settings are
                               // saved either way. `env` is captured by reference, so deps_ must
                               // outlive the dialog.
                               if (disableCheck) env.settings.settings.RemindAnnualUpdates = 0;
                               env.Store().SaveDefaultSettings(env.settings, SettingsSection::kSettings);
                             }};
  auto* dialog = new frmUpdate(std::move(session), std::move(options), owner);
  // Auto mode is set on the session before any Check runs.
  dialog->Session().SetAutoMode(autoMode);
  return dialog;
}

// Started by the start-up check: over the main window, checking and
// downloading at once; installing still asks.
void HelpCommands::OpenUpdateDialog() {
  // Check is started on every call, right after Open returns the dialog.
  auto* dialog = static_cast<frmUpdate*>(
      autoUpdateDialog_.Open(deps_.mainWindow(), [this] { return MakeUpdateWindow(nullptr, true); }));
  dialog->Session().Check();
}

namespace {

// A message box lays its text out as a paragraph and drops the blanks that open
// a line: the credits' indented lines are given with no-break spaces (and
// hyphens), which it keeps, and which also keep each credit on its own line where
// a small screen makes the box narrow (a broken credit would go on without its indent).
std::string KeepIndents(const std::string& text) {
  // For example, "  Jo-e\nx" becomes two no-break spaces, "Jo", a no-break hyphen and "e", then
  // the newline and a plain "x"; multibyte characters pass through byte by byte unchanged.
  std::string kept;
  bool lineStart = true;
  bool indented = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      lineStart = true;
      indented = false;
      kept += c;
      continue;
    }
    // Whether a line is indented depends only on its first character; after that, every space and
    // hyphen on that line is replaced.
    if (lineStart) indented = c == ' ';
    lineStart = false;
    if (indented && c == ' ')
      kept += "\u00A0";
    else if (indented && c == '-')
      kept += "\u2011";
    else
      kept += c;
  }
  return kept;
}

}  // namespace

void HelpCommands::ShowAbout() {
  // The About text, with its indents kept, is shown as an information message under the About
  // title.
  deps_.presenter.Present(KeepIndents(AboutText(deps_.env.texts.ProductShortName, VersionString(true))),
                          MsgStyle::kInformation, AboutTitle(deps_.env.texts.ProductShortName));
}

}  // namespace kovra
