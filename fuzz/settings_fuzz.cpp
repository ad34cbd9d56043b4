// Settings file reader: any bytes as "KOVRA-NEMBA.INI". Reading never fails;
// the settings read save to a file that reads back to the same settings (the
// second save writes the very text of the first), and the profile-file layer
// keeps what it does not know.
#include <fstream>
#include <string>

#include "app/shell/inifile.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/silentpresenter.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  const kovra::IniFile ini(text);
  fuzzsupport::Require(kovra::IniFile(ini.Text()).Text() == ini.Text(), "a profile file's text is stable");

  const std::filesystem::path folder = fuzzsupport::ScratchFolder::Fresh();
  const std::string path = (folder / "KOVRA-NEMBA.INI").string();
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  fuzzsupport::SilentPresenter presenter;
  kovra::Messages messages(presenter);
  const std::string dataFolder = folder.string() + "/";
  kovra::SettingsStore store(path, messages, {dataFolder, "DejaVu Sans"});
  auto read = [&] {
    kovra::AppSettings all = kovra::BuiltInSettings("DejaVu Sans", dataFolder, "KOVRA-NEMBA");
    store.ReadDefaultSettings(all);
    return all;
  };
  kovra::AppSettings first = read();
  if (!store.SaveDefaultSettings(first, kovra::SettingsSection::kAll)) return 0;
  const std::string saved = fuzzsupport::ReadWholeFile(path);
  kovra::AppSettings second = read();
  fuzzsupport::Require(store.SaveDefaultSettings(second, kovra::SettingsSection::kAll),
                       "saved settings save again");
  fuzzsupport::Require(fuzzsupport::ReadWholeFile(path) == saved,
                       "saved settings read back to the same settings", saved);
  return 0;
}
