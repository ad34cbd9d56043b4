// The display font of the history box and the font choice on this machine.
#include "app/platform/displayfont.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "app/platform/qtfontcatalog.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

TEST(DisplayFontTest, AppliesAnInstalledFontAndRefusesAnUnknownOne) {
  RecordingPresenter presenter;
  Messages messages(presenter);
  messages.SetMessageTitles(MessageTitles::kSettings);
  QPlainTextEdit box;
  Settings settings;
  settings.DisplayFontName = DefaultProportionalFont();
  settings.DisplayFontSize = 12;
  settings.DisplayFontBold = -1;
  ASSERT_FALSE(settings.DisplayFontName.empty());
  EXPECT_TRUE(ApplyDisplayFont(box, settings, messages));
  EXPECT_EQ(box.font().family().toStdString(), settings.DisplayFontName);
  EXPECT_TRUE(box.font().bold());
  EXPECT_EQ(box.font().pointSizeF(), 12);

  settings.DisplayFontName = "No Such Font Family";
  EXPECT_FALSE(ApplyDisplayFont(box, settings, messages));
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Invalid font selection:No Such Font Family");
  EXPECT_EQ(presenter.boxes[0].title, "Error");
  EXPECT_TRUE(box.font().bold());  // unchanged
}

}  // namespace
}  // namespace kovra
