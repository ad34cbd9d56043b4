// The program options dialog frmKOVRAOptions "Options": four tabs of options,
// the file association button and the case-history workbook import.
#pragma once

#include <QDialog>
#include <functional>

#include "app/shell/optionsform.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kovra {

class frmKOVRAOptions : public QDialog {
  Q_OBJECT
public:
  // `importCaseHistory` runs the workbook import of tab 1 (it may read the row
  // box "Text3" and write the progress label "Label4" of `parent`);
  // `associateExtension` registers the project file type. An empty one says
  // its command is not available.
  frmKOVRAOptions(AppSettings& settings, SettingsStore& store, Messages& messages,
                  std::function<void(QWidget* parent)> importCaseHistory,
                  std::function<void(QWidget* parent)> associateExtension = {}, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* PlotRangeMin() const { return plotMin_; }
  QLineEdit* PlotRangeMax() const { return plotMax_; }
  QCheckBox* CheckBox(const char* objectName) const;
  QButtonGroup* Group(const char* objectName) const;

public slots:
  void accept() override;  // OK
  void reject() override;  // Cancel, Esc and the close box

private:
  QCheckBox* Check(const char* name, const char* caption, int value);
  QButtonGroup* Options(const char* name, std::initializer_list<std::string_view> captions, int chosen,
                        QWidget* frame);
  OptionsFormValues Values() const;

  OptionsForm form_;
  Messages& messages_;
  OptionsFormValues loaded_;
  bool closed_ = false;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* plotMin_ = nullptr;
  QLineEdit* plotMax_ = nullptr;
  QLineEdit* row_ = nullptr;
  QLineEdit* cellEnglish_ = nullptr;
  QLineEdit* cellMetric_ = nullptr;
};

}  // namespace kovra
