// The file browser frmTextBrow "View Source Files": drive, folder and file
// lists with a pattern, a read-only view of the chosen file, or the external
// viewer on a copy of it.
#pragma once

#include <QDialog>

#include "app/shell/filebrowser.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace kovra {

class frmTextBrow : public QDialog {
  Q_OBJECT
public:
  frmTextBrow(AppSettings& settings, SettingsStore& store, Messages& messages, ProcessStarter& starter,
              std::string userTempFolder, std::vector<std::string> fallbackFolders,
              QWidget* parent = nullptr);

  // Shows a file of the current folder as a double click in the file list does.
  void ShowFile(const QString& fileName);

  QString FolderPath() const { return folder_; }
  QLineEdit* Pattern() const { return pattern_; }
  QLabel* CurrentFile() const { return currentFile_; }
  QPlainTextEdit* View() const { return view_; }
  QCheckBox* UseExternalViewer() const { return external_; }
  QPushButton* SetFontButton() const { return setFont_; }
  QFileSystemModel* FileModel() const { return fileModel_; }
  QListView* FileList() const { return files_; }

  void done(int result) override;  // OK, Esc and the close box: the state is stored

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  QWidget* ListsPanel();
  QWidget* ViewPanel();
  QLayout* ButtonRow(QPushButton*& ok);
  void ConnectControls();
  void ShowStart(const FileBrowserStart& start);
  void SetFolder(const QString& folder);
  void PatternChanged(const QString& text);
  void ApplyBrowseFont();
  void ChooseFont();
  void UpdateViewerMode();

  FileBrowser browser_;
  UnrtfConverter richText_;
  AppSettings& settings_;
  Messages& messages_;
  QString folder_;
  QComboBox* drives_ = nullptr;
  QTreeView* folders_ = nullptr;
  QFileSystemModel* folderModel_ = nullptr;
  QListView* files_ = nullptr;
  QFileSystemModel* fileModel_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  QLabel* currentFile_ = nullptr;
  QPlainTextEdit* view_ = nullptr;
  QCheckBox* external_ = nullptr;
  QPushButton* setFont_ = nullptr;
  bool stored_ = false;
};

}  // namespace kovra
