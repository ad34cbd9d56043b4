// The utility windows of the running program: settings, program options, unit
// converter and file browser, each working on the program's one set of settings.
#include <QDir>
#include <QPlainTextEdit>

#include "app/platform/displayfont.h"
#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmset.h"
#include "app/ui/frmtextbrow.h"
#include "app/ui/frmunits.h"
#include "app/ui/helpcommands.h"
#include "app/ui/kovraapp.h"

namespace kovra {

void KovraApp::AddToolOpeners(ChildWindowOpeners& openers) {
  openers.settings = [this](QWidget* owner) {
    const UserFolders& folders = env_.folders;
    frmSet dialog(
        Windows(), env_.settings, env_.Store(),
        {{folders.ProductDataFolder, folders.AppFolder, env_.PathArgument, folders.ProductTempFolder}},
        env_.PathArgument, [this] { window_->SetMainFormState(); },
        [this] { ApplyDisplayFont(*window_->HistoryBox(), env_.settings.settings, messages_); }, owner);
    dialog.exec();
    env_.FileExtension = env_.settings.settings.FileExtension;
  };
  openers.options = [this](QWidget* owner) {
    frmKOVRAOptions dialog(
        env_.settings, env_.Store(), messages_,
        [this](QWidget* parent, const std::string& rowText, const ImportProgress& showProgress) {
          ImportCaseHistory(parent, rowText, showProgress);
        },
        [this](QWidget*) {
          if (help_) help_->AssociateProjectExtension();
        },
        owner);
    dialog.exec();
  };
  openers.unitConversion = [this](QWidget* owner) {
    frmUnits dialog(messages_, owner);
    dialog.exec();
  };
  // The browser has no owner window: it is modal to the whole program.
  openers.fileBrowser = [this](QWidget*) {
    frmTextBrow dialog(env_.settings, env_.Store(), messages_, starter_, env_.folders.UserTempFolder,
                       {env_.folders.ProductDataFolder, QDir::homePath().toStdString()});
    dialog.exec();
  };
}

}  // namespace kovra
