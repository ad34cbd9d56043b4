// The running program: the start-up environment, the services and the main window.
#include "app/ui/kovraapp.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QUrl>
#include <filesystem>

#include "app/engine/planrun.h"
#include "app/platform/displayfont.h"
#include "app/platform/qtfontcatalog.h"
#include "app/project/parameterform.h"
#include "app/shell/filebrowser.h"
#include "app/shell/helptopic.h"
#include "app/shell/texthelpers.h"
#include "app/shell/userfolders.h"
#include "app/ui/frmconvert.h"
#include "app/ui/frmkovradesc.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmpicture.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/externalviewertext.h"
#include "app/uicore/maincommands.h"
#include "app/uicore/mainmenus.h"

namespace kovra {

// Members are built in the order they are declared, not the order listed here. So presenter_
// exists before messages_ takes it, and messages_ exists before env_ and starter_ use it. The
// starter's callback ignores the path it is given and reports only the reason, as a warning.
KovraApp::KovraApp()
    : messages_(presenter_),
      env_(messages_),
      // The external viewer of View Source Files: its failure is said when it
      // ends, as the spreadsheet program's is, the window never waiting for it.
      starter_([this](const std::string&, const std::string& reason) {
        messages_.ShowMessage(ExternalViewerFailedText(reason), MsgStyle::kWarning);
      }) {}

// Teardown runs roughly opposite to Start. graphs_ holds the main window and the project state, so
// it goes before window_. The plan-window handler captures this, so it is cleared before the plan
// window is dropped. The results window is deleted while window_ still exists.
KovraApp::~KovraApp() {
  graphs_.reset();
  SetPlanWindowHandler({});
  planWindow_.Reset();
  // window_ is null when Start was never called.
  if (window_) window_->DeleteResultsWindow();
  window_.reset();
  RemoveBrowserCopy(env_.folders.UserTempFolder);
  SetHelpTopicHandler({});
  RestoreDecimalSeparator();
}

bool KovraApp::Start(const std::string& executablePath, const std::vector<std::string>& arguments) {
  // Gathers this process's executable path, arguments and default proportional font into the
  // inputs the other overload takes.
  return Start(StartupInputs::ForThisProcess(executablePath, arguments, DefaultProportionalFont()));
}

bool KovraApp::Start(const StartupInputs& inputs) {
  // Everything below reads settings, folders or texts from env_, so env_ must run first.
  env_.Run(inputs);
  messages_.ProgramTitle = env_.texts.ProgramTitle;
  messages_.DisplayHistoryWin = env_.settings.settings.DisplayHistoryWin;
  messages_.MaxDisplaySize = env_.settings.settings.MaxDisplaySize;

  // printer_ must exist before the first Windows() call, because Windows() dereferences *printer_.
  // That first call comes with frmMain's construction just below.
  printer_ = std::make_unique<QtReportPrinter>(env_.texts.ProductShortName);
  services_ = std::make_unique<AppServices>(AppServicesDeps{
      env_.settings, env_.Store(), messages_, presenter_, dialogs_, [] { RestoreDecimalSeparator(); },
      VersionString(true), env_.texts.ProductShortName, &runner_,
      [this] {
        // The run setup is rebuilt on each call, so it reads iOptDir as it stands at that moment.
        return MakeNembaRunSetup(env_.folders.AppFolder, env_.settings.options.iOptDir, env_.folders);
      }});
  // The Help lambda dereferences help_, which is only created further down. No Help command may
  // run before then.
  window_ = std::make_unique<frmMain>(*services_, Windows(), Openers(),
                                      [this](Command command) { help_->Run(command); });
  // The window could not be handed to services_ before it existed, so the link back is made here.
  services_->Attach(window_.get(), &window_->Commands());
  // The documents folder, or home on a desktop that has none.
  const FolderBases bases = StandardFolderBases();
  // This overload of is_directory reports errors through the code instead of throwing. An
  // unreadable or missing documents folder gives false, and home is used.
  std::error_code noDocuments;
  documentsFolder_ =
      std::filesystem::is_directory(bases.documents, noDocuments) ? bases.documents : bases.home;
  // Built only after window_ and documentsFolder_ exist, since it takes both.
  graphs_ = std::make_unique<GraphCommand>(GraphCommandDeps{
      .run = {services_->State(), env_.settings, messages_, &runner_,
              [this] {
                return MakeNembaRunSetup(env_.folders.AppFolder, env_.settings.options.iOptDir, env_.folders);
              },
              [this] { return services_->LaminatedAvailable(); }},
      .services = Windows(),
      .settings = env_.settings,
      .dialogs = dialogs_,
      .printer = &picturePrinter_,
      .saveGraphSettings =
          [this] { env_.Store().SaveDefaultSettings(env_.settings, SettingsSection::kGraph); },
      .projectFile = [this] { return services_->FileName(); },
      .documentsFolder = documentsFolder_,
      .mainWindow = window_.get()});
  window_->Commands().SetGraphCommand([this](int kind) { graphs_->Run(kind, window_.get()); });
  presenter_.SetParent(window_.get());
  dialogs_.SetParent(window_.get());
  printer_->SetParent(window_.get());
  printer_->SetFileProposal([this] { return services_->FileName(); }, documentsFolder_);
  // The handler's lambdas capture this, which is why the destructor clears the handler first.
  SetPlanWindowHandler(
      {.options = [this] { return env_.settings.options; },
       .open =
           [this](const PlanRun& run, PlanCaller caller, QWidget* owner) {
             planWindow_.Replace([&] {
               return frmPicture::Open(
                   run, caller, Windows(), picturePrinter_, PlotOptionsOf(env_.settings.options),
                   [this] {
                     return PrintFileProposal(Printout::kPlan, services_->FileName(), documentsFolder_);
                   },
                   owner);
             });
           }});

  // The main window is passed as a function, so it is read at call time. Documents open as
  // local-file URLs with the desktop's default viewer.
  help_ = std::make_unique<HelpCommands>(
      HelpCommandsDeps{messages_, presenter_, env_, [this] { return static_cast<QWidget*>(window_.get()); },
                       [](const std::string& path) {
                         return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
                       }});
  help_->RegisterHelp();

  // The window is loaded but not yet shown, so a declined disclaimer ends start-up without it ever
  // appearing.
  window_->Load();
  if (!help_->StartupDisclaimer()) return false;
  // Every start begins from a new project in the default units, before any file is loaded.
  FileNew(services_->State(), true, true, env_.settings.settings.DefaultUnits, messages_,
          [this] { services_->ClearReportPages(); });
  window_->RefreshCaption();
  window_->show();
  ApplyDisplayFont(*window_->HistoryBox(), env_.settings.settings, messages_);
  // The last project opens first and the command-line file is loaded after it, so the command-line
  // file is the one loaded last.
  if (env_.ShouldReopenLastProject()) services_->OpenRecentFile(1);
  if (!env_.CommandLinePath().empty()) services_->FileCommands().LoadProjFile(env_.CommandLinePath());
  // This runs only once the window is shown.
  help_->StartupUpdateCheck();
  return true;
}

// Modeless: the main window stays disabled until the form has closed. The
// form's Results take the main window's road to the results window.
QDialog* KovraApp::MakeParameterForm() {
  // road is a reference into window_'s commands, so both lambdas are valid only while window_
  // exists.
  ModelResults& road = window_->Commands().Results();
  ResultsCommand results{
      .PrepareModelInputs = [&road](ProjectState&) { return road.PrepareFormRun(); },
      .RunAndShow = [&road](ProjectState&,
                            int model) { return road.RunAndShow(model, ResultsOrigin::kParameterForm); }};
  // The form gets no parent, and the owner from its opener is not used.
  return new frmKOVRAParm(
      services_->State(), messages_,
      ParameterFormOptions{.IssueWarningCancel = env_.settings.options.IssueWarningCancel}, results, nullptr);
}

void KovraApp::ConversionClosed(int result) {
  if (result == QDialog::Accepted) {
    window_->RefreshCaption();
    window_->Commands().SetGraphMenu();
  }
  // The conversion's messages leave no window active: the main window takes the
  // keyboard back, so that its shortcuts (Ctrl+S) work at once.
  window_->raise();
  window_->activateWindow();
  window_->setFocus();
}

}  // namespace kovra
