// The workbook import's progress: the row reached and a Cancel that stops the
// import after that row. Opened over the options dialog while the import runs.
#pragma once

#include <QDialog>

class QLabel;

namespace kovra {

class ImportProgressWindow : public QDialog {
public:
  explicit ImportProgressWindow(const QString& workbookName, QWidget* parent = nullptr);

  void SetProgress(const QString& text);
  // Cancel, Escape or the close box was used.
  bool CancelRequested() const { return cancelRequested_; }

  void reject() override;  // Cancel, Escape and the close box: only asks

private:
  QLabel* progress_ = nullptr;
  QString shown_;
  bool cancelRequested_ = false;
};

}  // namespace kovra
