// Open, Save As and Import dialogs for project files.
#include "app/platform/qtfiledialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "app/platform/dialogparent.h"

namespace kovra {

namespace {

// Turns a FileDialogRequest into a modal QFileDialog and returns the chosen path, or nothing when
// cancelled. NameFilters builds "description (patterns)" strings in request order. ChooseFile uses
// that one list both to set the filters and to select one by index, so the index and the text stay
// matched. A folder request takes its own early path.
QStringList NameFilters(const FileDialogRequest& request) {
  QStringList filters;
  for (const auto& [description, patterns] : request.Filters) {
    filters << QString::fromStdString(description) + " (" + QString::fromStdString(patterns) + ")";
  }
  return filters;
}

}  // namespace

std::optional<std::string> QtFileDialogs::ChooseFile(const FileDialogRequest& request) {
  const bool save = request.Kind == FileDialogKind::kSaveAs;
  QFileDialog dialog(DialogParent(parent_), QString::fromStdString(request.Title));
  if (request.Kind == FileDialogKind::kChooseFolder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.InitialFolder.empty()) dialog.setDirectory(QString::fromStdString(request.InitialFolder));
    // A folder request uses only the title and the initial folder; filters, suffix and file name
    // are not applied.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The flag is inverted because QFileDialog confirms overwrites unless told not to.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
  const QStringList filters = NameFilters(request);
  dialog.setNameFilters(filters);
  // An index outside the list, such as -1, leaves the dialog's own filter choice.
  if (request.SelectedFilter >= 0 && request.SelectedFilter < filters.size())
    dialog.selectNameFilter(filters[request.SelectedFilter]);
  if (!request.DefaultSuffix.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.DefaultSuffix));
  if (!request.InitialFolder.empty() && QDir(QString::fromStdString(request.InitialFolder)).exists())
    dialog.setDirectory(QString::fromStdString(request.InitialFolder));
  if (!request.FileName.empty()) dialog.selectFile(QString::fromStdString(request.FileName));
  // Only the first selected path is returned; both file modes here let the user pick one file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace kovra
