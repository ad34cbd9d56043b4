// Reading and writing the settings file "KOVRA-NEMBA.INI": the sections
// Version, Settings, FileMenu, TextBrowse, Graph and KOVRAOptions.
//
// Every numeric key is read as text (a missing or empty key giving its read
// default), its leading number taken (none gives 0), rounded to a whole number
// with halves to even and clamped with CheckRange: outside its range, or beyond
// the 16-bit Integer range, it takes the lower bound. The plot range keys keep
// their fraction (same range rule, no rounding). A section is always
// written whole from the record; the file's other lines stay as they were. A
// value holding a line break or NUL is not written (the key keeps what the
// file had) and a history line names it.
#pragma once

#include <string>
#include <vector>

#include "app/shell/inifile.h"
#include "app/shell/settings.h"

namespace kovra {

class Messages;

// Selectors of SaveDefaultSettings and section numbers of Read/SaveINISection.
namespace SettingsSection {
constexpr int kAll = 1;
constexpr int kSettings = 2;
constexpr int kFileMenu = 3;
constexpr int kTextBrowse = 4;
constexpr int kGraph = 5;
constexpr int kOptions = 6;
}  // namespace SettingsSection

// Machine-dependent values that stand in for empty or unusable texts.
struct SettingsFallbacks {
  std::string productDataFolder;        // for DataPath ("", "0", a missing folder)
  std::string defaultProportionalFont;  // for an empty font name
};

class SettingsStore {
public:
  SettingsStore(std::string iniFilePath, Messages& messages, SettingsFallbacks fallbacks);

  const std::string& IniFilePath() const { return iniFilePath_; }

  // [Version] INIFileVersion; "" when the file or key is missing or unreadable.
  std::string GetINIFileVersion() const;
  bool SaveINIFileVersion(const std::string& version);

  // Reads the Settings, FileMenu, TextBrowse, Graph and KOVRAOptions sections.
  // A PlotRangeMax equal to PlotRangeMin resets the pair to 50 and 150 and
  // rewrites [KOVRAOptions]; a maximum below the minimum stays as read.
  // Reading [Settings] also gives the history log its DisplayHistoryWin and
  // MaxDisplaySize.
  void ReadDefaultSettings(AppSettings& all);
  void ReadINISection(AppSettings& all, int section);

  // Logs "Saving default settings to file: PATH", then writes every section
  // (kAll) or the one selected. The FileMenu section writes MaxLastFiles as it
  // stands and then clamps it to 0..4 before writing the entries. False (and a
  // history line saying so) when the file could not be written.
  bool SaveDefaultSettings(AppSettings& all, int selector);

private:
  void ReadSection(const IniFile& ini, AppSettings& all, int section) const;
  void WriteSection(IniFile& ini, AppSettings& all, int section, std::vector<std::string>& refused) const;

  std::string iniFilePath_;
  Messages* messages_;
  SettingsFallbacks fallbacks_;
};

}  // namespace kovra
