// The case-history workbook import of the options dialog: the row box and the
// progress label are that dialog's; the file dialogs and boxes sit over it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "app/platform/qtfiledialogs.h"
#include "app/project/casehistoryimportcommand.h"
#include "app/ui/kovraapp.h"

namespace kovra {

void KovraApp::ImportCaseHistory(QWidget* optionsDialog) {
  auto* rowBox = optionsDialog->findChild<QLineEdit*>("Text3");
  auto* progress = optionsDialog->findChild<QLabel*>("Label4");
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
  caseImport_.Run(services, rowBox ? rowBox->text().toStdString() : "0", [progress](const std::string& text) {
    if (progress) progress->setText(QString::fromStdString(text));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  optionsDialog->setEnabled(true);
}

}  // namespace kovra
