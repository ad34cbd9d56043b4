// The case-history workbook import of the options dialog: the dialog hands
// over its row box's text and a progress callback; the file dialogs and boxes
// sit over it.
#include "app/platform/qtfiledialogs.h"
#include "app/project/casehistoryimportcommand.h"
#include "app/ui/kovraapp.h"

namespace kovra {

void KovraApp::ImportCaseHistory(QWidget* optionsDialog, const std::string& rowText,
                                 const ImportProgress& showProgress) {
  QtFileDialogs dialogs;
  dialogs.SetParent(optionsDialog);
  CaseHistoryImportServices services{
      .state = services_->State(),
      .messages = messages_,
      .dialogs = dialogs,
      .host = *services_,
      .confirmSaveChanges =
          [this] { return services_->FileCommands().ConfirmSaveChanges(services_->State().FileName); },
      .dataPath = env_.settings.settings.DataPath,
      .fileExtension = env_.settings.settings.FileExtension,
      .defaultUnits = env_.settings.settings.DefaultUnits};
  // The dialog takes no second import while one runs.
  optionsDialog->setEnabled(false);
  caseImport_.Run(services, rowText, showProgress);
  optionsDialog->setEnabled(true);
}

}  // namespace kovra
