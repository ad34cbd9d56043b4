// The project description dialog frmKOVRADesc: title, description and unit system.
#pragma once

#include <QDialog>
#include <functional>

#include "app/project/descriptionform.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

namespace kovra {

class frmKOVRADesc : public QDialog {
  Q_OBJECT
public:
  // exec() result of "Next Form": accepted, and the parameter form should open next.
  static constexpr int kNextForm = 2;

  frmKOVRADesc(ProjectState& state, Messages& messages, std::function<void()> clearReportPages = {},
               QWidget* parent = nullptr);

public slots:
  void accept() override;  // OK
  void reject() override;  // Cancel, Esc and the close box

private:
  void Store();
  void LimitDescription();

  DescriptionForm form_;
  Messages& messages_;
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QButtonGroup* units_ = nullptr;
  bool stored_ = false;
};

}  // namespace kovra
