// The plan on a QPainter: lines mapped from user coordinates, texts upright or reading upwards.
#include "app/platform/qtplansurface.h"

#include <QFontInfo>
#include <algorithm>

#include "app/platform/displayfont.h"

namespace kovra {

namespace {

// The face the plan's texts at an angle are written in.
const QString kRotatedFace = QStringLiteral("Arial");

}  // namespace

QtPlanSurface::QtPlanSurface(QPainter& painter, const QRectF& target, float width, float length)
    : painter_(painter),
      target_(target),
      scaleX_(width > 0 ? target.width() / width : 1),
      scaleY_(length > 0 ? target.height() / length : 1),
      fontSize_(QFontInfo(painter.font()).pointSizeF()),
      metrics_(painter.font(), painter.device()),
      rotated_(RotatedTextFont(kRotatedFace, fontSize_), painter.device()) {}

QPointF QtPlanSurface::Map(PlanPoint p) const {
  return {target_.left() + p.x * scaleX_, target_.bottom() - p.y * scaleY_};
}

void QtPlanSurface::Line(PlanPoint from, PlanPoint to) {
  painter_.drawLine(Map(from), Map(to));
}

void QtPlanSurface::Text(PlanPoint at, const std::string& text, int angleDegrees) {
  // Text is drawn unmirrored in device space: the y axis of the plan runs upwards.
  if (angleDegrees != 0) {
    DrawRotatedText(painter_, Map(at), kRotatedFace, QString::fromStdString(text), angleDegrees, fontSize_);
    return;
  }
  painter_.drawText(Map(at) + QPointF(0, metrics_.ascent()), QString::fromStdString(text));
}

// An upright text's width runs along x, a vertical one's along y.
float QtPlanSurface::TextWidth(const std::string& text, int angleDegrees) const {
  const double scale = angleDegrees == 0 ? scaleX_ : scaleY_;
  return static_cast<float>(Metrics(angleDegrees).horizontalAdvance(QString::fromStdString(text)) / scale);
}

float QtPlanSurface::TextHeight(const std::string&, int angleDegrees) const {
  const double scale = angleDegrees == 0 ? scaleY_ : scaleX_;
  return static_cast<float>(Metrics(angleDegrees).height() / scale);
}

QRectF SquareIn(const QRectF& area) {
  const double side = std::min(area.width(), area.height());
  return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

}  // namespace kovra
