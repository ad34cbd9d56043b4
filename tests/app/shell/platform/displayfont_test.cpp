// The display font of the history box, the font choice on this machine, and
// text drawn at an angle: by one helper, which the plan's vertical labels use.
#include "app/platform/displayfont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include "app/platform/qtfontcatalog.h"
#include "app/platform/qtplansurface.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

// The settings name a proportional font that is installed, so the first call must succeed. The
// call with an unknown name must then report once through Messages and leave the box's font as it
// was.
TEST(DisplayFontTest, AppliesAnInstalledFontAndRefusesAnUnknownOne) {
  RecordingPresenter presenter;
  Messages messages(presenter);
  // With the settings titles set here, the refusal further down is expected to appear under the
  // title "Error".
  messages.SetMessageTitles(MessageTitles::kSettings);
  QPlainTextEdit box;
  Settings settings;
  settings.DisplayFontName = DefaultProportionalFont();
  settings.DisplayFontSize = 12;
  // This test expects -1 to give a bold font, which is checked after the call.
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

// Returns a white 300 by 300 canvas with a fixed resolution, so font metrics taken against it turn
// points into pixels the same way on every machine.
QImage Blank() {
  QImage image(300, 300, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 dpi
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

// The box of the dark pixels; null without any.
QRect Ink(const QImage& image) {
  // A null QRect united with a one-pixel rect becomes that rect, so the box grows from the first
  // dark pixel found. Pixels with a gray value below 128 count as ink.
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(RotatedText, IsArialOrItsStandInOneAndAHalfTimesTheSizeInScreenPixels) {
  // 10 times 1.5 is 15 pixels, and 15 pixels at 96 dpi are 15 × 72 / 96 = 11.25 points.
  const QFont font = RotatedTextFont("Arial", 10);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);  // 15 pixels at 96 dpi
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_FALSE(font.italic());
  const QStringList installed = QFontDatabase::families();
  // The font is expected to resolve to Arial when it is installed, else Liberation Sans, else
  // DejaVu Sans.
  const QString expected = installed.contains("Arial", Qt::CaseInsensitive)             ? "Arial"
                           : installed.contains("Liberation Sans", Qt::CaseInsensitive) ? "Liberation Sans"
                                                                                        : "DejaVu Sans";
  EXPECT_EQ(QFontInfo(font).family().toStdString(), expected.toStdString());
}

// At 90 degrees the text reads upwards, right of and above the point it is drawn at.
TEST(RotatedText, ReadsUpwardsFromItsPoint) {
  QImage image = Blank();
  {
    QPainter painter(&image);
    DrawRotatedText(painter, QPointF(150, 200), "Arial", "80x60", 90, 12);
  }
  const QRect ink = Ink(image);
  ASSERT_FALSE(ink.isNull());
  // The metrics are taken against the image, so they use its 96 dpi.
  const QFontMetricsF metrics(RotatedTextFont("Arial", 12), &image);
  // Turned by 90 degrees, the line's height lies along x and its advance along y. The ink must fit
  // within one line height right of x 150, and within the advance above y 200, with one pixel to
  // spare.
  EXPECT_GE(ink.left(), 150);
  EXPECT_LE(ink.right(), 150 + metrics.height());
  EXPECT_LE(ink.bottom(), 200);
  EXPECT_GE(ink.top(), 200 - metrics.horizontalAdvance("80x60") - 1);
  EXPECT_GT(ink.height(), ink.width()) << "not turned";
}

// The plan's vertical labels are that text, measured as drawn; upright ones are in the painter's font.
TEST(RotatedText, ThePlansVerticalLabelsGoThroughTheOneHelper) {
  // A 100 by 100 plan drawn into 260 pixels gives 100 / 260 ≈ 0.385 plan units per pixel. That is
  // the factor the widths and heights below are converted by.
  const QRectF target(20, 20, 260, 260);
  const PlanPoint at{40, 30};  // in a plan 100 by 100 user units
  QImage byPlan = Blank(), byHelper = Blank();
  // The painter's font is DejaVu Sans, while rotated labels use Arial, so the upright and rotated
  // heights come from different fonts and are checked separately.
  QFont font("DejaVu Sans");
  font.setPointSizeF(9);
  float width = 0, height = 0, uprightHeight = 0;
  QPointF mapped;
  {
    QPainter painter(&byPlan);
    painter.setFont(font);
    QtPlanSurface surface(painter, target, 100, 100);
    surface.Text(at, "80x60", 90);
    width = surface.TextWidth("80x60", 90);
    height = surface.TextHeight("80x60", 90);
    uprightHeight = surface.TextHeight("80x60", 0);
    mapped = surface.Map(at);
  }
  {
    QPainter painter(&byHelper);
    painter.setFont(font);
    DrawRotatedText(painter, mapped, "Arial", "80x60", 90, 9);
  }
  // Equal images, pixel for pixel, show that the surface's rotated Text draws exactly what
  // DrawRotatedText draws at the mapped point.
  EXPECT_EQ(byPlan, byHelper);
  const QFontMetricsF rotated(RotatedTextFont("Arial", 9), &byPlan);
  const double unitsPerPixel = 100 / target.width();
  // TextWidth and TextHeight return plan units: the rotated font's pixel metrics times the units
  // per pixel.
  EXPECT_NEAR(width, rotated.horizontalAdvance("80x60") * unitsPerPixel, 1e-3);
  EXPECT_NEAR(height, rotated.height() * unitsPerPixel, 1e-3);
  EXPECT_NEAR(uprightHeight, QFontMetricsF(font, &byPlan).height() * unitsPerPixel, 1e-3);
  const QRect ink = Ink(byPlan);
  EXPECT_GE(ink.left(), mapped.x());
  // Dividing by the units per pixel turns the height back into pixels for the ink check.
  EXPECT_LE(ink.right(), mapped.x() + height / unitsPerPixel);
  EXPECT_LE(ink.bottom(), mapped.y());
}

}  // namespace
}  // namespace kovra
