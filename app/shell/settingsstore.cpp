// The settings file's sections, read with their clamps and written whole.
#include "app/shell/settingsstore.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/shell/checkrange.h"
#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

constexpr const char* kVersion = "Version";
constexpr const char* kFileMenu = "FileMenu";
constexpr const char* kGraph = "Graph";

// Writes the keys of the sections and keeps the names of those refused
// because their value would not stay one line.
class SectionWriter {
public:
  SectionWriter(IniFile& ini, std::vector<std::string>& refused) : ini_(ini), refused_(refused) {}
  void Write(const char* section, const std::string& key, const std::string& value) {
    if (!ini_.Write(section, key, value)) refused_.push_back(std::string(section) + "/" + key);
  }

private:
  IniFile& ini_;
  std::vector<std::string>& refused_;
};

std::string Number(int value) {
  return std::to_string(value);
}
std::string Number(float value) {
  return FormatGeneralSingle(value);
}

// A whole number in the row's range.
int ReadWhole(const std::string& text, const SettingRow& row) {
  double value = ToWholeHalfEven(ReadNumber(text));
  return CheckRange(value, row.lower, row.upper);
}

// A number in the row's range that keeps its fraction.
float ReadFraction(const std::string& text, const SettingRow& row) {
  double value = ReadNumber(text);
  CheckRange(value, row.lower, row.upper);
  return static_cast<float>(value);
}

// The data folder: "" or "0" (and a folder that does not exist) stand for the
// product data folder; a folder without its final "/" gets one.
std::string ReadDataPath(const std::string& text, const std::string& productDataFolder) {
  std::string dataPath = text;
  if (dataPath.empty() || dataPath == "0") {
    dataPath = productDataFolder;
  } else if (dataPath.back() != '/') {
    dataPath = WithTrailingSeparator(TrimBlanks(dataPath));
  }
  if (!FolderExists(dataPath, true)) dataPath = productDataFolder;
  return dataPath;
}

// No range: 0, or a number beyond the Integer range, takes the default.
int ReadCellSizeEnglish(const std::string& text) {
  const double size = ToWholeHalfEven(ReadNumber(text));
  return size == 0 || size < kIntegerMin || size > kIntegerMax ? 2 : static_cast<int>(size);
}

// The metric cell size has no range, so it keeps its fraction. Beyond the
// single range it is no size (and converting it would be undefined).
float ReadCellSizeMetric(const std::string& text) {
  const double size = ReadNumber(text);
  float value = std::fabs(size) <= std::numeric_limits<float>::max() ? static_cast<float>(size) : 0.0f;
  if (value == 0 || !std::isfinite(value)) value = 0.5f;
  return value;
}

std::string ReadText(const std::string& text, const SettingRow& row, const SettingsFallbacks& fallbacks) {
  switch (row.kind) {
    case SettingKind::kFontName:
      return text.empty() ? fallbacks.defaultProportionalFont : text;
    case SettingKind::kDataPath:
      return ReadDataPath(text, fallbacks.productDataFolder);
    case SettingKind::kExtension:
      return text == "0" ? kDefaultExtension : text;
    default:
      return text;
  }
}

void ReadRow(const IniFile& ini, const SettingRow& row, AppSettings& all,
             const SettingsFallbacks& fallbacks) {
  const std::string text = ini.ReadString(SectionName(row.section), row.key, row.readDefault);
  switch (row.kind) {
    case SettingKind::kWhole:
      *row.member.whole(all) = ReadWhole(text, row);
      break;
    case SettingKind::kWholeSingle:
      *row.member.single(all) = static_cast<float>(ReadWhole(text, row));
      break;
    case SettingKind::kFraction:
      *row.member.single(all) = ReadFraction(text, row);
      break;
    case SettingKind::kCellSizeWhole:
      *row.member.whole(all) = ReadCellSizeEnglish(text);
      break;
    case SettingKind::kCellSizeSingle:
      *row.member.single(all) = ReadCellSizeMetric(text);
      break;
    default:
      *row.member.text(all) = ReadText(text, row, fallbacks);
      break;
  }
}

std::string RowText(const SettingRow& row, AppSettings& all) {
  if (row.member.whole) return Number(*row.member.whole(all));
  if (row.member.single) return Number(*row.member.single(all));
  return *row.member.text(all);
}

void ReadRows(const IniFile& ini, int section, AppSettings& all, const SettingsFallbacks& fallbacks) {
  for (const SettingRow& row : SettingRows())
    if (row.section == section) ReadRow(ini, row, all, fallbacks);
}

void WriteRows(SectionWriter& ini, int section, AppSettings& all) {
  for (const SettingRow& row : SettingRows())
    if (row.section == section) ini.Write(SectionName(row.section), row.key, RowText(row, all));
}

void ReadFileMenu(const IniFile& ini, RecentFiles& r) {
  double count = ToWholeHalfEven(ReadNumber(ini.ReadString(kFileMenu, "MaxLastFiles")));
  r.MaxLastFiles = CheckRange(count, 0, kMaxRecentFiles);
  for (int i = 1; i <= r.MaxLastFiles; ++i) {
    const std::string n = std::to_string(i);
    double mode = ToWholeHalfEven(ReadNumber(ini.ReadString(kFileMenu, "LastFileMode" + n)));
    r.LastFile[i] = ini.ReadString(kFileMenu, "LastFile" + n);
    r.LastFileMode[i] = CheckRange(mode, kIntegerMin, kIntegerMax);
    r.LastFileLong[i] = ini.ReadString(kFileMenu, "LastFileLong" + n);
  }
}

void WriteFileMenu(SectionWriter& ini, RecentFiles& r) {
  ini.Write(kFileMenu, "MaxLastFiles", Number(r.MaxLastFiles));
  double count = r.MaxLastFiles;
  r.MaxLastFiles = CheckRange(count, 0, kMaxRecentFiles);
  for (int i = 1; i <= r.MaxLastFiles; ++i) {
    const std::string n = std::to_string(i);
    ini.Write(kFileMenu, "LastFile" + n, r.LastFile[i]);
    ini.Write(kFileMenu, "LastFileMode" + n, Number(r.LastFileMode[i]));
    ini.Write(kFileMenu, "LastFileLong" + n, r.LastFileLong[i]);
  }
}

void ReadAxisTitles(const IniFile& ini, GraphSettings& g) {
  for (int i = 0; i <= XAxisTitleMax; ++i)
    g.XAxisTitle[i] = ini.ReadString(kGraph, "XAxisTitle" + std::to_string(i));
  for (int i = 0; i <= YAxisTitleMax; ++i)
    g.YAxisTitle[i] = ini.ReadString(kGraph, "YAxisTitle" + std::to_string(i));
}

void WriteAxisTitles(SectionWriter& ini, const GraphSettings& g) {
  for (int i = 0; i <= XAxisTitleMax; ++i)
    ini.Write(kGraph, "XAxisTitle" + std::to_string(i), g.XAxisTitle[i]);
  for (int i = 0; i <= YAxisTitleMax; ++i)
    ini.Write(kGraph, "YAxisTitle" + std::to_string(i), g.YAxisTitle[i]);
}

}  // namespace

SettingsStore::SettingsStore(std::string iniFilePath, Messages& messages, SettingsFallbacks fallbacks)
    : iniFilePath_(std::move(iniFilePath)), messages_(&messages), fallbacks_(std::move(fallbacks)) {}

std::string SettingsStore::GetINIFileVersion() const {
  IniFile ini;
  if (!ini.Load(iniFilePath_)) return {};
  return ini.ReadString(kVersion, "INIFileVersion");
}

bool SettingsStore::SaveINIFileVersion(const std::string& version) {
  IniFile ini;
  if (!ini.Load(iniFilePath_)) return false;
  ini.Write(kVersion, "INIFileVersion", version);
  return ini.Save(iniFilePath_);
}

void SettingsStore::ReadDefaultSettings(AppSettings& all) {
  IniFile ini;
  ini.Load(iniFilePath_);  // an unreadable file reads as an empty one: every key its default
  for (int section = SettingsSection::kSettings; section <= SettingsSection::kOptions; ++section)
    ReadSection(ini, all, section);
  all.IniVersion = ini.ReadString(kVersion, "INIFileVersion");

  ProgramOptions& o = all.options;
  if (o.PlotRangeMax == o.PlotRangeMin) {
    o.PlotRangeMin = 50;
    o.PlotRangeMax = 150;
    SaveDefaultSettings(all, SettingsSection::kOptions);
  }
}

void SettingsStore::ReadINISection(AppSettings& all, int section) {
  IniFile ini;
  ini.Load(iniFilePath_);
  ReadSection(ini, all, section);
}

void SettingsStore::ReadSection(const IniFile& ini, AppSettings& all, int section) const {
  if (section == SettingsSection::kFileMenu) {
    ReadFileMenu(ini, all.recent);
    return;
  }
  ReadRows(ini, section, all, fallbacks_);
  if (section == SettingsSection::kGraph) ReadAxisTitles(ini, all.graph);
  if (section == SettingsSection::kSettings) {
    // The history log follows the file from here on (a later range reset is logged).
    messages_->DisplayHistoryWin = all.settings.DisplayHistoryWin;
    messages_->MaxDisplaySize = all.settings.MaxDisplaySize;
  }
}

void SettingsStore::WriteSection(IniFile& file, AppSettings& all, int section,
                                 std::vector<std::string>& refused) const {
  SectionWriter ini(file, refused);
  if (section == SettingsSection::kFileMenu) {
    WriteFileMenu(ini, all.recent);
    return;
  }
  WriteRows(ini, section, all);
  if (section == SettingsSection::kGraph) WriteAxisTitles(ini, all.graph);
}

bool SettingsStore::SaveDefaultSettings(AppSettings& all, int selector) {
  messages_->AddHistoryLine("Saving default settings to file: " + iniFilePath_);
  IniFile ini;
  bool saved = ini.Load(iniFilePath_);  // never overwrite a file that could not be read
  if (saved) {
    std::vector<std::string> refused;
    for (int section = SettingsSection::kSettings; section <= SettingsSection::kOptions; ++section)
      if (selector == SettingsSection::kAll || selector == section) WriteSection(ini, all, section, refused);
    // Such a value keeps the one the file had; the other keys are saved.
    for (const std::string& key : refused)
      messages_->AddHistoryLine("Setting not saved (its value holds a line break): " + key);
    saved = ini.Save(iniFilePath_);
  }
  if (!saved) messages_->AddHistoryLine("Unable to save settings to file: " + iniFilePath_);
  return saved;
}

}  // namespace kovra
