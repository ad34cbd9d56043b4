// The settings and options dialogs hold exactly one control for every settings
// row they show, and what the controls hand back is what was loaded.
#include "app/ui/settingcontrols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmset.h"
#include "tests/app/shell/settingsfiles.h"
#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

// Checks the controls against the rows in both directions. Each row of `dialog` must have its key
// among the controls exactly once and a focus target, and each row of the other dialog must have
// neither. The second loop catches any control whose key names no row, or a row of the other
// dialog.
void ExpectOneControlPerRow(const SettingControls& controls, SettingDialog dialog) {
  const std::vector<std::string> keys = controls.Keys();
  for (const SettingRow& row : SettingRows()) {
    const auto n = std::count(keys.begin(), keys.end(), row.key);
    EXPECT_EQ(n, row.dialog == dialog ? 1 : 0) << row.key;
    EXPECT_EQ(controls.FocusTarget(row.key) != nullptr, row.dialog == dialog) << row.key;
  }
  for (const std::string& key : keys) {
    const SettingRow* row = FindSettingRow(key);
    EXPECT_TRUE(row != nullptr && row->dialog == dialog) << "control of no row of this dialog: " << key;
  }
}

TEST(SettingControls, EveryRowOfTheOptionsDialogHasExactlyOneControl) {
  test::SettingsFiles files;
  frmKOVRAOptions dialog(files.settings, files.store, files.recording.messages, {});
  ExpectOneControlPerRow(dialog.Controls(), SettingDialog::kOptions);
  // With nothing edited, the texts the controls hand back must equal those loaded straight from
  // the same settings, so each control returns its loaded value unchanged.
  const SettingValues loaded = LoadSettingValues(files.settings, SettingDialog::kOptions);
  EXPECT_EQ(dialog.Controls().Values().Texts(), loaded.Texts());
}

// These are the same two checks for the other dialog. Since a row carries a single `dialog`, each
// row counted here must have had no control in the options dialog above.
TEST(SettingControls, EveryRowOfTheSettingsDialogHasExactlyOneControl) {
  test::SettingsFiles files;
  std::string pathArgument;
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  frmSet dialog({files.recording.messages, files.recording.presenter, printer, clipboard}, files.settings,
                files.store, FolderPresets{{files.dataFolder, "/", "", "/"}}, pathArgument, {}, {});
  ExpectOneControlPerRow(dialog.Controls(), SettingDialog::kSettings);
  const SettingValues loaded = LoadSettingValues(files.settings, SettingDialog::kSettings);
  EXPECT_EQ(dialog.Controls().Values().Texts(), loaded.Texts());
}

}  // namespace
}  // namespace kovra
