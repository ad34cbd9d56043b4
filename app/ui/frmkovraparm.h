// The parameter form frmKOVRAParm: three tabs of panel inputs over the form's rules.
//
// All behaviour lives in ParameterForm; this dialog forwards user actions to it and
// mirrors its state. Opened modeless over the main window with OpenOverOwner.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

#include "app/project/parameterform.h"
#include "app/ui/closequestion.h"
#include "app/ui/heldclose.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kovra {

class LoadingSchematic;
class PlanCanvas;

class frmKOVRAParm : public QDialog, public CloseQuestion {
  Q_OBJECT
public:
  // Loads the form from state.ProjParms. `results` runs the model for the Results command.
  frmKOVRAParm(ProjectState& state, Messages& messages, ParameterFormOptions options, ResultsCommand results,
               QWidget* parent = nullptr);

  ParameterForm& Form() { return form_; }

signals:
  // The form has closed: accepted (OK, fields stored when changed) or discarded.
  void closed(bool accepted);

public slots:
  void accept() override;  // OK and the Enter key
  // Cancel, Esc and the close box. A close asked while the Results command
  // runs (the close box of this form, disabled under its run's window, or the
  // program's end) stops the run (RunProgressWindow) and goes ahead once the
  // command has returned: the form outlives the command that works on it.
  void reject() override;

  // Asked before a close stops the form's run: a form with changes of the
  // user's asks whether to discard them first, so that a No keeps the form
  // and its run; after a Yes the close discards without asking again.
  bool ConfirmClose() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* BuildStandardPage();
  QWidget* BuildDefaultsPage();
  QWidget* BuildRetreatPage();
  QGroupBox* ConditionFrame();
  QGroupBox* BleederFrame();
  QGroupBox* GobFrame(QGroupBox* frame, std::initializer_list<std::pair<ParmField, QLabel*>> rows);
  std::array<QGroupBox*, 3> GobFrames();
  QWidget* BuildButtons();
  QLineEdit* AddField(ParmField f, QLabel* label);
  QLabel* UnitLabel(const char* objectName, const QString& base, int quantity);
  QGroupBox* Frame(const char* objectName, const QString& caption);
  void ConnectSignals();

  template <typename Action>
  void Run(Action action);
  void Mirror();
  void MirrorFields();
  void ShowTab(int tab);
  void ShowPageTopic();
  void FocusFailure();
  std::optional<ParmField> FocusedField() const;
  void OnResults();
  void OnViewPlan();

  ParameterForm form_;
  ProjectState& state_;
  Messages& messages_;
  ResultsCommand results_;
  bool inCommand_ = false;
  bool closing_ = false;
  HeldClose resultsClose_{this};  // a close asked while the Results command runs

  QTabWidget* tabs_ = nullptr;
  std::array<QLineEdit*, kParmFieldCount> edits_{};
  std::array<QLabel*, kParmFieldCount> labels_{};
  std::map<QObject*, ParmField> fieldOf_;
  QComboBox* entries_ = nullptr;
  QCheckBox* chkEqual_ = nullptr;
  QCheckBox* chkAMZ_ = nullptr;
  QCheckBox* chkArch_ = nullptr;
  std::array<QCheckBox*, 4> chkRow_{};
  QButtonGroup* optAnal_ = nullptr;
  QButtonGroup* optNemba_ = nullptr;
  QLineEdit* ratio_ = nullptr;
  QGroupBox* fraActive_ = nullptr;
  QGroupBox* fraFirst_ = nullptr;
  QGroupBox* fraSecond_ = nullptr;
  QGroupBox* fraBleeder_ = nullptr;
  LoadingSchematic* schematic_ = nullptr;
  PlanCanvas* plan_ = nullptr;
};

}  // namespace kovra
