// What the controls of the settings and options dialogs show, by settings key:
// a check box "1" or "0", an option group the index of its chosen button, a
// text box what is typed. Loading, storing and OK's range checks go over the
// rows of the dialog (settingskeys.h), so a dialog never lists its keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/shell/settingskeys.h"

namespace kovra {

class Messages;

// The control texts of one dialog, by key.
class SettingValues {
public:
  // The text of `key`; "" for a key no control holds.
  const std::string& operator[](std::string_view key) const;
  std::string& operator[](std::string_view key);
  // The text read as a whole number (a tick, a group's button).
  int Whole(std::string_view key) const;

  bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// The texts of every row `dialog` shows, from the settings: whole numbers and
// singles in the general number format.
SettingValues LoadSettingValues(AppSettings& all, SettingDialog dialog);

// Stores the texts of the rows `dialog` shows: whole numbers rounded halves to
// even, singles as read, texts as typed. A row without a text is left as it is.
void StoreSettingValues(AppSettings& all, SettingDialog dialog, const SettingValues& values);

// OK's range checks of `dialog`'s rows in row order, each with its message
// (Messages::CheckInputRange). The key of the first refused row, "" when all pass.
std::string CheckSettingRanges(Messages& messages, SettingDialog dialog, const SettingValues& values);

}  // namespace kovra
