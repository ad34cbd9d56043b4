// The graph options dialog "Graph Parameters and Options": titles, grid, style, legend and symbol size.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "app/shell/settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QScrollBar;

namespace kovra {

struct GraphOptionsContext {
  GraphSettings& graph;  // the settings in memory: changed only by OK
  const GraphDefaultsRecord& defaults;
  int kind = 0;                             // the open graph's kind
  int units = 0;                            // the project's unit system
  std::function<void()> saveGraphSettings;  // writes the graph section of the settings file
};

// Edits a copy of the settings. "Set default format parameters" resets the
// copy's titles, style, legend and symbol size and locks every control but the
// y title of the graph's group; "Set format parameters to last used" opens
// them all, of the x titles the graph kind's only. OK stores the copy and
// writes the settings file; Cancel and the close box leave the settings as they
// were. Help shows the help and leaves the graph alone.
class frmGraphOpt : public QDialog {
public:
  explicit frmGraphOpt(GraphOptionsContext context, QWidget* parent = nullptr);

  void Option1_Click(int index);
  void Command2_Click();  // OK
  void Command1_Click();  // Cancel

private:
  QGroupBox* OptionsFrame();
  QGroupBox* BasicFrame();
  void AddTitleRows(QFormLayout& form);
  QLayout* ButtonRow();
  void InitForm();
  void UpdateSymbolSizeVisible();
  void StoreControls(GraphSettings& graph) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  GraphOptionsContext context_;
  GraphSettings edit_;
  QButtonGroup* option1_;
  QLineEdit* text1_;
  std::array<QLineEdit*, XAxisTitleMax + 1> text2_{};
  std::array<QLineEdit*, YAxisTitleMax + 1> text3_{};
  QComboBox* combo1_;
  QComboBox* combo2_;
  QCheckBox* check1_;
  QScrollBar* hScroll1_;
  QLineEdit* txtSS_;
  QLabel* label1_;
};

}  // namespace kovra
