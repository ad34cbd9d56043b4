// The folder dialog's rules: the folder a preset shows and the folder OK hands back.
#include "app/shell/pathform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/testfiles.h"

namespace kovra {
namespace {

TEST(PathFormTest, ChosenFolderEndsInOneSeparator) {
  EXPECT_EQ(ChosenFolder("/"), "/");
  EXPECT_EQ(ChosenFolder("/home/u/data"), "/home/u/data/");
  EXPECT_EQ(ChosenFolder("/home/u/data/"), "/home/u/data/");
}

TEST(PathFormTest, MissingPresetShowsTheNearestFolderAboveIt) {
  test::ScratchFolder scratch;
  const std::string base = scratch.Path().string();
  std::filesystem::create_directories(base + "/a/b");
  EXPECT_EQ(FolderShownFor(base + "/a/b/"), base + "/a/b");
  EXPECT_EQ(FolderShownFor(base + "/a/b"), base + "/a/b");
  EXPECT_EQ(FolderShownFor(base + "/a/x/y/"), base + "/a");
  EXPECT_EQ(FolderShownFor("/"), "/");
  EXPECT_EQ(FolderShownFor(""), "");
  EXPECT_EQ(FolderShownFor("relative/none"), "");
}

}  // namespace
}  // namespace kovra
