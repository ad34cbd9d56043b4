// The warnings pop-up: a long warnings text in a scrolling box, shown modally.
#pragma once

#include <QDialog>
#include <string>

namespace kovra {

class frmPopUp : public QDialog {
  Q_OBJECT
public:
  frmPopUp(const std::string& warnings, QWidget* parent);
};

}  // namespace kovra
