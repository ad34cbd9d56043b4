// The case-history workbook import of the options dialog: the dialog hands
// over its row box's text and its progress label; the file dialogs, boxes and
// the progress window sit over it.
#include <QApplication>
#include <filesystem>

#include "app/platform/qtfiledialogs.h"
#include "app/project/casehistoryimportcommand.h"
#include "app/ui/closewatch.h"
#include "app/ui/importprogresswindow.h"
#include "app/ui/kovraapp.h"

namespace kovra {

void KovraApp::ImportCaseHistory(QWidget* optionsDialog, const std::string& rowText,
                                 const std::function<void(const std::string&)>& showLabel) {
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
  // The progress window takes the dialog's place while the import runs: the
  // dialog takes no second import, and the Cancel stays in reach.
  WindowHolder<ImportProgressWindow> window;
  bool stop = false;
  const ImportProgress progress{
      .begin =
          [&] {
            const std::string name = std::filesystem::path(caseImport_.WorkbookPath).filename().string();
            window.Open(optionsDialog,
                        [&] { return new ImportProgressWindow(QString::fromStdString(name)); });
            // Painted before the workbook's parts are unpacked, which gives no progress of its own.
            QApplication::processEvents();
          },
      .end = [&] { window.Reset(); },
      .show =
          [&](const std::string& text) {
            showLabel(text);
            if (window) window->SetProgress(QString::fromStdString(text));
            QApplication::processEvents();
          },
      .cancelRequested = [&] { return stop || (window && window->CancelRequested()); },
      .answer = [] { QApplication::processEvents(); }};
  // A close asked of the dialog stops the import, as one of the main window does.
  const CloseWatch dialogClose(optionsDialog, [&stop] {
    stop = true;
    return true;
  });
  const StoppableTaskId task = window_->StartStoppableTask([&stop] { stop = true; });
  caseImport_.Run(services, rowText, progress);
  window_->EndStoppableTask(task);
}

}  // namespace kovra
