// A settings file in a scratch folder for the dialog tests: the built-in
// settings, the store that rewrites the file, and a fresh read of the file as
// the next start of the program would see it.
#pragma once

#include <filesystem>
#include <string>

#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

struct SettingsFiles {
  SettingsFiles()
      : dataFolder((scratch.Path() / "data").string() + "/"),
        iniPath((scratch.Path() / "KOVRA-NEMBA.INI").string()),
        settings(BuiltInSettings("Liberation Sans", dataFolder, "KOVRA-NEMBA")),
        store(iniPath, recording.messages, {dataFolder, "Liberation Sans"}) {
    std::filesystem::create_directories(dataFolder);
    store.SaveDefaultSettings(settings, SettingsSection::kAll);
    // As the program holds them after its start: read back from the file.
    store.ReadDefaultSettings(settings);
  }

  // The settings after a restart: built-in values, then the file.
  AppSettings Reread() {
    AppSettings again = BuiltInSettings("Liberation Sans", dataFolder, "KOVRA-NEMBA");
    RecordingMessages quiet;
    SettingsStore(iniPath, quiet.messages, {dataFolder, "Liberation Sans"}).ReadDefaultSettings(again);
    return again;
  }

  std::string IniText() const { return ReadFile(iniPath); }

  ScratchFolder scratch;
  RecordingMessages recording;
  std::string dataFolder;
  std::string iniPath;
  AppSettings settings;
  SettingsStore store;
};

}  // namespace kovra::test
