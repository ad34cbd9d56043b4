// The plan drawn with a QPainter: user coordinates (x 0 to the plan's width from
// the left, y 0 to its length upwards from the bottom) mapped onto a rectangle of
// the painter's device, texts in the painter's font.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include "app/engine/plandrawing.h"

namespace kovra {

class QtPlanSurface : public PlanSurface {
public:
  // `target` receives the user box of `width` by `length`.
  QtPlanSurface(QPainter& painter, const QRectF& target, float width, float length);

  void Line(PlanPoint from, PlanPoint to) override;
  void Text(PlanPoint at, const std::string& text, int angleDegrees) override;
  float TextWidth(const std::string& text) const override;
  float TextHeight(const std::string& text) const override;

  QPointF Map(PlanPoint p) const;

private:
  QPainter& painter_;
  QRectF target_;
  double scaleX_;
  double scaleY_;
  QFontMetricsF metrics_;
};

// The largest square of `area`, centred in it: the plan keeps its proportions in
// any window.
QRectF SquareIn(const QRectF& area);

}  // namespace kovra
