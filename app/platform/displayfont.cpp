// Display font of the history box and text drawn at an angle.
#include "app/platform/displayfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/fontchoice.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"

namespace kovra {

// Applies the settings' display font to the history box, and builds and draws the font used for
// text at an angle. ApplyDisplayFont checks for a case-insensitive match among the installed
// families and for a positive size before it changes anything. RotatedTextFont picks an installed
// face through ChooseFont, with fallbacks. DrawRotatedText works between save and restore, so the
// painter's state comes back as it was.
bool ApplyDisplayFont(QWidget& historyBox, const Settings& settings, Messages& messages) {
  const QString name = QString::fromStdString(settings.DisplayFontName);
  if (!QFontDatabase::families().contains(name, Qt::CaseInsensitive) || settings.DisplayFontSize <= 0) {
    messages.ShowMessage("Invalid font selection:" + settings.DisplayFontName, MsgStyle::kOk,
                         messages.Titles.MsgTitleError);
    return false;
  }
  QFont font = historyBox.font();
  font.setFamily(name);
  font.setPointSizeF(settings.DisplayFontSize);
  font.setBold(settings.DisplayFontBold != 0);
  font.setItalic(settings.DisplayFontItalic != 0);
  historyBox.setFont(font);
  return true;
}

QFont RotatedTextFont(const QString& fontName, double fontSize) {
  // The height counts in pixels of the screen the plan was drawn for; in points
  // it stays as large on a printer's page.
  constexpr double kPointsPerPixel = 72.0 / 96.0;
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  const std::string face =
      ChooseFont({fontName.toStdString(), "Liberation Sans", "DejaVu Sans"}, families,
                 QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString());
  QFont font(QString::fromStdString(face));
  // For example, a fontSize of 10 gives 10 x 1.5 x 0.75 = 11.25 points. The 0.5 floor stops a zero
  // or negative size from becoming a point size below it.
  font.setPointSizeF(std::max(0.5, fontSize * 1.5 * kPointsPerPixel));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

void DrawRotatedText(QPainter& painter, const QPointF& at, const QString& fontName, const QString& text,
                     double angleDegrees, double fontSize) {
  painter.save();
  const QFont font = RotatedTextFont(fontName, fontSize);
  painter.setFont(font);
  painter.translate(at);
  // Qt turns positive angles clockwise with y running down, so the angle is negated to turn
  // counterclockwise. Rounding to tenths turns 12.34 into 12.3.
  painter.rotate(-qRound(angleDegrees * 10) / 10.0);
  // The baseline sits one ascent below the origin, so `at` is the top-left corner of the unturned
  // line. The metrics take the painter's device so the ascent matches its resolution.
  painter.drawText(QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
  painter.restore();
}

}  // namespace kovra
