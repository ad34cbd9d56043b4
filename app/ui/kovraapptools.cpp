// The windows of the running program's menus: one opener per window id, each
// working on the program's one project, settings and help.
#include <QDir>
#include <QPlainTextEdit>

#include "app/platform/displayfont.h"
#include "app/ui/frmconvert.h"
#include "app/ui/frmkovradesc.h"
#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmset.h"
#include "app/ui/frmtextbrow.h"
#include "app/ui/frmunits.h"
#include "app/ui/helpcommands.h"
#include "app/ui/kovraapp.h"
#include "app/uicore/mainmenus.h"

namespace kovra {

// Each entry pairs a window's maker with what runs when it closes. An empty {} means nothing runs
// on close.
WindowOpenerMap KovraApp::Openers() {
  const auto description = [this](QWidget* owner) -> QDialog* {
    return new frmKOVRADesc(
        services_->State(), messages_, [this] { services_->ClearReportPages(); }, owner);
  };
  // The description's "next" result chains straight on to the parameter form.
  const auto descriptionClosed = [this](QDialog&, int result) {
    window_->RefreshCaption();
    if (result == frmKOVRADesc::kNextForm) window_->Commands().Open(WindowId::kParameters);
  };
  const auto formClosed = [this](QDialog&, int) {
    window_->Commands().SetGraphMenu();
    window_->RefreshCaption();
  };
  return {
      {WindowId::kDescription, {description, descriptionClosed}},
      {WindowId::kParameters, {[this](QWidget*) { return MakeParameterForm(); }, formClosed}},
      {WindowId::kConversion,
       {[this](QWidget* owner) {
          // The file option belongs to the app, not to the window, so it outlives each conversion
          // window.
          return new FrmConvert(services_->State(), messages_, convertFileOption_, owner);
        },
        [this](QDialog&, int result) { ConversionClosed(result); }}},
      {WindowId::kSettings,
       {[this](QWidget* owner) { return MakeSettings(owner); },
        [this](QDialog&, int) { env_.FileExtension = env_.settings.settings.FileExtension; }}},
      {WindowId::kOptions, {[this](QWidget* owner) { return MakeOptions(owner); }, {}}},
      {WindowId::kUnitConverter, {[this](QWidget* owner) { return new frmUnits(messages_, owner); }, {}}},
      // The browser has no owner window: it is modal to the whole program.
      {WindowId::kFileBrowser,
       {[this](QWidget*) {
          // The owner is ignored, and the browser's two folders are the product data folder and
          // the user's home.
          return new frmTextBrow(env_.settings, env_.Store(), messages_, starter_,
                                 env_.folders.UserTempFolder,
                                 {env_.folders.ProductDataFolder, QDir::homePath().toStdString()});
        },
        {}}},
      {WindowId::kResourceFiles, {[this](QWidget* owner) { return help_->MakeResourceWindow(owner); }, {}}},
      {WindowId::kDisclaimer,
       {[this](QWidget* owner) { return help_->MakeDisclaimerWindow(owner); },
        [this](QDialog& window, int result) { help_->DisclaimerClosed(window, result); }}},
      {WindowId::kUpdates, {[this](QWidget* owner) { return help_->MakeUpdateWindow(owner, false); }, {}}},
  };
}

// The path argument is passed twice: once among the folders and once on its own. The two callbacks
// refresh the main window's state and re-apply the history box's font after settings change.
QDialog* KovraApp::MakeSettings(QWidget* owner) {
  const UserFolders& folders = env_.folders;
  return new frmSet(
      Windows(), env_.settings, env_.Store(),
      {{folders.ProductDataFolder, folders.AppFolder, env_.PathArgument, folders.ProductTempFolder}},
      env_.PathArgument, [this] { window_->SetMainFormState(); },
      [this] { ApplyDisplayFont(*window_->HistoryBox(), env_.settings.settings, messages_); }, owner);
}

QDialog* KovraApp::MakeOptions(QWidget* owner) {
  return new frmKOVRAOptions(
      env_.settings, env_.Store(), messages_,
      [this](QWidget* parent, const std::string& rowText,
             const std::function<void(const std::string&)>& label) {
        ImportCaseHistory(parent, rowText, label);
      },
      [this](QWidget*) {
        // help_ stays null until Start creates it, so the association is skipped before then. Its
        // result is not used.
        if (help_) help_->AssociateProjectExtension();
      },
      owner);
}

}  // namespace kovra
