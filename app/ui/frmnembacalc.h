// The progress window of laminated graph runs, whose Cancel stops the run.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovra {

// "KOVRA-NEMBA Calculations": modeless, disables no window. The graph runner
// writes its step text with SetProgress and asks NembaCancel before each step
// (and, through the process runner, while the host runs, so that Cancel ends
// the host at once). Making the window clears the cancel flag; Cancel, or
// closing the window from its title bar, sets it.
class frmNembaCalc : public QDialog {
public:
  explicit frmNembaCalc(QWidget* parent = nullptr);

  void SetProgress(const QString& text);
  bool NembaCancel() const { return nembaCancel_; }
  void ClearNembaCancel() { nembaCancel_ = false; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void cmdCancel_Click();

  QLabel* lblProg_;
  QPushButton* cmdCancel_;
  bool nembaCancel_ = false;
};

}  // namespace kovra
