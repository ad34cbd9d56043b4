// The liability disclaimer: "Accept and Continue" or "Do not Accept and Exit",
// and the box that stops it from showing at start-up.
#pragma once

#include <QDialog>

#include "app/shell/disclaimer.h"

class QCheckBox;

namespace kovra {

class frmDisclaimer : public QDialog {
public:
  explicit frmDisclaimer(const std::string& productShortName, QWidget* parent = nullptr);

  // Shows the window modally; closing it any other way than Accept declines.
  DisclaimerAnswer Ask();
  // "Do not Accept and Exit" was chosen, not the close box or Escape: what ends
  // the program when the disclaimer is read again from the Help menu.
  bool DeclinedByButton() const { return declinedByButton_; }
  QCheckBox* DoNotShowBox() const { return chkShow_; }

private:
  QCheckBox* chkShow_ = nullptr;
  bool declinedByButton_ = false;
};

}  // namespace kovra
