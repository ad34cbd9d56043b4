// The progress window of laminated graph runs: texts, cancel flag, modeless.
#include "app/ui/frmnembacalc.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kovra {
namespace {

// The form opens modeless with its fixed texts, and SetProgress writes straight into lblProg. The
// cancel flag turns true only when the Cancel button is clicked, and ClearNembaCancel puts it back
// to false.
TEST(frmNembaCalc, ShowsItsTextsAndCancelSetsTheFlag) {
  frmNembaCalc form;
  EXPECT_EQ(form.windowTitle(), "KOVRA-NEMBA Calculations");
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(form.findChild<QGroupBox*>("fraProgress")->title(), "Progress Log");
  EXPECT_EQ(
      form.findChild<QLabel*>("Label1")->text(),
      "The Nembaform solution option for parametric graphs may take several minutes to complete.  Click on "
      "Cancel at any time to stop calculations. ");
  form.SetProgress("Calculating step...3 of 10");
  EXPECT_EQ(form.findChild<QLabel*>("lblProg")->text(), "Calculating step...3 of 10");

  EXPECT_FALSE(form.NembaCancel());
  QPushButton* cancel = form.findChild<QPushButton*>("cmdCancel");
  EXPECT_EQ(cancel->text(), "Cancel");
  cancel->click();
  EXPECT_TRUE(form.NembaCancel());
  form.ClearNembaCancel();
  EXPECT_FALSE(form.NembaCancel());
}

// Closing the shown window from code does not count as a cancel, so the flag stays false after
// close().
TEST(frmNembaCalc, ClosingFromCodeIsNoCancel) {
  frmNembaCalc form;
  form.show();
  form.close();
  EXPECT_FALSE(form.NembaCancel());
}

}  // namespace
}  // namespace kovra
