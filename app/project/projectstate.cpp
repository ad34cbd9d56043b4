// New-project defaults and the reset of the project state.
#include "app/project/projectstate.h"

#include "app/project/unitfactors.h"
#include "app/shell/messages.h"

namespace kovra {

ProjectParms NewProjectParms(int units, std::int16_t spare) {
  ProjectParms p;  // the member initialisers are the English defaults
  if (units == UnitSystem::kMetric) {
    // Kept at full precision: the form shows them rounded, files carry all digits.
    p.CoalStrength = 900.0 / kPsiPerMPa;
    p.UnitWeight = 162.0 / kPcfPerKNPerM3;
  }
  p.Spare = spare;
  return p;
}

void FileNew(ProjectState& state, bool ResetName, bool ResetUnits, int defaultUnits, Messages& messages,
             const std::function<void()>& clearReportPages) {
  if (ResetUnits) state.Units = defaultUnits;
  if (ResetName) state.FileName = kUntitledName;
  state.ProjectSaved = true;
  state.NameNotWritten = false;
  state.ProjectEmpty = true;
  state.CurrentFileMode = 1;
  state.ProjectHasData = false;
  if (clearReportPages) clearReportPages();
  state.ProjParms = NewProjectParms(state.Units, state.ProjParms.Spare);
  state.ProjectDescription.clear();
  state.ProjectTitle.clear();
  messages.AddHistoryLine(kFileInitializedLine);
}

}  // namespace kovra
