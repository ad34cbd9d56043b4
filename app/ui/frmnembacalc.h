// The progress window of laminated graph runs, whose Cancel stops the run.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QPushButton;
class QTimer;

namespace kovra {

// "KOVRA-NEMBA Calculations": modeless, disables no window. The graph runner
// writes its step text with SetProgress and asks NembaCancel before each step
// (and, through the process runner, while the host runs, so that Cancel ends
// the host at once). A single laminated run shows its own notice and the time
// it has run instead (StartClock). Making the window clears the cancel flag;
// Cancel, or closing the window from its title bar, sets it.
class frmNembaCalc : public QDialog {
public:
  explicit frmNembaCalc(QWidget* parent = nullptr);

  void SetProgress(const QString& text);
  void SetNotice(const QString& text);
  // From now on the progress line tells the time the run has taken, a few times a second.
  void StartClock();
  bool NembaCancel() const { return nembaCancel_; }
  void ClearNembaCancel() { nembaCancel_ = false; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void cmdCancel_Click();

  void ShowClock();

  QLabel* lblProg_;
  QLabel* notice_;
  QPushButton* cmdCancel_;
  QTimer* clock_ = nullptr;
  QElapsedTimer started_;
  bool nembaCancel_ = false;
};

}  // namespace kovra
