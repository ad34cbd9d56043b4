// The folder dialog frmPath "Select Path": a drive list, a folder list and four
// preset folders; OK hands the chosen folder back through the path argument.
#pragma once

#include <QDialog>
#include <string>

#include "app/shell/pathform.h"

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace kovra {

class Messages;

class frmPath : public QDialog {
  Q_OBJECT
public:
  // `pathArgument` is the "Current" preset on the way in and, after OK, the
  // chosen folder ending in "/"; Cancel leaves it as it was.
  frmPath(FolderPresets presets, std::string& pathArgument, Messages& messages, QWidget* parent = nullptr);

  // The folder list's path.
  QString ListPath() const;
  QComboBox* Drives() const { return drives_; }
  QButtonGroup* Presets() const { return presetGroup_; }

public slots:
  void accept() override;

private:
  void ShowPreset(int index);
  void ShowFolder(const QString& folder);
  void DriveChosen(int index);

  FolderPresets presets_;
  std::string& pathArgument_;
  Messages& messages_;
  QComboBox* drives_ = nullptr;
  QTreeView* folders_ = nullptr;
  QFileSystemModel* model_ = nullptr;
  QButtonGroup* presetGroup_ = nullptr;
  QString shownFolder_;
};

}  // namespace kovra
