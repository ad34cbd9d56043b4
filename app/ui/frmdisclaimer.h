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
  QCheckBox* DoNotShowBox() const { return chkShow_; }

private:
  QCheckBox* chkShow_ = nullptr;
};

}  // namespace kovra
