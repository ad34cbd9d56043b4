// Display font of the history box and rotated plan labels.
#include "app/platform/displayfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include "app/shell/messages.h"
#include "app/shell/settings.h"

namespace kovra {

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

void DrawRotatedText(QPainter& painter, const QPointF& at, const QString& fontName, const QString& text,
                     double angleDegrees, double fontSize) {
  painter.save();
  QFont font(fontName);
  font.setPixelSize(std::max(1, qRound(fontSize * 1.5)));
  font.setWeight(QFont::Normal);
  painter.setFont(font);
  painter.translate(at);
  painter.rotate(-qRound(angleDegrees * 10) / 10.0);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

}  // namespace kovra
