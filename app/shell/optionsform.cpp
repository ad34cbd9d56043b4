// The program options dialog's rules.
#include "app/shell/optionsform.h"

#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settingsstore.h"

namespace kovra {

OptionsForm::OptionsForm(AppSettings& settings, SettingsStore& store, Messages& messages)
    : settings_(settings), store_(store), messages_(messages) {}

SettingValues OptionsForm::Load() {
  // Titles are set first so every box shown while the dialog is open uses the options dialog's
  // prefix.
  messages_.SetMessageTitles(MessageTitles::kOptions);
  messages_.AddHistoryLine("Editing KOVRA Options");
  return LoadSettingValues(settings_, SettingDialog::kOptions);
}

std::string OptionsForm::Validate(const SettingValues& values) {
  std::string refused = CheckSettingRanges(messages_, SettingDialog::kOptions, values);
  if (!refused.empty()) return refused;
  // Equal bounds are refused too; the minimum's key comes back, so that box gets the focus.
  if (ReadNumber(values["PlotRangeMax"]) <= ReadNumber(values["PlotRangeMin"])) {
    messages_.ShowMessage(kInvalidPlotRangeText, MsgStyle::kOk);
    return "PlotRangeMin";
  }
  return {};
}

std::string OptionsForm::Accept(const SettingValues& values) {
  std::string refused = Validate(values);
  if (!refused.empty()) return refused;
  // Values are stored only after both checks pass, and before the section is saved, so the written
  // section holds the new values.
  StoreSettingValues(settings_, SettingDialog::kOptions, values);
  store_.SaveDefaultSettings(settings_, SettingsSection::kOptions);
  messages_.AddHistoryLine("Options Modified");
  return {};
}

void OptionsForm::Cancel() {
  messages_.AddHistoryLine("Options Not Modified");
}

}  // namespace kovra
