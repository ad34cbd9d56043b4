// The dialogs' control texts, loaded, stored and checked row by row.
#include "app/shell/settingsvalues.h"

#include "app/shell/messages.h"
#include "app/shell/numberformat.h"

namespace kovra {

// The const lookup never inserts: a key no control holds gets a function-local static empty
// string, so the returned reference stays valid after the call.
const std::string& SettingValues::operator[](std::string_view key) const {
  static const std::string kNone;
  const auto found = texts_.find(key);
  return found == texts_.end() ? kNone : found->second;
}

// The writable lookup adds an empty text for an unknown key, so `Has` is true for that key from
// then on.
std::string& SettingValues::operator[](std::string_view key) {
  auto found = texts_.find(key);
  if (found == texts_.end()) found = texts_.emplace(std::string(key), std::string()).first;
  return found->second;
}

// Rounds halves to even after reading the number, so "2.5" gives 2 and "3.5" gives 4.
int SettingValues::Whole(std::string_view key) const {
  return static_cast<int>(ToWholeHalfEven(ReadNumber((*this)[key])));
}

// Each row is tested for a whole accessor first, then a single, and is otherwise taken as a text
// member.
SettingValues LoadSettingValues(AppSettings& all, SettingDialog dialog) {
  SettingValues values;
  for (const SettingRow& row : SettingRows()) {
    if (row.dialog != dialog) continue;
    if (row.member.whole)
      values[row.key] = FormatGeneral(*row.member.whole(all));
    else if (row.member.single)
      values[row.key] = FormatGeneralSingle(*row.member.single(all));
    else
      values[row.key] = *row.member.text(all);
  }
  return values;
}

void StoreSettingValues(AppSettings& all, SettingDialog dialog, const SettingValues& values) {
  for (const SettingRow& row : SettingRows()) {
    // Rows whose key has no text are skipped, so their settings keep their current value.
    if (row.dialog != dialog || !values.Has(row.key)) continue;
    if (row.member.whole)
      *row.member.whole(all) = values.Whole(row.key);
    else if (row.member.single)
      *row.member.single(all) = static_cast<float>(ReadNumber(values[row.key]));
    else
      *row.member.text(all) = values[row.key];
  }
}

std::string CheckSettingRanges(Messages& messages, SettingDialog dialog, const SettingValues& values) {
  for (const SettingRow& row : SettingRows()) {
    if (row.dialog != dialog || row.checkCaption == nullptr) continue;
    // Checking stops at the first refused row. A row missing from `values` is checked as "".
    if (!messages.CheckInputRange(values[row.key], row.lower, row.upper, row.checkCaption)) return row.key;
  }
  return {};
}

}  // namespace kovra
