// Recently used project files.
#include "app/shell/recentfiles.h"

#include <utility>

#include "app/shell/filehelpers.h"
#include "app/shell/inifile.h"

namespace kovra {

namespace {

void SwapEntries(RecentFiles& recent, int a, int b) {
  // An entry is spread over three parallel arrays, so every move touches all of them.
  std::swap(recent.LastFile[a], recent.LastFile[b]);
  std::swap(recent.LastFileLong[a], recent.LastFileLong[b]);
  std::swap(recent.LastFileMode[a], recent.LastFileMode[b]);
}

bool ValidIndex(const RecentFiles& recent, int index) {
  // Entries are 1-based and bounded both by the current list length and by kMaxRecentFiles.
  return index >= 1 && index <= recent.MaxLastFiles && index <= kMaxRecentFiles;
}

}  // namespace

bool AddRecentFile(RecentFiles& recent, const Settings& settings, const std::string& fileName) {
  if (settings.KeepFileNames == 0) return false;
  // The list goes into the settings file, one line per entry: a name that
  // cannot stay one line is opened but not remembered.
  if (!IniFile::CanBeWritten(fileName)) return false;
  for (int i = 1; ValidIndex(recent, i); ++i) {
    // A listed file trades places with entry 1 instead of shifting the rest: with A, B, C,
    // reopening C gives C, B, A; its short name and mode stay as they were.
    if (recent.LastFileLong[i] == fileName) {
      SwapEntries(recent, i, 1);
      recent.LastFileLong[1] = fileName;
      return false;
    }
  }
  // The list grows until it holds kMaxRecentFiles; once full, the shift below overwrites the last
  // entry, which drops out.
  if (recent.MaxLastFiles < kMaxRecentFiles) ++recent.MaxLastFiles;
  // Copying runs from the bottom up so no entry is overwritten before it moves: with three
  // entries, 3 goes to 4, then 2 to 3, then 1 to 2.
  for (int j = recent.MaxLastFiles - 1; j >= 1; --j) {
    recent.LastFile[j + 1] = recent.LastFile[j];
    recent.LastFileLong[j + 1] = recent.LastFileLong[j];
    recent.LastFileMode[j + 1] = recent.LastFileMode[j];
  }
  recent.LastFile[1] = FileTitle(fileName, false);
  recent.LastFileLong[1] = fileName;
  recent.LastFileMode[1] = recent.CurrentFileMode;
  recent.RecentMenuShown = true;
  return true;
}

std::string RecentFileCaption(const RecentFiles& recent, const Settings& settings, int index) {
  if (!ValidIndex(recent, index) || recent.LastFile[index].empty()) return {};
  return settings.ShortRecentFiles == 1 ? recent.LastFile[index] : recent.LastFileLong[index];
}

void UpdateRecentMenuShown(RecentFiles& recent, const Settings& settings) {
  recent.RecentMenuShown = false;
  // The menu is shown only for a KeepFileNames of exactly 1, while AddRecentFile refuses only 0.
  if (settings.KeepFileNames != 1) return;
  for (int i = 1; ValidIndex(recent, i); ++i)
    if (!recent.LastFile[i].empty()) recent.RecentMenuShown = true;
}

std::string SelectRecentFile(const RecentFiles& recent, int index) {
  return ValidIndex(recent, index) ? recent.LastFileLong[index] : std::string();
}

}  // namespace kovra
