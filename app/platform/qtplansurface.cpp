// The plan on a QPainter: lines mapped from user coordinates, texts upright or reading upwards.
#include "app/platform/qtplansurface.h"

#include <algorithm>

namespace kovra {

QtPlanSurface::QtPlanSurface(QPainter& painter, const QRectF& target, float width, float length)
    : painter_(painter),
      target_(target),
      scaleX_(width > 0 ? target.width() / width : 1),
      scaleY_(length > 0 ? target.height() / length : 1),
      metrics_(painter.font(), painter.device()) {}

QPointF QtPlanSurface::Map(PlanPoint p) const {
  return {target_.left() + p.x * scaleX_, target_.bottom() - p.y * scaleY_};
}

void QtPlanSurface::Line(PlanPoint from, PlanPoint to) {
  painter_.drawLine(Map(from), Map(to));
}

void QtPlanSurface::Text(PlanPoint at, const std::string& text, int angleDegrees) {
  // Text is drawn unmirrored in device space: the y axis of the plan runs upwards.
  painter_.save();
  painter_.translate(Map(at));
  painter_.rotate(-angleDegrees);
  painter_.drawText(QPointF(0, metrics_.ascent()), QString::fromStdString(text));
  painter_.restore();
}

float QtPlanSurface::TextWidth(const std::string& text) const {
  return static_cast<float>(metrics_.horizontalAdvance(QString::fromStdString(text)) / scaleX_);
}

float QtPlanSurface::TextHeight(const std::string&) const {
  return static_cast<float>(metrics_.height() / scaleY_);
}

QRectF SquareIn(const QRectF& area) {
  const double side = std::min(area.width(), area.height());
  return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

}  // namespace kovra
