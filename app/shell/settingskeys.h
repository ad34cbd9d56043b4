// The keys of the settings file "KOVRA-NEMBA.INI", one row each: its section,
// its name, where its value lives in AppSettings, what kind of value it holds,
// its range and the text a missing key reads as, and the dialog that shows it.
//
// The reader, the writer and the settings and options dialogs all work from
// these rows, so a stored option is added with one row here and one control
// line in its dialog. The rows of a section are in the order the writer adds
// missing keys to the file. The recent-file list and the graph's indexed axis
// titles are not rows: their key names carry a number.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/shell/checkrange.h"
#include "app/shell/settings.h"

namespace kovra {

// Selectors of SaveDefaultSettings and section numbers of Read/SaveINISection.
namespace SettingsSection {
constexpr int kAll = 1;
constexpr int kSettings = 2;
constexpr int kFileMenu = 3;
constexpr int kTextBrowse = 4;
constexpr int kGraph = 5;
constexpr int kOptions = 6;
}  // namespace SettingsSection

// How a key's text becomes its value.
enum class SettingKind {
  kWhole,           // int: leading number, rounded halves to even, clamped to the range
  kWholeSingle,     // float holding a whole number (font sizes): as kWhole
  kFraction,        // float: leading number clamped to the range, fraction kept
  kText,            // string as read
  kFontName,        // string; empty reads as the default proportional font
  kDataPath,        // string; the data folder rule (ReadDataPath)
  kExtension,       // string; "0" reads as the default extension
  kCellSizeWhole,   // int; the English cell size rule (ReadCellSizeEnglish)
  kCellSizeSingle,  // float; the metric cell size rule (ReadCellSizeMetric)
};

// The dialog whose controls show a key and whose OK stores it.
enum class SettingDialog { kNone, kSettings, kOptions };

// Where a row's value lives: exactly one of the three is set.
struct SettingMember {
  int* (*whole)(AppSettings&) = nullptr;
  float* (*single)(AppSettings&) = nullptr;
  std::string* (*text)(AppSettings&) = nullptr;
};

// The member `Field` of the section record `Part` of AppSettings.
template <auto Part, auto Field>
constexpr SettingMember MemberOf() {
  using Value = std::remove_cvref_t<decltype((std::declval<AppSettings&>().*Part).*Field)>;
  SettingMember member;
  if constexpr (std::is_same_v<Value, int>)
    member.whole = [](AppSettings& all) { return &((all.*Part).*Field); };
  else if constexpr (std::is_same_v<Value, float>)
    member.single = [](AppSettings& all) { return &((all.*Part).*Field); };
  else
    member.text = [](AppSettings& all) { return &((all.*Part).*Field); };
  return member;
}

struct SettingRow {
  int section;  // SettingsSection::k...
  const char* key;
  SettingMember member;
  SettingKind kind;
  double lower = kIntegerMin;  // the range of numeric kinds; outside it a key reads as `lower`
  double upper = kIntegerMax;
  const char* readDefault = "";  // what a missing or empty key reads as
  SettingDialog dialog = SettingDialog::kNone;
  // The caption of OK's range check in the dialog ("" none); nullptr when OK
  // does not check the row's range.
  const char* checkCaption = nullptr;
};

// Every row, section by section.
std::span<const SettingRow> SettingRows();

// The row of `key` (keys are unique over all sections); nullptr when none.
const SettingRow* FindSettingRow(std::string_view key);

// The name of a section in the file ("Settings", "KOVRAOptions", ...).
const char* SectionName(int section);

}  // namespace kovra
