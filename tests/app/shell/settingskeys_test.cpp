// The rows of the settings keys: every row written and read back unchanged,
// every range refusing what lies outside it on reading and in the dialogs,
// and the rows agreeing with the members they name.
#include "app/shell/settingskeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/shell/inifile.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settingsstore.h"
#include "app/shell/settingsvalues.h"
#include "tests/app/shell/settingsfiles.h"

namespace kovra {
namespace {

bool IsNumeric(SettingKind kind) {
  return kind == SettingKind::kWhole || kind == SettingKind::kWholeSingle || kind == SettingKind::kFraction;
}

// A value for `row` that differs from what a fresh file holds and that the
// reader keeps as it is.
std::string TestText(const SettingRow& row, const std::string& otherFolder) {
  switch (row.kind) {
    case SettingKind::kWhole:
    case SettingKind::kWholeSingle:
      if (row.upper == kIntegerMax) return "17";
      return FormatGeneral(row.upper == 0 ? row.lower : row.upper);
    case SettingKind::kFraction:
      return std::string(row.key) == "PlotRangeMin" ? "62.5" : "137.25";
    case SettingKind::kCellSizeWhole:
      return "7";
    case SettingKind::kCellSizeSingle:
      return "1.25";
    case SettingKind::kDataPath:
      return otherFolder;
    case SettingKind::kExtension:
      return "PRJ";
    case SettingKind::kFontName:
      return "DejaVu Serif";
    case SettingKind::kText:
      return std::string("text of ") + row.key;
  }
  return {};
}

// A row's value as the writer shows it.
std::string Shown(const SettingRow& row, AppSettings& all) {
  if (row.member.whole) return FormatGeneral(*row.member.whole(all));
  if (row.member.single) return FormatGeneralSingle(*row.member.single(all));
  return *row.member.text(all);
}

TEST(SettingKeys, EveryRowNamesAMemberOfItsKindOnce) {
  std::set<std::string> keys;
  for (const SettingRow& row : SettingRows()) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(keys.insert(row.key).second) << "key listed twice";
    EXPECT_EQ(FindSettingRow(row.key), &row);
    EXPECT_STRNE(SectionName(row.section), "");
    const int members =
        (row.member.whole != nullptr) + (row.member.single != nullptr) + (row.member.text != nullptr);
    ASSERT_EQ(members, 1);
    switch (row.kind) {
      case SettingKind::kWhole:
      case SettingKind::kCellSizeWhole:
        EXPECT_NE(row.member.whole, nullptr);
        break;
      case SettingKind::kWholeSingle:
      case SettingKind::kFraction:
      case SettingKind::kCellSizeSingle:
        EXPECT_NE(row.member.single, nullptr);
        break;
      default:
        EXPECT_NE(row.member.text, nullptr);
        break;
    }
    // A range OK checks belongs to a dialog that shows the row.
    EXPECT_TRUE(row.checkCaption == nullptr || row.dialog != SettingDialog::kNone);
  }
  EXPECT_EQ(FindSettingRow("NoSuchKey"), nullptr);
}

TEST(SettingKeys, EveryRowIsWrittenAndReadBackUnchanged) {
  test::SettingsFiles files;
  const std::string other = (files.scratch.Path() / "other").string() + "/";
  std::filesystem::create_directories(other);
  AppSettings written = files.settings;
  for (const SettingRow& row : SettingRows()) {
    SettingValues values;
    values[row.key] = TestText(row, other);
    // Stored as a dialog stores its texts, whatever dialog shows the row.
    if (row.member.whole)
      *row.member.whole(written) = values.Whole(row.key);
    else if (row.member.single)
      *row.member.single(written) = static_cast<float>(ReadNumber(values[row.key]));
    else
      *row.member.text(written) = values[row.key];
  }
  ASSERT_TRUE(files.store.SaveDefaultSettings(written, SettingsSection::kAll));
  AppSettings read = files.Reread();
  for (const SettingRow& row : SettingRows()) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(Shown(row, read), TestText(row, other));
    EXPECT_EQ(Shown(row, read), Shown(row, written));
  }
}

struct Outside {
  const char* name;
  double offset;  // from the bound it is added to
  bool belowLower;
};

// The settings read from a fresh file whose `row` key holds `value`.
AppSettings ReadWith(const SettingRow& row, double value) {
  test::SettingsFiles files;
  IniFile ini(files.IniText());
  ini.Write(SectionName(row.section), row.key, FormatGeneral(value));
  EXPECT_TRUE(ini.Save(files.iniPath));
  return files.Reread();
}

TEST(SettingKeys, EveryRangeRefusesWhatLiesOutsideItOnReading) {
  for (const SettingRow& row : SettingRows()) {
    if (!IsNumeric(row.kind)) continue;
    const bool fraction = row.kind == SettingKind::kFraction;
    // A whole number half past a bound rounds back into the range.
    for (const double value : {row.lower - 1, row.upper + 1, row.upper + (fraction ? 0.5 : 1), 40000.0}) {
      SCOPED_TRACE(std::string(row.key) + "=" + FormatGeneral(value));
      AppSettings read = ReadWith(row, value);
      EXPECT_EQ(Shown(row, read), FormatGeneral(row.lower));
    }
    // The plot range's upper bound is taken inside it: a minimum equal to the
    // maximum resets the pair.
    for (const double value : {row.lower, fraction ? row.upper - 0.5 : row.upper}) {
      SCOPED_TRACE(std::string(row.key) + "=" + FormatGeneral(value));
      AppSettings read = ReadWith(row, value);
      EXPECT_EQ(Shown(row, read), FormatGeneral(value));
    }
  }
}

TEST(SettingKeys, EveryRangeTheDialogsCheckRefusesWhatLiesOutsideIt) {
  for (const SettingDialog dialog : {SettingDialog::kSettings, SettingDialog::kOptions}) {
    for (const SettingRow& row : SettingRows()) {
      if (row.dialog != dialog || row.checkCaption == nullptr) continue;
      const std::string lead = *row.checkCaption ? std::string(row.checkCaption) + ": " : "";
      const std::string range = FormatGeneral(row.lower) + "-" + FormatGeneral(row.upper);
      for (const double value : {row.lower - 1, row.upper + 1}) {
        test::SettingsFiles files;
        SettingValues values = LoadSettingValues(files.settings, dialog);
        values[row.key] = FormatGeneral(value);
        EXPECT_EQ(CheckSettingRanges(files.recording.messages, dialog, values), row.key);
        ASSERT_EQ(files.recording.presenter.boxes.size(), 1u) << row.key;
        EXPECT_EQ(
            files.recording.presenter.boxes[0].prompt,
            lead + "Value '" + FormatGeneral(value) + "' is outside input range\r\nValid range is: " + range);
      }
      test::SettingsFiles files;
      SettingValues values = LoadSettingValues(files.settings, dialog);
      values[row.key] = FormatGeneral(row.upper);
      EXPECT_EQ(CheckSettingRanges(files.recording.messages, dialog, values), "") << row.key;
    }
  }
}

}  // namespace
}  // namespace kovra
