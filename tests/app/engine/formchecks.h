// The parameter form over a stored record, as the engine tests drive it to hold
// the model's checks to the form's.
#pragma once

#include <string>

#include "app/project/parameterform.h"
#include "app/project/projectstate.h"
#include "tests/support/recordingmessages.h"

namespace kovra::test {

// An open project with data whose stored and working records are `record`, in
// unit system `units`.
inline ProjectState ProjectHolding(const ProjectParms& record, int units) {
  ProjectState state;
  state.Units = units;
  state.ProjParms = state.CalcParms = record;
  state.ProjectEmpty = false;
  state.ProjectHasData = true;
  return state;
}

// The first message of the parameter form's checks for `record`, or "" when they pass.
inline std::string FormMessage(const ProjectParms& record, int units) {
  ProjectState state = ProjectHolding(record, units);
  RecordingMessages out;
  ParameterForm form(state, out.messages);
  form.Load();
  if (form.Validate()) return "";
  return out.presenter.boxes.empty() ? "(no message)" : out.presenter.boxes.back().prompt;
}

}  // namespace kovra::test
