// The File Conversion Utility dialog: converts the project to the other unit system.
#pragma once

#include <QDialog>

class QRadioButton;

namespace kovra {

class Messages;
struct ProjectState;

// Shown modally for a project that holds data and is saved. Only the other
// unit system can be chosen. After Convert the dialog closes with Accepted and
// the project is converted, renamed and unsaved: the caller refreshes the caption.
// `convertFileOption` (the "File options" choice) is remembered between openings.
class FrmConvert : public QDialog {
public:
  FrmConvert(ProjectState& state, Messages& messages, int& convertFileOption, QWidget* parent = nullptr);

  void done(int result) override;

private:
  void Convert();

  ProjectState& state_;
  Messages& messages_;
  int& convertFileOption_;
  QRadioButton* targetOption_[2];  // Option1: 0 English, 1 Metric
  QRadioButton* fileOption_[2];    // Option2: 0 load converted project, 1 keep original (never enabled)
};

}  // namespace kovra
