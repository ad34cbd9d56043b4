// Damaged settings files: every mutation of a valid file is read with its clamps, and the
// profile-file reader keeps what it is given to write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/shell/inifile.h"
#include "app/shell/messages.h"
#include "app/shell/settingsstore.h"
#include "tests/support/inputmutator.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

constexpr int kMutations = 1500;

class SettingsMutationTest : public ::testing::Test {
protected:
  SettingsMutationTest() : messages(presenter) {
    dataFolder = (folder.Path() / "data").string() + "/";
    fs::create_directories(dataFolder);
    iniPath = (folder.Path() / "KOVRA-NEMBA.INI").string();
    valid = test::ReadFile(fs::path(KOVRA_TEST_DATA) / "shell" / "fresh.ini");
    valid.replace(valid.find("@DATA@"), 6, dataFolder);
  }

  AppSettings ReadFrom(const std::string& text) {
    test::WriteFile(iniPath, text);
    AppSettings all = BuiltInSettings("Liberation Sans", dataFolder, "Title");
    SettingsStore(iniPath, messages, {dataFolder, "Liberation Sans"}).ReadDefaultSettings(all);
    return all;
  }

  test::ScratchFolder folder;
  std::string dataFolder, iniPath, valid;
  test::RecordingPresenter presenter;
  Messages messages;
};

// The ranged keys stay inside their ranges, and the free cell size is a usable number.
void ExpectClamped(const AppSettings& s, const std::string& input) {
  EXPECT_GE(s.settings.MaxDisplaySize, 4096) << input;
  EXPECT_LE(s.settings.MaxDisplaySize, 16384) << input;
  EXPECT_GE(s.settings.DisplayFontSize, 7) << input;
  EXPECT_LE(s.settings.DisplayFontSize, 24) << input;
  EXPECT_GE(s.recent.MaxLastFiles, 0) << input;
  EXPECT_LE(s.recent.MaxLastFiles, 4) << input;
  EXPECT_GE(s.graph.SymbolSize, 3) << input;
  EXPECT_LE(s.graph.SymbolSize, 20) << input;
  EXPECT_GE(s.options.iOptDir, 0) << input;
  EXPECT_LE(s.options.iOptDir, 3) << input;
  EXPECT_TRUE(std::isfinite(s.options.CellSizeMetric) && s.options.CellSizeMetric != 0) << input;
}

TEST_F(SettingsMutationTest, EveryMutationIsReadWithinItsRanges) {
  kvnm::test::InputMutator mutator(0x494E4901u);
  for (int k = 0; k < kMutations; ++k) {
    const std::string input = mutator.Mutate(valid);
    ExpectClamped(ReadFrom(input), input);
    if (HasFailure()) FAIL() << "mutation " << k;
  }
}

// A value written into any damaged file is the value read back from the written text.
TEST(IniFileMutation, WrittenValueIsReadBackFromTheText) {
  const std::string valid =
      "; settings\r\n[Settings]\r\nDefaultUnits=1\r\nDataPath=\"/data/\"\r\n[Graph]\r\nGraphTitle=x\r\n";
  kvnm::test::InputMutator mutator(0x494E4902u);
  for (int k = 0; k < kMutations; ++k) {
    const std::string input = mutator.Mutate(valid);
    IniFile ini(input);
    (void)ini.Read("Settings", "DefaultUnits");
    ini.Write("Settings", "DefaultUnits", "0");
    ini.Write("Graph", "NewKey", "new value");
    const IniFile again(ini.Text());
    EXPECT_EQ(again.Read("Settings", "DefaultUnits"), "0") << input;
    EXPECT_EQ(again.Read("Graph", "NewKey"), "new value") << input;
    if (HasFailure()) FAIL() << "mutation " << k;
  }
}

// Values beyond the single range are no cell size (a cast of them would be undefined).
TEST_F(SettingsMutationTest, CellSizeBeyondTheSingleRangeTakesTheDefault) {
  for (const char* text : {"1e308", "-1e39", "3.5e38", "1e999"}) {
    std::string input = valid;
    input.replace(input.find("CellSizeMetric=0.5"), 18, std::string("CellSizeMetric=") + text);
    EXPECT_EQ(ReadFrom(input).options.CellSizeMetric, 0.5f) << text;
  }
}

}  // namespace
}  // namespace kovra
