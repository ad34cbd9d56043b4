// Settings dialog: any bytes as the boxes OK checks, split at ASCII record
// separators (0x1E) into the data path (after the data folder), the history
// size, the file extension and the external viewer. OK either refuses and
// leaves the settings file as it was, or stores values that come back the
// same after a restart, and the file never gains a section. The viewer text,
// taken as a program path, is quoted so that it splits back into that one
// program.
#include <string>
#include <vector>

#include "app/shell/filebrowser.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/shell/settingsform.h"
#include "app/shell/settingsstore.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/silentpresenter.h"

namespace {

std::vector<std::string> SectionLines(const std::string& text) {
  std::vector<std::string> sections;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && line.front() == '[') sections.push_back(line);
    start = end + 1;
  }
  return sections;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\x1e' && fields.size() < 4)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  fields.resize(4);

  const std::string viewerPath = fields[3];
  if (!viewerPath.empty()) {
    const std::vector<std::string> command =
        kovra::ViewerCommand(kovra::SettingsForm::ViewerSpecFor(viewerPath), "/tmp/f");
    fuzzsupport::Require(command == std::vector<std::string>{viewerPath, "/tmp/f"},
                         "a picked program splits back into itself", viewerPath);
  }
  const std::vector<std::string> split = kovra::ViewerCommand(viewerPath, "/tmp/f");
  fuzzsupport::Require(
      split.empty() || (split.size() >= 2 && !split.front().empty() && split.back() == "/tmp/f"),
      "the viewer command is a program, its arguments and the file", viewerPath);

  const std::filesystem::path folder = fuzzsupport::ScratchFolder::Fresh();
  const std::string dataFolder = (folder / "data").string() + "/";
  std::filesystem::create_directories(dataFolder);
  const std::string iniPath = (folder / "KOVRA-NEMBA.INI").string();
  fuzzsupport::SilentPresenter presenter;
  kovra::Messages messages(presenter);
  kovra::SettingsStore store(iniPath, messages, {dataFolder, "DejaVu Sans"});
  kovra::AppSettings all = kovra::BuiltInSettings("DejaVu Sans", dataFolder, "KOVRA-NEMBA");
  if (!store.SaveDefaultSettings(all, kovra::SettingsSection::kAll)) return 0;
  store.ReadDefaultSettings(all);
  const std::string before = fuzzsupport::ReadWholeFile(iniPath);

  kovra::SettingsForm form(all, store, messages, dataFolder);
  kovra::SettingsFormValues values = form.Load();
  values.DataPath = dataFolder + fields[0];
  values.MaxDisplaySize = fields[1];
  values.FileExtension = fields[2];
  values.ExternalEditor = fields[3];
  const kovra::SettingsField refused = form.Accept(values);
  const std::string after = fuzzsupport::ReadWholeFile(iniPath);
  if (refused != kovra::SettingsField::kNone) {
    fuzzsupport::Require(after == before, "a refused OK leaves the settings file alone", after);
    return 0;
  }
  fuzzsupport::Require(SectionLines(after) == SectionLines(before), "the settings file gains no section",
                       after);
  const kovra::Settings& s = all.settings;
  for (const std::string* value : {&s.DataPath, &s.FileExtension, &s.ExternalEditor})
    fuzzsupport::Require(!kovra::SettingsForm::HoldsControlCharacter(*value),
                         "no control character is stored", *value);

  kovra::AppSettings again = kovra::BuiltInSettings("DejaVu Sans", dataFolder, "KOVRA-NEMBA");
  kovra::SettingsStore(iniPath, messages, {dataFolder, "DejaVu Sans"}).ReadDefaultSettings(again);
  fuzzsupport::Require(again.settings.DataPath == s.DataPath, "the data path comes back", s.DataPath);
  if (!s.ExternalEditor.empty())
    fuzzsupport::Require(again.settings.ExternalEditor == s.ExternalEditor, "the viewer comes back",
                         s.ExternalEditor);
  if (s.FileExtension != "0")
    fuzzsupport::Require(again.settings.FileExtension == s.FileExtension, "the extension comes back",
                         s.FileExtension);
  return 0;
}
