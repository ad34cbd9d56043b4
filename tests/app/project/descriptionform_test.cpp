// The project description dialog: texts, unit-system lock and the reset on a unit change.
#include "app/project/descriptionform.h"

#include <gtest/gtest.h>

#include "app/project/unitfactors.h"
#include "parameterform_support.h"

namespace kovra {
namespace {

class DescriptionTest : public ::testing::Test {
protected:
  test::MessagesFixture fx;
  ProjectState state;
  DescriptionForm dialog{state, fx.messages};
};

TEST_F(DescriptionTest, UnitChangeResetsProjectAndKeepsTypedTexts) {
  state.FileName = "/data/old.KVN";
  dialog.Load();
  EXPECT_TRUE(dialog.UnitOptionEnabled(1));
  dialog.Accept("Mine A", "Panel 1\r\nNorth", UnitSystem::kMetric);
  EXPECT_EQ(state.Units, 1);
  EXPECT_EQ(state.FileName, "Untitled");
  EXPECT_EQ(state.ProjParms.CoalStrength, 900.0 / kPsiPerMPa);
  EXPECT_EQ(state.ProjParms.UnitWeight, 162.0 / kPcfPerKNPerM3);
  EXPECT_EQ(state.ProjectTitle, "Mine A");
  EXPECT_EQ(state.ProjectDescription, "Panel 1\r\nNorth");
  EXPECT_TRUE(state.ProjectHasData);
  EXPECT_FALSE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectEmpty);
  EXPECT_EQ(fx.HistoryLines(),
            (std::vector<std::string>{"Editing Project Description",
                                      "File initialized. Use Edit-Project Parameters to enter data",
                                      "Project Description Modified"}));
  EXPECT_EQ(fx.messages.Titles.MsgTitleRangeError, "Project Description: Range Error");
}

TEST_F(DescriptionTest, ProjectWithDataLocksUnitSystem) {
  state.ProjectHasData = true;
  state.ProjParms.EntryHeight = 7;
  dialog.Load();
  EXPECT_TRUE(dialog.UnitOptionEnabled(0));
  EXPECT_FALSE(dialog.UnitOptionEnabled(1));
  dialog.Accept("T", "", UnitSystem::kMetric);  // a locked choice cannot reach the project
  EXPECT_EQ(state.Units, 0);
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);
}

TEST_F(DescriptionTest, OkWithoutUnitChangeKeepsRecordAndMarksData) {
  state.ProjParms.DepthCover = 1000;
  dialog.Load();
  dialog.Accept(dialog.Title(), std::string(1200, 'x'), 0);
  EXPECT_EQ(state.ProjParms.DepthCover, 1000);
  EXPECT_EQ(state.ProjectDescription.size(), DescriptionForm::kMaxDescriptionLength);
  EXPECT_EQ(fx.HistoryLines().back(), "Project Description Modified");
  EXPECT_TRUE(state.ProjectHasData);
}

TEST_F(DescriptionTest, CancelChangesNothing) {
  state.ProjectTitle = "Kept";
  dialog.Load();
  dialog.Cancel();
  EXPECT_EQ(state.ProjectTitle, "Kept");
  EXPECT_TRUE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectHasData);
  EXPECT_EQ(fx.HistoryLines().back(), "Project Description Not Modified");
}

}  // namespace
}  // namespace kovra
