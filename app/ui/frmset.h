// The settings dialog frmSet "Settings": unit system of new projects, data
// folder and extension, external viewer, history window and its font, and the
// start-up and menu switches.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/shell/pathform.h"
#include "app/shell/settingsform.h"
#include "app/ui/settingcontrols.h"
#include "app/ui/windowservices.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kovra {

class frmSet : public QDialog {
  Q_OBJECT
public:
  // `folderPresets`: the folder dialog's presets (its "Current" is the path
  // box); `pathArgument` carries the folder into and out of the folder dialog;
  // `setMainFormState` runs after an accepted close, `applyHistoryFont` at
  // once after a font was chosen.
  frmSet(const WindowServices& services, AppSettings& settings, SettingsStore& store,
         FolderPresets folderPresets, std::string& pathArgument, std::function<void()> setMainFormState,
         std::function<void()> applyHistoryFont, QWidget* parent = nullptr);

  // The folder dialog, opened modally over this one (tests replace it).
  std::function<void(QWidget* owner)> openFolderDialog;

  // The controls of the Settings keys the dialog shows.
  const SettingControls& Controls() const { return controls_; }

public slots:
  void accept() override;  // OK
  void reject() override;  // Cancel, Esc and the close box

private:
  QWidget* UnitsFrame();
  QWidget* MiscFrame();
  void ConnectSwitches(QCheckBox* keepRecent, QCheckBox* shortNames, QCheckBox* copyExamples);
  QWidget* DataFrame();
  QWidget* ViewerFrame();
  QLayout* Buttons();
  void ShowExtensionUpperCase(const QString& typed);
  void ChooseFolder();
  void ChooseEditor();
  void ChooseFont();

  // The services and the constructor's parameters.
  struct Deps {
    AppSettings& settings;
    SettingsStore& store;
    Messages& messages;
    FolderPresets folderPresets;
    std::string& pathArgument;
    std::function<void()> setMainFormState;
    std::function<void()> applyHistoryFont;
  };
  Deps services_;
  SettingsForm form_;
  SettingControls controls_;
  bool loading_ = true;
  bool closed_ = false;
  QLineEdit* historySize_ = nullptr;  // Text3
  QPushButton* historyFont_ = nullptr;
  QLineEdit* dataPath_ = nullptr;   // Text2
  QLineEdit* extension_ = nullptr;  // Text1
  QLineEdit* viewer_ = nullptr;     // Text4
};

}  // namespace kovra
