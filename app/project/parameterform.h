// The parameter form's behaviour without widgets: the fields as texts, the rules
// that tie them together, the checks, the change test and the transfer into the records.
//
// The Qt dialog owns one ParameterForm, forwards every user action to it and then
// mirrors its state. Values given from code run the same handlers a user edit
// runs, explicitly, so the cascade (depth -> AMZ -> arch factor, centre 1 -> equal
// centres, barrier -> row box) is the same whether or not a screen exists.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/project/databasenotes.h"
#include "app/project/parameterformfields.h"
#include "app/project/parameterformvalidation.h"
#include "app/project/projectstate.h"

namespace kovra {

class Messages;

// Program options the form reads.
struct ParameterFormOptions {
  int IssueWarningCancel = 1;  // 1: ask before Cancel discards changed fields
};

// The calculation behind the Results command, supplied by the main window.
struct ResultsCommand {
  // Model set-up and its checks on state.CalcParms; false after its own message.
  std::function<bool(ProjectState&)> PrepareModelInputs;
  // Runs the chosen overburden model (0, 1, 2), writes the report pages and shows
  // the results window; false when nothing is shown.
  std::function<bool(ProjectState&, int overburdenModel)> RunAndShow;
};

// Plan values written when the form copies itself into the working record.
struct PlanRowValues {
  std::array<float, 11> RowXcutSpacing{};  // index 1..10
  float RowXcutAngle = 0;                  // degrees
};

// One text field as the form shows it.
struct ParmFieldState {
  std::string text;
  bool enabled = true;
  bool visible = true;
};

// Which parts of the Retreat page show for the loading condition and row boxes.
struct RetreatVisibility {
  bool bleeder = false;  // the bleeder frame with rows A and B
  bool rowC = false;
  bool widthC = false;
  bool rowD = false;
  bool widthD = false;
  bool activeGob = false;
  bool firstGob = false;
  bool secondGob = false;
};

RetreatVisibility RetreatVisibilityFor(int loadingCondition, int rowC, int rowD);

// Index 0..28 of the loading-condition schematic; a row value other than 0/1 gives 0.
int SchematicIndex(int loadingCondition, const std::array<int, 4>& rows);

class ParameterForm {
public:
  // Texts the form shows after "Warning: " (two blanks after each full stop).
  static constexpr const char* kAbutmentWarning = kAbutmentAngleNote;
  static constexpr const char* kCoalStrengthWarning = kCoalStrengthNote;
  static constexpr const char* kUnitWeightWarning = kUnitWeightNote;
  static constexpr const char* kAutoAMZWarning = kAutoAMZNote;
  static constexpr const char* kAutoArchWarning = kAutoArchNote;
  static constexpr const char* kTwoSideGobsWarning = kTwoSideGobsNote;
  static const char* const kLaminatedQuestion;

  ParameterForm(ProjectState& state, Messages& messages, ParameterFormOptions options = {});

  // The load step: fills every field from state.ProjParms.
  void Load();

  // User actions.
  void EditText(ParmField f, const std::string& text);
  void LeaveField(ParmField f);  // advisory warnings
  void ChooseNumberEntries(int n);
  void SetAutoAMZ(bool ticked);
  void SetAutoArch(bool ticked);
  void SetEqualSpacing(bool ticked);
  void SetLeaveRow(int row, bool ticked);  // row 0..3 = A..D
  void ChooseLoadingCondition(int lc);
  void ChooseOverburdenModel(int model);
  void SelectTab(int tab);

  // Commands. Ok and Cancel return true when the form closes.
  bool Validate();
  bool Ok(std::optional<ParmField> focusedField = std::nullopt);
  bool Cancel();
  // Cancel's question, asked before the form is closed another way (a close
  // while its Results run, which would stop the run): true when no change of
  // the user's is lost or the user lets it go. After a Yes, Cancel closes
  // without asking again.
  bool ConfirmDiscard();
  bool Results(const ResultsCommand& command);
  bool ViewPlan();  // validates and fills CalcParms; the caller draws

  // The change test: the form's values differ from state.ProjParms.
  bool ParmsChanged() const;
  // The form's values written over `base` (fields the form lacks keep base's).
  ProjectParms FormRecord(const ProjectParms& base) const;

  // State for the view.
  const ParmFieldState& Field(ParmField f) const { return fields_[Index(f)]; }
  int NumberEntries() const { return numberEntries_; }
  bool AutoAMZ() const { return autoAMZ_; }
  bool AutoArch() const { return autoArch_; }
  bool EqualSpacing() const { return equalSpacing_; }
  int LeaveRow(int row) const { return rows_[row]; }
  bool RowEnabled(int row) const { return rowEnabled_[row]; }
  int LoadingCondition() const { return loadingCondition_; }
  int OverburdenModel() const { return overburdenModel_; }
  const RetreatVisibility& Visibility() const { return visibility_; }
  int Schematic() const { return SchematicIndex(loadingCondition_, rows_); }
  const std::string& ExtractionRatio() const { return extractionRatio_; }
  int ShownEntries() const { return numberEntries_; }
  int Tab() const { return tab_; }
  // objectName of the control to focus after a failed check ("" for none).
  const std::string& FocusTarget() const { return focusTarget_; }
  bool Loading() const { return loading_; }
  bool Modified() const { return modified_; }
  float PlanPanelWidth() const { return planPanelWidth_; }
  const PlanRowValues& PlanRows() const { return planRows_; }
  int Units() const { return state_.Units; }

  // The value of a field as the transfer uses it: the stored value while the
  // field still shows the text it was loaded with, else the number typed.
  double FieldValue(ParmField f) const;

private:
  void SetText(ParmField f, const std::string& text);
  void OnTextChanged(ParmField f);
  void FillField(ParmField f, const std::string& text, double storedValue);
  void ShowEntryCenters(int count);
  void ApplyEqualSpacing();
  void UpdateExtractionRatio();
  void UpdateArchFactor();
  void UpdateAutoAMZ();
  void ApplyLoadingCondition();
  void ApplyRowA();
  void ApplyRowB();
  void ApplyRowWidths();
  void UpdateRowEnable(int row, ParmField barrier);
  void ShowFailure(const ParmFormFailure& failure);
  std::string FocusTargetFor(const ParmFormFailure& failure) const;
  bool FieldShown(ParmField f) const;
  void CopyFormToCalcParms();
  void Warn(const char* text);
  void Close(bool accepted);

  ProjectState& state_;
  Messages& messages_;
  ParameterFormOptions options_;
  std::array<ParmFieldState, kParmFieldCount> fields_{};
  std::array<std::optional<std::string>, kParmFieldCount> loadedText_{};
  std::array<double, kParmFieldCount> loadedValue_{};
  // The form's values as loading left them: an imported project whose automatic
  // arch factor or AMZ breadth the form recomputes is not the user's change.
  ProjectParms loadedRecord_;
  int numberEntries_ = 2;
  bool autoAMZ_ = true;
  bool autoArch_ = true;
  bool equalSpacing_ = false;
  std::array<int, 4> rows_{};
  std::array<bool, 4> rowEnabled_{true, true, true, true};
  int loadingCondition_ = 0;
  int overburdenModel_ = 0;
  RetreatVisibility visibility_{};
  std::string extractionRatio_;
  float planPanelWidth_ = 0;
  PlanRowValues planRows_{};
  int tab_ = 0;
  std::string focusTarget_;
  bool loading_ = false;
  bool modified_ = false;
  bool closed_ = false;
  bool discardConfirmed_ = false;
};

}  // namespace kovra
