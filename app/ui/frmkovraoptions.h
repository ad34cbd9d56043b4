// The program options dialog frmKOVRAOptions "Options": four tabs of options,
// the file association button and the case-history workbook import.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/shell/optionsform.h"
#include "app/ui/heldclose.h"
#include "app/ui/settingcontrols.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kovra {

class frmKOVRAOptions : public QDialog {
  Q_OBJECT
public:
  // Runs the workbook import of tab 1 over `parent` for the row box's text;
  // `showProgress` puts a text into the progress label (the command repaints).
  using ImportCommand = std::function<void(QWidget* parent, const std::string& rowText,
                                           const std::function<void(const std::string&)>& showProgress)>;

  // `associateExtension` registers the project file type. An empty command
  // says it is not available.
  frmKOVRAOptions(AppSettings& settings, SettingsStore& store, Messages& messages,
                  ImportCommand importCaseHistory,
                  std::function<void(QWidget* parent)> associateExtension = {}, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* PlotRangeMin() const { return plotMin_; }
  QLineEdit* PlotRangeMax() const { return plotMax_; }
  QCheckBox* CheckBox(const char* objectName) const;
  QButtonGroup* Group(const char* objectName) const;
  // The controls of the KOVRAOptions keys.
  const SettingControls& Controls() const { return controls_; }

public slots:
  void accept() override;  // OK
  // Cancel, Esc and the close box. A close asked while the import runs (the
  // close box of this dialog, disabled under the import's window, or the
  // program's end) stops the import (KovraApp::ImportCaseHistory) and goes
  // ahead once the import has returned: the dialog outlives the import that
  // reports into it.
  void reject() override;

private:
  QWidget* EditPrintTab();
  QWidget* ViewPlotTab();
  QLayout* ImportRow();
  QWidget* OutputTab();
  QWidget* NembaformTab();
  QLayout* Buttons();
  void Import();

  OptionsForm form_;
  Messages& messages_;
  SettingControls controls_;
  ImportCommand importCaseHistory_;
  std::function<void(QWidget* parent)> associateExtension_;
  bool closed_ = false;
  HeldClose importClose_{this};  // a close asked while the import runs
  QTabWidget* tabs_ = nullptr;
  QLineEdit* plotMin_ = nullptr;
  QLineEdit* plotMax_ = nullptr;
  QLineEdit* row_ = nullptr;
  QLabel* progress_ = nullptr;
};

}  // namespace kovra
