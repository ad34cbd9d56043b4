// The running program: the start-up environment, the services and the main window.
#include "app/ui/kovraapp.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>

#include "app/platform/displayfont.h"
#include "app/platform/qtfontcatalog.h"
#include "app/project/parameterform.h"
#include "app/shell/helptopic.h"
#include "app/shell/texthelpers.h"
#include "app/ui/frmconvert.h"
#include "app/ui/frmkovradesc.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/maincommands.h"
#include "app/ui/mainmenus.h"

namespace kovra {

KovraApp::KovraApp() : messages_(presenter_), env_(messages_) {}

KovraApp::~KovraApp() {
  delete formResults_.data();
  delete parameterForm_.data();
  window_.reset();
  SetHelpTopicHandler({});
  RestoreDecimalSeparator();
}

bool KovraApp::Start(const std::string& executablePath, const std::vector<std::string>& arguments) {
  return Start(StartupInputs::ForThisProcess(executablePath, arguments, DefaultProportionalFont()));
}

bool KovraApp::Start(const StartupInputs& inputs) {
  env_.Run(inputs);
  messages_.ProgramTitle = env_.texts.ProgramTitle;
  messages_.DisplayHistoryWin = env_.settings.settings.DisplayHistoryWin;
  messages_.MaxDisplaySize = env_.settings.settings.MaxDisplaySize;

  printer_ = std::make_unique<QtReportPrinter>(env_.texts.ProductShortName);
  services_ = std::make_unique<AppServices>(AppServicesDeps{
      env_.settings, env_.Store(), messages_, presenter_, dialogs_, [] { RestoreDecimalSeparator(); },
      VersionString(true), env_.texts.ProductShortName, &runner_,
      [this] {
        return MakeNembaRunSetup(env_.folders.AppFolder, env_.settings.options.iOptDir, env_.folders);
      }});
  window_ = std::make_unique<frmMain>(
      MainWindowServices{*services_, messages_, presenter_, *printer_, clipboard_}, Openers());
  services_->Attach(window_.get(), &window_->Commands());
  presenter_.SetParent(window_.get());
  dialogs_.SetParent(window_.get());
  printer_->SetParent(window_.get());

  help_ = std::make_unique<HelpCommands>(
      HelpCommandsDeps{messages_, presenter_, env_, [this] { return static_cast<QWidget*>(window_.get()); },
                       [](const std::string& path) {
                         return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
                       },
                       [this](QWidget* parent) { presenter_.SetParent(parent); }});
  help_->RegisterHelp();

  window_->Load();
  if (!help_->StartupDisclaimer()) return false;
  FileNew(services_->State(), true, true, env_.settings.settings.DefaultUnits, messages_,
          [this] { services_->ClearReportPages(); });
  window_->RefreshCaption();
  window_->show();
  ApplyDisplayFont(*window_->HistoryBox(), env_.settings.settings, messages_);
  if (env_.ShouldReopenLastProject()) services_->OpenRecentFile(1);
  if (!env_.CommandLinePath().empty()) services_->FileCommands().LoadProjFile(env_.CommandLinePath());
  help_->StartupUpdateCheck();
  return true;
}

ChildWindowOpeners KovraApp::Openers() {
  return ChildWindowOpeners{.description = [this](QWidget* owner) { OpenDescription(owner); },
                            .parameters = [this](QWidget* owner) { OpenParameterForm(owner); },
                            .conversion = [this](QWidget* owner) { OpenConversion(owner); },
                            .help = [this](int index, QWidget*) { HelpMenuCommand(index, *help_); }};
}

void KovraApp::OpenDescription(QWidget* owner) {
  int result = 0;
  {
    frmKOVRADesc dialog(
        services_->State(), messages_, [this] { services_->ClearReportPages(); }, owner);
    result = dialog.exec();
  }
  window_->RefreshCaption();
  if (result == frmKOVRADesc::kNextForm) window_->Commands().EditItem(EditItem::kParameters);
}

// Modeless: the main window stays disabled until the form has closed.
void KovraApp::OpenParameterForm(QWidget* owner) {
  auto form = std::make_shared<QPointer<QWidget>>();
  ResultsCommand results{
      .PrepareModelInputs = [this](ProjectState&) { return services_->PrepareModelInputs(); },
      .RunAndShow = [this, form](ProjectState&, int model) { return ShowFormResults(model, form->data()); }};
  auto* dialog = new frmKOVRAParm(
      services_->State(), messages_,
      ParameterFormOptions{.IssueWarningCancel = env_.settings.options.IssueWarningCancel}, results, nullptr);
  *form = dialog;
  parameterForm_ = dialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  owner->setEnabled(false);
  QObject::connect(dialog, &frmKOVRAParm::closed, window_.get(), [this, owner](bool) {
    owner->setEnabled(true);
    window_->Commands().SetGraphMenu();
    window_->RefreshCaption();
    owner->raise();
    owner->activateWindow();
  });
  dialog->show();
}

// The parameter form's Results: the chosen model, and with model 2 both side by side.
bool KovraApp::ShowFormResults(int overburdenModel, QWidget* form) {
  services_->SetLastOutPage(5);
  if (overburdenModel == static_cast<int>(OverburdenModelCode::kTraditional)) {
    services_->RunTraditionalReports();
  } else if (!services_->LaminatedAvailable()) {
    messages_.ShowMessage(kLaminatedNotAvailableText);
    return false;
  } else {
    window_->SetBusy(true);
    const LaminatedOutcome outcome =
        services_->RunLaminated(overburdenModel == static_cast<int>(OverburdenModelCode::kLaminated)
                                    ? LaminatedReportKind::kLaminated
                                    : LaminatedReportKind::kComparison);
    window_->SetBusy(false);
    if (outcome == LaminatedOutcome::kFailed) return false;
  }
  services_->LoadOutBuf0();
  delete formResults_.data();
  formResults_ = frmResTxtPlt::Open(services_->Pages(), {messages_, presenter_, *printer_, clipboard_}, form);
  return true;
}

void KovraApp::OpenConversion(QWidget* owner) {
  FrmConvert dialog(services_->State(), messages_, convertFileOption_, owner);
  if (dialog.exec() == QDialog::Accepted) {
    window_->RefreshCaption();
    window_->Commands().SetGraphMenu();
  }
}

}  // namespace kovra
