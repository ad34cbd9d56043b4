// The disclaimer at start-up: shown while ShowDisclaim is 1, the tick box stored,
// and declining leaves the settings file as it was.
#include "app/shell/disclaimer.h"

#include <gtest/gtest.h>

#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Saves the built-in settings for a scratch folder to the INI and keeps the file's bytes in
// before, so each test can check whether the file was rewritten.
class StartupDisclaimer : public ::testing::Test {
protected:
  // Members initialise in declaration order. folder and rec are built before iniPath and store, so
  // folder.Path() and rec.messages already exist when they are used here.
  StartupDisclaimer()
      : iniPath((folder.Path() / "KOVRA-NEMBA.INI").string()),
        store(iniPath, rec.messages, {folder.Path().string() + "/", "DejaVu Sans"}) {
    settings = BuiltInSettings("DejaVu Sans", folder.Path().string() + "/", "KOVRA-NEMBA");
    store.SaveDefaultSettings(settings, SettingsSection::kAll);
    before = test::ReadFile(iniPath);
  }
  // Starts from the built-in defaults and overlays whatever the store reads, so the result shows
  // what a restart would see.
  AppSettings Reread() {
    AppSettings again = BuiltInSettings("DejaVu Sans", folder.Path().string() + "/", "KOVRA-NEMBA");
    store.ReadDefaultSettings(again);
    return again;
  }

  test::ScratchFolder folder;
  test::RecordingMessages rec;
  std::string iniPath;
  SettingsStore store;
  AppSettings settings;
  std::string before;
  // Counts how many times the dialog callback runs.
  int shown = 0;
};

TEST_F(StartupDisclaimer, DecliningEndsTheStartAndStoresNothing) {
  ASSERT_EQ(settings.settings.ShowDisclaim, 1);
  // As these tests use DisclaimerAnswer, the first field is acceptance and the second is the tick
  // box. Declining with the box ticked still returns false and leaves the INI byte-for-byte
  // unchanged.
  EXPECT_FALSE(RunStartupDisclaimer(settings, store, [&] {
    ++shown;
    return DisclaimerAnswer{false, true};
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(test::ReadFile(iniPath), before);
}

TEST_F(StartupDisclaimer, AcceptingWithoutTheBoxShowsItAgainNextTime) {
  // Accepting without the tick box writes nothing, so ShowDisclaim stays 1 on disk.
  EXPECT_TRUE(RunStartupDisclaimer(settings, store, [&] { return DisclaimerAnswer{true, false}; }));
  EXPECT_EQ(test::ReadFile(iniPath), before);
  EXPECT_EQ(Reread().settings.ShowDisclaim, 1);
}

TEST_F(StartupDisclaimer, TheTickBoxStopsItForGood) {
  EXPECT_TRUE(RunStartupDisclaimer(settings, store, [&] { return DisclaimerAnswer{true, true}; }));
  EXPECT_EQ(Reread().settings.ShowDisclaim, 0);
  // Once ShowDisclaim is 0 the callback is never run, so a would-be decline cannot stop the start.
  EXPECT_TRUE(RunStartupDisclaimer(settings, store, [&] {
    ++shown;
    return DisclaimerAnswer{false, false};
  }));
  EXPECT_EQ(shown, 0);
}

TEST(DisclaimerTexts, CaptionAndHeading) {
  EXPECT_EQ(DisclaimerCaption("KOVRA-NEMBA"), "Disclaimer for KOVRA-NEMBA");
  // rfind with position 0 tests whether the text begins with the heading.
  EXPECT_EQ(DisclaimerText().rfind("Disclaimer of Liability Clause\n\n", 0), 0u);
}

}  // namespace
}  // namespace kovra
