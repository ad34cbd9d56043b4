// The project file dialogs drawn with QFileDialog.
#pragma once

#include "app/project/filedialogs.h"

class QWidget;

namespace kovra {

class QtFileDialogs : public FileDialogs {
public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;

private:
  QWidget* parent_;
};

}  // namespace kovra
