// The project description dialog's load and unload rules.
#include "app/project/descriptionform.h"

#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

DescriptionForm::DescriptionForm(ProjectState& state, Messages& messages,
                                 std::function<void()> clearReportPages)
    : state_(state), messages_(messages), clearReportPages_(std::move(clearReportPages)) {}

void DescriptionForm::Load() {
  messages_.SetMessageTitles(MessageTitles::kDescription);
  messages_.AddHistoryLine("Editing Project Description");
  title_ = state_.ProjectTitle;
  description_ = state_.ProjectDescription;
  units_ = state_.Units == 1 ? 1 : 0;
  // Once the project holds data only the conversion utility changes its units.
  unitEnabled_ = {!state_.ProjectHasData, !state_.ProjectHasData};
  unitEnabled_[units_] = true;
}

std::string DescriptionForm::LimitDescription(const std::string& description) {
  if (TextLength(description) <= kMaxDescriptionLength) return description;
  std::string cut = TextLeft(description, kMaxDescriptionLength);
  if (!cut.empty() && cut.back() == '\r') cut.pop_back();
  return cut;
}

void DescriptionForm::Accept(const std::string& title, const std::string& description, int units) {
  if (units != 0 && units != 1) units = units_;
  if (!unitEnabled_[units]) units = units_;
  if (units != state_.Units) {
    state_.Units = units;
    FileNew(state_, true, false, units, messages_, clearReportPages_);
  }
  // After the reset, so that a new unit system keeps the texts just typed.
  state_.ProjectTitle = title;
  state_.ProjectDescription = LimitDescription(description);
  messages_.AddHistoryLine("Project Description Modified");
  state_.ProjectSaved = false;
  state_.ProjectEmpty = false;
  state_.ProjectHasData = true;
}

void DescriptionForm::Cancel() {
  messages_.AddHistoryLine("Project Description Not Modified");
}

}  // namespace kovra
