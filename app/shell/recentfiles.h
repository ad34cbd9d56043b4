// The list of recently used project files behind the File menu.
#pragma once

#include <string>

#include "app/shell/settings.h"

namespace kovra {

// Puts `fileName` (a full path) at the top of the list. Entries are compared by
// full path. A file already listed changes places with entry 1 and the list is
// not written (the main window writes it when it closes); a new file pushes the
// others down (at most 4, the last one dropping out). Nothing changes when
// KeepFileNames is 0, nor for a name holding a line break or NUL (the settings
// file could not hold it as one line). True when the FileMenu section must be written now
// (SettingsStore::SaveDefaultSettings with SettingsSection::kFileMenu).
bool AddRecentFile(RecentFiles& recent, const Settings& settings, const std::string& fileName);

// Menu caption of entry 1..MaxLastFiles: the name alone when ShortRecentFiles
// is 1, else the full path; "" for an empty entry.
std::string RecentFileCaption(const RecentFiles& recent, const Settings& settings, int index);

// Rebuilds RecentMenuShown: true when the list is kept and an entry has a name.
void UpdateRecentMenuShown(RecentFiles& recent, const Settings& settings);

// The full path of entry `index` (the project to open), "" when out of range.
std::string SelectRecentFile(const RecentFiles& recent, int index);

}  // namespace kovra
